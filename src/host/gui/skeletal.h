#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "host/gfx/shader.h"
#include "host/gfx/texture.h"
#include "host/scene/behaviour.h"

// The least of skeletal animation that GUI screens need: an atlas, a skeleton's animations, and a scene object that
// plays one of them by name. Main thread.
namespace host::gui {

/// An atlas text and the page it draws from; a page line ends in ".png".
class SkeletonAtlas {
public:
    /// Throws FormatError for a text without a page, and ArgumentError without a texture or a shader.
    SkeletonAtlas(std::string_view text, Ref<gfx::Texture> texture, Ref<gfx::Shader> shader);

    const Ref<gfx::Texture>& texture() const { return _texture; }
    const Ref<gfx::Shader>& shader() const { return _shader; }

private:
    Ref<gfx::Texture> _texture;
    Ref<gfx::Shader> _shader;
};

/// A skeleton file is JSON: {"animations": ["name", ...]}.
class SkeletonData {
public:
    /// Throws FormatError for a malformed file.
    SkeletonData(base::ByteSpan file, std::shared_ptr<const SkeletonAtlas> atlas, float scale);

    const std::vector<std::string>& animations() const { return _animations; }
    float scale() const { return _scale; }
    const std::shared_ptr<const SkeletonAtlas>& atlas() const { return _atlas; }

private:
    std::vector<std::string> _animations;
    std::shared_ptr<const SkeletonAtlas> _atlas;
    float _scale;
};

class SkeletonAnimation final : public Behaviour {
public:
    /// A new scene object that shows the skeleton.
    static Ref<SkeletonAnimation> newSkeletonAnimationObject(std::shared_ptr<const SkeletonData> data);

    /// Throws ArgumentError for an animation that the skeleton lacks.
    void play(const std::string& animation, bool loop = true);
    const std::string& playing() const { return _playing; }
    const std::shared_ptr<const SkeletonData>& data() const { return _data; }

    static void describe(base::TypeBuilder<SkeletonAnimation>& type);

private:
    std::shared_ptr<const SkeletonData> _data;
    std::string _playing;
};

}  // namespace host::gui
