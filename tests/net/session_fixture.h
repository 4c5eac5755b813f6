/*
 * Gives the session tests a session of a chosen transport, a list in which its callbacks leave
 * their traces, and loops that wait with a time limit. A test calls create() first, connects, and
 * then waits through updateUntil() or awaitEvents(), which call Update() on the test's own thread.
 */
#pragma once

#include <thread>

#include "net/sessions/session_mgr_creater.h"
#include "support/host_test.h"

namespace Tavrin::Net {

using base::Bytes;
using support::hex;
using testing::ElementsAre;
using Type = SessionMgrCreater::ESessionMgrType;

inline const host::EndPoint anyLoopbackPort{host::IpAddress::parse("127.0.0.1"), 0};

/// A session whose callbacks are written down: "connecting", "connected", "closed <error>", and packets in hex.
struct SessionTest : support::HostTest {
    void create(Type type) {
        session = SessionMgrCreater::createMgr(type);
        session->onConnecting = [this] { events.push_back("connecting"); };
        session->onConnected = [this] { events.push_back("connected"); };
        session->onClosed = [this] { events.push_back(closed(session->error())); };
        session->onReceived = [this](const IO::ByteBufferPtr& packet) { record(packet); };
    }

    void record(const IO::ByteBufferPtr& packet) { events.push_back(base::toHex(packet->readable())); }
    static std::string closed(ConnectionError error) { return "closed " + std::to_string(static_cast<int>(error)); }

    /// Gives up after 20 seconds.
    static bool waitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is asked before the clock, so one that already holds passes without a
        // sleep.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    void updateUntil(const std::function<bool()>& done) {
        EXPECT_TRUE(waitUntil([&] {
            // The condition follows each Update() directly, so a callback may clear the session if
            // the condition then ends the loop.
            session->Update();
            return done();
        }));
    }

    void awaitEvents(std::size_t count) {
        updateUntil([&] { return events.size() >= count; });
    }

    std::vector<std::string> events;
    // Declared after the events, so this pointer is dropped before the list that the callbacks
    // write to.
    std::shared_ptr<MessageManager> session;
};

}  // namespace Tavrin::Net
