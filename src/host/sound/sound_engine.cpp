/*
 * Keeps a record of what is asked of the sound engine and answers queries from it; nothing here
 * plays audio. A post appends a voice to one list, and stops, pauses and resumes rewrite its state
 * in place. Voices are not removed, so the list grows with each successful post and a stopped
 * voice can still be found by its id. Parameters, switches, states, registrations and bus volumes
 * sit in maps where a later write replaces an earlier one, while banks, base paths and the
 * preparation log are appended in call order.
 */
#include "host/sound/sound_engine.h"

#include "base/immortal.h"
#include "host/app/application.h"

namespace host::sound {

SoundEngine& soundEngine() {
    static base::Immortal<SoundEngine> instance;
    return *instance;
}

// Both postEvent overloads end here, so a voice carries either a name or an id. missingEvents is
// consulted for names alone. A refused post does not use up an id: if the first post fails and the
// second succeeds, the second gets id 1.
PlayingId SoundEngine::post(std::string eventName, std::uint32_t eventId, const Ref<SceneObject>& object) {
    if (!object) return 0;
    if (!eventName.empty() && missingEvents.contains(eventName)) return 0;
    const PlayingId id = _nextId++;
    // Members not named here keep their defaults: Playing, a fade of 0 and a Linear curve.
    _voices.push_back({.id = id, .eventName = std::move(eventName), .eventId = eventId, .object = object});
    return id;
}

PlayingId SoundEngine::postEvent(std::string_view eventName, const Ref<SceneObject>& object) {
    return eventName.empty() ? 0 : post(std::string(eventName), 0, object);
}

PlayingId SoundEngine::postEvent(std::uint32_t eventId, const Ref<SceneObject>& object) {
    return eventId == 0 ? 0 : post({}, eventId, object);
}

// An unknown or already stopped id changes nothing, so a second stop does not overwrite the fade
// and curve of the first.
void SoundEngine::stopPlayingId(PlayingId id, int fadeMs, Curve curve) {
    for (Voice& each : _voices)
        if (each.id == id && each.state != Voice::State::Stopped) {
            each.state = Voice::State::Stopped;
            each.fadeMs = fadeMs;
            each.curve = curve;
        }
}

Result SoundEngine::executeActionOnEvent(std::string_view eventName, EventAction action, const Ref<SceneObject>& object,
                                         int fadeMs, Curve curve) {
    bool found = false;
    for (Voice& each : _voices) {
        // Stopped is final: such a voice is skipped before the action is looked at, so Resume
        // cannot bring it back. Pausing a paused voice still counts as found and takes the new
        // fade.
        if (each.eventName != eventName || each.object != object || each.state == Voice::State::Stopped) continue;
        found = true;
        each.fadeMs = fadeMs;
        each.curve = curve;
        switch (action) {
            case EventAction::Stop: each.state = Voice::State::Stopped; break;
            case EventAction::Pause: each.state = Voice::State::Paused; break;
            case EventAction::Resume: each.state = Voice::State::Playing; break;
        }
    }
    return found ? Result::Success : Result::Fail;
}

void SoundEngine::stopAll() {
    for (Voice& each : _voices)
        if (each.state != Voice::State::Stopped) {
            each.state = Voice::State::Stopped;
            // The curve keeps its last value, and voices stopped earlier keep their own fade.
            each.fadeMs = 0;
        }
}

Result SoundEngine::setGlobalParameter(std::string_view name, float value) {
    if (name.empty()) return Result::Fail;
    _parameters[name] = value;
    return Result::Success;
}

Result SoundEngine::setSwitch(std::string_view group, std::string_view value, const Ref<SceneObject>& object) {
    if (group.empty() || value.empty() || !object) return Result::Fail;
    // Indexing creates the object's inner map on its first switch; the object need not be
    // registered.
    _switches[object.instanceId()][group] = std::string(value);
    return Result::Success;
}

// Ids share the keys of named switches through their decimal form: group 12 with value 3 is stored
// as "12" and "3", and switchOf(object, "12") returns "3". Id 0 becomes "0", which is not empty
// and so is accepted.
Result SoundEngine::setSwitch(std::uint32_t group, std::uint32_t value, const Ref<SceneObject>& object) {
    return setSwitch(std::to_string(group), std::to_string(value), object);
}

Result SoundEngine::setState(std::string_view group, std::string_view value) {
    if (group.empty() || value.empty()) return Result::Fail;
    _states[group] = std::string(value);
    return Result::Success;
}

Result SoundEngine::setState(std::uint32_t group, std::uint32_t value) {
    return setState(std::to_string(group), std::to_string(value));
}

Result SoundEngine::registerObject(const Ref<SceneObject>& object, std::string_view name) {
    if (!object) return Result::Fail;
    // Registering again replaces the name but keeps a position set earlier, because the entry is
    // reused.
    _objects[object.instanceId()].name = std::string(name);
    return Result::Success;
}

// Drops name and position together. The object's switches and bus volumes stay, as they live in
// other maps.
Result SoundEngine::unregisterObject(const Ref<SceneObject>& object) {
    return _objects.erase(object.instanceId()) ? Result::Success : Result::Fail;
}

Result SoundEngine::setObjectPosition(const Ref<SceneObject>& object) {
    const auto found = _objects.find(object.instanceId());
    if (!object || found == _objects.end()) return Result::Fail;
    // A copy taken at this moment; later movement shows only after another call.
    found->second.position = object->transform().position();
    return Result::Success;
}

Result SoundEngine::setCurrentLanguage(std::string_view language) {
    if (language.empty()) return Result::Fail;
    _language = std::string(language);
    return Result::Success;
}

Result SoundEngine::setOutputBusVolume(const Ref<SceneObject>& emitter, const Ref<SceneObject>& listener,
                                       float volume) {
    if (!emitter || !listener) return Result::Fail;
    // The pair is ordered: with instance ids 5 and 9, {5, 9} and {9, 5} hold separate volumes.
    _busVolumes[{emitter.instanceId(), listener.instanceId()}] = volume;
    return Result::Success;
}

Result SoundEngine::addBasePath(std::string_view path) {
    if (path.empty()) return Result::Fail;
    _basePaths.emplace_back(path);
    return Result::Success;
}

Result SoundEngine::loadBank(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return Result::Fail;
    _loadedBanks.emplace_back(nameOrPath);
    return Result::Success;
}

Result SoundEngine::prepareBank(std::string_view path) {
    if (path.empty()) return Result::Fail;
    _preparedBanks.emplace_back(path);
    return Result::Success;
}

// Each name is logged before it is judged, so preparations() shows failures too. With "A", "" and
// "B" and no missing events, the log gains "+A", "+" and "+B", A and B are prepared, and the
// result is Fail.
Result SoundEngine::prepareEvents(std::span<const std::string> eventNames) {
    Result result = Result::Success;
    for (const std::string& name : eventNames) {
        _preparations.push_back("+" + name);
        if (name.empty() || missingEvents.contains(name))
            result = Result::Fail;
        else
            _preparedEvents.insert(name);
    }
    return result;
}

// Prepared events form a set, not a count: a name prepared twice is undone by one call, and a
// second call fails.
Result SoundEngine::unprepareEvents(std::span<const std::string> eventNames) {
    Result result = Result::Success;
    for (const std::string& name : eventNames) {
        _preparations.push_back("-" + name);
        if (!_preparedEvents.erase(name)) result = Result::Fail;
    }
    return result;
}

std::string SoundEngine::platformFolderName() const {
    switch (application().platform) {
        case Platform::Android: return "Android";
        case Platform::IOS: return "iOS";
        case Platform::Windows: return "Windows";
        case Platform::MacOS: return "Mac";
        case Platform::Linux: return "Linux";
    }
    // A platform not named above gets the Android folder.
    return "Android";
}

void SoundEngine::start() {
    // The flag is set before the loader runs, so a start() made from inside the loader returns
    // here. If the loader is empty, the start still counts as done.
    if (std::exchange(_started, true)) return;
    if (initBankLoader) initBankLoader();
}

// The pointer leads into _voices, so it holds only until the next successful post, which may move
// the voices.
const Voice* SoundEngine::voice(PlayingId id) const {
    for (auto each = _voices.rbegin(); each != _voices.rend(); ++each)
        if (each->id == id) return &*each;
    return nullptr;
}

std::optional<float> SoundEngine::globalParameter(std::string_view name) const {
    const float* value = _parameters.find(name);
    return value ? std::optional(*value) : std::nullopt;
}

// Empty always means unset, since setSwitch refuses empty values.
std::string SoundEngine::switchOf(const Ref<SceneObject>& object, std::string_view group) const {
    const auto found = _switches.find(object.instanceId());
    if (found == _switches.end()) return {};
    const std::string* value = found->second.find(group);
    return value ? *value : std::string();
}

std::string SoundEngine::stateOf(std::string_view group) const {
    const std::string* value = _states.find(group);
    return value ? *value : std::string();
}

std::string SoundEngine::registeredName(const Ref<SceneObject>& object) const {
    const auto found = _objects.find(object.instanceId());
    return found == _objects.end() ? std::string() : found->second.name;
}

// Empty both for an unregistered object and for a registered one whose position was not set yet.
std::optional<Vec3> SoundEngine::position(const Ref<SceneObject>& object) const {
    const auto found = _objects.find(object.instanceId());
    return found == _objects.end() ? std::nullopt : found->second.position;
}

std::optional<float> SoundEngine::outputBusVolume(const Ref<SceneObject>& emitter,
                                                  const Ref<SceneObject>& listener) const {
    const auto found = _busVolumes.find({emitter.instanceId(), listener.instanceId()});
    return found == _busVolumes.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace host::sound
