/*
 * Renders a camera a second time into a private texture, reduces that texture to counts with a
 * compute shader and reads the counts back. onLateUpdate drives it: measure() produces the figures
 * of one frame, and addToWindow() folds them into running sums that become the public Interval
 * values when a window closes. onCreate has to run first, since measure() gives up without the
 * compute shader or the result buffer.
 */
#include "extras/debug/camera_overdraw_monitor.h"

#include <numeric>

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/gfx/shader_values.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {
namespace {

host::Ref<CameraOverdrawMonitor>& instance() {
    static base::Immortal<host::Ref<CameraOverdrawMonitor>> monitor;
    return *monitor;
}

}  // namespace

CameraOverdrawMonitor& CameraOverdrawMonitor::Instance() {
    host::Ref<CameraOverdrawMonitor>& monitor = instance();
    // A monitor already in the scene is preferred to a new one. Both assignments go through the
    // reference into the static, so later calls skip the search while that monitor is still there.
    if (!monitor)
        if (const auto found = host::findComponents<CameraOverdrawMonitor>(); !found.empty()) monitor = found.front();
    if (!monitor) monitor = host::SceneObject::create("OverdrawMonitor")->addComponent<CameraOverdrawMonitor>();
    return *monitor;
}

void CameraOverdrawMonitor::onCreate() {
    _computeShader = host::gfx::ComputeShader::find("OverdrawParallelReduction");
    _replacementShader = host::gfx::Shader::find("Debug/OverdrawInt");
    host::gfx::globals().setFloat("OverdrawFragmentWeight", 1.0f / 1024);
    // Stays all zero: measure() uploads it to clear the result buffer before each dispatch.
    _inputData.assign(DataSize, 0);
    _resultData.assign(DataSize, 0);
    // 128 * 128 = 16384 elements of 4 bytes, the size of the std::int32_t values uploaded and read
    // back.
    _resultBuffer = host::makeAsset<host::gfx::ComputeBuffer>(DataSize, 4);
}

// Clearing the buffer's reference also makes a later measure() return false before it touches the
// camera.
void CameraOverdrawMonitor::onDestroy() {
    if (_overdrawTexture) host::destroyImmediately(_overdrawTexture);
    if (_resultBuffer) _resultBuffer->release();
    _overdrawTexture = nullptr;
    _resultBuffer = nullptr;
}

// Discards the open window only; the Interval values of the last closed window and MaxOverdraw
// stay.
void CameraOverdrawMonitor::ResetSampling() {
    accumulatedIntervalOverdraw = 0;
    accumulatedIntervalFragments = 0;
    intervalTime = 0;
    intervalFrames = 0;
}

void CameraOverdrawMonitor::onLateUpdate() {
    if (measure()) addToWindow();
}

bool CameraOverdrawMonitor::measure() {
    const host::Ref<host::gfx::Camera> camera = _targetCamera ? _targetCamera : host::gfx::Camera::main();
    if (!camera || !_computeShader || !_resultBuffer) return false;
    // The extra render changes these four settings on the camera itself, so they are saved here
    // and put back at the end. A return added in between would leave the camera disabled and
    // drawing into _overdrawTexture.
    const auto clearMode = camera->clearMode;
    const host::Color background = camera->background;
    const host::Ref<host::gfx::RenderTarget> target = camera->target;
    const bool enabled = camera->enabled();

    const int width = camera->pixelWidth(), height = camera->pixelHeight();
    // The texture is kept from frame to frame and remade only when the camera's pixel size
    // changes.
    if (!_overdrawTexture || _overdrawTexture->width() != width || _overdrawTexture->height() != height) {
        if (_overdrawTexture) host::destroyImmediately(_overdrawTexture);
        _overdrawTexture =
            host::makeAsset<host::gfx::RenderTarget>(width, height, 24, host::gfx::TargetFormat::FloatRed);
        _overdrawTexture->setName("Overdraw");
    }
    camera->clearMode = host::gfx::ClearMode::SolidColor;
    camera->background = host::colors::clear;
    camera->target = _overdrawTexture;
    camera->setEnabled(false);
    camera->renderNowWith(_replacementShader);

    _resultBuffer->upload(_inputData);
    const int kernel = _computeShader->findKernel("CSMain");
    _computeShader->setInt("BufferSizeX", DataDimension);
    _computeShader->bindings(kernel).setTexture("Overdraw", _overdrawTexture);
    _computeShader->bindings(kernel).setBuffer("Output", _resultBuffer);
    // Whole groups only: the pixels of a last partial group are not counted.
    _computeShader->dispatch(kernel, width / GroupDimension, height / GroupDimension, 1);
    _resultBuffer->read(_resultData);
    // The 64-bit start value makes the whole sum run in 64 bits; a plain 0 would add up in int and
    // could overflow.
    _fragmentsCount = std::accumulate(_resultData.begin(), _resultData.end(), std::int64_t{0});
    // Fragments per pixel of the view: 1,638,400 fragments on 1280 by 640 pixels (819,200) give
    // 2.0.
    _overdrawRatio = static_cast<float>(static_cast<double>(_fragmentsCount) / (static_cast<double>(width) * height));

    camera->target = target;
    camera->clearMode = clearMode;
    camera->background = background;
    camera->setEnabled(enabled);
    return true;
}

void CameraOverdrawMonitor::addToWindow() {
    accumulatedIntervalFragments += _fragmentsCount;
    accumulatedIntervalOverdraw += _overdrawRatio;
    ++intervalFrames;
    MaxOverdraw = std::max(MaxOverdraw, _overdrawRatio);
    intervalTime += host::clock().deltaTime();
    if (intervalTime <= SampleTime) return;
    // Carries the excess into the next window instead of starting at 0, so windows do not drift.
    // With a SampleTime of 1, closing at 1.02 leaves 0.02.
    intervalTime -= SampleTime;
    IntervalShadedFragments = accumulatedIntervalFragments;
    // intervalFrames is at least 1 here, as this frame was counted above, so neither average
    // divides by zero.
    IntervalAverageShadedFragments =
        static_cast<float>(static_cast<double>(accumulatedIntervalFragments) / static_cast<double>(intervalFrames));
    IntervalAverageOverdraw = accumulatedIntervalOverdraw / static_cast<float>(intervalFrames);
    accumulatedIntervalFragments = 0;
    accumulatedIntervalOverdraw = 0;
    intervalFrames = 0;
}

void CameraOverdrawMonitor::describe(base::TypeBuilder<CameraOverdrawMonitor>& type) {
    type.extends<host::Behaviour>();
    type.field("_targetCamera", &CameraOverdrawMonitor::_targetCamera);
    type.field("SampleTime", &CameraOverdrawMonitor::SampleTime);
}

}  // namespace ovix::extras
