#include "host/kcp/conversation.h"
#include "host/kcp/native_library.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

namespace host::kcp {
namespace {

using base::Bytes;
using base::fromHex;
using testing::ElementsAre;

/// Two conversations whose clock and numbers are about to wrap around, over a seeded link: a datagram is lost at the
/// given rate, and the others take 100 ms, 4% of them 160 ms. Every datagram that either end sends is kept.
struct Link {
    static constexpr std::uint32_t start = 0xffff'ff00;  ///< The clock when `elapsed` is 0.
    static constexpr std::uint32_t firstNumber = 0xffff'ffc0;

    struct Sent {
        int elapsed;
        const Conversation* from;
        Bytes datagram;
    };

    explicit Link(unsigned lossPercent, unsigned seed = 7) : lossPercent(lossPercent), random(seed) {}

    Conversation::Output towards(Conversation* target) {
        return [this, target](base::ByteSpan datagram) {
            EXPECT_LE(datagram.size(), 1400u);
            sent.push_back({elapsed, target == &a ? &b : &a, base::toBytes(datagram)});
            if (random() % 100 < lossPercent) return;
            underWay.emplace(elapsed + (random() % 100 < 4 ? 160 : 100), std::pair(target, base::toBytes(datagram)));
        };
    }

    /// Updates both ends every `step` milliseconds, each time before the datagrams that arrive then.
    void run(int milliseconds, int step = 10) {
        for (const int end = elapsed + milliseconds; elapsed < end; elapsed += step) {
            for (Conversation* side : {&a, &b}) side->update(start + elapsed);
            while (!underWay.empty() && underWay.begin()->first <= elapsed) {
                const auto [target, datagram] = underWay.extract(underWay.begin()).mapped();
                EXPECT_EQ(target->input(datagram), InputResult::Accepted);
            }
        }
    }

    /// The segments that `from` sent, each with the time it left.
    std::vector<std::pair<int, Segment>> segmentsFrom(const Conversation& from) const {
        std::vector<std::pair<int, Segment>> segments;
        for (const Sent& each : sent) {
            if (each.from != &from) continue;
            for (base::ByteSpan rest = each.datagram; const auto segment = Segment::take(rest);)
                segments.emplace_back(each.elapsed, *segment);
        }
        return segments;
    }

    /// When `a` sent the data segment that is the `index`th of the conversation, counted from `since`.
    std::vector<int> sendingTimes(std::uint32_t index, int since) const {
        std::vector<int> times;
        for (const auto& [elapsed, segment] : segmentsFrom(a))
            if (segment.command == Command::Data && segment.number == firstNumber + index)
                times.push_back(elapsed - since);
        return times;
    }

    unsigned lossPercent;
    int elapsed = 0;
    std::mt19937 random;
    std::multimap<int, std::pair<Conversation*, Bytes>> underWay;
    std::vector<Sent> sent;
    Conversation a{9, towards(&b), firstNumber};
    Conversation b{9, towards(&a), firstNumber};
};

/// A datagram of the link's conversation, as the far end would send it.
Bytes datagram(std::initializer_list<Segment> segments) {
    Bytes bytes;
    for (Segment segment : segments) {
        segment.conversation = 9;
        segment.appendTo(bytes);
    }
    return bytes;
}

Segment acknowledgement(std::uint32_t index, std::uint32_t timestamp) {
    return {.command = Command::Acknowledgement,
            .freeWindow = 128,
            .timestamp = timestamp,
            .number = Link::firstNumber + index,
            .receivedBefore = Link::firstNumber};
}

Segment data(std::uint32_t index, base::ByteSpan bytes, std::uint8_t fragmentsToCome = 0) {
    return {.command = Command::Data,
            .fragmentsToCome = fragmentsToCome,
            .freeWindow = 128,
            .number = Link::firstNumber + index,
            .receivedBefore = Link::firstNumber,
            .data = bytes};
}

struct Kcp : testing::Test {
    std::vector<Bytes> flush(std::uint32_t now) {
        kcp.update(now);
        kcp.flush();
        return std::exchange(sent, {});
    }

    std::vector<Bytes> sent;
    Conversation kcp{0x04030201, [this](base::ByteSpan datagram) { sent.push_back(base::toBytes(datagram)); }};
};

TEST_F(Kcp, EverythingCrossesALossyLinkOnceAndInOrder) {
    for (const auto& [fast, stream] : {std::pair(1, false), {0, false}, {1, true}}) {
        Link link(20);
        for (Conversation* side : {&link.a, &link.b}) side->tune(fast, 10, 2 * fast, fast);
        link.a.setStreamMode(stream);
        std::vector<Bytes> messages, received;
        Bytes all, allReceived;
        for (int i = 0; i < 200; ++i) {
            messages.emplace_back(i * 137 % 5000, std::byte(i));
            base::append(all, messages.back());
            ASSERT_TRUE(link.a.send(messages.back()));
        }
        while (link.a.waitingCount() > 0 && link.elapsed < 1'000'000) {
            link.run(10);
            for (Bytes message; link.b.receive(message); message.clear()) {
                received.push_back(message);
                base::append(allReceived, message);
            }
        }
        EXPECT_TRUE(stream ? allReceived == all : received == messages) << "fast " << fast << " stream " << stream;
    }
}

/// Milliseconds until 258 KB of messages come back from the far end, with the client's settings on both ends. Nothing
/// gets through during `outage`, from its first to its second time.
int echoTime(unsigned seed, std::pair<int, int> outage = {}) {
    Link link(20, seed);
    for (Conversation* side : {&link.a, &link.b}) {
        side->tune(1, 10, 2, 1);
        side->setWindows(128, 128);
    }
    constexpr int count = 100;
    for (int i = 0; i < count; ++i) link.a.send(Bytes(2580, std::byte(i)));
    int echoed = 0;
    while (echoed < count && link.elapsed < 600'000) {
        link.lossPercent = link.elapsed >= outage.first && link.elapsed < outage.second ? 100 : 20;
        link.run(10);
        for (Bytes message; link.b.receive(message); message.clear()) link.b.send(message);
        for (Bytes message; link.a.receive(message); message.clear())
            EXPECT_EQ(message, Bytes(2580, std::byte(echoed++)));
    }
    return link.elapsed;
}

/// Echo times of seeds 1 to `seeds`, sorted, less `after`. OVIX_KCP_ECHO_SEEDS asks for another number of seeds and
/// prints the figures, for measuring by hand.
std::vector<int> echoTimes(unsigned seeds, std::pair<int, int> outage = {}, int after = 0) {
    const char* const asked = std::getenv("OVIX_KCP_ECHO_SEEDS");
    if (asked) seeds = static_cast<unsigned>(std::stoul(asked));
    std::vector<int> times;
    for (unsigned seed = 1; seed <= seeds; ++seed) times.push_back(echoTime(seed, outage) - after);
    std::ranges::sort(times);
    if (asked)
        std::printf("%u seeds: median %d ms, 99th percentile %d ms, worst %d ms\n", seeds, times[times.size() / 2],
                    times[times.size() * 99 / 100], times.back());
    return times;
}

std::string listed(const std::vector<int>& times) {
    std::string all = "milliseconds:";
    for (const int time : times) all += " " + std::to_string(time);
    return all;
}

TEST_F(Kcp, EchoesOverALossyLinkWithoutALongTail) {
    // A segment lost several times in a row must not keep the whole transfer waiting for long. Over a thousand seeds
    // the median is about 2 s and the worst under 9 s.
    const std::vector<int> times = echoTimes(50);
    EXPECT_LT(times[times.size() / 2], 3'000) << listed(times);
    EXPECT_LT(times.back(), 10'000) << listed(times);
}

TEST_F(Kcp, AnEchoCarriesOnAfterAnOutage) {
    // Nothing gets through for twenty seconds from one second in, and the time-outs of the segments under way grow
    // meanwhile: over a thousand seeds the echo ends a median of about 27 s after the outage, at worst some 240 s.
    const std::vector<int> times = echoTimes(10, {1000, 21'000}, 21'000);
    EXPECT_LT(times.back(), 300'000) << listed(times);
}

TEST_F(Kcp, ASegmentOnADeadLinkIsSentAgainWhenItsModeSays) {
    struct Case {
        const char* what;
        int noDelay;
        bool congestionWindow;
        std::vector<int> roundTrips;  ///< Sampled first, one segment each.
        int interval;                 ///< Set after the samples.
        std::vector<int> sendingTimes;
    };
    const Case cases[] = {
        {"mode 0 doubles, and adds an eighth to the first", 0, false, {}, 10, {0, 230, 630, 1430, 3030, 6230}},
        {"mode 1 grows by half of itself", 1, false, {}, 10, {0, 200, 500, 950, 1630, 2650}},
        {"mode 2 grows by half the link's", 2, false, {}, 10, {0, 200, 500, 900, 1400, 2000}},
        {"so does every mode above", 5, false, {}, 10, {0, 200, 500, 900, 1400, 2000}},
        {"the first flush with a congestion window sends nothing", 1, true, {}, 10, {10, 210, 510, 960, 1640, 2660}},
        {"a smoothed round trip of 0 is no sample yet", 1, false, {0, 40}, 10, {0, 120, 300, 570, 980}},
        {"a new interval counts from the next sample", 1, false, {40}, 5000, {0, 5000, 10'000, 15'000}},
        {"past the longest time-out, still by half", 1, false, {1'000'000}, 10, {0, 60'000, 150'000, 285'000}},
    };
    for (const auto& [what, noDelay, congestionWindow, roundTrips, interval, expected] : cases) {
        Link link(100);
        link.a.tune(noDelay, 10, 0, congestionWindow ? 0 : 1);
        std::uint32_t index = 0;
        for (const int roundTrip : roundTrips) {
            link.a.send(fromHex("00"));
            const std::uint32_t sentAt = Link::start + link.elapsed;
            link.run(10);
            // An acknowledgement that arrives as soon as the segment left, stamped `roundTrip` earlier.
            link.a.input(datagram({acknowledgement(index++, sentAt - roundTrip)}));
        }
        link.a.tune(-1, interval, -1, -1);
        const int queuedAt = link.elapsed;
        link.a.send(fromHex("01"));
        link.run(expected.back() + 10);
        EXPECT_EQ(link.sendingTimes(index, queuedAt), expected) << what;
    }
}

TEST_F(Kcp, ATimedOutSegmentKeepsItsFastAcknowledgements) {
    Link link(100);
    link.a.tune(1, 10, 2, 1);
    for (const char* message : {"00", "01", "02", "03"}) link.a.send(fromHex(message));
    link.run(10);
    link.a.input(datagram({acknowledgement(1, Link::start)}));
    link.run(200);  // The first segment times out at 200.
    link.a.input(datagram({acknowledgement(2, Link::start)}));
    link.run(10);
    EXPECT_THAT(link.sendingTimes(0, 0), ElementsAre(0, 200, 210));
}

TEST_F(Kcp, AClosedWindowIsAskedAfterFiveSecondsThenHalfAgainAsLateUpToTwoMinutes) {
    Link link(100);
    link.a.tune(1, 10, 2, 1);
    link.run(10);
    link.a.input(datagram({{.command = Command::WindowAnswer, .freeWindow = 0, .receivedBefore = Link::firstNumber}}));
    link.run(5000);
    // Owed with the first question, which carries its timestamp and number.
    Segment owed = data(0, {});
    owed.freeWindow = 0;
    owed.timestamp = 0xabcd;
    link.a.input(datagram({owed}));
    link.run(490'000);

    std::vector<int> questions;
    for (const auto& [elapsed, segment] : link.segmentsFrom(link.a)) {
        if (segment.command != Command::WindowQuestion) continue;
        if (questions.empty()) {
            EXPECT_EQ(segment.timestamp, 0xabcdu);
            EXPECT_EQ(segment.number, Link::firstNumber);
        }
        questions.push_back(elapsed - 10);  // The window was found closed at 10.
    }
    EXPECT_THAT(questions,
                ElementsAre(5000, 12'500, 23'750, 40'630, 65'950, 103'920, 160'880, 246'310, 366'310, 486'310));
}

TEST_F(Kcp, TheReceiveWindowCountsFromTheNextExpectedSegmentAndWhatItTakesIsAcknowledged) {
    Link link(100);
    link.run(10);
    const auto deliver = [&](std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t i = from; i < to; ++i) {
            const Bytes message{std::byte(i)};
            link.a.input(datagram({data(i, message)}));
        }
    };
    deliver(0, 18);  // Not read, so the window's next expected segment is 18.
    deliver(128, 147);
    link.run(100);  // The next flush, at the default interval.
    std::vector<std::uint32_t> acknowledged;
    for (const auto& [elapsed, segment] : link.segmentsFrom(link.a))
        if (segment.command == Command::Acknowledgement) acknowledged.push_back(segment.number - Link::firstNumber);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 146; ++i)
        if (i < 18 || i >= 128) expected.push_back(i);
    EXPECT_EQ(acknowledged, expected);

    deliver(18, 128);
    std::vector<std::uint32_t> received;
    for (Bytes message; link.a.receive(message); message.clear()) received.push_back(std::to_integer<int>(message[0]));
    EXPECT_EQ(received.size(), 146u);
    EXPECT_EQ(received.back(), 145u);
}

TEST_F(Kcp, FlushesOnAGridOfTheIntervalFromTheFirstUpdate) {
    Link link(100);
    link.a.tune(1, 10, 2, 1);
    link.a.send(fromHex("00"));
    link.a.flush();
    EXPECT_TRUE(link.sent.empty()) << "nothing leaves before the first update";
    EXPECT_EQ(link.a.nextUpdate(5), 5u);

    // Updates every 7 ms, each after a segment that is owed an acknowledgement, so that every flush shows.
    for (std::uint32_t i = 0; i < 100; ++i) {
        link.a.input(datagram({data(i, {})}));
        link.run(7, 7);
    }
    EXPECT_EQ(std::ranges::count(link.sent, &link.a, &Link::Sent::from), 70);
}

TEST_F(Kcp, AClockSetBackResendsNothingEarlyAndTheNextUpdateCountsResendTimes) {
    kcp.tune(1, 5000, 2, 1);
    kcp.send(fromHex("00"));
    EXPECT_EQ(kcp.nextUpdate(1000), 1000u) << "before the first update";
    EXPECT_EQ(flush(1000).size(), 1u);
    EXPECT_EQ(kcp.nextUpdate(1010), 1200u) << "the resend comes before the next flush";
    EXPECT_EQ(kcp.nextUpdate(1200), 1200u);
    for (const std::uint32_t back : {500u, 1000u - 20'000u}) EXPECT_THAT(flush(back), ElementsAre()) << back;
    EXPECT_EQ(flush(1200).size(), 1u) << "and on time";
}

TEST_F(Kcp, ADatagramWithABadSegmentStillDeliversTheSegmentsBeforeIt) {
    const std::pair<const char*, InputResult> cases[] = {
        {"01020304 55 00 8000 00000000 01000000 00000000 00000000", InputResult::UnknownCommand},
        {"01020304 51 00 8000 00000000 01000000 00000000 05000000 aa", InputResult::Truncated},
        {"09020304 51 00 8000 00000000 01000000 00000000 01000000 aa", InputResult::Foreign},
    };
    for (const auto& [second, result] : cases) {
        std::vector<Bytes> sent;
        Conversation kcp(0x04030201, [&](base::ByteSpan datagram) { sent.push_back(base::toBytes(datagram)); });
        kcp.update(0);
        Bytes both = fromHex("01020304 51 00 8000 00000000 00000000 00000000 01000000 ee");
        base::append(both, fromHex(second));
        EXPECT_EQ(kcp.input(both), result) << second;
        Bytes message;
        EXPECT_TRUE(kcp.receive(message)) << second;
        EXPECT_EQ(message, fromHex("ee")) << second;
        kcp.update(100);
        EXPECT_THAT(sent, ElementsAre(fromHex("01020304 52 00 8000 00000000 00000000 01000000 00000000"))) << second;
    }
}

TEST_F(Kcp, SpeaksTheStandardWireFormat) {
    kcp.tune(1, 10, 2, 1);
    kcp.setMtu(26);
    kcp.send(fromHex("aabbcc"));
    EXPECT_THAT(flush(0x1122), ElementsAre(fromHex("01020304 51 01 8000 22110000 00000000 00000000 02000000 aabb"),
                                           fromHex("01020304 51 00 8000 22110000 01000000 00000000 01000000 cc")));

    // Data that acknowledges both segments on its way, then a window question, whose answer carries the timestamp
    // and number of the acknowledgement before it.
    kcp.input(
        fromHex("01020304 51 00 2000 99000000 00000000 02000000 01000000 ee"
                "01020304 53 00 2000 00000000 00000000 02000000 00000000"));
    EXPECT_EQ(kcp.waitingCount(), 0u);
    EXPECT_THAT(flush(0x1130), ElementsAre(fromHex("01020304 52 00 7f00 99000000 00000000 01000000 00000000"),
                                           fromHex("01020304 54 00 7f00 99000000 00000000 01000000 00000000")));
}

TEST_F(Kcp, ResendsAnOvertakenSegmentBeforeItsTimeOut) {
    kcp.tune(1, 10, 2, 1);
    for (const char* message : {"00", "01", "02"}) kcp.send(fromHex(message));
    flush(0);
    kcp.input(fromHex("01020304 52 00 8000 00000000 01000000 00000000 00000000"));
    EXPECT_THAT(flush(1), ElementsAre());
    kcp.input(fromHex("01020304 52 00 8000 00000000 02000000 00000000 00000000"));
    EXPECT_THAT(flush(2), ElementsAre(fromHex("01020304 51 00 8000 02000000 00000000 00000000 01000000 00")));
}

TEST_F(Kcp, AFullWindowHoldsTheSenderAndAProbeFindsItOpenAgain) {
    Link link(0);
    for (int i = 0; i < 200; ++i) link.a.send(fromHex("01"));
    link.run(20'000);
    EXPECT_EQ(link.a.waitingCount(), 200u - 128);

    link.lossPercent = 100;  // The news of the open window is lost.
    Bytes received;
    while (link.b.receive(received)) {
    }
    link.run(500);
    link.lossPercent = 0;
    link.run(40'000);
    EXPECT_EQ(link.a.waitingCount(), 0u);
}

TEST_F(Kcp, HostileDatagramsChangeNothing) {
    kcp.send(fromHex("01"));
    flush(0);
    const std::pair<const char*, InputResult> cases[] = {
        {"010203", InputResult::Truncated},
        {"01020304 51 00 8000 00000000 00000000 01000000 ffffffff aa", InputResult::Truncated},
        {"09020304 51 00 8000 00000000 00000000 01000000 01000000 aa", InputResult::Foreign},
        {"01020304 55 00 8000 00000000 00000000 01000000 01000000 aa", InputResult::UnknownCommand},
        {"01020304 51 00 8000 00000000 ffffff7f 09000000 01000000 aa", InputResult::Accepted},  // Beyond both windows.
    };
    for (const auto& [datagram, result] : cases) EXPECT_EQ(kcp.input(fromHex(datagram)), result) << datagram;
    EXPECT_EQ(kcp.waitingCount(), 1u);
    EXPECT_FALSE(kcp.peekSize());
    EXPECT_THAT(flush(1), ElementsAre());
}

TEST_F(Kcp, KeepsToWhatADatagramAndTheHeaderCanHoldAndOwesBoundedAcknowledgements) {
    EXPECT_TRUE(kcp.setMtu(65'507));
    EXPECT_FALSE(kcp.setMtu(65'508)) << "more than a datagram can carry";

    // A segment queued at a larger MTU leaves whole, in a datagram of its own.
    kcp.tune(1, 10, 2, 1);
    kcp.setMtu(1400);
    const Bytes message(1376, std::byte{0x5a});
    kcp.send(message);
    kcp.setMtu(100);
    std::vector<Bytes> sent = flush(0);
    ASSERT_EQ(sent.size(), 1u);
    base::ByteSpan rest = sent[0];
    const auto segment = Segment::take(rest);
    ASSERT_TRUE(segment);
    EXPECT_TRUE(std::ranges::equal(segment->data, message));
    EXPECT_TRUE(rest.empty());

    // A flood of segments within a window too large for its field.
    kcp.setWindows(0, 70'000);
    for (std::uint32_t number = 0; number < 5000; ++number) {
        Bytes bytes;
        Segment{.conversation = 0x04030201, .number = number, .receivedBefore = 1}.appendTo(bytes);
        ASSERT_EQ(kcp.input(bytes), InputResult::Accepted);
    }
    int acknowledgements = 0;
    std::set<std::uint16_t> windows;
    for (const Bytes& datagram : flush(10)) {
        for (base::ByteSpan each = datagram; const auto segment = Segment::take(each);) {
            acknowledgements += segment->command == Command::Acknowledgement;
            windows.insert(segment->freeWindow);
        }
    }
    EXPECT_EQ(acknowledgements, 4096);
    EXPECT_THAT(windows, ElementsAre(0xffff - 5000)) << "the largest window that the field holds, less what waits";
}

int collectDatagram(const std::byte* buffer, int length, NativeSession*, void* user) {
    static_cast<std::vector<Bytes>*>(user)->emplace_back(buffer, buffer + length);
    return 0;
}

TEST(KcpLibrary, AnswersAsThePublishedInterfaceDoes) {
    std::vector<Bytes> datagrams;
    NativeSession* const kcp = ikcp_create(0x04030201, &datagrams);
    ikcp_setoutput(kcp, collectDatagram);
    const Bytes message(3000);
    EXPECT_EQ(ikcp_send(kcp, message.data(), 3000), 3000);
    EXPECT_EQ(ikcp_send(kcp, message.data(), 0), 0);
    EXPECT_EQ(ikcp_send(kcp, message.data(), -1), -1);
    const Bytes tooLarge(200'000);
    EXPECT_EQ(ikcp_send(kcp, tooLarge.data(), 200'000), -2);
    EXPECT_EQ(ikcp_waitsnd(kcp), 4);

    // Only what is not yet acknowledged is still waiting, whatever the order of the acknowledgements.
    ikcp_nodelay(kcp, 1, 10, 2, 1);
    ikcp_update(kcp, 0);
    const Bytes second = fromHex("01020304 52 00 8000 00000000 01000000 00000000 00000000");
    ASSERT_EQ(ikcp_input(kcp, second.data(), 0, static_cast<int>(second.size())), 0);
    EXPECT_EQ(ikcp_waitsnd(kcp), 3);
    ikcp_release(kcp);
}

TEST(KcpLibrary, TheIntervalIsHeldToItsRange) {
    NativeSession* const kcp = ikcp_create(1, nullptr);
    // With nothing under way, the interval shows in when the next update is due.
    for (const auto& [interval, due] : {std::pair(1, 10), {10, 10}, {4999, 4999}, {60'000, 5000}}) {
        EXPECT_EQ(ikcp_nodelay(kcp, 1, interval, 2, 1), 0);
        const std::uint32_t now = 1000 * static_cast<std::uint32_t>(interval);
        ikcp_update(kcp, now);
        EXPECT_EQ(ikcp_check(kcp, now), now + due) << interval;
    }
    ikcp_release(kcp);
}

TEST(KcpLibrary, AMessageIsAsLongAsItsFirstFragmentSays) {
    NativeSession* const kcp = ikcp_create(0x04030201, nullptr);
    // Three fragments announced, and the second one already the last.
    const Bytes cut = fromHex(
        "01020304 51 02 8000 00000000 00000000 00000000 02000000 aabb"
        "01020304 51 00 8000 00000000 01000000 00000000 01000000 cc");
    ASSERT_EQ(ikcp_input(kcp, cut.data(), 0, static_cast<int>(cut.size())), 0);
    Bytes buffer(16);
    EXPECT_EQ(ikcp_peeksize(kcp), -1);
    EXPECT_EQ(ikcp_recv(kcp, buffer.data(), 16), -2);
    EXPECT_EQ(ikcp_recv(kcp, buffer.data(), -16), -2);
    ikcp_release(kcp);
}

TEST(KcpLibrary, ReceivesAndRefusesAsThePublishedInterfaceDoes) {
    std::vector<Bytes> datagrams;
    NativeSession* const sender = ikcp_create(1, &datagrams);
    NativeSession* const receiver = ikcp_create(1, nullptr);
    ikcp_setoutput(sender, collectDatagram);
    EXPECT_EQ(ikcp_setmtu(sender, 49), -1);
    EXPECT_EQ(ikcp_setmtu(sender, 50), 0);  // One segment of 26 bytes to a datagram.
    ikcp_nodelay(sender, 1, 10, 2, 1);      // No congestion window, so both segments leave at once.
    Bytes message(40);
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = std::byte(i);
    ASSERT_EQ(ikcp_send(sender, message.data(), 40), 40);
    ikcp_flush(sender);
    EXPECT_TRUE(datagrams.empty()) << "nothing leaves before the first update";
    ikcp_update(sender, 0);
    ASSERT_EQ(datagrams.size(), 2u);

    Bytes buffer(64);
    EXPECT_EQ(ikcp_recv(receiver, buffer.data(), 64), -1) << "nothing has arrived";
    EXPECT_EQ(ikcp_input(receiver, datagrams[0].data(), 0, 23), -1) << "shorter than a segment's header";
    Bytes foreign = datagrams[0];
    foreign[0] ^= std::byte{0xff};
    EXPECT_EQ(ikcp_input(receiver, foreign.data(), 0, static_cast<int>(foreign.size()) - 1), -1)
        << "of another conversation, even when cut short";
    ASSERT_EQ(ikcp_input(receiver, datagrams[0].data(), 0, static_cast<int>(datagrams[0].size())), 0);
    EXPECT_EQ(ikcp_recv(receiver, buffer.data(), 64), -2) << "only the first half is here";
    ASSERT_EQ(ikcp_input(receiver, datagrams[1].data(), 0, static_cast<int>(datagrams[1].size())), 0);
    EXPECT_EQ(ikcp_recv(receiver, buffer.data(), 39), -3);
    EXPECT_EQ(ikcp_recv(receiver, buffer.data(), -64), 40) << "a negative length peeks";
    EXPECT_TRUE(std::equal(message.begin(), message.end(), buffer.begin()));
    std::ranges::fill(buffer, std::byte{0});
    EXPECT_EQ(ikcp_recv(receiver, buffer.data(), 64), 40);
    EXPECT_TRUE(std::equal(message.begin(), message.end(), buffer.begin()));
    EXPECT_EQ(ikcp_recv(receiver, buffer.data(), 64), -1);
    ikcp_release(receiver);
    ikcp_release(sender);
}

}  // namespace
}  // namespace host::kcp
