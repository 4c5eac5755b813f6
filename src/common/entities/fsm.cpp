#include "common/entities/fsm.h"

// States are called through copies of their pointers, since one may remove itself and change state inside the call.
namespace ovix::common {

void FSM::AddState(std::shared_ptr<FSMState> s) {
    const int name = base::deref(s, "state").name();
    states_.try_emplace(name, std::move(s));
}

std::shared_ptr<FSMState> FSM::GetState(int name) const {
    const auto found = states_.find(name);
    if (found == states_.end()) throw base::KeyNotFoundError(base::format("The machine has no state {0}", name));
    return found->second;
}

void FSM::RemoveAllState(bool exit_current_state) {
    if (exit_current_state && current_state_) current_state()->OnExit();
    states_.clear();
}

void FSM::ChangeState(int name, const base::Value& param) {
    const std::shared_ptr<FSMState> next = GetState(name);
    if (next == current_state_) return;
    if (current_state_) current_state()->OnExit();
    current_state_ = next;
    next->OnEnter(param);
}

void FSM::Update(float delta) {
    if (current_state_) current_state()->OnUpdate(delta);
}

}  // namespace ovix::common
