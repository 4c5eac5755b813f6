#pragma once

#include <functional>
#include <memory>

#include "base/ordered_map.h"
#include "host/scene/scene_object.h"
#include "resource/audio/bank_catalogue.h"

namespace ovix::audio {

class BankObject;
class SoundBankLoader;

enum class ELoadState { ELS_Init = 0, ELS_Loading = 1, ELS_Finished = 2 };

struct AudioEventInfo {
    float durationMin = -1;  ///< Seconds; -1 when the catalogue gives none.
    float durationMax = -1;
};

/// One event started on a bank, posted once the bank is in. Main thread.
class AudioEvent {
public:
    explicit AudioEvent(const std::shared_ptr<BankObject>& bank);

    std::uint32_t eventId() const { return _eventId; }
    const std::string& eventName() const { return _eventName; }
    void setEventName(std::string eventName) { _eventName = std::move(eventName); }
    std::uint32_t playingId() const { return _playingID; }
    bool isPosted() const { return _posted; }
    void setObject(host::Ref<host::SceneObject> object) { _gameObj = std::move(object); }

    /// Posts the event on its object, once.
    void playImpl();
    /// Leaves its bank's queue and stops what plays.
    void stopEvent();

private:
    /// Counts down from 2^32 - 2, away from the sound engine's playing ids.
    static inline std::uint32_t s_curEventId = 4294967294u;

    std::string _eventName;
    std::uint32_t _eventId = 0;
    std::uint32_t _playingID = 0;
    host::Ref<host::SceneObject> _gameObj;
    std::weak_ptr<BankObject> _bankObj;
    bool _posted = false;
};

using AudioEventPtr = std::shared_ptr<AudioEvent>;

/// One bank of the catalogue and the events started on it. Lives in a shared_ptr that the loader holds.
class BankObject : public std::enable_shared_from_this<BankObject> {
public:
    BankObject(std::string name, SoundBankLoader& bankLoader) : _name(std::move(name)), _bankLoader(&bankLoader) {}

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    /// With '/' for every '\'.
    void setPath(std::string_view path);
    ELoadState state() const { return _state; }
    bool isReady() const { return _state == ELoadState::ELS_Finished; }
    const std::vector<AudioEventPtr>& audioEvents() const { return _audioEvents; }
    const std::vector<std::string>& files() const { return m_files; }

    /// Registers the bank's events whose media stream.
    void initCfg(const JSSoundBank& cfg) { parseStreamEvents(cfg); }
    /// Queues the event; a bank that is in posts it at once, one that was never asked for loads now and posts it.
    AudioEventPtr playEvent(std::string evt, host::Ref<host::SceneObject> object);
    void stopEvent(const AudioEventPtr& event);
    /// Marks the bank in, and posts what waits. `cb` may be empty.
    void loadBank(std::function<void()> cb, bool autoLoadBank);
    void loadBankData();
    void prepareloadBankData();
    void addStreamedFile(std::string file) { m_files.push_back(std::move(file)); }

private:
    friend class AudioEvent;
    void parseStreamEvents(const JSSoundBank& cfg);
    void onFinished(const std::function<void()>& cb, bool autoLoadBank);
    void removeEvent(const AudioEvent& event);

    base::OrderedMap<std::uint32_t, std::string> m_EvtMap;
    std::vector<AudioEventPtr> _audioEvents;
    std::vector<std::string> m_files;
    std::string _path;
    std::string _name;
    SoundBankLoader* _bankLoader;
    ELoadState _state = ELoadState::ELS_Init;
};

/// The banks of the catalogue, by name, in catalogue order. Main thread.
class SoundBankLoader {
public:
    static constexpr std::string_view audioRelativePath = "Assets/data/";
    static constexpr std::string_view CatalogueName = "BankCatalogue.json";

    /// Reads the catalogue, then marks the start-up bank "Init" in, without loading it, and calls back.
    void initBanks(std::function<void()> cb);
    /// Calls back once every name has gone through `loadBank`; at once for none.
    void initAllBanks(const std::vector<std::string>& names, std::function<void()> cb);
    /// A name without a bank calls back at once.
    void loadBank(const std::string& name, std::function<void()> cb, bool autoLoadBank);
    /// These two skip "Init".
    void loadAllBanks();
    void prepareloadAllBanks();

    bool hasReady(std::string_view eventName) const;
    /// The id of the event started; 0 without a bank for it.
    std::uint32_t playEvent(const std::string& eventName, const host::Ref<host::SceneObject>& object);
    bool stopEvent(std::uint32_t uiId);
    /// -1 for an event that the loader does not know.
    float getEventDuration(std::string_view evtName) const;
    std::string getFilePath(std::string_view filePath) const;
    static std::string getActivePlatformName() { return {}; }
    void destroy() {}

    const base::OrderedMap<std::string, std::shared_ptr<BankObject>>& banks() const { return m_Banks; }
    /// The folder that holds the catalogue and the bank files.
    static std::string bankFolder();

private:
    void parse(const BankCfg& cfg);

    base::OrderedMap<std::string, std::string> m_BankEvtMap;
    base::OrderedMap<std::string, std::shared_ptr<BankObject>> m_Banks;
    std::unordered_map<std::uint32_t, AudioEventPtr> _dicEvents;
    base::OrderedMap<std::string, AudioEventInfo> _dicEventInfos;
};

}  // namespace ovix::audio
