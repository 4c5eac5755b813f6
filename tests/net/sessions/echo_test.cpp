/*
 * Sends frames through the development server and expects them back unchanged and in order, over
 * TCP and KCP, over IPv4 and IPv6, and through a relay that damages the traffic. A second thread
 * posts while the test's thread updates the session and checks each echo. The last test leaves the
 * line idle but for heartbeats.
 */
#include <random>

#include "devserver/game_server.h"
#include "net/kcp/kcp_connection.h"
#include "net/session_fixture.h"

namespace Tavrin::Net {
namespace {

struct Echo : SessionTest {
    /// Sends numbered frames from a second thread: small ones, ones above a read, and the largest there is.
    void expectEchoes(const std::function<void()>& eachUpdate = [] {}) {
        // Sizes run from 0 in steps of 131 and wrap at 9000: id 68 has 8908 bytes, id 69 has 39.
        // Id 100 alone has 524288.
        const auto bodyOf = [](int id) { return Bytes(id == 100 ? 524288 : id * 131 % 9000, std::byte(id)); };
        constexpr int count = 400;
        int next = 0;
        // The callback refers to locals of this call, so the session must deliver nothing more
        // after it returns.
        session->onReceived = [&](const IO::ByteBufferPtr& packet) {
            EXPECT_EQ(packet->ReadUInt16(), next);
            EXPECT_TRUE(packet->ReadAllBytes().value_or(Bytes()) == bodyOf(next)) << "frame " << next;
            ++next;
        };
        const std::jthread sender([&] {
            for (std::int16_t id = 0; id < count; ++id) session->Post(id, bodyOf(id));
        });
        updateUntil([&] {
            eachUpdate();
            return next >= count;
        });
    }
};

TEST_F(Echo, FramesComeBackIntactOverBothTransportsAndFamilies) {
    for (const char* address : {"127.0.0.1", "::1"}) {
        std::optional<ovix::devserver::GameServer> server;
        try {
            server.emplace(host::IpAddress::parse(address));
        } catch (const host::SocketError& error) {
            if (address[0] != ':') throw;
            GTEST_SKIP() << "IPv4 only, for this machine has no IPv6 loopback: " << error.what();
        }
        for (const Type type : {Type::ESMT_TCP, Type::ESMT_UDP}) {
            create(type);
            session->Connect(address, type == Type::ESMT_TCP ? server->tcpPort() : server->kcpPort());
            expectEchoes();
        }
    }
}

TEST_F(Echo, KcpCrossesARelayThatDropsReordersAndAddsRubbish) {
    const ovix::devserver::GameServer server;
    const host::EndPoint serverAddress{anyLoopbackPort.address, server.kcpPort()};
    host::Socket relay(host::AddressFamily::V4, host::Transport::Udp);
    relay.bind(anyLoopbackPort);
    create(Type::ESMT_UDP);
    session->Connect("127.0.0.1", relay.localEndPoint().port);

    std::mt19937 random(3);
    host::EndPoint client, sender;
    Bytes buffer(2000);
    // The first swap sends this one byte of rubbish to the server and keeps a real datagram back
    // in its place.
    std::pair<Bytes, host::EndPoint> held{hex("00"), serverAddress};
    expectEchoes([&] {
        while (const auto size = relay.receive(buffer, &sender)) {
            // The relay learns the client's address from its datagrams, as whatever does not come
            // from the server comes from the client.
            if (sender != serverAddress) client = sender;
            std::pair datagram(base::toBytes(std::span(buffer).first(*size)),
                               sender == client ? serverAddress : client);
            const unsigned fate = random() % 100;
            // Ten in a hundred are overwritten at their full length, which loses the datagram and
            // delivers rubbish at once. Four in a hundred change places with the held one, which
            // keeps its own destination and so arrives late.
            if (fate < 10) datagram.first.assign(*size, std::byte(fate));
            if (fate >= 96) std::swap(datagram, held);
            relay.sendTo(datagram.first, datagram.second);
        }
    });
}

TEST_F(Echo, AnsweredHeartbeatsKeepTheSessionAndStayHidden) {
    const ovix::devserver::GameServer server;
    create(Type::ESMT_UDP);
    static_cast<KcpConnection&>(*session->connection()).setHeartbeatInterval(std::chrono::milliseconds(100));
    session->Connect("127.0.0.1", server.kcpPort());
    // A silent server is given up after seven requests, so more than eight answers show that an
    // answer starts the count afresh.
    updateUntil([&] { return server.heartbeatsAnswered() > 8; });
    EXPECT_THAT(events, ElementsAre("connecting", "connected"));
}

}  // namespace
}  // namespace Tavrin::Net
