#pragma once

#include <cstdint>
#include <vector>

#include "host/gfx/camera.h"
#include "host/gfx/compute_buffer.h"
#include "host/gfx/compute_shader.h"
#include "host/gfx/shader.h"
#include "host/scene/behaviour.h"

namespace ovix::extras {

/// Measures how often the GPU shades each pixel of a camera's view: every frame while enabled it renders the camera
/// once more with a shader that counts fragments, sums the count on the GPU and reads it back, and keeps the averages
/// of windows of `SampleTime` seconds. For measurement only: it costs a render, a dispatch and a read-back a frame.
/// Main thread.
class CameraOverdrawMonitor : public host::Behaviour {
public:
    static constexpr int GroupDimension = 32;
    static constexpr int DataDimension = 128;
    static constexpr int DataSize = DataDimension * DataDimension;

    /// The monitor in the scene, made on an object of its own when there is none.
    static CameraOverdrawMonitor& Instance();

    /// The main camera's when empty.
    void SetTargetCamera(host::Ref<host::gfx::Camera> camera) { _targetCamera = std::move(camera); }
    const host::Ref<host::gfx::Camera>& targetCamera() const { return _targetCamera; }
    void StartMeasurement() { setEnabled(true); }
    void Stop() { setEnabled(false); }
    void SetSampleTime(float seconds) { SampleTime = seconds; }
    void ResetSampling();
    void ResetExtreemes() { MaxOverdraw = 0; }

    /// Both 0 while it does not measure.
    std::int64_t fragmentsCount() const { return isActiveAndEnabled() ? _fragmentsCount : 0; }
    float overdrawRatio() const { return isActiveAndEnabled() ? _overdrawRatio : 0; }
    /// NaN before the first frame of a window.
    float AccumulatedAverageOverdraw() const {
        return accumulatedIntervalOverdraw / static_cast<float>(intervalFrames);
    }

    float MaxOverdraw = 0;
    float IntervalAverageOverdraw = 0;
    std::int64_t IntervalShadedFragments = 0;
    float IntervalAverageShadedFragments = 0;
    float SampleTime = 1;

    static void describe(base::TypeBuilder<CameraOverdrawMonitor>& type);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void onLateUpdate() override;
    /// False without a camera.
    bool measure();
    void addToWindow();

    host::Ref<host::gfx::Camera> _targetCamera;
    host::Ref<host::gfx::RenderTarget> _overdrawTexture;
    host::Ref<host::gfx::ComputeShader> _computeShader;
    host::Ref<host::gfx::Shader> _replacementShader;
    host::Ref<host::gfx::ComputeBuffer> _resultBuffer;
    std::vector<std::int32_t> _inputData;
    std::vector<std::int32_t> _resultData;
    std::int64_t _fragmentsCount = 0;
    float _overdrawRatio = 0;
    float intervalTime = 0;
    std::int64_t accumulatedIntervalFragments = 0;
    float accumulatedIntervalOverdraw = 0;
    std::int64_t intervalFrames = 0;
};

}  // namespace ovix::extras
