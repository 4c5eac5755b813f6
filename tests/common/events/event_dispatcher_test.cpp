/*
 * Drives an event dispatcher with handlers that append to one shared text, so a single comparison
 * shows which handlers ran and in what order. Tests register handlers, then dispatch at once or
 * post events that wait for `update`. Between phases `take` empties the text.
 */
#include "common/events/event_dispatcher.h"

#include "support/host_test.h"

namespace {

using namespace ovix::EventOvix;
using testing::ElementsAre;

class Events : public support::HostTest {
protected:
    EventHandler note(char letter) {
        return [this, letter](EventBase&) { trace += letter; };
    }
    std::string take() { return std::exchange(trace, ""); }

    // Declared before the dispatcher and so destroyed after it, since the handlers held there
    // append here.
    std::string trace;
    EventDispatcher events;
    const EventHandler echo = [this](EventBase& event) { trace += event.type() + event.data().toText() + " "; };
    const EventHandler fail = [](EventBase&) { throw base::Error("boom"); };
};

TEST_F(Events, RemovalTakesTheLastOccurrenceAndCountsFromTheNextDispatch) {
    const EventHandler a = note('a'), b = note('b');
    for (const EventHandler& handler : {a, b, a}) events.on("e", handler);
    // From a, b, a the last a goes, which leaves "ab"; dropping the first would give "ba".
    events.off("e", a);
    events.off("unknown", a);
    events.dispatchEvent("e");
    EXPECT_EQ(take(), "ab");

    // The running dispatch keeps its handlers: z still runs after `clear`, and n waits for the
    // next dispatch, giving "abz" and then "n".
    events.on("e", [&](EventBase&) {
        events.clear();
        events.on("e", note('n'));
    });
    events.on("e", note('z'));
    events.dispatchEvent("e");
    events.dispatchEvent("e");
    EXPECT_EQ(take(), "abzn");
}

TEST_F(Events, NamesOutliveTheirHandlersAndMissingArgumentsAreEmpty) {
    EventDispatcherT<int, const std::string&, float> typed;
    const decltype(typed)::Handler handler = [&](int a, const std::string& b, float c) {
        trace += base::format("({0},{1},{2})", a, b, c);
    };
    // Dispatching an unknown name must not register it.
    typed.dispatch("e", 0);
    EXPECT_FALSE(typed.isRegistered("e"));

    typed.registerSingular("e", handler);
    // Registering the same handler again adds no second call.
    typed.registerSingular("e", handler);
    typed.dispatch("e", 1);
    typed.dispatch("e", 2, "b");
    typed.dispatch("e", 3, "c", 0.5f);
    EXPECT_EQ(trace, "(1,,0)(2,b,0)(3,c,0.5)");

    typed.unregister("e", handler);
    EXPECT_FALSE(typed.hasEventListener("e"));
    EXPECT_TRUE(typed.isRegistered("e"));
}

TEST_F(Events, PostedEventsArriveOnceEvenAcrossAThrow) {
    events.on("e", echo);
    events.on("bad", fail);
    events.on("chain", [&](EventBase&) { events.postEvent("e", 3); });
    events.postEvent("e", 1);
    events.postEvent("bad");
    events.postEvent("chain");
    events.postEvent("e", 2);
    EXPECT_EQ(take(), "");

    // The throw ends this update but uses up "bad". The next one resumes with "chain", whose own
    // post joins the queue behind e2 and still arrives in the same update.
    EXPECT_THROW(events.update(0), base::Error);
    EXPECT_EQ(take(), "e1 ");
    events.update(0);
    EXPECT_EQ(take(), "e2 e3 ");
}

TEST_F(Events, ANestedCachedEventLeavesTheOuterOneIntact) {
    // The throw in "inner" skips x and becomes a warning, so the outer dispatch goes on and its
    // event still carries 1.
    events.on("outer", [&](EventBase&) { events.dispatchCachedEvent_safe("inner", 2); });
    events.on("outer", echo);
    for (const EventHandler& handler : {echo, fail, note('x')}) events.on("inner", handler);
    events.dispatchCachedEvent("outer", 1);
    EXPECT_EQ(trace, "inner2 outer1 ");
    EXPECT_THAT(warnings(), ElementsAre("boom"));
}

TEST_F(Events, AHandlerMayDestroyItsDispatcher) {
    std::unique_ptr<EventDispatcher> doomed;
    const auto arm = [&] {
        doomed = std::make_unique<EventDispatcher>();
        // Handlers left in the current dispatch still run after the reset, so echo sees e1 and e2,
        // but the queued e3 is dropped.
        doomed->on("e", [&](EventBase&) { doomed.reset(); });
        doomed->on("e", echo);
    };
    arm();
    doomed->dispatchCachedEvent("e", 1);
    arm();
    doomed->postEvent("e", 2);
    doomed->postEvent("e", 3);
    doomed->update(0);
    EXPECT_EQ(trace, "e1 e2 ");
}

TEST_F(Events, RecordsAndDispatchersDescribeThemselves) {
    EventObject event("click", 5);
    event.setTarget("button");
    EXPECT_EQ(event.toString(), "typeclickdata5");
    EXPECT_EQ(EventObject("click").toString(), "typeclickdatanull");
    EXPECT_EQ(event.clone()->data().as<int>(), 5);
    EXPECT_TRUE(event.clone()->target().empty());

    events.on("z", echo);
    // A null handler adds no entry, and the listing follows registration order.
    events.on("silent", nullptr);
    events.on("a", echo);
    events.printDebugInfo();
    EXPECT_THAT(infos(), ElementsAre("event:z count:0", "event:a count:0"));
}

}  // namespace
