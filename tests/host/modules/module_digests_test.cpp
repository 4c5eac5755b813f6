#include "host/modules/module_digests.h"

#include <filesystem>

#include "base/digest.h"
#include "base/error.h"
#include "base/signature.h"
#include "host/modules/native_module.h"
#include "host/modules/script_runtime.h"
#include "support/host_test.h"

namespace {

using host::modules::ModuleDigestList;
using testing::HasSubstr;

std::optional<base::ByteSpan> span(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return base::asBytes(*text);
}

TEST(ModuleDigests, OnlyAListSignedByTheKeyVouchesForItsModules) {
    const auto [privateKey, publicKey] = base::newEd25519Keys();
    const auto [otherKey, otherPublic] = base::newEd25519Keys();
    const std::string module = "module bytes";
    const std::string list = base::toHex(base::sha256(base::asBytes(module))) + " Assets/code/m.dll.bytes\n";
    const auto sign = [](const std::string& key, const std::string& text) {
        const base::Bytes signature = base::signEd25519(key, base::asBytes(text));
        return std::string(base::asText(signature));
    };

    struct Case {
        const char* name;
        std::string key;
        std::optional<std::string> list, signature;
        const char* error;
    };
    for (const Case& c : {
             Case{"good", publicKey, list, sign(privateKey, list), ""},
             Case{"no key", "", list, sign(privateKey, list), "no public key"},
             Case{"no list", publicKey, std::nullopt, sign(privateKey, list), "no module digest list"},
             Case{"no signature", publicKey, list, std::nullopt, "no signature"},
             Case{"other signer", publicKey, list, sign(otherKey, list), "does not match"},
             Case{"forged list", publicKey, list + "00 x\n", sign(privateKey, list), "does not match"},
             Case{"malformed line", publicKey, "abc m\n", sign(privateKey, "abc m\n"), "malformed"},
         }) {
        std::string error;
        const auto digests = ModuleDigestList::verify(c.key, span(c.list), span(c.signature), error);
        if (*c.error == 0) {
            ASSERT_TRUE(digests) << c.name << ": " << error;
            EXPECT_TRUE(digests->matches("Assets/code/m.dll.bytes", base::asBytes(module)));
            EXPECT_FALSE(digests->matches("Assets/code/m.dll.bytes", base::asBytes(module + " ")));
            EXPECT_FALSE(digests->matches("Assets/code/other.dll.bytes", base::asBytes(module)));
        } else {
            EXPECT_FALSE(digests) << c.name;
            EXPECT_THAT(error, HasSubstr(c.error)) << c.name;
        }
    }
}

TEST(NativeModules, BytesThatAreNoLoadableObjectAreRefusedWithoutKeepingAFile) {
    const auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    EXPECT_THROW(host::modules::loadNativeModule("empty", {}), base::FormatError);
    const auto before = openFiles();
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(host::modules::loadNativeModule("text", base::asBytes(std::string_view("not code"))),
                     base::FormatError);
    EXPECT_EQ(openFiles(), before);
}

TEST(ScriptRuntime, MetadataIsRecordedOnceAndNeverRun) {
    using host::modules::RegisterResult;
    using host::modules::ScriptRuntime;
    const auto mode = host::modules::MetadataMode::Superset;
    EXPECT_EQ(ScriptRuntime::registerMetadata(base::asBytes(std::string_view("a")), mode), RegisterResult::Ok);
    EXPECT_EQ(ScriptRuntime::registerMetadata(base::asBytes(std::string_view("a")), mode),
              RegisterResult::AlreadyRegistered);
    EXPECT_EQ(ScriptRuntime::registerMetadata({}, mode), RegisterResult::EmptyImage);
    EXPECT_EQ(ScriptRuntime::registeredMetadataCount(), 1);
}

}  // namespace
