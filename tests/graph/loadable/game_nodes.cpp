// Graph classes as game code declares them: known to the tests only by name, once this module is loaded.

#include "graph/model/base_graph.h"
#include "graph/nodes/flow_nodes.h"

namespace quest {

using namespace Pb::Graph;

// Supplies a graph class, a logic node and its data, and registers them under one module by a
// function with a plain C name. The node multiplies its input by the factor in its data, so a
// result depends on the types being created, described and joined correctly.
struct Reward : BaseNodeData {
    int factor = 1;

    static void describe(base::TypeBuilder<Reward>& type) {
        type.extends<BaseNodeData>().field("factor", &Reward::factor);
    }
};

class Multiply : public BaseLogicNode {
public:
    void TryGetOutputValue(NodePort&, NodePort&, ValueSink value) override { value.offer(_out); }

    static void describe(base::TypeBuilder<Multiply>& type) {
        type.extends<BaseLogicNode>();
        type.field("in", &Multiply::_in).mark(InputAttribute{"In"});
        // The product is marked transient: it is worked out anew by Process rather than being part
        // of the node's settings.
        type.field("out", &Multiply::_out).transient().mark(OutputAttribute{"Out"});
    }

private:
    void Process() override {
        TryGetInputValue("in", _in);
        // The cast gives null when the node has no data or data of another type, and the factor is
        // then 1. With a Reward of factor 3 an input of 4 gives 12; without one it stays 4.
        const auto* reward = dynamic_cast<const Reward*>(_nodeData.get());
        _out = _in * (reward ? reward->factor : 1);
    }

    int _in = 0;
    // Offered until Process has run. With the default input of 0 a processed node gives 0, so -1
    // tells the two apart.
    int _out = -1;
};

struct QuestGraph : BaseGraph {
    std::string title;

    static void describe(base::TypeBuilder<QuestGraph>& type) {
        type.extends<BaseGraph>().field("title", &QuestGraph::title);
    }
};

}  // namespace quest

// C linkage keeps the symbol's name unmangled, so it can be looked up by that name once the module
// is loaded.
extern "C" void registerGameNodes() {
    base::Module::create("quests").add<quest::Reward, quest::Multiply, quest::QuestGraph>();
}
