#include "render/pipeline/frame_pass_queries.h"

#include "render/pipeline/extend_depth_and_normal_obj.h"
#include "render/pipeline/face_rembrandt_extra_shadow_obj.h"
#include "render/pipeline/motion_vector_object.h"

namespace ovix::render::extraPasses {

bool hasMotionVectorObjects() { return MotionVectorObjsManager::HasMotionVectorObj(); }
bool hasExtendDepthAndNormalsObjects() { return ExtendDepthAndNormalsManager::HasExtraObjects(); }
bool hasFaceExtraShadowObjects() { return FaceRembrandtExtraShadowManager::HasExtraObjects(); }
float faceExtraShadowFarClipPlane() { return FaceRembrandtExtraShadowManager::m_fFarClipPlane; }

}  // namespace ovix::render::extraPasses
