/*
 * Records asset events by frame and lets the recording be read back. Update only moves the frame
 * index and time on; the first event after it creates the frame entry, so a frame without events
 * leaves none. Each event goes through record, which updates the asset's state for that frame and
 * lists the asset in the frame. Frames and the asset map share the same AnalyzerAsset objects.
 */
#include "resource/tools/assets_analyzer.h"

#include "base/error.h"
#include "host/app/clock.h"
#include "resource/core/resource_manager.h"

namespace ovix::resource {

AnalyzerState& AnalyzerAsset::GetState(int frameIndex) {
    // Comparing with the last state is enough because the frame index only grows.
    if (states.empty() || states.back().frameIndex != frameIndex) states.push_back({.frameIndex = frameIndex});
    return states.back();
}

const AnalyzerAssetPtr& AnalyzerFrame::GetAsset(int index) const {
    if (!_assets || index < 0 || index >= assetCount()) throw base::OutOfRangeError("No asset at that index");
    return (*_assets)[static_cast<std::size_t>(index)];
}

void AnalyzerFrame::AddAsset(AnalyzerAssetPtr asset) {
    if (!_assets) _assets.emplace();
    _assets->push_back(std::move(asset));
}

void AnalyzerTimeline::Start() {
    _frameStartTime = host::clock().realTime();
    _frameTime = 0;
}

void AnalyzerTimeline::Update() {
    _currentFrame = nullptr;
    ++_frameIndex;
    _frameTime = host::clock().realTime() - _frameStartTime;
}

AnalyzerFramePtr AnalyzerTimeline::GetFrame(int frameIndex) const {
    // The current frame can still gain events, so it is held back until Update has moved past it.
    if (frameIndex >= _frameIndex) return nullptr;
    for (const auto& frame : frames)
        if (frame->frameIndex == frameIndex) return frame;
    return nullptr;
}

bool AnalyzerTimeline::OpenAsset(std::string_view assetPath) { return record(assetPath, Event::Open); }
bool AnalyzerTimeline::AccessAsset(std::string_view assetPath) { return record(assetPath, Event::Access); }
bool AnalyzerTimeline::CloseAsset(std::string_view assetPath) { return record(assetPath, Event::Close); }

// An open and two accesses of one asset in frame 3 give a single state with refCount 3, but three
// entries in the frame's list. A close clears the open flag and leaves the count as it is.
bool AnalyzerTimeline::record(std::string_view assetPath, Event event) {
    AnalyzerAssetPtr& asset = assets[assetPath];
    const bool isNew = !asset;
    if (isNew) asset = std::make_shared<AnalyzerAsset>(AnalyzerAsset{std::string(assetPath), _frameTime, {}});
    AnalyzerState& state = asset->GetState(_frameIndex);
    if (event != Event::Close) ++state.refCount;
    if (event == Event::Open) state.open = true;
    if (event == Event::Close) state.open = false;
    if (!_currentFrame) {
        _currentFrame = std::make_shared<AnalyzerFrame>();
        _currentFrame->frameIndex = _frameIndex;
        _currentFrame->time = _frameTime;
        frames.push_back(_currentFrame);
    }
    _currentFrame->AddAsset(asset);
    return isNew;
}

DefaultAssetsAnalyzer::DefaultAssetsAnalyzer(std::string listDataPath) : _listDataPath(std::move(listDataPath)) {
    if (auto read = AssetListData::ReadFrom(_listDataPath)) _listData = std::move(*read);
    _timeline.Start();
}

void DefaultAssetsAnalyzer::Begin() {
    if (_stop) throw base::NotSupportedError("The asset analyzer has ended");
}

void DefaultAssetsAnalyzer::End() {
    // From here on update no longer advances the timeline, and Begin throws.
    _stop = true;
    if (_dirty) AssetListData::WriteTo(_listDataPath, &_listData);
}

void DefaultAssetsAnalyzer::update() {
    if (!_stop) _timeline.Update();
}

void ResourceManager::createDefAnalyzer(std::string_view outListDataPath, bool /*bStart: has no effect*/) {
    // An analyzer that is already set is kept and the path is then ignored. With neither an
    // analyzer nor a path, the call does nothing.
    if (!GetAnalyzer() && !outListDataPath.empty())
        setAnalyzer(std::make_shared<DefaultAssetsAnalyzer>(NormalizedListPath(outListDataPath)));
    if (const auto analyzer = GetAnalyzer()) analyzer->Begin();
}

}  // namespace ovix::resource
