#pragma once

#include <memory>
#include <unordered_map>

#include "base/value.h"

namespace ovix::common {

/// One state of a machine. Overrides of `OnEnter` and `OnUpdate` call these to keep `time` running.
class FSMState {
public:
    virtual ~FSMState() = default;

    /// Its key in the machine.
    virtual int name() const { return 0; }
    virtual bool checkIsReady() { return true; }
    virtual void OnEnter(const base::Value& /*param*/) { time_ = 0; }
    virtual void OnUpdate(float elapsed_time) { time_ += elapsed_time; }
    virtual void OnExit() {}
    virtual void HandleMessage(int /*message*/, const base::Value& /*data*/, const base::Value& /*sender*/) {}
    virtual int state_type() const { return 0; }

    /// Seconds since it was entered.
    float time() const { return time_; }
    void setTime(float time) { time_ = time; }
    bool isReady() const { return _isReady; }

protected:
    float time_ = 0;
    bool _isReady = true;
};

/// A finite-state machine. A state stays current until the next change, even once it is removed. Main thread.
class FSM {
public:
    virtual ~FSM() = default;

    /// Ignored when its name is taken.
    void AddState(std::shared_ptr<FSMState> s);
    bool HasState(int name) const { return states_.contains(name); }
    /// Throws KeyNotFoundError, as `ChangeState` does.
    std::shared_ptr<FSMState> GetState(int name) const;
    void RemoveState(int name) { states_.erase(name); }
    virtual void RemoveAllState(bool exit_current_state);

    /// Null before the first change.
    std::shared_ptr<FSMState> current_state() const { return current_state_; }
    /// Does nothing when that state is the current one.
    virtual void ChangeState(int name, const base::Value& param = {});
    virtual void Update(float delta);

private:
    std::unordered_map<int, std::shared_ptr<FSMState>> states_;
    std::shared_ptr<FSMState> current_state_;
};

}  // namespace ovix::common
