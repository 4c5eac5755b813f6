#pragma once

#include "common/bridge/hot_update_bridge.h"

namespace ILBridge {

/// Answers the hot-update code's questions about particle effects. Main thread.
class EffectAdapterImpl final : public HotBridge::IEffectAdapter {
public:
    /// False only for a live object whose effect marker turns it; true for none, no marker, or a scaling one.
    bool isScaleRot(const host::Ref<host::SceneObject>& effectObj) override;
    /// Empties the cache of shared effect materials.
    void clearEffectCache() override;
};

}  // namespace ILBridge
