/*
 * Builds the sound banks from the catalogue and starts and stops events on them. initBanks has to
 * come first: parse makes a BankObject for each entry and registers its streaming events with the
 * audio system's prepare agents. A played event goes from the loader to its bank, which queues it
 * and has it posted to the sound engine once the bank is finished. Finishing a bank runs inside
 * the call, so the callback given to loadBank has run by the time it returns.
 */
#include "resource/audio/sound_bank_loader.h"

#include "base/files.h"
#include "base/json.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "host/sound/sound_engine.h"
#include "resource/audio/audio_system.h"

namespace ovix::audio {
namespace {

std::string withForwardSlashes(std::string_view path) {
    std::string converted(path);
    std::ranges::replace(converted, '\\', '/');
    return converted;
}

}  // namespace

// The counter steps down after its value is taken: the first event gets 4294967294, the next
// 4294967293. The bank's queue owns the event, so the event holds its bank weakly; a shared
// pointer back would keep both alive.
AudioEvent::AudioEvent(const std::shared_ptr<BankObject>& bank) : _eventId(s_curEventId--), _bankObj(bank) {}

void AudioEvent::playImpl() {
    // The flag is set before the engine is called, so even a nested call returns here. Posted
    // events stay in the bank's queue and get this call again whenever the bank finishes.
    if (std::exchange(_posted, true)) return;
    _playingID = host::sound::soundEngine().postEvent(_eventName, _gameObj);
}

void AudioEvent::stopEvent() {
    // Once out of the queue, an event that was still waiting is not posted by its bank any more.
    // This can release the queue's reference, so the caller must hold its own for the lines below
    // to be valid.
    if (const auto bank = _bankObj.lock()) bank->removeEvent(*this);
    if (_playingID == 0) return;
    host::sound::soundEngine().stopPlayingId(_playingID, 0, host::sound::Curve::Linear);
    _playingID = 0;
}

void BankObject::setPath(std::string_view path) { _path = withForwardSlashes(path); }

// The event is queued before the state is tested, because in ELS_Init it is onFinished that loads
// the data and posts the whole queue, this event included. In ELS_Finished only the new event is
// posted, and in ELS_Loading it stays queued. shared_from_this needs the bank to be owned by a
// shared_ptr.
AudioEventPtr BankObject::playEvent(std::string evt, host::Ref<host::SceneObject> object) {
    auto event = std::make_shared<AudioEvent>(shared_from_this());
    event->setEventName(std::move(evt));
    event->setObject(std::move(object));
    _audioEvents.push_back(event);
    if (_state == ELoadState::ELS_Init) {
        _state = ELoadState::ELS_Loading;
        onFinished(nullptr, true);
    } else if (_state == ELoadState::ELS_Finished) {
        event->playImpl();
    }
    return event;
}

void BankObject::stopEvent(const AudioEventPtr& event) {
    if (event) removeEvent(*event);
}

void BankObject::removeEvent(const AudioEvent& event) {
    // Compared by address, since the same event name can be queued several times.
    std::erase_if(_audioEvents, [&](const AudioEventPtr& queued) { return queued.get() == &event; });
}

void BankObject::loadBank(std::function<void()> cb, bool autoLoadBank) {
    _state = ELoadState::ELS_Loading;
    onFinished(cb, autoLoadBank);
}

void BankObject::loadBankData() {
    host::sound::soundEngine().loadBank(_path);
    _state = ELoadState::ELS_Finished;
}

void BankObject::prepareloadBankData() {
    host::sound::soundEngine().prepareBank(_path);
    _state = ELoadState::ELS_Finished;
}

// The order matters: the data is loaded before the queued events are posted, and the callback
// comes last. With autoLoadBank false the bank counts as finished without the engine being asked
// for its data.
void BankObject::onFinished(const std::function<void()>& cb, bool autoLoadBank) {
    _state = ELoadState::ELS_Finished;
    if (autoLoadBank) loadBankData();
    Loger::Log("load bank data:" + _name);
    // Each event goes out once, however often the bank finishes.
    for (const AudioEventPtr& event : std::vector(_audioEvents)) event->playImpl();
    if (cb) cb();
}

// One streaming medium is enough to make an event a stream event: with medium 10 streaming and 11
// not, an event that refers to 11 and 10 is registered. A reference to a medium that this bank
// does not list counts as not streaming.
void BankObject::parseStreamEvents(const JSSoundBank& cfg) {
    std::unordered_map<std::string, bool> streaming;
    for (const JSMedia& media : cfg.Media) streaming[media.Id] = media.Streaming;
    for (const JSEvent& event : cfg.Events) {
        const bool streamed = std::ranges::any_of(event.MediaRefs, [&](const JSMediaRef& ref) {
            const auto found = streaming.find(ref.Id);
            return found != streaming.end() && found->second;
        });
        // Only streamed events are registered, because isStreamEvent tests for the name alone and
        // would also accept one stored with false.
        if (streamed) AudioSystem::Instance().getPrepareAgentMgr().regHasStreamEvent(event.Name, true);
    }
}

std::string SoundBankLoader::bankFolder() {
    // The parts are joined as they are, so in the other return the persistent path and BasePath
    // have to bring their own trailing slashes.
    if (host::application().isEditor) return host::application().dataPath + "/data/Audio/Banks/Android/";
    return common::GameCfg::PersistentDataPath() + "bundles/" + std::string(AudioSystem::BasePath) +
           host::sound::soundEngine().platformFolderName();
}

void SoundBankLoader::initBanks(std::function<void()> cb) {
    const base::Path catalogue = base::Path(bankFolder()) / CatalogueName;
    if (base::isFile(catalogue)) {
        try {
            parse(base::fromJson<BankCfg>(base::readTextFile(catalogue)));
        } catch (const std::exception& error) {
            Loger::LogError(error.what());
        }
    } else {
        Loger::LogError("can't find audio config file:" + catalogue.string());
    }
    // Reached even when the catalogue is absent or unreadable; loadBank then finds no "Init" and
    // still calls back, so start-up goes on.
    initAllBanks({"Init"}, std::move(cb));
}

void SoundBankLoader::parse(const BankCfg& cfg) {
    for (const JSSoundBank& bankCfg : cfg.Catalogue.SoundBanks) {
        auto bank = std::make_shared<BankObject>(bankCfg.ShortName, *this);
        bank->setPath(bankCfg.Path);
        bank->initCfg(bankCfg);
        // If two entries share a ShortName, the later bank replaces the earlier one.
        m_Banks[bankCfg.ShortName] = std::move(bank);
    }
}

void SoundBankLoader::initAllBanks(const std::vector<std::string>& names, std::function<void()> cb) {
    if (names.empty()) {
        if (cb) cb();
        return;
    }
    // The count is shared because each loadBank call receives its own copy of the lambda. Two
    // names count 2, 1, 0, and the callback runs at 0; a repeated or unknown name counts too, as
    // loadBank calls back for it as well.
    auto remaining = std::make_shared<std::size_t>(names.size());
    const auto countdown = [remaining, cb = std::move(cb)] {
        if (--*remaining == 0 && cb) cb();
    };
    for (const std::string& name : names) loadBank(name, countdown, false);
}

void SoundBankLoader::loadBank(const std::string& name, std::function<void()> cb, bool autoLoadBank) {
    if (const auto* bank = m_Banks.find(name))
        (*bank)->loadBank(std::move(cb), autoLoadBank);
    else if (cb)
        cb();
}

void SoundBankLoader::loadAllBanks() {
    // The copied entries hold the banks, so the loop does not depend on m_Banks staying unchanged.
    for (const auto& [name, bank] : std::vector(m_Banks.begin(), m_Banks.end()))
        if (name != "Init") bank->loadBankData();
}

void SoundBankLoader::prepareloadAllBanks() {
    for (const auto& [name, bank] : std::vector(m_Banks.begin(), m_Banks.end()))
        if (name != "Init") bank->prepareloadBankData();
}

bool SoundBankLoader::hasReady(std::string_view eventName) const {
    const std::string* bankName = m_BankEvtMap.find(eventName);
    const auto* bank = bankName ? m_Banks.find(*bankName) : nullptr;
    return bank && (*bank)->isReady();
}

std::uint32_t SoundBankLoader::playEvent(const std::string& eventName, const host::Ref<host::SceneObject>& object) {
    const std::string* bankName = m_BankEvtMap.find(eventName);
    if (!bankName) {
        Loger::LogWarning("can't find event name:" + eventName);
        return 0;
    }
    const auto* bank = m_Banks.find(*bankName);
    if (!bank) {
        Loger::LogWarning("can't find bank name:" + *bankName);
        return 0;
    }
    const AudioEventPtr event = (*bank)->playEvent(eventName, object);
    // Keyed by the event's own id, since its playing id is still 0 while it waits for its bank.
    _dicEvents[event->eventId()] = event;
    return event->eventId();
}

bool SoundBankLoader::stopEvent(std::uint32_t uiId) {
    const auto found = _dicEvents.find(uiId);
    if (found == _dicEvents.end()) return false;
    // This copy keeps the event alive after it leaves the map here and the bank's queue in
    // stopEvent.
    const AudioEventPtr event = found->second;
    _dicEvents.erase(found);
    event->stopEvent();
    return true;
}

float SoundBankLoader::getEventDuration(std::string_view evtName) const {
    const AudioEventInfo* info = _dicEventInfos.find(evtName);
    return info ? info->durationMax : -1;
}

// The Windows test ignores isEditor, so without an active platform name a Windows editor turns
// "a.bnk" into BasePath + "Windows/a.bnk", just as a Windows player does.
std::string SoundBankLoader::getFilePath(std::string_view filePath) const {
    const host::Application& application = host::application();
    // A player or editor that is neither Windows nor the iPhone player reads Android's banks.
    std::string platform = "Android";
    if (application.isEditor && !getActivePlatformName().empty())
        platform = getActivePlatformName();
    else if (application.platform == host::Platform::Windows)
        platform = "Windows";
    else if (application.platform == host::Platform::IOS && !application.isEditor)
        platform = "iOS";
    return std::string(AudioSystem::BasePath) + platform + "/" + std::string(filePath);
}

}  // namespace ovix::audio
