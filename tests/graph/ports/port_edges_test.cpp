/*
 * Checks the list in which a port keeps its edges, using real edges but no graph. Each case fills
 * a list, copies it, erases some entries and adds one again, comparing the result with a plain
 * vector after each change. The last part shows that the list only watches its edges and does not
 * own them.
 */
#include <gmock/gmock.h>

#include "graph/model/serializable_edge.h"
#include "graph/ports/port_edges.h"

namespace Pb::Graph {
namespace {

using testing::ElementsAreArray;

// An entry whose edge has died yields a null pointer here, so the result has one element for each
// entry.
std::vector<const SerializableEdge*> held(const PortEdges& edges) {
    std::vector<const SerializableEdge*> all;
    for (const PortEdges::Held& each : edges) all.push_back(each.live());
    return all;
}

// The list starts in place and moves to the heap at its second edge; each step is checked against a plain vector.
TEST(PortEdges, KeepOrderAndLifeInPlaceAndOnTheHeap) {
    EdgeList made;
    for (int i = 0; i < 5; ++i) made.push_back(std::make_shared<SerializableEdge>());
    struct Case {
        std::size_t count;
        std::vector<std::size_t> dropped;
    };
    // One edge stays in place; two or five use the heap. Dropping 0, 2 and 4 of five must leave
    // edges 1 and 3, in that order.
    for (const auto& [count, dropped] : std::vector<Case>{{1, {0}}, {1, {}}, {2, {0}}, {2, {1}}, {5, {0, 2, 4}}}) {
        SCOPED_TRACE(count);
        PortEdges edges;
        std::vector<const SerializableEdge*> expected;
        for (std::size_t i = 0; i < count; ++i) {
            edges.push_back(made[i]);
            expected.push_back(made[i].get());
        }
        // Copied before the erase, so a copy that shared storage with `edges` would lose entries
        // too.
        const PortEdges copy = edges;
        edges.erase_if([&](const PortEdges::Held& each) {
            return std::ranges::any_of(dropped, [&](std::size_t i) { return each.address == made[i].get(); });
        });
        for (const std::size_t i : dropped) std::erase(expected, made[i].get());
        EXPECT_THAT(held(edges), ElementsAreArray(expected));
        EXPECT_EQ(copy.size(), count);

        // Where edge 0 was not dropped, this enters it a second time: the list itself does not
        // filter duplicates.
        edges.push_back(made[0]);
        expected.push_back(made[0].get());
        EXPECT_THAT(held(edges), ElementsAreArray(expected));
        edges.clear();
        EXPECT_TRUE(edges.empty());
    }

    PortEdges edges;
    edges.push_back(made[0]);
    auto gone = std::make_shared<SerializableEdge>();
    edges.push_back(gone);
    gone.reset();
    const std::vector<const SerializableEdge*> expected{made[0].get(), nullptr};
    EXPECT_THAT(held(edges), ElementsAreArray(expected));
    EXPECT_EQ(made[0].use_count(), 1);  // Holding takes no share.
}

}  // namespace
}  // namespace Pb::Graph
