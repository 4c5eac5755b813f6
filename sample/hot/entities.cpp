// A walker: an entity of the game world with one component, whose state machine waits a moment and then walks. Its
// arrival goes out as a posted event, which the sample's dispatcher sends on its next update.

#include "base/format.h"
#include "common/entities/fsm.h"
#include "common/entities/game_component.h"
#include "common/entities/game_entity.h"
#include "sample/hot/sample_step.h"

namespace sample {
namespace {

using ovix::common::FSM;
using ovix::common::FSMState;
using ovix::Entities::GameComponent;
using ovix::Entities::GameEntity;

enum WalkerState { Waiting = 1, Walking = 2 };

// The wait and the walk together take about 0.75 s: a quarter of a second standing, then 1 unit at
// 2 units a second.
constexpr float waitSeconds = 0.25f;
constexpr float speed = 2;  ///< Units a second.
constexpr float distance = 1;
constexpr const char* arrived = "walker.arrived";

class Walker final : public GameComponent {
public:
    // Only a reference is kept, so the dispatcher must outlive the walker.
    explicit Walker(ovix::EventOvix::EventDispatcher& events) : _events(events) {}

    void onInit() override {
        _fsm.AddState(std::make_shared<Wait>(*this));
        _fsm.AddState(std::make_shared<Walk>(*this));
        // Comes after both AddState calls, so that the state to enter is already known to the
        // machine.
        _fsm.ChangeState(Waiting);
    }
    void onUpdate(float seconds) override { _fsm.Update(seconds); }

private:
    struct Wait final : FSMState {
        explicit Wait(Walker& walker) : walker(walker) {}
        int name() const override { return Waiting; }
        void OnUpdate(float seconds) override {
            // The base update runs first because time() is read right after it.
            FSMState::OnUpdate(seconds);
            if (time() >= waitSeconds) walker._fsm.ChangeState(Walking);
        }
        Walker& walker;
    };

    struct Walk final : FSMState {
        explicit Walk(Walker& walker) : walker(walker) {}
        int name() const override { return Walking; }
        void OnUpdate(float seconds) override {
            FSMState::OnUpdate(seconds);
            GameEntity& entity = *walker.gameEntity();
            // The step is clamped to the goal: from 0.95, an update of 0.05 s would reach 1.05 but
            // gives exactly 1. This is what makes the exact float comparisons here and in poll
            // work.
            const float x = std::min(distance, entity.position().x + speed * seconds);
            entity.setPosition({x, 0, 0});
            // Walking stays the current state after the arrival and x remains 1, so without the
            // flag every further update would post the event again.
            if (x == distance && !walker._arrivedPosted) {
                walker._arrivedPosted = true;
                walker._events.postEvent(arrived, x);
            }
        }
        Walker& walker;
    };

    ovix::EventOvix::EventDispatcher& _events;
    FSM _fsm;
    bool _arrivedPosted = false;
};

// Puts a walker into a new world and waits for its event. The walker moves only when the world is
// updated, so poll is called until the arrival has been received.
class EntityStep final : public Step {
public:
    void start(Frame& frame) override {
        frame.world = std::make_shared<ovix::Entities::GameWorld>();
        _walker = std::make_shared<GameEntity>();
        _walker->setName("walker");
        _walker->addComponent(std::make_shared<Walker>(frame.events));
        frame.world->addGameEntity(_walker);
        frame.events.register_(arrived, {this, &EntityStep::onArrived});
    }

    // An empty result means that the step is still running. The outcome passes only if the value
    // carried by the event and the entity's own position both equal the goal.
    std::optional<Outcome> poll(Frame&) override {
        if (!_arrivedAt) return std::nullopt;
        return Outcome{
            *_arrivedAt == distance && _walker->position().x == distance,
            base::format("the walker entity waited, walked to x = {0} and said so through an event", *_arrivedAt)};
    }

private:
    // The type must match what Walk posts, which is a float.
    void onArrived(ovix::EventOvix::EventBase& event) { _arrivedAt = event.data().as<float>(); }

    std::shared_ptr<GameEntity> _walker;
    std::optional<float> _arrivedAt;
};

}  // namespace

std::unique_ptr<Step> entityStep() { return std::make_unique<EntityStep>(); }

}  // namespace sample
