/*
 * Runs the download worker against a local HTTP server and checks the file, its side file and its
 * part file on disk. The fixture's start builds the worker, job describes the one file, and finish
 * adds a job and runs frames until it is done. Unless a test passes its own sleeper, pauses are
 * recorded instead of waited out, so retries and rate limits can be checked by their numbers.
 * Server replies are altered to bring about ignored ranges, wrong bytes, cuts and stalls. The last
 * tests fork a child that runs out of room or is killed, then let a new worker carry on in the
 * same folder.
 */
#include "resource/download/download_worker.h"

#include <random>

#include "resource/core/job_scheduler.h"
#include "resource/core/resource_manager.h"
#include "resource/manifest/manifest_files.h"
#include "support/child_process.h"
#include "support/host_test.h"
#include "support/http_server.h"
#include "support/resource/bundle_content.h"

namespace ovix::resource {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

struct DownloadWorkerTest : support::HostTest {
    DownloadWorkerTest() {
        JobScheduler::Initialize();
        // Gives the main-thread side its turn in each frame, so that completions handed over by
        // the worker are delivered while a test waits.
        eachFrame = [] { ResourceManager::update(); };
        // Numbers are strung together until the length reaches the limit: those up to 999 give
        // 2890 bytes, and 4278 more of four digits bring it to 20002. The text doesn't simply
        // repeat, so a piece written at the wrong offset gives a different file.
        for (int i = 0; body.size() < 20'000; ++i) body += std::to_string(i);
        server.serve("/a/android/file.bin", body);
    }

    // The worker's callback and sleeper use members declared after the worker, which would be
    // destroyed before it. Ending it here keeps them alive for as long as it may call them.
    ~DownloadWorkerTest() override { worker.reset(); }

    void start(std::vector<std::string> urls = {}, DownloadWorker::Sleeper sleeper = {}) {
        if (urls.empty()) urls = {server.url("/a/android")};
        if (!sleeper)
            sleeper = [this](std::chrono::milliseconds wait, const std::stop_token&) {
                // The sleeper is called by the worker while the test reads the list through
                // pauses, so both sides take the lock.
                const std::scoped_lock locked(sleepsLock);
                sleeps.push_back(wait);
                return true;
            };
        worker = std::make_unique<DownloadWorker>([this](const JobPtr& job) { completed.push_back(job); }, 0,
                                                  std::move(urls), base::ThreadPriority::Normal, std::move(sleeper));
    }

    JobPtr job(bool withSize = true, bool withChecksum = true) {
        // A checksum left out becomes an empty string and a size left out becomes 0, which the
        // worker takes as not known.
        return std::make_shared<JobInfo>("file.bin", withChecksum ? support::crc16(base::asBytes(body)) : "", "test", 0,
                                         withSize ? static_cast<int>(body.size()) : 0, finalPath.string());
    }

    /// Runs frames until the job completes.
    void finish(const JobPtr& job) {
        // A failed ASSERT leaves just this helper, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(worker->AddJob(job));
        ASSERT_TRUE(runUntil([&] { return job->isDone(); }));
    }

    std::string meta() const { return base::readTextFile(finalPath.string() + ".meta"); }
    base::Path partPath() const { return finalPath.string() + ".part"; }
    std::vector<std::chrono::milliseconds> pauses() {
        const std::scoped_lock locked(sleepsLock);
        return sleeps;
    }

    support::HttpServer server;
    std::string body;
    base::Path finalPath = dataFolder() / "bundles" / "file.bin";
    std::unique_ptr<DownloadWorker> worker;
    std::vector<JobPtr> completed;
    std::mutex sleepsLock;
    std::vector<std::chrono::milliseconds> sleeps;
};

TEST_F(DownloadWorkerTest, DownloadsVerifiesAndWritesTheSideFileOnTheMainThread) {
    start();
    const JobPtr download = job();
    download->bytesPerSecond = 1 << 30;
    finish(download);
    EXPECT_EQ(download->error, "");
    EXPECT_EQ(base::readTextFile(finalPath), body);
    // Doubled braces in the format stand for single ones, so the side file is a small JSON object
    // holding the checksum and the size 20002.
    EXPECT_EQ(meta(), base::format(R"({{"checksum":"{0}","size":{1}}})", download->checksum(), body.size()));
    EXPECT_FALSE(base::isFile(partPath()));
    EXPECT_THAT(completed, ElementsAre(download));
    EXPECT_FALSE(download->isRunning());
    EXPECT_EQ(download->progress(), 1.0f);
    // The checksum travels in the query, so a changed file has a different address for caches
    // along the way.
    EXPECT_EQ(server.requests().front().query.at("checksum"), download->checksum());
    EXPECT_THAT(infos(), testing::Contains("down load finished:file.bin"));
}

TEST_F(DownloadWorkerTest, AJobWithoutChecksumOrSizeRecordsWhatItGot) {
    start();
    const JobPtr download = job(false, false);
    // The size is unknown and nothing has arrived; progress must give 0 here and not divide by the
    // missing size.
    EXPECT_EQ(download->progress(), 0.0f);
    finish(download);
    EXPECT_EQ(download->error, "");
    // With nothing given in advance, the checksum and size are taken from the bytes received.
    EXPECT_EQ(meta(),
              base::format(R"({{"checksum":"{0}","size":{1}}})", support::crc16(base::asBytes(body)), body.size()));
    EXPECT_EQ(download->progress(), 1.0f);
    // A time stamp breaks caches in the place of the checksum.
    EXPECT_THAT(server.requests().front().query.at("checksum"), testing::MatchesRegex("[0-9]+"));
}

TEST_F(DownloadWorkerTest, APartFileIsResumedWithARange) {
    start();
    base::writeFile(partPath(), body.substr(0, 5000));
    finish(job());
    EXPECT_EQ(base::readTextFile(finalPath), body);
    // The part file holds bytes 0 to 4999, so the request asks for the rest from offset 5000.
    EXPECT_EQ(server.requests().at(0).rangeStart, 5000);

    // A whole part file is only verified and moved into place.
    std::filesystem::remove(finalPath);
    // Forgets the earlier requests, so that the empty list below proves the server wasn't asked
    // again.
    server.clearRequests();
    base::writeFile(partPath(), body);
    finish(job());
    EXPECT_EQ(base::readTextFile(finalPath), body);
    EXPECT_TRUE(server.requests().empty());

    // One that is too long starts afresh, as does any for a job without a size.
    for (const bool withSize : {true, false}) {
        server.clearRequests();
        base::writeFile(partPath(), body + "extra");
        finish(job(withSize));
        EXPECT_EQ(base::readTextFile(finalPath), body);
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_FALSE(server.requests().at(0).rangeStart);
    }
}

TEST_F(DownloadWorkerTest, RecoversFromAnIgnoredRangeAndFromWrongBodies) {
    // The second address ends in a slash and the first doesn't; both must give a path with a
    // single slash before the file name.
    start({server.url("/a/android"), server.url("/b/android/")});
    server.serve("/b/android/file.bin", body);
    base::writeFile(partPath(), body.substr(0, 5000));
    // The server answers the resumed request with the whole body, which then lands behind the 5000
    // bytes already there.
    server.alterOnce("/a/android/file.bin", [](support::HttpReply& reply) { reply.ignoreRange = true; });
    std::string wrong = body;
    // The body holds digits alone, so this changes one byte for certain while the length stays
    // right. The size check can't notice it, which leaves the checksum to do so.
    wrong[100] = 'x';
    server.once("/b/android/file.bin", {.body = wrong});

    const JobPtr download = job();
    // A rate this high keeps the pacing pauses out of the record, so the two waits of 1000 ms
    // checked at the end are those before the retries.
    download->bytesPerSecond = 1 << 30;
    finish(download);
    EXPECT_EQ(download->error, "");
    EXPECT_EQ(base::readTextFile(finalPath), body);
    // Counts failed attempts: two failed and the third succeeded, which makes three requests.
    EXPECT_EQ(download->tried, 2);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/a/android/file.bin");
    EXPECT_FALSE(requests[0].query.contains("retry"));
    EXPECT_EQ(requests[1].path, "/b/android/file.bin");
    EXPECT_TRUE(requests[1].query.contains("retry"));
    EXPECT_FALSE(requests[1].rangeStart) << "a failed attempt deletes its part file";
    // The addresses take turns, so the third attempt is back at the first one.
    EXPECT_EQ(requests[2].path, "/a/android/file.bin");
    // 5000 bytes from the part file and 20002 from the reply make 25002, of which the message is
    // matched up to the 25.
    EXPECT_THAT(errors(), testing::Contains(StartsWith("filesize exception: file.bin 25")));
    EXPECT_THAT(errors(), testing::Contains(StartsWith("corrupted file: file.bin")));
    EXPECT_EQ(pauses(), std::vector(2, 1000ms));
}

TEST_F(DownloadWorkerTest, GivesUpAfterItsRetries) {
    start();
    server.reply("/a/android/file.bin", {.status = 503});
    // The value limits the attempts in total, not the repeats after the first: 1 gives one attempt
    // and no pause, 2 gives two attempts with one pause between them.
    for (const int retry : {1, 2}) {
        sleeps.clear();
        const JobPtr download = job();
        download->retry = retry;
        finish(download);
        EXPECT_THAT(download->error, StartsWith("network exception:"));
        EXPECT_EQ(download->tried, retry);
        EXPECT_EQ(pauses().size(), static_cast<std::size_t>(retry - 1));
        EXPECT_FALSE(base::isFile(finalPath));
        EXPECT_FALSE(base::isFile(partPath()));
    }
}

TEST_F(DownloadWorkerTest, AShortReplyNeverPassesForAFile) {
    start();
    // With a size the job can tell that 1000 bytes are too few. Without one it has no checksum to
    // compare with either, so the cut must be noticed from the transfer itself.
    for (const bool withSize : {true, false}) {
        server.alterOnce("/a/android/file.bin", [](support::HttpReply& reply) { reply.cutAfter = 1000; });
        const JobPtr download = job(withSize, false);
        download->retry = 1;
        finish(download);
        EXPECT_THAT(download->error, HasSubstr("exception")) << withSize;
        // A side file would vouch for the truncated data, so a failed job must not leave one.
        EXPECT_FALSE(base::isFile(finalPath.string() + ".meta"));
    }
}

TEST_F(DownloadWorkerTest, JobsWithoutAnAddressOrWithARefusedNameFailAtOnce) {
    start({});
    worker.reset();
    // Built by hand because start puts the server's address in the place of an empty list.
    worker = std::make_unique<DownloadWorker>([this](const JobPtr& job) { completed.push_back(job); }, 0,
                                              std::vector<std::string>{});
    const JobPtr noAddress = job();
    finish(noAddress);
    EXPECT_THAT(noAddress->error, HasSubstr("no address"));

    // The name would lead out of its folder, so the job fails before a request is made, even
    // though it brings an explicit address of its own.
    const auto refused = std::make_shared<JobInfo>("../x", "", "", 0, 0, "");
    refused->url = server.url("/a/android/file.bin");
    finish(refused);
    EXPECT_THAT(refused->error, HasSubstr("refused"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownloadWorkerTest, ExplicitAddressesGetTimeStamps) {
    start();
    const JobPtr download = job();
    download->url = server.url("/a/android/file.bin?v=1");
    download->useTicks = true;
    // The address already has a query, so the time stamp is joined with an ampersand.
    EXPECT_THAT(worker->GetUrl(*download), testing::MatchesRegex(".*/file.bin\\?v=1&ticks=[0-9]+"));
    download->tried = 1;
    download->url = server.url("/plain");
    download->useTicks = false;
    // Here there is no query yet, so a question mark opens it. The stamp comes from the earlier
    // attempt alone, since useTicks is off.
    EXPECT_THAT(worker->GetUrl(*download), testing::MatchesRegex(".*/plain\\?retry=[0-9]+"));
}

TEST_F(DownloadWorkerTest, KeepsToTheRate) {
    start();
    // Shortened before it is served and before the checksum is taken, so that the job, the server
    // and the size of 1000 agree.
    body.resize(1000);
    server.serve("/a/android/file.bin", body);
    const auto limited =
        std::make_shared<JobInfo>("file.bin", support::crc16(base::asBytes(body)), "", 0, 1000, finalPath.string());
    limited->bytesPerSecond = 1000;  // slices of 100 bytes, each of them 100 ms at least
    finish(limited);
    const auto waits = pauses();
    // 1000 bytes in slices of 100 make ten slices, with one pause for each.
    ASSERT_EQ(waits.size(), 10u);
    for (const auto wait : waits) {
        // Time already spent on a slice shortens its pause, so 100 ms is the upper bound; the
        // lower one leaves room for a slow machine.
        EXPECT_LE(wait, 100ms);
        EXPECT_GE(wait, 50ms);
    }
}

TEST_F(DownloadWorkerTest, AbortEndsAStalledDownloadPromptlyAndKeepsThePart) {
    // The real sleeper is passed in, so whatever the worker waits for counts in the time measured
    // around Abort.
    start({}, &base::sleepFor);
    server.alter("/a/android/file.bin", [](support::HttpReply& reply) { reply.stallAfter = 3000; });
    const JobPtr download = job();
    download->bytesPerSecond = 1 << 30;
    ASSERT_TRUE(worker->AddJob(download));
    // Waits until the bytes before the stall have arrived, so that Abort hits a transfer that is
    // hanging and the part file has known content.
    ASSERT_TRUE(runUntil([&] { return download->bytes >= 3000; }));

    const auto before = std::chrono::steady_clock::now();
    worker->Abort();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    server.release();
    // Gives a completion that was still under way the chance to show up; an aborted job must
    // report neither success nor failure.
    runFrames(3);
    EXPECT_FALSE(download->isDone());
    EXPECT_TRUE(completed.empty());
    // The bytes received so far stay on disk, from where a later worker can resume.
    EXPECT_EQ(base::readTextFile(partPath()), body.substr(0, 3000));
    EXPECT_FALSE(worker->AddJob(job()));
}

/// Runs a worker on one job in a forked child, which ends with 0 when the file is in place and 1 when the job failed.
pid_t downloadInChild(DownloadWorkerTest& test, std::int64_t fileSizeLimit = 0) {
    return support::forkChild([&test, fileSizeLimit] {
        if (fileSizeLimit > 0) support::limitFileSize(fileSizeLimit);
        // A fork copies the calling thread alone, so the worker has to be started inside the
        // child.
        test.start();
        const JobPtr download = test.job();
        download->retry = 2;
        // Ends with a code of its own when the job was refused or didn't finish in time, to set
        // this apart from a download that failed.
        if (!test.worker->AddJob(download) || !test.runUntil([&] { return download->isDone(); })) return 2;
        return download->error.empty() ? 0 : 1;
    });
}

TEST_F(DownloadWorkerTest, AFullDiskFailsCleanlyAndTheNextStartFinishesTheJob) {
    if (support::forkCannotThread())
        GTEST_SKIP() << "a forked child cannot start threads under the thread sanitizer or the emulator";
    // The limit of 10000 bytes is below the 20002 of the body, so writing fails in both attempts
    // and the child ends with 1.
    EXPECT_EQ(support::waitChild(downloadInChild(*this, 10'000)), 1);
    EXPECT_FALSE(std::filesystem::exists(finalPath));
    EXPECT_FALSE(std::filesystem::exists(finalPath.string() + ".meta"));

    // The limit was set in the child alone, so this worker has room for the whole file in the same
    // folder.
    start();
    const JobPtr download = job();
    finish(download);
    EXPECT_EQ(download->error, "");
    EXPECT_EQ(base::readTextFile(finalPath), body);
    EXPECT_EQ(meta(), base::format(R"({{"checksum":"{0}","size":{1}}})", download->checksum(), body.size()));
}

TEST_F(DownloadWorkerTest, AKillAtAnyMomentLeavesNothingVouchedForThatIsWrong) {
    if (support::forkCannotThread())
        GTEST_SKIP() << "a forked child cannot start threads under the thread sanitizer or the emulator";
    // The fixed seed repeats the same series of delays from run to run with the same standard
    // library; the moment the kill lands still varies with the machine.
    std::mt19937 random(4);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Half the rounds stall mid-file, so that the kill lands in the transfer; the rest may land anywhere, the
        // move into place and the side file included.
        const auto stall = static_cast<std::size_t>(2'000 * round + 1);
        // The stalled rounds are 0, 2, 4 and 6, which stop after 1, 4001, 8001 and 12001 bytes,
        // each of them short of the full body.
        server.alter("/a/android/file.bin", [stall, round](support::HttpReply& reply) {
            if (round % 2 == 0) reply.stallAfter = stall;
        });
        const pid_t child = downloadInChild(*this);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 30'000)(random)));
        ::kill(child, SIGKILL);
        const int code = support::waitChild(child);
        // The child may finish before the kill reaches it, hence 0 is accepted. A code of 1 or 2
        // would mean that the download itself went wrong.
        EXPECT_TRUE(code == -SIGKILL || code == 0) << code;
        // Lets go of a reply that is still stalled for the killed child, so that the server can
        // answer the next worker.
        server.release();
        // A side file vouches only for the right bytes.
        if (std::filesystem::exists(finalPath.string() + ".meta")) {
            EXPECT_EQ(base::readTextFile(finalPath), body);
            EXPECT_EQ(meta(), base::format(R"({{"checksum":"{0}","size":{1}}})", job()->checksum(), body.size()));
        }
        if (base::isFile(partPath())) {
            // A later start resumes from the length of the part file, so what it holds must be an
            // exact beginning of the body; one wrong byte would spoil the whole file.
            EXPECT_TRUE(body.starts_with(base::readTextFile(partPath())));
        }

        // Takes the stall away, so that the new worker can finish from whatever the killed one
        // left behind.
        server.alter("/a/android/file.bin", nullptr);
        start();
        const JobPtr download = job();
        finish(download);
        EXPECT_EQ(download->error, "");
        EXPECT_EQ(base::readTextFile(finalPath), body);
        // The worker is ended before the next round forks, and the finished files go so that the
        // next child has a download to do.
        worker.reset();
        std::filesystem::remove(finalPath);
        std::filesystem::remove(finalPath.string() + ".meta");
    }
}

}  // namespace
}  // namespace ovix::resource
