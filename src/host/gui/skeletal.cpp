/*
 * Checks and holds the parts of a skeletal animation: the atlas goes into the skeleton data, and
 * the data into a component on a new scene object. Each stage rejects bad input by throwing, so a
 * later one can rely on what it receives. Playing records the name of a known animation and does
 * not itself advance any frames.
 */
#include "host/gui/skeletal.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/json.h"
#include "base/type_builder.h"
#include "host/scene/scene_object.h"

namespace host::gui {

SkeletonAtlas::SkeletonAtlas(std::string_view text, Ref<gfx::Texture> texture, Ref<gfx::Shader> shader)
    : _texture(std::move(texture)), _shader(std::move(shader)) {
    // The members are tested, as the parameters have already been moved from.
    if (!_texture) throw base::ArgumentError("A skeleton atlas needs a texture");
    if (!_shader) throw base::ArgumentError("A skeleton atlas needs a shader");
    bool paged = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Trailing carriage returns and spaces are cut first, so that "page.png \r" still counts
        // as a page line.
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        if (line.ends_with(".png")) paged = true;
        start = end + 1;
    }
    if (!paged) throw base::FormatError("A skeleton atlas without a page");
}

SkeletonData::SkeletonData(base::ByteSpan file, std::shared_ptr<const SkeletonAtlas> atlas, float scale)
    : _atlas(std::move(atlas)), _scale(scale) {
    if (!_atlas) throw base::ArgumentError("Skeleton data needs an atlas");
    const base::Json json = base::parseJson(base::asText(file));
    const auto found = json.find("animations");
    // An empty array is accepted and gives a skeleton on which every play throws.
    if (!json.is_object() || found == json.end() || !found->is_array())
        throw base::FormatError("A skeleton without animations");
    for (const base::Json& each : *found) {
        if (!each.is_string()) throw base::FormatError("An animation name is no text");
        _animations.push_back(each.get<std::string>());
    }
}

Ref<SkeletonAnimation> SkeletonAnimation::newSkeletonAnimationObject(std::shared_ptr<const SkeletonData> data) {
    if (!data) throw base::ArgumentError("No skeleton data");
    const Ref<SceneObject> object = SceneObject::create("SkeletonAnimation");
    // The data is set only after the component has been added, so a component added in another way
    // has none.
    const Ref<SkeletonAnimation> animation = object->addComponent<SkeletonAnimation>();
    animation->_data = std::move(data);
    return animation;
}

void SkeletonAnimation::play(const std::string& animation, bool) {
    const std::vector<std::string>& known = base::deref(_data.get(), "skeleton data").animations();
    // Checked before the assignment, so an unknown name leaves the animation that was playing in
    // place.
    if (std::find(known.begin(), known.end(), animation) == known.end())
        throw base::ArgumentError("No animation \"" + animation + "\"");
    _playing = animation;
}

void SkeletonAnimation::describe(base::TypeBuilder<SkeletonAnimation>& type) { type.extends<Behaviour>(); }

}  // namespace host::gui
