#include "base/files.h"
#include "base/digest.h"
#include "base/error.h"
#include "base/text.h"
#include "support/paths.h"

namespace {

using base::Path;

TEST(Files, ANameFromOutsideStaysInsideItsRoot) {
    const Path root = "/data/cache";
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
    base::writeFile(file, "first, and longer");
    base::writeFile(file, "second");
    EXPECT_EQ(base::readTextFile(file), "second");
    EXPECT_THAT(base::listFiles(folder), testing::ElementsAre("deep/er/state.json"));

    // A write that cannot happen keeps the old content.
    const Path blocked = folder / "blocked";
    base::writeFile(blocked / "x", "kept");
    EXPECT_THROW(base::writeFile(blocked, "over a folder"), base::IoError);
    EXPECT_EQ(base::readTextFile(blocked / "x"), "kept");
    EXPECT_THAT(base::listFiles(blocked), testing::ElementsAre("x"));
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
    EXPECT_EQ(base::fileSize(temp.path()), std::nullopt);
    EXPECT_NO_THROW(base::removeQuietly(missing));
    EXPECT_THROW(base::sha256OfFile(missing), base::FileNotFoundError);
}

TEST(Files, AFileHashesAsItsWholeContentHowLongItIs) {
    const support::TempFolder temp;
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{200'003}}) {
        std::string content;
        while (content.size() < length) content += std::to_string(content.size());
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
