/*
 * Tests a state machine whose states write their entries and exits to a shared trace, "+1" for
 * entering state 1 and "-1" for leaving it. The fixture registers states 1 and 2; the tests then
 * change, update and remove them, checking which calls a state receives and how long it has been
 * current.
 */
#include "common/entities/fsm.h"

#include <gtest/gtest.h>

namespace {

using namespace ovix::common;

struct State : FSMState {
    State(std::string& trace, int id) : trace(trace), id(id) {}

    int name() const override { return id; }
    void OnEnter(const base::Value& param) override {
        FSMState::OnEnter(param);
        trace += base::format("+{0}{1}", id, param);
    }
    void OnExit() override { trace += base::format("-{0}", id); }

    std::string& trace;
    int id;
};

class StateMachine : public testing::Test {
protected:
    StateMachine() {
        for (const int id : {1, 2}) machine.AddState(std::make_shared<State>(trace, id));
    }

    std::string trace;
    FSM machine;
};

TEST_F(StateMachine, OnlyARealChangeExitsAndEnters) {
    // No state is current yet, so this has no effect.
    machine.Update(1);
    machine.ChangeState(1, "p");
    machine.Update(0.25f);
    // State 1 is already current, so nothing is exited or entered and its time runs on: 0.25 +
    // 0.25 = 0.5.
    machine.ChangeState(1);
    machine.Update(0.25f);
    EXPECT_EQ(machine.current_state()->time(), 0.5f);

    // The lookup fails before the current state is left; otherwise the trace would have an extra
    // exit.
    EXPECT_THROW(machine.ChangeState(3), base::KeyNotFoundError);
    machine.ChangeState(2);
    machine.ChangeState(1);
    EXPECT_EQ(machine.current_state()->time(), 0);
    EXPECT_EQ(trace, "+1p-1+2-2+1");
}

TEST_F(StateMachine, TheFirstStateOfANameStaysAndARemovedOneStaysCurrent) {
    const auto original = machine.GetState(1);
    // A second state of the same name is ignored, and GetState(1) would still give the original.
    machine.AddState(std::make_shared<State>(trace, 1));
    EXPECT_THROW(machine.AddState(nullptr), base::NullReferenceError);

    machine.ChangeState(1);
    // Exits the current state and empties the machine, but current_state still returns that state,
    // so it can be non-null without being registered.
    machine.RemoveAllState(true);
    EXPECT_FALSE(machine.HasState(1));
    EXPECT_EQ(machine.current_state(), original);
    EXPECT_EQ(trace, "+1-1");
}

}  // namespace
