// A sound event through the launcher's audio bridge. The host's sound engine only keeps state, so the sample checks
// that the event got a playing id and that its voice plays. The audio manager takes its global object's template only
// if it is at hand when it starts, so the sample loads that first.

#include "base/format.h"
#include "host/sound/sound_engine.h"
#include "launcher/bridges/audio_bridge.h"
#include "resource/audio/audio_system.h"
#include "resource/core/resource_manager.h"
#include "sample/hot/sample_step.h"

namespace sample {
namespace {

constexpr const char* event = "Play_Sample_Chime";

class SoundStep final : public Step {
public:
    void start(Frame&) override {
        ILBridge::AudioBridge::setInitCb([ready = _ready] { *ready = true; });
        _template = ovix::resource::ResourceManager::LoadAsset(
            ovix::audio::AudioSystem::DefaultGlobalTemplate,
            [](const ovix::resource::AssetPtr&) { ILBridge::AudioBridge::init(); });
    }

    std::optional<Outcome> poll(Frame&) override {
        if (!*_ready) return std::nullopt;
        const std::uint32_t id = ILBridge::AudioBridge::playSound(event, nullptr);
        const host::sound::Voice* voice = id ? host::sound::soundEngine().voice(id) : nullptr;
        const bool playing = voice && voice->state == host::sound::Voice::State::Playing;
        return Outcome{playing, base::format("the sound event {0} plays with id {1}", event, id)};
    }

private:
    ovix::resource::AssetPtr _template;
    std::shared_ptr<bool> _ready = std::make_shared<bool>(false);
};

}  // namespace

std::unique_ptr<Step> soundStep() { return std::make_unique<SoundStep>(); }

}  // namespace sample
