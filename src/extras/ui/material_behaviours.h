#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/gfx/render_target.h"
#include "host/scene/behaviour.h"
#include "host/ui/image.h"

namespace host::gfx {
class LineRenderer;
}

// Behaviours that feed the materials of UI images and lines. Main thread.
namespace ovix::extras {

/// Sets one vector property on the material of its object's UI image, every frame.
class ShaderPropertyChanger_Vector : public host::Behaviour {
public:
    std::string PropertyName;
    host::Vec4 Value{0};

    static void describe(base::TypeBuilder<ShaderPropertyChanger_Vector>& type);

protected:
    void onCreate() override;

private:
    void onUpdate() override;

    host::Ref<host::ui::Image> _image;
    std::optional<host::gfx::PropertyId> _property;  ///< None for an empty name.
};

/// Pushes the scan-line noise of dialogue scenes and the snow over them to the materials of two UI images, every frame.
class ConversationAnimatorNoiseShaderHelper : public host::Behaviour {
public:
    float GanRaoXianZongXiangBaiFenBi = 1;      ///< Scan-line share.
    float GanRaoXianHengXiangBaiFenBi = 0.08f;  ///< Scan-line jitter.
    float ChuiZhiShuaXinChangDu = 0;            ///< Vertical jump.
    float ChuiZhiShuaXinSuDu = 0;               ///< Vertical jump speed.
    float ZuoYouDouDongFanWei = 0;              ///< Horizontal shake.
    float YanSeZuoYouPianYiCanShu = 0.04f;      ///< Colour drift.
    float YanSeZuoYouPianYiSuDu = 100;          ///< Colour drift speed.
    host::Color Color_ = host::colors::white;   ///< "Color", renamed so as not to hide the type.
    float XueHuaDaXiao = 100;                   ///< Snow flake size.
    float XueHuaTouMingDu = 0.5f;               ///< Snow opacity.
    host::Ref<host::ui::Image> nosieImage;
    host::Ref<host::ui::Image> snowImage;

    static void describe(base::TypeBuilder<ConversationAnimatorNoiseShaderHelper>& type);

private:
    void onUpdate() override;

    host::Ref<host::gfx::Material> _noiseMaterial;
    host::Ref<host::gfx::Material> _snowMaterial;
};

/// Shows a blurred copy of `mainTexture` in its object's raw image, blurred by `mainMaterial`. It keeps one copy of the
/// texture and one result, and releases them when they are replaced or it is destroyed.
class RawImageBlurEffect : public host::Behaviour {
public:
    float BlurRadius() const { return _blurRadius; }
    void setBlurRadius(float radius);
    int downSample() const { return _downSample; }
    void setDownSample(int shift);
    int iteration() const { return _interation; }
    void setIteration(int count);
    const host::Ref<host::gfx::Texture>& mainTexture() const { return _mainTexture; }
    void setMainTexture(host::Ref<host::gfx::Texture> texture);
    const host::Ref<host::gfx::Material>& mainMaterial() const { return _mainMaterial; }
    void setMainMaterial(host::Ref<host::gfx::Material> material);

    const host::Ref<host::gfx::RenderTarget>& source() const { return _source; }
    const host::Ref<host::gfx::Texture>& result() const { return _result; }

    static void describe(base::TypeBuilder<RawImageBlurEffect>& type);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void setUp();
    void reblur();
    host::Ref<host::gfx::Texture> blur(const host::Ref<host::gfx::RenderTarget>& source);
    void show(host::Ref<host::gfx::Texture> result);

    float _blurRadius = 0.01f;
    int _downSample = 2;
    int _interation = 3;
    host::Ref<host::gfx::Texture> _mainTexture;
    host::Ref<host::gfx::Material> _mainMaterial;
    host::Ref<host::ui::RawImage> _rawImage;
    host::Ref<host::gfx::RenderTarget> _source;
    host::Ref<host::gfx::Texture> _result;
};

/// Pushes the strength of a Sobel outline to its material, and puts that material on its object's raw image.
class Line : public host::Behaviour {
public:
    host::Ref<host::gfx::Material> SobelOutlineMaterial;
    float Strength = 0;
    float AddValue = 0;
    float Divide = 2;
    bool assignMaterialToRawImage = true;

    /// While playing, the instance made for `SobelOutlineMaterial`, which nothing makes, so none.
    host::Ref<host::gfx::Material> GetCurrentMaterial() const;
    /// Pushes the three values to `material`.
    void updateMaterial(const host::Ref<host::gfx::Material>& material) const;

    static std::unordered_map<host::Ref<host::gfx::Material>, host::Ref<host::gfx::Material>>& materialInstances();
    static void describe(base::TypeBuilder<Line>& type);

private:
    void onUpdate() override;

    host::Ref<host::ui::RawImage> _rawImage;
    bool _lookedUp = false;
};

/// Draws its object's line through the world positions of `Targets`, in order, every frame.
class LineRenderHelper : public host::Behaviour {
public:
    const std::vector<host::Ref<host::Transform>>& Targets() const { return _targets; }
    /// An empty list switches the behaviour off.
    void setTargets(std::vector<host::Ref<host::Transform>> targets);

    static void describe(base::TypeBuilder<LineRenderHelper>& type);

protected:
    void onCreate() override;

private:
    void onUpdate() override;

    std::vector<host::Ref<host::Transform>> _targets;
    host::Ref<host::gfx::LineRenderer> _line;
};

}  // namespace ovix::extras
