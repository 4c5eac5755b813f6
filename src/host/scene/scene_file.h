#pragma once

#include "host/assets/asset_source.h"
#include "host/scene/scene_object.h"

// Templates (".template": one object) and scenes (".scene": {"objects": [...]}) as JSON. docs/formats.md has the form.
namespace host {

/// Throws FormatError, and then leaves nothing behind.
Ref<SceneObject> readTemplate(const AssetFile& file);

/// For a scene file that is in neither of the places where `loadScene` looks.
Scene loadScene(const AssetFile& file, LoadSceneMode mode);

}  // namespace host
