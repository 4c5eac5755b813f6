/*
 * Compares the session layer with a bare socket against a local echo server, checks that steady
 * traffic allocates nothing, and records what idle sessions cost. The session benchmarks go
 * through one helper that posts a number of frames and polls until as many echoes are back. The
 * bare loop moves batches of the same size, so the times per iteration can be compared directly.
 */
#include <thread>

#include "devserver/game_server.h"
#include "net/sessions/session_mgr_creater.h"
#include "support/figures.h"

namespace Tavrin::Net {
namespace {

using Type = SessionMgrCreater::ESessionMgrType;

constexpr int framesPerBatch = 1000;
constexpr std::array<std::byte, 64> body{};

/// A running session with an echo server.
struct EchoSession {
    // Ends with a full batch, so the connection is up and has carried traffic before a benchmark
    // starts its loop. The handler captures this, so the object has to stay where it was built.
    explicit EchoSession(Type type) {
        bench::device();
        session = SessionMgrCreater::createMgr(type);
        session->onReceived = [this](const IO::ByteBufferPtr&) { --awaited; };
        session->Connect("127.0.0.1", type == Type::ESMT_TCP ? server.tcpPort() : server.kcpPort());
        exchange(framesPerBatch);
    }

    void exchange(int frames) {
        awaited = frames;
        for (int i = 0; i < frames; ++i) session->Post(1, body);
        // Polls with no time limit: a lost echo would keep it here. The sleep also follows the
        // update that brings the last echo, so each exchange includes at least one.
        for (; awaited > 0; std::this_thread::sleep_for(std::chrono::microseconds(50))) session->Update();
    }

    // Declared before the session, so the server is running when the session is made and outlives
    // it on destruction.
    ovix::devserver::GameServer server;
    std::shared_ptr<MessageManager> session;
    int awaited = 0;
};

void bareSocket(benchmark::State& state) {
    using Until = host::Socket::Until;
    const ovix::devserver::GameServer server;
    host::Socket socket(host::AddressFamily::V4, host::Transport::Tcp);
    socket.connect({host::IpAddress::parse("127.0.0.1"), server.tcpPort()});
    // The length 0x40 is the 64 bytes of body and 1 is the id that Post is given, so a change of
    // either has to be made here too. With the body, a frame is 70 bytes.
    base::Bytes frame = base::fromHex("00000040 0001");
    base::append(frame, body);

    // Moves 1,000 whole frames, resuming after partial transfers and waiting when the socket has
    // nothing to give or take. Receiving writes into the same buffer that the next batch sends,
    // which works because the echo has the same bytes. All 70,000 bytes go out before the first is
    // read back.
    const auto transferBatch = [&](Until until, auto transfer) {
        for (int i = 0; i < framesPerBatch; ++i) {
            for (std::span rest(frame); !rest.empty();) {
                if (const auto count = transfer(rest))
                    rest = rest.subspan(*count);
                else
                    socket.wait(until);
            }
        }
    };
    for (auto _ : state) {
        transferBatch(Until::Writable, [&](auto bytes) { return socket.send(bytes); });
        transferBatch(Until::Readable, [&](auto bytes) { return socket.receive(bytes); });
    }
}
BENCHMARK(bareSocket)->UseRealTime();

void tcpSession(benchmark::State& state) {
    EchoSession echo(Type::ESMT_TCP);
    for (auto _ : state) echo.exchange(framesPerBatch);
}
BENCHMARK(tcpSession)->UseRealTime();

void steadyTraffic(benchmark::State& state, Type type) {
    EchoSession echo(type);
    // 200 small exchanges let buffers reach their working size before the allocations are counted.
    for (int i = 0; i < 200; ++i) echo.exchange(8);
    const bench::CountAllocations count(state);
    for (auto _ : state) echo.exchange(8);
}
BENCHMARK_CAPTURE(steadyTraffic, tcp, Type::ESMT_TCP)->UseRealTime();
BENCHMARK_CAPTURE(steadyTraffic, kcp, Type::ESMT_UDP)->UseRealTime();

/// The CPU column is what all threads of both sessions and their servers use in a fifth of a second without traffic.
void idleSessions(benchmark::State& state) {
    const EchoSession tcp(Type::ESMT_TCP);
    const EchoSession kcp(Type::ESMT_UDP);
    kcp.session->Update();  // Lets the last acknowledgements out.
    for (auto _ : state) std::this_thread::sleep_for(std::chrono::milliseconds(200));
}
BENCHMARK(idleSessions)->MeasureProcessCPUTime()->UseRealTime();

// Both sides move 1,000 frames an iteration, so 0.7 means that a batch taking the bare socket 7 ms
// may take the session 10 ms.
const bench::Figures figures{
    bench::speedAtLeast("64-byte frames over TCP against a bare socket", "tcpSession", "bareSocket", 0.7),
    bench::allocatesNothing("steady TCP traffic", "steadyTraffic/tcp"),
    bench::allocatesNothing("steady KCP traffic", "steadyTraffic/kcp"),
};

}  // namespace
}  // namespace Tavrin::Net
