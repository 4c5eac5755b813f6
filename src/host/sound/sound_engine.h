#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "host/math/vector.h"
#include "host/scene/scene_object.h"

/// The sound engine: banks of authored events, played on scene objects and heard through listeners, steered by global
/// parameters, switches and states. This stand-in keeps all of that as state, for the client and its tests to observe,
/// and makes no sound. Main thread.
namespace host::sound {

/// What most operations answer.
enum class Result { Success = 1, Fail = 2 };
/// Of a sound that was posted; 0 means that nothing plays.
using PlayingId = std::uint32_t;
/// How a fade runs.
enum class Curve { Linear, Logarithmic, Exponential, Sine, SCurve };
enum class EventAction { Stop = 0, Pause = 1, Resume = 2 };

/// One posted sound.
struct Voice {
    enum class State { Playing, Paused, Stopped };

    PlayingId id = 0;
    std::string eventName;  ///< Empty when it was posted by id.
    std::uint32_t eventId = 0;
    Ref<SceneObject> object;
    State state = State::Playing;
    int fadeMs = 0;  ///< Of the last change of state.
    Curve curve = Curve::Linear;
};

class SoundEngine {
public:
    /// Events that no bank holds: posting and preparing them fail. Empty at first, so every event exists.
    std::set<std::string, std::less<>> missingEvents;

    PlayingId postEvent(std::string_view eventName, const Ref<SceneObject>& object);
    PlayingId postEvent(std::uint32_t eventId, const Ref<SceneObject>& object);
    void stopPlayingId(PlayingId id, int fadeMs, Curve curve);
    /// On every voice of the event on that object. Fails when none is playing or paused.
    Result executeActionOnEvent(std::string_view eventName, EventAction action, const Ref<SceneObject>& object,
                                int fadeMs, Curve curve);
    void stopAll();

    Result setGlobalParameter(std::string_view name, float value);
    Result setSwitch(std::string_view group, std::string_view value, const Ref<SceneObject>& object);
    Result setSwitch(std::uint32_t group, std::uint32_t value, const Ref<SceneObject>& object);
    Result setState(std::string_view group, std::string_view value);
    Result setState(std::uint32_t group, std::uint32_t value);

    /// Fails for an object that is gone.
    Result registerObject(const Ref<SceneObject>& object, std::string_view name);
    Result unregisterObject(const Ref<SceneObject>& object);
    /// From its transform. Fails for an object that is not registered.
    Result setObjectPosition(const Ref<SceneObject>& object);

    Result setCurrentLanguage(std::string_view language);
    Result setOutputBusVolume(const Ref<SceneObject>& emitter, const Ref<SceneObject>& listener, float volume);
    Result addBasePath(std::string_view path);
    /// Fails for an empty name or path.
    Result loadBank(std::string_view nameOrPath);
    /// Its events' media load when they are prepared.
    Result prepareBank(std::string_view path);
    /// Fails when one of them is missing; the others are prepared all the same.
    Result prepareEvents(std::span<const std::string> eventNames);
    Result unprepareEvents(std::span<const std::string> eventNames);

    /// The folder of the bank files of the running platform.
    std::string platformFolderName() const;

    /// Called when the engine starts, so that the application loads the start-up bank. May be empty.
    std::function<void()> initBankLoader;
    /// Runs the start-up once; the start-up component calls it.
    void start();
    bool isStarted() const { return _started; }

    // What the engine holds.
    const std::vector<Voice>& voices() const { return _voices; }
    /// The newest voice of that playing id; null when there is none.
    const Voice* voice(PlayingId id) const;
    std::optional<float> globalParameter(std::string_view name) const;
    /// "group" → value, by names or by ids in decimal.
    std::string switchOf(const Ref<SceneObject>& object, std::string_view group) const;
    std::string stateOf(std::string_view group) const;
    /// The name under which the object is registered; empty when it is not.
    std::string registeredName(const Ref<SceneObject>& object) const;
    std::optional<Vec3> position(const Ref<SceneObject>& object) const;
    const std::string& language() const { return _language; }
    std::optional<float> outputBusVolume(const Ref<SceneObject>& emitter, const Ref<SceneObject>& listener) const;
    const std::vector<std::string>& basePaths() const { return _basePaths; }
    const std::vector<std::string>& loadedBanks() const { return _loadedBanks; }
    const std::vector<std::string>& preparedBanks() const { return _preparedBanks; }
    bool isPrepared(std::string_view eventName) const { return _preparedEvents.contains(eventName); }
    /// Every preparation and unpreparation asked for, as "+name" or "-name".
    const std::vector<std::string>& preparations() const { return _preparations; }

private:
    struct Registration {
        std::string name;
        std::optional<Vec3> position;
    };

    PlayingId post(std::string eventName, std::uint32_t eventId, const Ref<SceneObject>& object);

    std::vector<Voice> _voices;
    PlayingId _nextId = 1;
    base::OrderedMap<std::string, float> _parameters;
    std::unordered_map<int, base::OrderedMap<std::string, std::string>> _switches;  ///< By instance id.
    base::OrderedMap<std::string, std::string> _states;
    std::unordered_map<int, Registration> _objects;
    std::string _language;
    std::map<std::pair<int, int>, float> _busVolumes;
    std::vector<std::string> _basePaths;
    std::vector<std::string> _loadedBanks;
    std::vector<std::string> _preparedBanks;
    std::set<std::string, std::less<>> _preparedEvents;
    std::vector<std::string> _preparations;
    bool _started = false;
};

SoundEngine& soundEngine();

}  // namespace host::sound
