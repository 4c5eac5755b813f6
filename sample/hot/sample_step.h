#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/entities/game_world.h"
#include "common/events/event_dispatcher.h"
#include "graph/exec/conditional_processor.h"
#include "net/sessions/message_manager.h"

namespace sample {

/// What the hot-update code drives once a frame, since nothing of the client ticks it by itself: the sample's
/// entities and events, its network sessions and its graph processors. Steps put theirs in here, beside the sample's
/// GUI overlay. Main thread.
struct Frame {
    std::shared_ptr<class Board> board;  ///< The GUI overlay, once the scene is up.
    std::shared_ptr<ovix::Entities::GameWorld> world;
    ovix::EventOvix::EventDispatcher events;
    std::vector<std::shared_ptr<Tavrin::Net::MessageManager>> sessions;
    std::vector<std::shared_ptr<Pb::Graph::ConditionalProcessor>> processors;  ///< Each takes one node a frame.

    /// The frame's operations, in order; `run` before the behaviours' late updates, `fixedRun` at each fixed step.
    void run(float seconds);
    void fixedRun() const;
    /// Closes the sessions.
    void end();
};

/// One thing that the sample shows. It starts once the scene is up, is asked once a frame until it has an outcome,
/// and the sample logs that outcome's text after "sample: ". Main thread.
class Step {
public:
    struct Outcome {
        bool passed = false;
        std::string text;
    };

    virtual ~Step() = default;
    virtual void start(Frame& frame) = 0;
    /// None while it is still going.
    virtual std::optional<Outcome> poll(Frame& frame) = 0;
};

/// The steps, one file each: the table and scene loaded through the resource facade, the entities with their state
/// machine, the stored flow graph, the echo over TCP and KCP, the sound event, the fixed-point boxes, and what the
/// scene shows.
std::unique_ptr<Step> tableStep();
std::unique_ptr<Step> entityStep();
std::unique_ptr<Step> graphStep();
std::vector<std::unique_ptr<Step>> networkSteps();
std::unique_ptr<Step> soundStep();
std::unique_ptr<Step> fixedPointStep();
std::unique_ptr<Step> sceneStep();

/// The content that the sample loads through the resource facade.
inline constexpr const char* scenePath = "Assets/data/scenes/sample.scene";

}  // namespace sample
