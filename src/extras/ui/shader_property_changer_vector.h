#pragma once

#include <optional>
#include <string>

#include "host/gfx/material.h"
#include "host/scene/behaviour.h"
#include "host/ui/image.h"

namespace ovix::extras {

/// Sets one vector property on the material of its object's UI image, every frame. Main thread.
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

}  // namespace ovix::extras
