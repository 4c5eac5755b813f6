#include "launcher/patch/loading_helper.h"

#include "base/type_builder.h"
#include "host/scene/scene_object.h"
#include "launcher/screens/loading_inner_panel.h"

namespace Game {

void LoadingHelper::setProgress(float fProgress) { LoadingInnerPanel::Instance().setProgressValue(fProgress); }

void LoadingHelper::describe(base::TypeBuilder<LoadingHelper>& type) { type.extends<host::Behaviour>(); }

void LoadingHelper::onFirstFrame() { host::destroy(host::Ref<host::SceneObject>(&sceneObject())); }

}  // namespace Game
