#include "host/package/bundle_transfer.h"

#include <random>

#include "base/digest.h"
#include "support/child_process.h"
#include "support/host_test.h"
#include "support/http_server.h"

namespace host::package {
namespace {

using namespace std::chrono_literals;

/// One bundle of 300 KB behind a loopback server, fetched by a pool in a child process that a full disk or a kill
/// cuts short, and then by a fresh pool in the same folder.
struct BundleTransferTest : support::HostTest {
    BundleTransferTest() {
        for (int i = 0; body.size() < 300'000; ++i) body += std::to_string(i * 7919);
        server.serve("/b/bundle.bin", body);
        std::filesystem::create_directories(target.parent_path());
    }

    TransferOrder order() const {
        return {.urls = {server.url("/b/bundle.bin")},
                .target = target,
                .size = static_cast<std::int64_t>(body.size()),
                .sha256 = base::toHex(base::sha256(base::asBytes(body)))};
    }

    /// Runs one pool to its end: true when the file is in place.
    static bool transfer(TransferOrder order) {
        TransferPool pool({std::move(order)}, {.retries = 1, .timeout = 5000ms, .retryPause = 1ms});
        pool.start();
        while (pool.endedCount() == 0) std::this_thread::sleep_for(1ms);
        return pool.state(0) == TransferPool::State::Succeeded;
    }
    bool transfer() const { return transfer(order()); }

    /// Under the target's name there is either nothing or the whole, right file.
    void expectNoWrongFile() const {
        if (base::isFile(target)) {
            EXPECT_EQ(base::readTextFile(target), body);
        }
    }

    support::HttpServer server;
    std::string body;
    base::Path target = dataFolder() / "Bundles" / "bundle.bin";
};

TEST_F(BundleTransferTest, AFullDiskFailsCleanlyAndTheNextRunFinishesTheFile) {
    if (support::forkCannotThread())
        GTEST_SKIP() << "a forked child cannot start threads under the thread sanitizer or the emulator";
    const pid_t child = support::forkChild([&] {
        support::limitFileSize(100'000);
        return transfer() ? 0 : 1;
    });
    EXPECT_EQ(support::waitChild(child), 1);
    EXPECT_FALSE(std::filesystem::exists(target));

    server.clearRequests();
    EXPECT_TRUE(transfer());
    EXPECT_EQ(base::readTextFile(target), body);
    EXPECT_FALSE(std::filesystem::exists(base::Path(target.string() + ".part")));
    // What the full disk let through is kept and resumed.
    ASSERT_FALSE(server.requests().empty());
    EXPECT_GT(server.requests().front().rangeStart.value_or(0), 0);
}

TEST_F(BundleTransferTest, AKillAtAnyMomentLeavesNoWrongFileAndTheNextRunFinishesIt) {
    if (support::forkCannotThread())
        GTEST_SKIP() << "a forked child cannot start threads under the thread sanitizer or the emulator";
    std::mt19937 random(4);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Half the rounds stall mid-file, so that the kill lands in the transfer; the rest may land anywhere, the
        // rename included.
        const auto stall = static_cast<std::size_t>(20'000 * round + 1);
        server.alter("/b/bundle.bin", [stall, round](support::HttpReply& reply) {
            if (round % 2 == 0) reply.stallAfter = stall;
        });
        const pid_t child = support::forkChild([&] { return transfer() ? 0 : 1; });
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 30'000)(random)));
        ::kill(child, SIGKILL);
        const int code = support::waitChild(child);
        EXPECT_TRUE(code == -SIGKILL || code == 0) << code;
        server.release();
        expectNoWrongFile();

        server.alter("/b/bundle.bin", nullptr);
        EXPECT_TRUE(transfer());
        EXPECT_EQ(base::readTextFile(target), body);
        std::filesystem::remove(target);
    }
}

TEST_F(BundleTransferTest, APartFileWithWrongBytesIsNeverRenamedIntoPlace) {
    // Bytes that match nothing the server sends, as a damaged disk or an old bundle could leave.
    base::writeFile(base::Path(target.string() + ".part"), std::string(1000, 'x'));
    EXPECT_TRUE(transfer());
    EXPECT_EQ(base::readTextFile(target), body);
    // The resumed attempt failed its check, and the next fetched the file whole.
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].rangeStart, 1000);
    EXPECT_FALSE(server.requests()[1].rangeStart);
}

TEST_F(BundleTransferTest, AnEmptyFileArrivesLikeAnyOther) {
    server.serve("/b/empty.bin", "");
    const base::Path empty = dataFolder() / "Bundles" / "empty.bin";
    EXPECT_TRUE(transfer({.urls = {server.url("/b/empty.bin")},
                          .target = empty,
                          .size = 0,
                          .sha256 = base::toHex(base::sha256(base::ByteSpan()))}));
    EXPECT_EQ(base::fileSize(empty), 0);
}

}  // namespace
}  // namespace host::package
