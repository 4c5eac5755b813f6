/*
 * Checks who keeps a graph's memory alive: holds, the blocks made in it, and the handles that
 * tests keep after a graph has gone. Blocks are made from the memory that a Use has put in use,
 * and ending the Use brings back what was in use before. The graph tests then drop a whole graph
 * and go on working with one of its nodes, edges and ports.
 */
#include "graph/graph_fixture.h"

namespace Pb::Graph {
namespace {

using Block = std::array<std::byte, 1000>;

TEST(GraphMemory, AChunkGoesWithTheLastOfItsBlocksAndTheMemoryWithTheLastChunk) {
    std::vector<std::shared_ptr<Block>> blocks;
    // Optional, so that the hold can be given up in the middle of the test while a block is still
    // around.
    std::optional<GraphMemory::Hold> hold(std::in_place);
    GraphMemory& memory = **hold;
    {
        const GraphMemory::Use use(memory);
        // A hundred blocks of 1000 bytes need more than two chunks, so there are chunks to go and
        // one to stay.
        for (int i = 0; i < 100; ++i) blocks.push_back(GraphMemory::make<Block>());
    }
    EXPECT_EQ(GraphMemory::inUse(), nullptr);
    const std::size_t chunks = memory.chunkCount();
    ASSERT_GT(chunks, 2u);

    // All but the last chunk go with their blocks; the one in use stays while the graph holds it.
    const std::shared_ptr<Block> last = blocks.back();
    blocks.clear();
    EXPECT_EQ(memory.chunkCount(), 1u);

    // A block outlives the hold, and may be written until it goes; the address sanitizer sees that it is then freed.
    hold.reset();
    // The reference is still valid after the hold has gone, because the last block keeps its
    // chunk, and the chunk keeps the memory.
    EXPECT_EQ(memory.chunkCount(), 1u);
    last->fill(std::byte{7});
    EXPECT_EQ(last->back(), std::byte{7});
}

TEST(GraphMemory, AnEmptyHoldTakesTheMemoryInUseAndACopyStartsEmpty) {
    GraphMemory::Hold outer;
    // Copying a hold does not share its memory, so a copied owner gets memory of its own.
    GraphMemory::Hold copy = outer;
    EXPECT_NE(&*copy, &*outer);
    const GraphMemory::Use use(*outer);
    GraphMemory::Hold taking;
    EXPECT_EQ(&*taking, &*outer);
    {
        const GraphMemory::Use inner(*copy);
        EXPECT_EQ(GraphMemory::inUse(), &*copy);
    }
    // Ending the inner use restores the outer memory rather than leaving none in use.
    EXPECT_EQ(GraphMemory::inUse(), &*outer);
}

class GraphHandles : public GraphTest {};

TEST_F(GraphHandles, OutliveTheGraphsThatMadeThem) {
    const auto source = add<Data>("source");
    const auto action = add<Action>("action");
    then(add<StartNode>("start"), action);
    feed(source, action);
    source->value = 4.5f;
    graph->OnGraphEnable();
    for (const bool loading : {true, false}) {
        GraphPtr made = loading ? reloaded() : graph->Clone();
        made->OnGraphEnable();
        // Copies and reloaded graphs keep the order of nodes and edges: node 1 is the action and
        // edge 1 the data edge, added after the flow edge.
        const NodePtr node = made->nodes.at(1);
        const EdgePtr edge = made->edges.at(1);
        const PortPtr port = edge->inputPort;
        const std::weak_ptr<BaseGraph> gone = made;
        made.reset();
        // None of the three handles keeps the graph alive, so what follows works without it.
        ASSERT_TRUE(gone.expired());

        EXPECT_EQ(node->GetCustomName(), "Action");
        EXPECT_EQ(edge->ToString(), "Data:value -> Action:a");
        EXPECT_EQ(port->fieldName, "a");
        EXPECT_EQ(port->owner(), edge->inputNode);
        trace.clear();
        node->OnProcess();
        // Contains, not an exact match: a clone carries the handler that traces "action", a
        // reloaded node does not.
        EXPECT_THAT(trace, Contains("4.5"));
    }
}

}  // namespace
}  // namespace Pb::Graph
