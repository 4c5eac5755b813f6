#include "launcher/hotload/hot_update_entrance.h"
#include "base/signature.h"
#include "common/bridge/game_callbacks.h"
#include "common/config/global_game_config.h"
#include "host/app/application.h"
#include "host/modules/script_runtime.h"
#include "launcher/types.h"
#include "support/launcher/signed_modules.h"
#include "support/paths.h"
#include "support/resource/facade_fixture.h"

namespace {

using GameRuntime::HotUpdateEntrance;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// A resource package with the test module as "mainhot.dll", the 27 metadata modules and their signed digest list,
/// behind the resource facade.
struct HotLoad : support::FacadeFixture {
    HotLoad() {
        ovix::launcher::registerTypes();
        keys = base::newEd25519Keys();
        host::application().settings["moduleKey"] = keys.second;
    }

    std::string digestList() const { return support::digestListOf(files); }

    /// Publishes the files with `list` and its signature, starts the facade's back end and runs the whole load.
    void load(std::string list, std::optional<std::string> signedText = {}) {
        support::PackageFiles all = files;
        support::addDigestList(all, list, keys.first, signedText.value_or(list));
        builder.addBundle("code", std::move(all));
        publishAndStartFacade();

        HotUpdateEntrance::init([this] { ++finished; });
        ASSERT_TRUE(runUntil([&] {
            const auto lines = logLines();
            return finished > 0 || std::ranges::any_of(lines, [](const std::string& line) {
                       return line.find("hotupdate load main...") != std::string::npos;
                   });
        }));
        runFrames(2);
    }

    void tamper(std::string_view name) {
        for (auto& [path, bytes] : files)
            if (path == HotUpdateEntrance::assetPathOf(name)) bytes[bytes.size() / 2] ^= std::byte{1};
    }

    bool moduleRan() const { return std::ranges::count(infos(), "hot module: static initialiser") > 0; }

    std::pair<std::string, std::string> keys;
    support::PackageFiles files = support::hotModuleFiles();
    int finished = 0;
};

TEST_F(HotLoad, CheckedModulesRegisterAndTheEntryRunsInTheHostsOwnStatics) {
    const int before = host::modules::ScriptRuntime::registeredMetadataCount();
    load(digestList());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(moduleRan());
    EXPECT_THAT(infos(), Contains("hot module: entry"));
    EXPECT_EQ(host::modules::ScriptRuntime::registeredMetadataCount() - before, 27);
    // The module set the very delegates that the launcher runs.
    ASSERT_TRUE(HotBridge::IGameIniter::startInit);
    HotBridge::IGameIniter::startInit();
    EXPECT_THAT(infos(), Contains("hot module: startInit"));
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_FALSE(HotUpdateEntrance::GetAssetData(HotUpdateEntrance::hotfix_dll)) << "freed after the hand-off";
}

TEST_F(HotLoad, AChangedByteInTheMainModuleKeepsItsCodeFromRunning) {
    const std::string list = digestList();
    tamper(HotUpdateEntrance::hotfix_dll);
    load(list);
    EXPECT_FALSE(moduleRan());
    EXPECT_EQ(finished, 0);
    EXPECT_THAT(errors(), Contains("can't find dllname:mainhot.dll"));
    EXPECT_FALSE(HotBridge::IGameIniter::startInit);
}

TEST_F(HotLoad, AMainModuleThatTheListDoesNotNameNeverRuns) {
    std::string list = digestList();
    const std::string path = HotUpdateEntrance::assetPathOf(HotUpdateEntrance::hotfix_dll);
    const std::size_t line = list.find(" " + path + "\n");
    ASSERT_NE(line, std::string::npos);
    list.erase(line - 64, 64 + 1 + path.size() + 1);
    load(list);
    EXPECT_FALSE(moduleRan());
    EXPECT_EQ(finished, 0);
    EXPECT_THAT(errors(), Contains("module mainhot.dll refused: the module digest list does not name it"));
    EXPECT_THAT(errors(), Contains("can't find dllname:mainhot.dll"));
}

TEST_F(HotLoad, AForgedListKeepsEveryModuleFromRunning) {
    tamper(HotUpdateEntrance::hotfix_dll);
    const std::string forged = digestList();
    load(forged, "something else");
    EXPECT_FALSE(moduleRan());
    EXPECT_THAT(errors(), Contains("can't find dllname:mainhot.dll"));
    EXPECT_THAT(errors(), Contains("Can't load dll:script_core.dll"));
}

TEST_F(HotLoad, WithoutTheKeyNothingRuns) {
    host::application().settings.erase("moduleKey");
    load(digestList());
    EXPECT_FALSE(moduleRan());
    EXPECT_THAT(errors(), Contains(HasSubstr("no public key")));
}

TEST_F(HotLoad, ABadMetadataModuleIsSkippedAndTheOthersRegister) {
    const int before = host::modules::ScriptRuntime::registeredMetadataCount();
    const std::string list = digestList();
    tamper("Korvane.dll");
    load(list);
    const auto lines = errors();
    const std::vector<std::string> inTurn{"can't find dllname:Korvane.dll", "Can't load dll:Korvane.dll"};
    EXPECT_FALSE(std::ranges::search(lines, inTurn).empty()) << testing::PrintToString(lines);
    EXPECT_EQ(host::modules::ScriptRuntime::registeredMetadataCount() - before, 26);
    EXPECT_TRUE(moduleRan());
    EXPECT_EQ(finished, 1);
}

/// The development download of the main module takes its bytes and its signed list from the debug server.
struct DevelopmentDownload : HotLoad {
    void serveDownload(const base::Bytes& module, const std::string& list, const std::string& signedText) {
        auto& debug = Game::GlobalGameConfig::debugHotCfg();
        debug.useDebugMainHotDll = true;
        debug.debug_hotmain_dll_url_base = server.url("/dev/");
        server.serve("/dev/" + HotUpdateEntrance::assetPathOf(HotUpdateEntrance::hotfix_dll), module);
        server.serve("/dev/module_digests.txt", list);
        server.serve("/dev/module_digests.txt.sig", base::signEd25519(keys.first, base::asBytes(signedText)));
    }
};

TEST_F(DevelopmentDownload, ADownloadedModuleRunsUnderItsOwnSignedList) {
    const base::Bytes module = files.front().second;
    const std::string list = digestList();
    serveDownload(module, list, list);
    tamper(HotUpdateEntrance::hotfix_dll);  // The package's copy no longer matters.
    load(list);
    EXPECT_TRUE(moduleRan());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(server.requests("/dev/" + HotUpdateEntrance::assetPathOf(HotUpdateEntrance::hotfix_dll)).size(), 1u);
}

TEST_F(DevelopmentDownload, ADownloadThatItsListDoesNotVouchForNeverRuns) {
    const base::Bytes module = files.front().second;
    const std::string list = digestList();
    base::Bytes changed = module;
    changed[changed.size() / 2] ^= std::byte{1};
    serveDownload(changed, list, list);
    load(list);
    EXPECT_FALSE(moduleRan());
    EXPECT_THAT(errors(), Contains("can't find dllname:mainhot.dll"));
}

}  // namespace
