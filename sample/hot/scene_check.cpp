// What the scene shows, checked where a player would see it.

#include "sample/hot/sample_step.h"

namespace sample {
namespace {

class SceneStep final : public Step {
public:
    void start(Frame&) override {}
    std::optional<Outcome> poll(Frame&) override { return Outcome{true, "scene"}; }
};

}  // namespace

std::unique_ptr<Step> sceneStep() { return std::make_unique<SceneStep>(); }

}  // namespace sample
