#include "resource/tables/data_loader.h"

#include <dlfcn.h>

#include "resource/tables/module_row.h"
#include "resource/tables/table_fixture.pb.h"
#include "resource/tools/stub_provider.h"
#include "support/host_test.h"
#include "support/paths.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ItemProxy : CfgProxyBase<fixture::ItemRow> {};

using Items = DataManager<fixture::ItemRow>;
using Proxies = DataManager<ItemProxy>;

/// (id, name, version) rows.
base::Bytes itemTable(std::initializer_list<std::tuple<int, std::string, int>> rows) {
    fixture::ItemTable table;
    for (const auto& [id, name, version] : rows) {
        auto* row = table.add_datas();
        row->set_idhex(static_cast<std::uint32_t>(id));
        row->set_name(name);
        row->set_versiontype(static_cast<std::uint32_t>(version));
    }
    const std::string wire = table.SerializeAsString();
    return base::Bytes(reinterpret_cast<const std::byte*>(wire.data()),
                       reinterpret_cast<const std::byte*>(wire.data() + wire.size()));
}

std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& [id, row] : Items::Instance().getData()) found.push_back(base::format("{0}{1}", id, row->name()));
    return found;
}

class DataLoaderTest : public support::HostTest {
protected:
    std::shared_ptr<support::StubProvider> provider = support::StubProvider::install();
    std::shared_ptr<DataLoader> loader = std::make_shared<DataLoader>();
    int completions = 0;

    void SetUp() override {
        loader->_complete = [this] { ++completions; };
    }

    /// The file of a path, pending until `finish`.
    void serve(const std::string& path, std::optional<base::Bytes> bytes, bool already = false) {
        auto asset = std::static_pointer_cast<support::StubAsset>(provider->GetAsset(path, nullptr, {}));
        asset->bytes = std::move(bytes);
        held.push_back(asset);
        if (already) asset->finish(nullptr);
    }
    void finish(const std::string& path) { provider->finish(path); }

    std::vector<AssetPtr> held;
};

TEST(DataManager, KeepsTheFirstRowOfAnIdAndNeverFindsId0) {
    auto& table = DataManager<fixture::PlainRow>::Instance();
    for (const auto& [id, name] : {std::pair{7u, "a"}, {7u, "b"}, {9u, "c"}, {0u, "z"}}) {
        auto row = std::make_shared<fixture::PlainRow>();
        row->set_name(name);
        table.addObj(id, row);
    }
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(table.findObj(7)->name(), "a");
    EXPECT_EQ(table.findObj(0, true), nullptr);
    EXPECT_TRUE(table.removeObj(9));
    EXPECT_FALSE(table.removeObj(9));
    EXPECT_EQ(table.findObj(9), nullptr);
    table.clear();
    EXPECT_EQ(table.size(), 0);
}

TEST(DataManager, IsOneTableForThePlayerAndItsModules) {
    void* module = dlopen(support::loadableModule("table_module").c_str(), RTLD_NOW);
    ASSERT_TRUE(module) << dlerror();
    const auto add = reinterpret_cast<void (*)(std::uint32_t)>(dlsym(module, "addRowFromModule"));
    const auto seen = reinterpret_cast<int (*)()>(dlsym(module, "rowsSeenByModule"));
    auto& table = DataManager<fixture::ModuleRow>::Instance();
    table.addObj(1, std::make_shared<fixture::ModuleRow>(fixture::ModuleRow{"player"}));
    add(2);
    EXPECT_EQ(seen(), 2);
    EXPECT_EQ(table.findObj(2)->origin, "module");
}

TEST_F(DataLoaderTest, ARunWithoutFilesCompletesAtOnce) {
    loader->onStart();
    EXPECT_EQ(completions, 1);
}

TEST_F(DataLoaderTest, FetchesOneFileAtATimeAndDecodesDeferredOnesAfterTheLast) {
    serve("Assets/cfg/a.bytes", itemTable({{7, "a", 0}, {7, "b", 0}, {9, "c", 0}}));
    serve("Assets/cfg/b.bytes", itemTable({{7, "late", 0}, {3, "d", 0}}));
    serve("Assets/cfg/c.bytes", itemTable({{5, "e", 0}}));
    std::vector<std::string> arrivals;
    const auto arrival = [&](std::string name) { return [&arrivals, name] { arrivals.push_back(name); }; };
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow, ItemProxy>("Assets/cfg/a.bytes", arrival("a"), false);
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>("Assets/cfg/b.bytes", arrival("b"), false);
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>("Assets/cfg/c.bytes", arrival("c"), true);
    EXPECT_EQ(loader->nDBFileCount, 3);
    provider->requests.clear();
    loader->onStart();
    EXPECT_THAT(provider->requests, ElementsAre("Assets/cfg/a.bytes"));
    provider->requests.clear();

    finish("Assets/cfg/a.bytes");
    EXPECT_THAT(provider->requests, ElementsAre("Assets/cfg/b.bytes")) << "the next starts once one has arrived";
    EXPECT_THAT(names(), IsEmpty()) << "deferred";
    finish("Assets/cfg/b.bytes");
    EXPECT_EQ(completions, 0);
    finish("Assets/cfg/c.bytes");
    EXPECT_THAT(arrivals, ElementsAre("a", "b", "c"));
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(names(), ElementsAre("5e", "7a", "9c", "3d")) << "the immediate file first, then in arrival order";
    EXPECT_EQ(Proxies::Instance().size(), 2);
    EXPECT_EQ(Proxies::Instance().findObj(7)->_db, Items::Instance().findObj(7));
    EXPECT_TRUE(DataLoaderUtils::isDbFileLoaded("Assets/cfg/b.bytes"));
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(DataLoaderTest, AVersionKeepsOnlyItsRowsWhetherDecodedAtOnceOrLater) {
    for (const bool deferred : {false, true}) {
        Items::Instance().clear();
        const std::string path = deferred ? "Assets/cfg/late.bytes" : "Assets/cfg/now.bytes";
        serve(path, itemTable({{1, "one", 1}, {2, "two", 2}, {3, "old", 1}}), true);
        loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>(path, {}, !deferred, 2);
        loader->onStart();
        EXPECT_THAT(names(), ElementsAre("2two")) << (deferred ? "deferred" : "at once");
    }
    EXPECT_EQ(completions, 2);
}

TEST_F(DataLoaderTest, AFilteredLoadReplacesTheTable) {
    auto stale = std::make_shared<fixture::ItemRow>();
    stale->set_name("stale");
    Items::Instance().addObj(40, stale);
    DataLoaderUtils::parseDBData<fixture::ItemTable, fixture::ItemRow>(itemTable({{2, "two", 2}}), 2);
    EXPECT_THAT(names(), ElementsAre("2two"));
    DataLoaderUtils::parseDBData<fixture::ItemTable, fixture::ItemRow>(itemTable({{4, "four", 4}}), -1);
    EXPECT_THAT(names(), ElementsAre("2two", "4four")) << "an unfiltered load adds";
}

TEST_F(DataLoaderTest, RowsWithoutTheFieldsThatTheLoadNeedsAreLogged) {
    fixture::PlainTable plain;
    plain.add_datas()->set_idhex(1);
    plain.add_datas()->set_idhex(2);
    DataLoader::createDBData<fixture::PlainTable, fixture::PlainRow>(std::make_shared<fixture::PlainTable>(plain), 3);
    EXPECT_EQ(DataManager<fixture::PlainRow>::Instance().size(), 0);
    EXPECT_THAT(errors(), ElementsAre(plain.ShortDebugString() + "不存在VersionType字段",
                                      plain.ShortDebugString() + "不存在VersionType字段"));
    clearLog();

    fixture::NoKeyTable keyless;
    keyless.add_datas()->set_name("x");
    DataLoader::createDBData<fixture::NoKeyTable, fixture::NoKeyRow>(std::make_shared<fixture::NoKeyTable>(keyless));
    EXPECT_THAT(errors(), ElementsAre("未找到idHex字段 类型:fixture.NoKeyRow"));
    EXPECT_THROW((DataLoader::createDBData<fixture::NoKeyTable, fixture::NoKeyRow>(
                     std::make_shared<fixture::NoKeyTable>(keyless), 1)),
                 base::FormatError);
}

TEST_F(DataLoaderTest, FilesThatFailAreLoggedAndTheRunStillCompletesOnce) {
    serve("Assets/cfg/missing.bytes", std::nullopt, true);
    serve("Assets/cfg/corrupt.bytes", base::Bytes{std::byte{0xff}, std::byte{0xff}}, true);
    serve("Assets/cfg/late.bytes", std::nullopt, true);
    serve("Assets/cfg/throws.bytes", itemTable({{8, "h", 0}}), true);
    int called = 0;
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>("Assets/cfg/missing.bytes", [&] { ++called; });
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>("Assets/cfg/corrupt.bytes", [&] { ++called; });
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow, ItemProxy>("Assets/cfg/late.bytes", {}, false);
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>("Assets/cfg/throws.bytes", [&] {
        ++called;
        throw base::InvalidOperationError("callback");
    });
    loader->onStart();
    EXPECT_EQ(called, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loader->nDBFileCount, 0);
    EXPECT_THAT(names(), ElementsAre("8h"));
    EXPECT_THAT(errors(),
                ElementsAre("加载配置文件:Assets/cfg/missing.bytes失败...",
                            "加载配置文件出现异常:Assets/cfg/corrupt.bytes异常...The bytes are no fixture.ItemTable",
                            "加载配置文件:Assets/cfg/late.bytes失败...",
                            "加载配置文件出现异常:Assets/cfg/throws.bytes异常...callback"));
}

TEST_F(DataLoaderTest, ADeferredFileThatDecodesToNothingIsLogged) {
    serve("Assets/cfg/bad.bytes", base::Bytes{std::byte{0xff}}, true);
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>("Assets/cfg/bad.bytes", {}, false);
    loader->onStart();
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(infos(), ElementsAre("parse exception:The bytes are no fixture.ItemTable"));
    EXPECT_THAT(errors(), ElementsAre("parse db data is null:Assets/cfg/bad.bytes"));
}

TEST_F(DataLoaderTest, AFileWhoseLoadCannotStartCountsAsArrived) {
    ResourceManager::setProvider(nullptr);
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>("Assets/cfg/a.bytes");
    loader->loadDBFile<fixture::ItemTable, fixture::ItemRow>("Assets/cfg/b.bytes");
    loader->onStart();
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(errors(), ElementsAre("startLoadNext:The resource system has not been started stack:",
                                      "startLoadNext:The resource system has not been started stack:"));
}

TEST(DataLoaderUtils, ReadsScalarFieldsByName) {
    fixture::ItemRow row;
    row.set_idhex(12);
    row.set_name("sword");
    EXPECT_EQ(DataLoaderUtils::getProperty(&row, "idHex").tryAs<std::uint32_t>(), 12u);
    EXPECT_EQ(DataLoaderUtils::getProperty(&row, "name").tryAs<std::string>(), "sword");
    EXPECT_TRUE(DataLoaderUtils::getProperty(&row, "nothing").empty());
    EXPECT_TRUE(DataLoaderUtils::getProperty(nullptr, "idHex").empty());
    fixture::ItemTable table;
    EXPECT_TRUE(DataLoaderUtils::getProperty(&table, "datas").empty());
}

}  // namespace
}  // namespace ovix::resource
