#pragma once

#include "base/ordered_map.h"
#include "resource/core/asset_list_data.h"
#include "resource/core/asset_provider.h"

namespace ovix::resource {

/// What one asset went through in one frame.
struct AnalyzerState {
    int frameIndex = 0;
    bool open = false;
    int refCount = 0;  ///< Opens and accesses in that frame.
};

/// One asset's states, one per frame in which something happened to it, in frame order.
class AnalyzerAsset {
public:
    std::string assetPath;
    float firstOpenTime = 0;  ///< Seconds into the timeline.
    std::vector<AnalyzerState> states;

    /// The state of that frame: the last one when it has that index, else a new one.
    AnalyzerState& GetState(int frameIndex);
};

using AnalyzerAssetPtr = std::shared_ptr<AnalyzerAsset>;

/// The assets of one frame, once per event, so an asset can appear more than once.
class AnalyzerFrame {
public:
    int frameIndex = 0;
    float time = 0;

    int assetCount() const { return _assets ? static_cast<int>(_assets->size()) : 0; }
    /// Throws OutOfRangeError.
    const AnalyzerAssetPtr& GetAsset(int index) const;
    void AddAsset(AnalyzerAssetPtr asset);

private:
    std::optional<std::vector<AnalyzerAssetPtr>> _assets;
};

using AnalyzerFramePtr = std::shared_ptr<AnalyzerFrame>;

/// The frames of a recording and the assets that they touched. Time is the real time since start-up. Main thread.
class AnalyzerTimeline {
public:
    std::vector<AnalyzerFramePtr> frames;
    base::OrderedMap<std::string, AnalyzerAssetPtr> assets;

    void Start();
    void Stop() {}
    /// Moves on to the next frame.
    void Update();

    int frameIndex() const { return _frameIndex; }
    float frameTime() const { return _frameTime; }
    /// None for the current frame or a later one.
    AnalyzerFramePtr GetFrame(int frameIndex) const;

    /// Each returns true when the asset was new to the timeline.
    bool OpenAsset(std::string_view assetPath);
    bool AccessAsset(std::string_view assetPath);
    bool CloseAsset(std::string_view assetPath);

private:
    enum class Event { Open, Access, Close };
    bool record(std::string_view assetPath, Event event);

    int _frameIndex = 0;
    float _frameStartTime = 0;
    float _frameTime = 0;
    AnalyzerFramePtr _currentFrame;
    AssetListData _listData;  ///< Kept for the timeline's users; the timeline itself never reads it.
};

/// Records which assets are opened in which frame. It keeps the asset list that it read at construction for its
/// users' `Contains` queries; the client never records into a list, so `End` writes nothing. Main thread.
class DefaultAssetsAnalyzer final : public IAssetsAnalyzer {
public:
    explicit DefaultAssetsAnalyzer(std::string listDataPath);

    const AssetListData& listData() const { return _listData; }
    const AnalyzerTimeline& timeline() const { return _timeline; }

    void OnAssetOpen(std::string_view assetPath) override { _timeline.OpenAsset(assetPath); }
    void OnAssetAccess(std::string_view) override {}
    void OnAssetClose(std::string_view) override {}
    /// Throws NotSupportedError once ended.
    void Begin() override;
    void End() override;
    void update() override;

private:
    bool _stop = false;
    bool _dirty = false;
    std::string _listDataPath;
    AssetListData _listData;
    AnalyzerTimeline _timeline;
};

}  // namespace ovix::resource
