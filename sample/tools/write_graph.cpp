// Writes the sample's flow graph, Start -> Greet -> Greet, as the graph file that its content ships:
//   sample_write_graph sample/content/Assets/data/graphs/greeting.bytes

#include "base/files.h"
#include "base/module.h"
#include "graph/storage/graph_node_utils.h"
#include "graph/types.h"
#include "sample/hot/greet_node.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using namespace Pb::Graph;
    ovix::graph::registerTypes();
    // The module's own name, by which the file names the node's class.
    base::Module::create("mainhot.dll").add<sample::Greet>();

    const auto graph = std::make_shared<BaseGraph>();
    NodePtr previous = graph->AddNode(BaseNode::CreateFromType<StartNode>());
    for (const char* words : {"hello", "from a stored graph"}) {
        const auto greet = BaseNode::CreateFromType<sample::Greet>();
        greet->words = words;
        graph->AddNode(greet);
        GraphNodeUtils::connectNode(*graph, previous, "executes", greet, "executed");
        previous = greet;
    }
    base::writeFile(argv[1], GraphNodeUtils::SerializeGraph(*graph));
    return 0;
}
