#include "render/pipeline/frame_pass_queries.h"

namespace ovix::render::extraPasses {

// PIPE-LIGHT: route to the registries once they are merged.
bool hasMotionVectorObjects() { return false; }
bool hasExtendDepthAndNormalsObjects() { return false; }
bool hasFaceExtraShadowObjects() { return false; }
float faceExtraShadowFarClipPlane() { return 10; }

}  // namespace ovix::render::extraPasses
