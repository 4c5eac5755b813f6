#include "host/kcp/conversation.h"
#include "host/kcp/native_library.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

namespace host::kcp {
namespace {

using base::Bytes;
using base::fromHex;
using testing::ElementsAre;

/// Two conversations, 100 ms apart, whose clock and numbers are about to wrap around.
struct Link {
    explicit Link(unsigned lossPercent, unsigned seed = 7) : lossPercent(lossPercent), random(seed) {}

    Conversation::Output towards(Conversation* target) {
        return [this, target](base::ByteSpan datagram) {
            EXPECT_LE(datagram.size(), 1400u);
            if (random() % 100 < lossPercent) return;
            underWay.emplace(elapsed + (random() % 100 < 4 ? 160 : 100), std::pair(target, base::toBytes(datagram)));
        };
    }

    void run(int milliseconds) {
        for (const int end = elapsed + milliseconds; elapsed < end; elapsed += 10) {
            for (Conversation* side : {&a, &b}) side->update(0xffff'ff00u + elapsed);
            while (!underWay.empty() && underWay.begin()->first <= elapsed) {
                const auto [target, datagram] = underWay.extract(underWay.begin()).mapped();
                EXPECT_EQ(target->input(datagram), InputResult::Accepted);
            }
        }
    }

    unsigned lossPercent;
    int elapsed = 0;
    std::mt19937 random;
    std::multimap<int, std::pair<Conversation*, Bytes>> underWay;
    Conversation a{9, towards(&b), 0xffff'ffc0};
    Conversation b{9, towards(&a), 0xffff'ffc0};
};

struct Kcp : testing::Test {
    std::vector<Bytes> flush(std::uint32_t now) {
        kcp.setTime(now);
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

/// Milliseconds until 258 KB of messages come back from the far end, with the client's settings on both ends.
int echoTime(unsigned seed) {
    Link link(20, seed);
    for (Conversation* side : {&link.a, &link.b}) {
        side->tune(1, 10, 2, 1);
        side->setWindows(128, 128);
    }
    constexpr int count = 100;
    for (int i = 0; i < count; ++i) link.a.send(Bytes(2580, std::byte(i)));
    int echoed = 0;
    while (echoed < count && link.elapsed < 600'000) {
        link.run(10);
        for (Bytes message; link.b.receive(message); message.clear()) link.b.send(message);
        for (Bytes message; link.a.receive(message); message.clear())
            EXPECT_EQ(message, Bytes(2580, std::byte(echoed++)));
    }
    return link.elapsed;
}

TEST_F(Kcp, EchoesOverALossyLinkWithoutALongTail) {
    // A segment lost several times in a row must not keep the whole transfer waiting for seconds.
    std::vector<int> times;
    for (unsigned seed = 1; seed <= 50; ++seed) times.push_back(echoTime(seed));
    std::ranges::sort(times);
    std::string all;
    for (const int time : times) all += " " + std::to_string(time);
    EXPECT_LT(times.back(), 6'000) << "milliseconds:" << all;
}

TEST_F(Kcp, SpeaksTheStandardWireFormat) {
    kcp.tune(1, 10, 2, 1);
    kcp.setMtu(26);
    kcp.send(fromHex("aabbcc"));
    EXPECT_THAT(flush(0x1122), ElementsAre(fromHex("01020304 51 01 8000 22110000 00000000 00000000 02000000 aabb"),
                                           fromHex("01020304 51 00 8000 22110000 01000000 00000000 01000000 cc")));

    // Data that acknowledges both segments on its way, then a window question.
    kcp.input(
        fromHex("01020304 51 00 2000 99000000 00000000 02000000 01000000 ee"
                "01020304 53 00 2000 00000000 00000000 02000000 00000000"));
    EXPECT_EQ(kcp.waitingCount(), 0u);
    EXPECT_THAT(flush(0x1130), ElementsAre(fromHex("01020304 52 00 7f00 99000000 00000000 01000000 00000000"),
                                           fromHex("01020304 54 00 7f00 00000000 00000000 01000000 00000000")));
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

TEST(KcpLibrary, AnswersAsThePublishedInterfaceDoes) {
    NativeSession* const kcp = ikcp_create(1, nullptr);
    const Bytes message(3000);
    EXPECT_EQ(ikcp_send(kcp, message.data(), 3000), 3000);
    EXPECT_EQ(ikcp_send(kcp, message.data(), 0), 0);
    EXPECT_EQ(ikcp_send(kcp, message.data(), -1), -1);
    const Bytes tooLarge(200'000);
    EXPECT_EQ(ikcp_send(kcp, tooLarge.data(), 200'000), -2);
    EXPECT_EQ(ikcp_waitsnd(kcp), 4);

    // The interval shows in when the next update is due.
    for (const auto& [interval, due] : {std::pair(1, 10), {10, 10}, {4999, 4999}, {60'000, 5000}}) {
        EXPECT_EQ(ikcp_nodelay(kcp, 1, interval, 2, 1), 0);
        const std::uint32_t now = 1000 * static_cast<std::uint32_t>(interval);
        ikcp_update(kcp, now);
        EXPECT_EQ(ikcp_check(kcp, now), now + due) << interval;
    }
    ikcp_release(kcp);
}

int collectDatagram(const std::byte* buffer, int length, NativeSession*, void* user) {
    static_cast<std::vector<Bytes>*>(user)->emplace_back(buffer, buffer + length);
    return 0;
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
