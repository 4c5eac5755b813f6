// A flow graph that the content stores, Start -> Greet -> Greet, run by a processor that takes one node a frame. The
// Greet nodes are the sample's own class, registered from the module's entry.

#include "base/format.h"
#include "graph/storage/graph_node_utils.h"
#include "resource/core/resource_manager.h"
#include "sample/hot/greet_node.h"
#include "sample/hot/sample_step.h"

namespace sample {
namespace {

constexpr const char* graphPath = "Assets/data/graphs/greeting.bytes";

class GraphStep final : public Step {
public:
    void start(Frame&) override {
        ovix::resource::ResourceManager::LoadAsset(graphPath, [file = _file](const ovix::resource::AssetPtr& asset) {
            file->bytes = asset->isValid() ? asset->ReadAllBytes() : std::nullopt;
            file->loaded = true;
        });
    }

    std::optional<Outcome> poll(Frame& frame) override {
        if (!_processor) return load(frame);
        if (Greet::said().size() < 2) return std::nullopt;
        std::erase(frame.processors, _processor);
        const std::string words = base::format("{0}, {1}", Greet::said()[0], Greet::said()[1]);
        return Outcome{words == "hello, from a stored graph",
                       base::format("the stored flow graph's Greet nodes said: {0}", words)};
    }

private:
    std::optional<Outcome> load(Frame& frame) {
        if (!_file->loaded) return std::nullopt;
        if (!_file->bytes) return Outcome{false, base::format("the graph file {0} did not load", graphPath)};
        const auto graph = Pb::Graph::GraphNodeUtils::createGraph(*_file->bytes);
        _processor = Pb::Graph::BaseGraphProcessor::create<Pb::Graph::ConditionalProcessor>(graph);
        frame.processors.push_back(_processor);
        return std::nullopt;
    }

    struct File {
        bool loaded = false;
        std::optional<base::Bytes> bytes;
    };
    std::shared_ptr<File> _file = std::make_shared<File>();
    std::shared_ptr<Pb::Graph::ConditionalProcessor> _processor;
};

}  // namespace

std::unique_ptr<Step> graphStep() { return std::make_unique<GraphStep>(); }

}  // namespace sample
