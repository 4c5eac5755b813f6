/*
 * Tests the heartbeat, the close notice and the packet filter of a KCP session against a server
 * made of a plain UDP socket and one conversation. awaitMessages() drives both ends: it updates
 * the session, feeds datagrams to the conversation and collects the messages that come out. The
 * server answers nothing unless a test sends through it.
 */
#include "net/kcp/kcp_connection.h"

#include "host/kcp/udp_session.h"
#include "net/session_fixture.h"

namespace Tavrin::Net {
namespace {

/// The test plays the server, which sends nothing of its own accord.
struct KcpSession : SessionTest {
    KcpSession() {
        // Binding comes first, because the system picks the port that Connect() needs.
        socket->bind(anyLoopbackPort);
        create(Type::ESMT_UDP);
        session->Connect("127.0.0.1", socket->localEndPoint().port);
    }

    void beatQuickly() {
        static_cast<KcpConnection&>(*session->connection()).setHeartbeatInterval(std::chrono::milliseconds(5));
    }

    void awaitMessages(std::size_t count) {
        updateUntil([&] {
            Bytes datagram(2000);
            while (const auto size = socket->receive(datagram, &client)) {
                if (!server) {
                    // The conversation number is the first field of a KCP datagram, so the server
                    // can only be made once the client has been heard.
                    server.emplace(base::loadInt<std::uint32_t>(datagram),
                                   [this](base::ByteSpan bytes) { socket->sendTo(bytes, client); });
                    server->tune(1, 10, 2, 1);
                }
                server->input(std::span(datagram).first(*size));
            }
            if (server) server->update(host::kcp::steadyTime());
            for (Bytes message; server && server->receive(message); message.clear()) heard.push_back(message);
            // The count covers all messages since the test began, as the list is not emptied
            // between calls.
            return heard.size() >= count;
        });
    }

    std::optional<host::Socket> socket{std::in_place, host::AddressFamily::V4, host::Transport::Udp};
    host::EndPoint client;
    std::optional<host::kcp::Conversation> server;
    std::vector<Bytes> heard;
};

TEST_F(KcpSession, ASilentServerHearsSevenRequestsAndACloseNotice) {
    beatQuickly();
    awaitMessages(8);
    // Each frame is a body length of 1, the id 00fe (254) and one byte: ca for a request, cc for
    // the close notice.
    std::vector expected(7, hex("00000001 00fe ca"));
    expected.push_back(hex("00000001 00fe cc"));
    EXPECT_EQ(heard, expected);
    awaitEvents(3);
    EXPECT_THAT(events, ElementsAre("connecting", "connected", closed(ConnectionError::Lost)));
}

TEST_F(KcpSession, AClosedPortIsFoundOnlyByTheHeartbeat) {
    socket.reset();
    beatQuickly();
    awaitEvents(3);
    EXPECT_THAT(errors(), ElementsAre("check heart timeout, connect lost"));
}

TEST_F(KcpSession, SystemPacketsCountOnlyAsMessagesOfTheirOwn) {
    awaitMessages(1);
    // A message whose last seven bytes, just past one read, look like a close notice.
    const std::string filler(2 * 2042, '0');
    for (const std::string& message : {std::string("00000001 00fe cb"), std::string("00000001 00fe ca"),
                                       "000007fa 0001" + filler + "00000001 00fe cc", std::string("00000001 00fe cc")})
        server->send(hex(message));
    // Nothing updates the server after this line, so the messages have to leave now.
    server->flush();
    awaitEvents(6);
    // The cb answer stays hidden. The long frame has 4 + 2 + 2042 = 2048 bytes, so its tail
    // arrives as the packet 00fecc without closing; the same bytes sent alone do close.
    EXPECT_THAT(events, ElementsAre("connecting", "connected", "00feca", "0001" + filler, "00fecc",
                                    closed(ConnectionError::Aborted)));
}

}  // namespace
}  // namespace Tavrin::Net
