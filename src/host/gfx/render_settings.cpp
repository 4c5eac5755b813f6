/*
 * Keeps the single set of render settings and lets a scene component, on being enabled, write its
 * own values over them.
 */
#include "host/gfx/render_settings.h"

#include "base/immortal.h"
#include "base/type_builder.h"

namespace host::gfx {

RenderSettings& renderSettings() {
    static base::Immortal<RenderSettings> settings;
    return *settings;
}

void SceneEnvironment::onEnable() {
    // An asset that is already current is not installed again.
    if (pipeline && pipeline != pipelineAsset()) setPipelineAsset(pipeline);
    if (sun) renderSettings().sun = sun;
    if (sky) renderSettings().sky = sky;
    renderSettings().ambient = ambient;
}

void SceneEnvironment::describe(base::TypeBuilder<SceneEnvironment>& type) {
    type.extends<Component>();
    OVIX_FIELDS(type, SceneEnvironment, pipeline, sun, sky, ambient);
}

}  // namespace host::gfx
