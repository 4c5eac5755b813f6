#include "launcher/hotload/hot_script.h"
#include "base/digest.h"
#include "base/error.h"
#include "base/files.h"
#include "base/signature.h"
#include "host/app/application.h"
#include "launcher/bridges/il_remote_dic.h"
#include "launcher/hotload/il_script_system.h"
#include "launcher/types.h"
#include "support/launcher/signed_modules.h"
#include "support/paths.h"
#include "support/resource/facade_fixture.h"

namespace {

using testing::ElementsAre;

/// The second module in a resource package with its signed digest, behind the resource facade.
struct SecondModule : support::FacadeFixture {
    SecondModule() {
        ovix::launcher::registerTypes();
        keys = base::newEd25519Keys();
        host::application().settings["moduleKey"] = keys.second;
        module = base::readFile(support::loadableModule("hotfix_module"));
    }

    void publishAndStart(const base::Bytes& shipped) {
        const std::string list = base::toHex(base::sha256(module)) + " " + Model::DllHelper::hotfixAssetPath + "\n";
        support::PackageFiles files{{Model::DllHelper::hotfixAssetPath, shipped}};
        support::addDigestList(files, list, keys.first);
        builder.addBundle("code", std::move(files));
        publishAndStartFacade();
    }

    void start() {
        adapter.start([this] { ++started; });
        ASSERT_TRUE(runUntil([&] {
            return started > 0 || std::ranges::any_of(errors(), [](const auto& line) {
                       return line.find("Hotfix.dll refused") != std::string::npos;
                   });
        }));
    }

    std::vector<std::string> calls() const {
        std::vector<std::string> found;
        for (const std::string& line : infos())
            if (line.find(".Start") != std::string::npos || line.find("Update") != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::pair<std::string, std::string> keys;
    base::Bytes module;
    HotBridge::HotScriptAdapterImpl adapter;
    int started = 0;
};

TEST_F(SecondModule, StartComesFromTheCustomEntranceAndTheFrameMethodsFromInit) {
    Model::HotScriptMgr::customEntrance = "Test";
    publishAndStart(module);
    start();
    EXPECT_EQ(started, 1);
    adapter.runUpdate();
    adapter.runFixedUpdate();
    adapter.runLateUpdate();
    EXPECT_THAT(calls(), ElementsAre("Test.Start", "Init.Update", "Init.fixedUpdate", "Init.LateUpdate"));
}

TEST_F(SecondModule, AChangedByteKeepsTheModuleFromLoading) {
    base::Bytes tampered = module;
    tampered[tampered.size() / 3] ^= std::byte{0x10};
    publishAndStart(tampered);
    start();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(ILScriptSystem::Instance().HotfixAssembly);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SecondModule, WrappersReuseTheirArguments) {
    publishAndStart(module);
    start();
    const ILScriptSystem& scripts = ILScriptSystem::Instance();

    const auto pair = scripts.createObject("Hotfix.Pair");
    ASSERT_TRUE(pair);
    const auto run = scripts.getInstMethod(pair, "Run", 2);
    EXPECT_EQ(run->Run(1, 2).as<std::string>(), "1,2");
    EXPECT_EQ(run->Run(9).as<std::string>(), "9,2") << "the second slot keeps its value";
    EXPECT_THROW(run->Run(1, 2, 3), base::OutOfRangeError);
    EXPECT_THROW(scripts.getInstMethod(pair, "Missing", 0), base::KeyNotFoundError);
    EXPECT_FALSE(scripts.getInstMethod(std::nullopt, "Run", 2));
    Model::HotInstanceMethod own(*pair->type, "Run");
    EXPECT_EQ(own.Run(5, 6).as<std::string>(), "5,6") << "on an object of its own";
    EXPECT_NE(own.obj(), pair->instObj);

    const auto add = scripts.getStaticMethod("Hotfix.Init", "Add", 2);
    EXPECT_EQ(add->Run(3, 4).as<int>(), 7);
    EXPECT_THROW(add->Run(), base::ArgumentError) << "no arguments for a method that takes two";
    EXPECT_FALSE(scripts.getStaticMethod("Hotfix.Init", "Missing", 0));
    EXPECT_FALSE(scripts.getStaticMethod("Hotfix.Nothing", "Start", 0));
}

TEST(RemoteDic, IdsStartAtTwoAndLastTheFrame) {
    using ILBridge::ILRemoteDic;
    const auto map = std::make_shared<base::ValueMap>();
    EXPECT_EQ(ILRemoteDic::setRemoteDicData(map), 2u);
    EXPECT_EQ(ILRemoteDic::setRemoteDicData(map), 3u);
    EXPECT_EQ(ILRemoteDic::setRemoteDicData(nullptr), 0u);
    EXPECT_EQ(ILRemoteDic::getRemoteDicData(2), map);
    HotBridge::HotScriptAdapterImpl().runLateUpdate();
    EXPECT_FALSE(ILRemoteDic::getRemoteDicData(2));
    EXPECT_EQ(ILRemoteDic::setRemoteDicData(map), 4u);
}

}  // namespace
