#pragma once

#include "host/gfx/material.h"
#include "host/gfx/shader_values.h"
#include "host/scene/behaviour.h"

namespace host::gfx {
class Renderer;
}

namespace ovix::extras {

/// Gives the material of the UI graphic on its object a timer: "_ScriptTime" = (t / 20, t, 2t, 3t), t the frame time
/// since it was enabled. Main thread.
class ShaderTimeHelper4Graphic : public host::Behaviour {
public:
    float time() const { return _time; }
    static void describe(base::TypeBuilder<ShaderTimeHelper4Graphic>& type);

protected:
    void onEnable() override;
    void onDisable() override { _time = 0; }

private:
    void onUpdate() override;

    host::Ref<host::gfx::Material> _material;
    float _time = 0;
};

/// The same timer, through a property block, for the renderers of its object: its own alone when `concludeChildren`
/// is set, else those of its children too (switched-off ones when `includeInactive`). Main thread.
class ShaderTimeHelper4Rendeer : public host::Behaviour {
public:
    bool concludeChildren = false;
    bool includeInactive = false;

    static void describe(base::TypeBuilder<ShaderTimeHelper4Rendeer>& type);

protected:
    void onEnable() override;
    void onDisable() override { _time = 0; }

private:
    void onUpdate() override;

    std::vector<host::Ref<host::gfx::Renderer>> _renderers;
    host::gfx::PropertyBlock _block;
    float _time = 0;
};

/// (t / 20, t, 2t, 3t).
host::Vec4 scriptTime(float seconds);

}  // namespace ovix::extras
