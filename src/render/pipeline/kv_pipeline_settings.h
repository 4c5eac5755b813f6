#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/object.h"

namespace ovix::render {

class LightsData;
class ShadowSettings;

/// Frame-wide switches of the pipeline asset. Stored with the asset; main thread.
class BasicData : public base::Object {
public:
    enum class PostBlitType { Normal = 0, MultiCombine = 1, MultiCombine_Stock = 2 };

    bool m_bDoubleDepthBuffer = true;  ///< Two depth targets per camera, used alternately.
    bool m_OnExtendDepthAndNormals = false;
    bool m_bUsingGui = false;  ///< The GUI is composited onto the main camera's target.
    bool m_bDynamicBatching = true;
    bool m_bPipelineBatcher = false;
    float m_bLODAnimationDuration = 0.2f;  ///< Seconds of level-of-detail cross-fade.
    PostBlitType m_nPostBlitType = PostBlitType::Normal;
    float m_fResolutionScale = 1;  ///< Factor on the size of screen cameras' targets.

    static void describe(base::TypeBuilder<BasicData>& type);
};
void describe(base::TypeBuilder<BasicData::PostBlitType>& type);

/// How close to the camera shaders discard pixels.
class CameraCloseRangeDiscardPixel : public base::Object {
public:
    float m_fMinDistance = 0.8f;
    float m_fThinkness = 0.5f;  ///< Of the band in which pixels fade out.

    /// Sends "g_fCameraCloseRangeDiscardPixelData" at once.
    void SetDataToShader() const;

    static void describe(base::TypeBuilder<CameraCloseRangeDiscardPixel>& type);
};

class CameraSetting : public base::Object {
public:
    bool m_OnMRT = false;        ///< Three colour targets in place of one.
    bool m_bCopyScreen = false;  ///< The screen grab between the two halves of the geometry.
    float m_fCopyScreenScale = 1;

    /// Makes the global keyword "OnGrabTexture" follow `m_bCopyScreen`.
    void SetDataToShader() const;

    static void describe(base::TypeBuilder<CameraSetting>& type);
};

class FrameSkipData : public base::Object {
public:
    int m_nFrameSkip = 0;  ///< Frames replayed between two rendered ones; 0 or less renders every frame.
    std::vector<std::string> m_CameraNameList;  ///< Game cameras other than the main one that may skip.

    static void describe(base::TypeBuilder<FrameSkipData>& type);
};

/// The settings tree that nearly every pipeline operation is handed. It makes no blocks of its own: whoever stores
/// or builds the asset fills all six, and every reader expects them. Main thread.
class KVPipelineSettings : public base::Object {
public:
    std::shared_ptr<BasicData> m_pBasicData;
    std::shared_ptr<CameraCloseRangeDiscardPixel> m_pCameraCloseRangeDiscardPixel;
    std::shared_ptr<LightsData> m_pLightsData;
    std::shared_ptr<ShadowSettings> m_pShadowSettings;
    std::shared_ptr<CameraSetting> m_pCameraSetting;
    std::shared_ptr<FrameSkipData> m_FrameSkipData;

    /// Every block with its defaults, for code and tests that build an asset.
    static std::shared_ptr<KVPipelineSettings> withDefaults();
    /// Makes the blocks that are missing, with their defaults.
    void fillMissingBlocks();

    static void describe(base::TypeBuilder<KVPipelineSettings>& type);
};

}  // namespace ovix::render
