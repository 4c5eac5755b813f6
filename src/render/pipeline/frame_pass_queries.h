#pragma once

// What the frame asks of the extra-pass registries, in one place.
namespace ovix::render::extraPasses {

bool hasMotionVectorObjects();
bool hasExtendDepthAndNormalsObjects();
bool hasFaceExtraShadowObjects();
/// The far clip distance of the face extra-shadow pass.
float faceExtraShadowFarClipPlane();

}  // namespace ovix::render::extraPasses
