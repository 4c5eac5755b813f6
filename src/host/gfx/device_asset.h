#pragma once

#include "host/assets/asset.h"

namespace host::gfx {

/// An asset of which the device keeps a form of its own. The device makes that on first use, makes it again when the
/// revision has moved, and frees it when the asset is destroyed or its last Ref goes.
class DeviceAsset : public Asset {
public:
    ~DeviceAsset() override;

    int revision() const { return _revision; }

protected:
    DeviceAsset();

    void touch() { ++_revision; }
    void onDestroy() override;

private:
    int _revision = 0;
};

}  // namespace host::gfx
