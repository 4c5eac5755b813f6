/*
 * Checks that file names from outside cannot leave their root, that a write replaces a file as a
 * whole, and that missing files and hashes behave as promised. Writes go through a draft beside
 * the target, and a child process killed in the middle of one shows what stays behind. The tests
 * work in temporary folders and compare folder listings, so that a stray draft shows up.
 */
#include "base/files.h"

#include <algorithm>
#include <iterator>

#include "base/digest.h"
#include "base/error.h"
#include "base/stream.h"
#include "base/text.h"
#include "support/child_process.h"
#include "support/paths.h"

namespace {

using base::Path;

/// Starts a write of `file` in a child process and kills it once the new content has begun to arrive: what a write
/// leaves that is killed in its middle.
void killAWriteOf(const Path& file) {
    // The child sends one byte over this pipe from inside its write and then sleeps, so the kill
    // always lands before the write can finish.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = support::forkChild([&] {
        ::close(ready[0]);
        base::writeFileWith(file, [&](base::Stream& draft) {
            draft.write(base::asBytes(std::string_view("half of the new")));
            // Brings the half-written content out of the stream before the parent is told to kill.
            draft.flush();
            if (::write(ready[1], "!", 1) != 1) ::_exit(97);
            while (true) ::pause();
        });
        return 0;
    });
    ::close(ready[1]);
    char sent = 0;
    // If the child dies before it sends, `read` returns 0 instead of waiting forever, because the
    // parent has closed its own writing end.
    const bool writing = ::read(ready[0], &sent, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    // A child ended by a signal is reported as the negative signal number; one that exits by
    // itself fails here.
    EXPECT_EQ(support::waitChild(child), -SIGKILL);
    ASSERT_TRUE(writing) << "the child never began its write";
}

TEST(Files, ANameFromOutsideStaysInsideItsRoot) {
    const Path root = "/data/cache";
    // A backslash separates folders just as a slash does, and dots inside a name are harmless. The
    // name with a zero byte needs its length, 3, since it would otherwise end after "a".
    const struct {
        std::string_view name;
        bool inside;
    } cases[] = {
        {"a/b.u", true},
        {"./a", true},
        {"a..b", true},
        {"..", false},
        {"a/../../x", false},
        {"a\\..\\x", false},
        {"/etc/passwd", false},
        {"\\x", false},
        {"", false},
        {std::string_view("a\0b", 3), false},
    };
    for (const auto& [name, inside] : cases) {
        EXPECT_EQ(base::tryJoinInside(root, name).has_value(), inside) << name;
        if (inside)
            EXPECT_EQ(base::joinInside(root, name), root / name);
        else
            EXPECT_THROW(base::joinInside(root, name), base::ArgumentError) << name;
    }
}

TEST(Files, AWriteReplacesTheWholeFileAndLeavesNoDraft) {
    const support::TempFolder temp;
    const Path& folder = temp.path();
    const Path file = folder / "deep" / "er" / "state.json";
    // Longer than the second text, so a write over the old bytes would leave a tail. The folders
    // in between do not exist yet; the write makes them.
    base::writeFile(file, "first, and longer");
    base::writeFile(file, "second");
    EXPECT_EQ(base::readTextFile(file), "second");
    EXPECT_THAT(base::listFiles(folder), testing::ElementsAre("deep/er/state.json"));

    // A write that cannot happen keeps the old content.
    const Path blocked = folder / "blocked";
    // Makes `blocked` a folder with content, which a file cannot replace.
    base::writeFile(blocked / "x", "kept");
    EXPECT_THROW(base::writeFile(blocked, "over a folder"), base::IoError);
    EXPECT_EQ(base::readTextFile(blocked / "x"), "kept");
    EXPECT_THAT(base::listFiles(blocked), testing::ElementsAre("x"));
}

TEST(Files, AWriteClearsAwayWhatAKilledWriteOfTheSameFileLeftAndNothingElse) {
    const support::TempFolder outside;
    base::writeFile(outside / "kept", "kept");
    // The longest name that a folder can hold leaves no room for anything beside it in a draft's name.
    for (const std::string& name : {std::string("state.json"), std::string("界面 1.ab"), std::string(255, 'n')}) {
        const support::TempFolder temp;
        const Path file = temp / name;
        base::writeFile(file, "old");
        // Other files with names like the file's, and another file's draft.
        for (const std::string& other : {"." + name, "." + name + ".tmp", "_" + name, name + ".part"})
            if (other.size() <= 255) base::writeFile(temp / other, "mine");
        // Leaves the draft of another file whose name begins with the same bytes, up to 200 of
        // them. It belongs to the listing taken next, so it has to outlive the writes of `file`.
        killAWriteOf(temp / (name.substr(0, 200) + ".b"));
        const std::vector<std::string> others = base::listFiles(temp.path());

        std::vector<std::string> drafts;
        // Two rounds, because a draft with a new name each time would show only as a second
        // leftover.
        for (int killed = 1; killed <= 2; ++killed) {
            killAWriteOf(file);
            EXPECT_EQ(base::readTextFile(file), "old") << "a killed write changes nothing";
            drafts.clear();
            // `set_difference` relies on both listings being sorted. What remains is the draft,
            // whose name is used again for the link below.
            std::ranges::set_difference(base::listFiles(temp.path()), others, std::back_inserter(drafts));
            ASSERT_FALSE(drafts.empty());
            EXPECT_EQ(drafts.size(), 1u) << "a killed write takes over the draft of the one before";
        }

        base::writeFile(file, "new");
        EXPECT_EQ(base::readTextFile(file), "new");
        // `file` was already there when `others` was listed, so equal listings mean that its draft
        // is gone and the rest untouched.
        EXPECT_EQ(base::listFiles(temp.path()), others) << name.substr(0, 20);

        // A link where the draft goes is nobody's draft: it is neither written through nor removed.
        std::filesystem::create_symlink(outside / "kept", temp / drafts[0]);
        EXPECT_THROW(base::writeFile(file, "newer"), base::IoError);
        EXPECT_EQ(base::readTextFile(file), "new");
        EXPECT_EQ(base::readTextFile(outside / "kept"), "kept");
        EXPECT_TRUE(std::filesystem::is_symlink(temp / drafts[0]));
    }
}

TEST(Files, MissingFilesNameThemselves) {
    const support::TempFolder temp;
    const Path missing = temp / "nothing.bin";
    try {
        base::readFile(missing);
        ADD_FAILURE() << "read a missing file";
    } catch (const base::FileNotFoundError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("nothing.bin"));
    }
    EXPECT_FALSE(base::isFile(missing));
    EXPECT_TRUE(base::listFiles(missing).empty());
    EXPECT_EQ(base::fileSize(missing), std::nullopt);
    // A folder has no file size, just like a missing file.
    EXPECT_EQ(base::fileSize(temp.path()), std::nullopt);
    EXPECT_NO_THROW(base::removeQuietly(missing));
    EXPECT_THROW(base::sha256OfFile(missing), base::FileNotFoundError);
}

TEST(Files, AFileHashesAsItsWholeContentHowLongItIs) {
    const support::TempFolder temp;
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{200'003}}) {
        // Appends the current length again and again, "0123456789101214" and so on, so the content
        // is no short repeated pattern that could hide a skipped or swapped part.
        std::string content;
        while (content.size() < length) content += std::to_string(content.size());
        // The last number may overshoot, so the text is cut to the exact length.
        content.resize(length);
        const Path file = temp / "content.bin";
        base::writeFile(file, content);
        EXPECT_EQ(base::fileSize(file), static_cast<std::int64_t>(length));
        EXPECT_EQ(base::sha256OfFile(file), base::sha256(base::asBytes(content))) << length;
        base::removeQuietly(file);
        EXPECT_FALSE(base::isFile(file));
    }
}

}  // namespace
