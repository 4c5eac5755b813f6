#pragma once

#include "host/gfx/material.h"
#include "host/gfx/render_target.h"
#include "host/scene/behaviour.h"
#include "host/ui/image.h"

namespace ovix::extras {

/// Shows a blurred copy of `mainTexture` in its object's raw image, blurred by `mainMaterial`. It keeps one copy of the
/// texture and one result, and releases them when they are replaced or it is destroyed. Main thread.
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

}  // namespace ovix::extras
