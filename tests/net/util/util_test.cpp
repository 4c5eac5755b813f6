/*
 * Covers the helpers beneath the sessions: parsing end points, the handle-based KCP binding and
 * the KCP service. The binding test joins two handles in memory, with the sender's output feeding
 * the receiver's input, and passes its own clock values. The service test sends one large frame
 * through the development server.
 */
#include "devserver/game_server.h"
#include "net/session_fixture.h"
#include "net/util/kcp_binding.h"
#include "net/util/kcp_service.h"
#include "net/util/network_helper.h"

namespace Tavrin::Net {
namespace {

using NetworkUtilities = SessionTest;

TEST_F(NetworkUtilities, EndPointsComeFromNumericTextOnly) {
    using UNetwork::NetworkHelper;
    EXPECT_EQ(NetworkHelper::ToIPEndPoint("10.0.0.1:7000").toText(), "10.0.0.1:7000");
    // The port follows the last colon, so an IPv6 address is understood with or without brackets.
    for (const char* text : {"::1:80", "[::1]:80"}) EXPECT_EQ(NetworkHelper::ToIPEndPoint(text).toText(), "[::1]:80");
    for (const char* text : {"localhost:80", "10.0.0.1", "10.0.0.1:", "10.0.0.1:65536"})
        EXPECT_THROW(NetworkHelper::ToIPEndPoint(text), base::Error) << text;
}

TEST_F(NetworkUtilities, TheBindingCarriesAMessageAndChecksItsArguments) {
    using Kcp = UNetwork::KcpDll;
    EXPECT_THAT([] { Kcp::KcpSetminrto(nullptr, 1); },
                testing::ThrowsMessage<base::Error>(testing::StrEq("kcp error, kcp point is zero")));

    const Kcp::Handle receiver = Kcp::KcpCreate(5, nullptr);
    // The receiver is the sender's user value, which the output callback gets back. It is
    // therefore created first and released last.
    const Kcp::Handle sender = Kcp::KcpCreate(5, receiver);
    Kcp::KcpSetoutput(sender, [](const std::byte* bytes, int size, Kcp::Handle, void* user) {
        return Kcp::KcpInput(static_cast<Kcp::Handle>(user), base::ByteSpan(bytes, size), 0, size);
    });
    // Only 2 of the 3 bytes are sent, so cc must not turn up below.
    EXPECT_EQ(Kcp::KcpSend(sender, hex("aabbcc"), 2), 2);
    Kcp::KcpUpdate(sender, 1000);  // Opens the congestion window; the next flush sends.
    Kcp::KcpUpdate(sender, 1100);
    // Flushes are 100 apart: after 1000 and 1100 the next is due at 1200.
    EXPECT_EQ(Kcp::KcpCheck(sender, 1101), 1200u);

    Bytes message(2);
    // One byte of room is too little for the message, which stays queued.
    EXPECT_EQ(Kcp::KcpRecv(receiver, message, 1), -3);
    // A negative size copies the message without removing it, so the call with 2 below gets it
    // again.
    EXPECT_EQ(Kcp::KcpRecv(receiver, message, -2), 2);
    EXPECT_EQ(message, hex("aabb"));
    message.assign(2, std::byte{0});
    EXPECT_THROW(Kcp::KcpRecv(receiver, message, -3), base::OutOfRangeError) << "more room than the buffer has";
    EXPECT_EQ(Kcp::KcpRecv(receiver, message, 2), 2);
    EXPECT_EQ(message, hex("aabb"));
    Kcp::KcpRelease(sender);
    Kcp::KcpRelease(receiver);
}

TEST_F(NetworkUtilities, TheServiceCarriesALargeFrameAndRefusesMoreThanItsWindow) {
    const ovix::devserver::GameServer server;
    // The length c350 is 50000, which with the 6 bytes of header makes 50006.
    Bytes frame = hex("0000c350 0001");
    frame.resize(50'006, std::byte(7));
    Bytes echo(frame.size());

    UNetwork::KCPService service;
    EXPECT_EQ(service.Send(frame, 0, 1), -1);
    EXPECT_EQ(service.Recv(echo, 0, 1), -1);
    service.Connect("127.0.0.1", server.kcpPort());
    EXPECT_EQ(service.Send(frame, 0, 50'006), 50'006);
    // The large frame has filled the window, so nothing is accepted, which is 0 and not the -1 of
    // an unconnected service.
    EXPECT_EQ(service.Send(frame, 0, 1), 0);

    int received = 0;
    EXPECT_TRUE(waitUntil([&] {
        service.Update();
        // Each call appends at most 1000 bytes, so the frame takes at least 51 of them.
        received += service.Recv(echo, received, std::min(1000, 50'006 - received));
        return received == 50'006;
    }));
    EXPECT_TRUE(echo == frame);
}

}  // namespace
}  // namespace Tavrin::Net
