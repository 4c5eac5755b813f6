/*
 * Checks when two delegates are equal, what a weakly bound one does once its target is gone, and
 * how a multicast list behaves while its own handlers edit or destroy it. The handlers leave their
 * calls in a counter, a string or a vector, which the tests compare.
 */
#include "base/delegate.h"
#include "base/error.h"

namespace {

using Handler = base::Delegate<void(int)>;

struct Counter {
    int total = 0;
    void add(int value) { total += value; }
    void subtract(int value) { total -= value; }
};

int lastFree = 0;
void freeFunction(int value) { lastFree = value; }

TEST(Delegates, EqualByFunctionByBoundMethodOrByCopy) {
    auto counter = std::make_shared<Counter>();
    Counter other;
    const Handler lambda = [](int) {};
    EXPECT_EQ(Handler(&freeFunction), Handler(&freeFunction));
    EXPECT_EQ(Handler(counter, &Counter::add), Handler(counter.get(), &Counter::add));
    EXPECT_EQ(Handler(counter, &Counter::add), Handler(std::weak_ptr<Counter>(counter), &Counter::add));
    EXPECT_NE(Handler(counter, &Counter::add), Handler(counter, &Counter::subtract));
    EXPECT_NE(Handler(counter, &Counter::add), Handler(&other, &Counter::add));
    // A delegate made from a lambda equals its own copies only; another lambda differs, even with
    // the same signature and an empty body.
    EXPECT_EQ(lambda, Handler(lambda));
    EXPECT_NE(lambda, Handler([](int) {}));
    EXPECT_THROW(Handler()(1), base::NullReferenceError);
}

TEST(Delegates, AWeakTargetThatIsGoneIsNotCalled) {
    auto counter = std::make_shared<Counter>();
    // Bound through a weak pointer, the handler does not keep the counter alive, so the reset
    // below destroys it.
    const Handler handler(std::weak_ptr<Counter>(counter), &Counter::add);
    handler(2);
    EXPECT_EQ(counter->total, 2);
    counter.reset();
    EXPECT_NO_THROW(handler(3));
}

TEST(Multicasts, ACallSeesTheListAsItBeganWhateverTheHandlersDo) {
    std::string trace;
    auto list = std::make_unique<base::Multicast<int>>();
    const Handler a = [&](int) { trace += "a"; };
    const Handler b = [&](int) { trace += "b"; };
    bool edited = false;
    const Handler selfish = [&](int) {
        trace += "s";
        // Edits the list on the first call only: `exchange` returns the old false once, and true
        // from then on.
        if (std::exchange(edited, true)) return;
        *list += a;
        list->remove(b);
    };
    *list += a;
    *list += selfish;
    *list += b;
    *list += a;
    (*list)(0);
    // `b` still ran, and the `a` added meanwhile did not.
    EXPECT_EQ(trace, "asba");
    trace.clear();
    (*list)(0);
    // The edits left a, s, a, a.
    EXPECT_EQ(trace, "asaa");

    // Removal takes the last occurrence; a handler may destroy the list that calls it.
    list->remove(a);
    // Taking the last `a` twice leaves a, s; taking the first would leave s, a.
    list->remove(a);
    trace.clear();
    (*list)(0);
    EXPECT_EQ(trace, "as");
    base::Multicast<int> destroyer;
    destroyer += [&](int) { list.reset(); };
    destroyer += [&](int) { trace += "after"; };
    *list += [&](int value) { destroyer(value); };
    trace.clear();
    (*list)(0);
    EXPECT_FALSE(list);
    // The list died inside its own call, yet `destroyer`, which lives outside it, went on to its
    // second handler.
    EXPECT_EQ(trace, "asafter");
}

TEST(Multicasts, TakingTheFirstRunsEachOnceInOrder) {
    base::Multicast<int> once;
    std::vector<int> seen;
    // `i` is captured by value, because the handlers run after the loop has ended.
    for (int i = 0; i < 3; ++i) once += [&seen, i](int) { seen.push_back(i); };
    while (const Handler next = once.takeFirst()) next(0);
    EXPECT_EQ(seen, (std::vector{0, 1, 2}));
    EXPECT_TRUE(once.empty());
}

}  // namespace
