#pragma once

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// Runs the ray tests of the discard reference objects against each running camera. The reference objects come with
/// the material animations and register here. Main thread.
class RayTestDiscardManager {
public:
    static RayTestDiscardManager& Instance();

    /// Only for cameras of usage None or Reflection.
    void Run(KorvaneAdditionalCameraData& pCameraData);
};

}  // namespace ovix::render
