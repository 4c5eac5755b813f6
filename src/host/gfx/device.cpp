#include "host/gfx/device.h"

#include <thread>

#include "base/immortal.h"
#include "host/app/frame_loop.h"
#include "host/gfx/pipeline.h"
#include "host/gfx/recording_device.h"

namespace host::gfx {
namespace {

struct Devices {
    Devices() {
        idle.isRecording = false;
        idle.capabilities.name = "None";
    }

    RecordingDevice idle;
    std::unique_ptr<Device> installed;
    const std::thread::id mainThread = std::this_thread::get_id();
};

Devices& devices() {
    static base::Immortal<Devices> instance;
    return *instance;
}

}  // namespace

ValueView InputScope::find(PropertyId id) const {
    for (const PropertyBlock* block : blocks)
        if (const ValueView value = block ? block->find(id) : ValueView()) return value;
    const ValueView own = owner->find(id);
    return own ? own : globals().find(id);
}

bool Device::canRenderTo(AnyFormat format) const {
    return std::ranges::count(capabilities.unrenderable, format.pixels) == 0;
}

Device& device() { return devices().installed ? *devices().installed : devices().idle; }

void installDevice(std::unique_ptr<Device> device) {
    RenderContext().submit();
    // The old one dies once it is out of reach, since the assets that die with it ask to be forgotten.
    std::swap(devices().installed, device);
    joinFrameLoop();
}

// Assets are made on the main thread, so this settles which one that is.
DeviceAsset::DeviceAsset() { devices(); }

DeviceAsset::~DeviceAsset() {
    // The last Ref may go on any thread.
    if (std::this_thread::get_id() == devices().mainThread)
        device().forget(instanceId());
    else
        frameLoop().post([id = instanceId()] { device().forget(id); });
}

void DeviceAsset::onDestroy() { device().forget(instanceId()); }

}  // namespace host::gfx
