/*
 * Exercises a dictionary with a current and a last buffer, where entries survive a pass only if
 * they are copied across before the switch, and the time gate that goes with it.
 */
#include "render/pipeline/double_buffer_dictionary.h"

#include <gmock/gmock.h>

namespace ovix::render {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(DoubleBufferDictionary, APassKeepsWhatItCopiesInOrder) {
    DoubleBufferDictionary<int, char> registry;
    for (const int key : {3, 2, 9, 1}) registry.AddToCurrent(key, static_cast<char>('a' + key));
    EXPECT_THROW(registry.AddToCurrent(3, 'x'), base::ArgumentError);

    // Key 2 is not copied, so it is gone after the switch. The others keep the order they were
    // added in, not key order.
    for (const auto& [key, value] : registry.CurrentDictionary())
        if (key != 2) registry.AddToLast(key, value);
    registry.SwitchBuffer();
    EXPECT_THAT(registry.CurrentDictionary(), ElementsAre(Pair(3, 'd'), Pair(9, 'j'), Pair(1, 'b')));
    EXPECT_TRUE(registry.LastDictionary().empty());

    registry.CurrentDictionary().erase(3);
    char value = 0;
    EXPECT_FALSE(registry.TryGetValue(3, value));
    EXPECT_TRUE(registry.TryGetValue(9, value));
    EXPECT_EQ(value, 'j');
}

TEST(DoubleBufferDictionary, TheGateOpensOncePerLaterTimeAndRestartsAfterALongStepBack) {
    DoubleBufferDictionary<int, int> registry;
    // Steps back of 0.5 or less leave the gate shut. The drop to 3 doesn't open it either but
    // restarts it, so 3.1 opens although 5 was reached before.
    const std::pair<float, bool> steps[] = {{0, false},    {5, true},  {5, false},  {4.5f, false},
                                            {4.9f, false}, {3, false}, {3.1f, true}};
    for (const auto& [time, opens] : steps) EXPECT_EQ(registry.IsCanDoSomething(time), opens) << "at " << time;
}

}  // namespace
}  // namespace ovix::render
