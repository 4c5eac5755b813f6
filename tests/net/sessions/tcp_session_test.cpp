/*
 * Tests the TCP framing first on its own, then through a session whose server is a bare socket in
 * the test, and last a UDP connection without a session. The TCP tests mostly run open(), which
 * connects, accepts and clears the events, then exchange hex bytes with serve() and read(). Those
 * two do not call Update(), so a test decides when received packets reach the callbacks. Much of
 * the rest is about callbacks that throw, close, reconnect or destroy the session.
 */
#include "host/scene/behaviour.h"
#include "net/connections/tcp_connection.h"
#include "net/connections/udp_connection.h"
#include "net/session_fixture.h"
#include "net/sessions/packetizer.h"

namespace Tavrin::Net {
namespace {

TEST(Framing, PacketsSurviveAnySplitOfTheStream) {
    const Bytes wire = hex("00000002 0102 aabb  00000000 0009");
    // The wire holds 14 bytes, a frame of 8 and one of 6, so the steps cut it inside the length,
    // the id and the body. Step 5, for example, feeds 5, 5 and 4 bytes.
    for (int step = 1; step <= 14; ++step) {
        StreamPacketizer packetizer;
        int completed = 0;
        for (int at = 0; at < 14; at += step) completed += packetizer.InputBytes(wire, at, std::min(step, 14 - at));
        ASSERT_EQ(completed, 2) << "step " << step;
        // The packets come out in the order of the stream, without their length but with their id.
        for (const char* expected : {"0102 aabb", "0009"})
            EXPECT_EQ(IO::HeldBuffer(packetizer.CreatePacket())->ReadAllBytes(), hex(expected));
    }
}

/// The test plays the server, on a bare socket.
struct TcpSession : SessionTest {
    TcpSession() {
        listener.bind(anyLoopbackPort);
        listener.listen();
        create(Type::ESMT_TCP);
    }

    void connect() { session->Connect("127.0.0.1", listener.localEndPoint().port); }

    void accept() {
        // The system completes the handshake from the listen queue, so the session can be running
        // before the listener accepts.
        updateUntil([&] { return session->getState() == ConnectionState::Running; });
        ASSERT_TRUE(waitUntil([&] { return (peer = listener.accept()) != nullptr; }));
    }

    void open() {
        connect();
        accept();
        events.clear();
    }

    /// Returns once the client's thread has the bytes.
    void serve(std::string_view digits) {
        const std::uint64_t expected = tcp().recvBytes() + *peer->send(hex(digits));
        // Without an Update() the bytes wait in the session, and two calls in a row make two
        // separate reads.
        EXPECT_TRUE(waitUntil([&] { return tcp().recvBytes() == expected; }));
    }

    Bytes read(std::size_t size) {
        Bytes bytes(size);
        std::span rest(bytes);
        // The span shrinks by what each receive brings; having nothing to read counts as 0 and is
        // tried again.
        EXPECT_TRUE(waitUntil([&] { return (rest = rest.subspan(peer->receive(rest).value_or(0))).empty(); }));
        return bytes;
    }

    TcpConnection& tcp() { return static_cast<TcpConnection&>(*session->connection()); }

    host::Socket listener{host::AddressFamily::V4, host::Transport::Tcp};
    std::unique_ptr<host::Socket> peer;
};

TEST_F(TcpSession, EveryWriterPutsTheSameFrameOnTheWire) {
    // Posted before there is a connection, this frame is kept and goes out first.
    session->Post(0x0102, hex("aabb"));
    open();
    session->Send(std::make_shared<IO::ByteBuffer>(8, 8));  // Nothing to send is not a lost peer.
    session->Send(0, 0, 7, hex("1011121314"), 2, 3);
    session->Post(-1, {});
    base::MemoryStream body;
    // Room reserved beyond the one written byte must not reach the wire.
    body.reserve(64);
    body.write(hex("cc"));
    session->sendMsg(8, body, false, 1);
    session->Send(9, hex("dd"), 1, 0);
    // The frames take 8 + 9 + 6 + 7 + 7 = 37 bytes. The id -1 appears as ffff, and the empty
    // buffer adds nothing.
    EXPECT_EQ(read(37), hex("00000002 0102 aabb 00000003 0007 121314 00000000 ffff 00000001 0008 cc 00000001 0009 dd"));
}

TEST_F(TcpSession, FailuresToConnectEndInOnClosedWithTheirCause) {
    host::Socket deaf(host::AddressFamily::V4, host::Transport::Tcp);
    // Bound but not listening, the port is held and still refuses connections.
    deaf.bind(anyLoopbackPort);
    session->Connect("127.0.0.1", deaf.localEndPoint().port);
    awaitEvents(2);
    // The callback saw Refused, yet the error reads None once it has returned.
    EXPECT_EQ(session->error(), ConnectionError::None);
    // A host name fails inside Connect() itself, so the close is recorded without an Update() and
    // without a "connecting".
    session->Connect("localhost", 1);
    EXPECT_THAT(events,
                ElementsAre("connecting", closed(ConnectionError::Refused), closed(ConnectionError::Unreachable)));
}

TEST_F(TcpSession, TheServersLastPacketComesBeforeItsClose) {
    open();
    // The second frame promises 9 bytes and brings one, so only the first becomes a packet before
    // the close.
    peer->send(hex("00000000 0001  00000009 00"));
    peer = nullptr;
    awaitEvents(2);
    EXPECT_THAT(events, ElementsAre("0001", closed(ConnectionError::Aborted)));
}

TEST_F(TcpSession, AnImpossibleLengthClosesAfterTheSoundPackets) {
    // The second length is 524289, one above the largest body of 524288. The packet after the bad
    // length must not appear, as the stream has lost its frame boundaries.
    for (const std::string length : {"ffffffff", "00080001"}) {
        open();
        serve("00000000 0001" + length + "00000000 0002");
        awaitEvents(2);
        EXPECT_THAT(events, ElementsAre("0001", closed(ConnectionError::ConnectionError)));
    }
    EXPECT_THAT(errors(), testing::Contains("network log:invalid packet length").Times(2));
}

TEST_F(TcpSession, AReconnectAfterHalfAFrameEachWayStartsCleanStreams) {
    open();
    session->Post(1, Bytes(32 << 20));  // More than the sockets hold.
    session->Post(2, hex("aa"));
    session->Post(3, {});
    // One byte at the server proves that the large frame has begun to go out.
    read(1);
    serve("00000005 0001 aa");
    session->Update();
    // The old socket stays open, so it is the reconnect and not a close by the server that ends
    // the first connection.
    const auto oldPeer = std::move(peer);

    open();
    // The half-sent frame is dropped, while the two that had not started move to the new
    // connection.
    EXPECT_EQ(read(13), hex("00000001 0002 aa  00000000 0003"));
    // The old frame still lacked 4 bytes of its body; had it been kept, it would have swallowed
    // this frame's length.
    serve("00000000 0003");
    awaitEvents(1);
    EXPECT_THAT(events, ElementsAre("0003"));
}

TEST_F(TcpSession, AThrowingReceiverLosesNothing) {
    open();
    session->onReceived = [&](const IO::ByteBufferPtr& packet) {
        record(packet);
        if (events.size() == 1) throw base::Error("game");
    };
    serve("00000000 0001  00000000 0002  0000");
    serve("0000 0003");
    // The first chunk completes two packets and begins a third, and the receiver throws on the
    // first. The others must still follow from later updates.
    EXPECT_THROW(session->Update(), base::Error);
    awaitEvents(3);
    EXPECT_THAT(events, ElementsAre("0001", "0002", "0003"));
}

TEST_F(TcpSession, AReconnectInsideTheReceiverKeepsCompletedPacketsAndDropsOldChunks) {
    open();
    session->onReceived = [&](const IO::ByteBufferPtr& packet) {
        record(packet);
        if (events.size() == 1) connect();
    };
    serve("00000000 0001  00000000 0002  0000");
    serve("0000 0003 00");
    awaitEvents(5);
    accept();
    serve("00000000 0004");
    awaitEvents(6);
    // Packet 0002 was complete when the receiver reconnected, so it is still delivered. The second
    // chunk, which would have completed 0003, belongs to the old connection and is dropped.
    EXPECT_THAT(events, ElementsAre("0001", closed(ConnectionError::None), "connecting", "0002", "connected", "0004"));
}

TEST_F(TcpSession, CallbacksMayCloseReconnectAndDestroy) {
    session->onConnected = [&] { session->Close(); };
    session->onClosed = [&] {
        // Cleared first, because the Connect() below fails at once and would call this callback
        // again.
        session->onClosed = nullptr;
        session->Connect("nowhere", 1);
    };
    connect();
    updateUntil([&] { return session->getState() == ConnectionState::Closed; });
    EXPECT_EQ(session->error(), ConnectionError::Unreachable);

    // The member is empty before Destroy() runs, which ends the loop below; the pointer taken out
    // holds the session until the call returns.
    session->onConnected = [&] { std::exchange(session, nullptr)->Destroy(); };
    session->onClosed = [] { ADD_FAILURE(); };
    connect();
    updateUntil([&] { return !session; });
}

TEST_F(TcpSession, AnOuterConnectWinsOverOneFromItsOwnOnClosed) {
    open();
    session->onClosed = [&] { session->Connect("127.0.0.1", 1); };
    // Closing the first connection runs the callback, which connects to port 1 in the middle of
    // this Connect(). The frame arriving at the listener shows which of the two lasted.
    open();
    session->Post(5, {});
    EXPECT_EQ(read(6), hex("00000000 0005"));

    session->Destroy();
    connect();
    // After Destroy() a connect only sets the error; not even "connecting" is recorded.
    EXPECT_EQ(session->error(), ConnectionError::ConnectionError);
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(TcpSession, AnUpdaterDrivesTheConnectionFromTheFrameLoop) {
    connect();
    tcp().SetUpdater(*host::SceneObject::create()->addComponent<host::Behaviour>());
    EXPECT_TRUE(runUntil([&] { return tcp().isRunning(); }));
    accept();
    peer = nullptr;
    // The condition only looks at the state, so the close has to be noticed by the updater.
    EXPECT_TRUE(runUntil([&] { return session->getState() == ConnectionState::Closed; }));
}

using Udp = SessionTest;

TEST_F(Udp, HearsOnlyWholeDatagramsOfItsPeer) {
    host::Socket peer(host::AddressFamily::V4, host::Transport::Udp);
    host::Socket stranger(host::AddressFamily::V4, host::Transport::Udp);
    peer.bind(anyLoopbackPort);
    UdpConnection udp(0, "127.0.0.1", peer.localEndPoint().port);
    udp.SetEndPointPacketHandler([&](const IO::ByteBufferPtr& chunk) {
        record(chunk);
        udp.Send(chunk);
    });

    const host::EndPoint client{anyLoopbackPort.address, udp.localEndPoint()->port};
    stranger.sendTo(hex("01"), client);
    // The good datagram is sent last, so once its echo is back the stranger's, the empty and the
    // oversized ones have been passed over.
    for (const Bytes& datagram : {Bytes(), Bytes(2049), hex("02")}) peer.sendTo(datagram, client);
    Bytes echo(1);
    EXPECT_TRUE(waitUntil([&] {
        udp.OnUpdate();
        return peer.receive(echo).has_value();
    }));
    EXPECT_THAT(events, ElementsAre("02"));
    EXPECT_EQ(echo, hex("02"));
}

}  // namespace
}  // namespace Tavrin::Net
