// The shop's items, a protobuf table that the content ships, read through the resource facade.

#include "base/format.h"
#include "hot/item_table.pb.h"
#include "resource/tables/data_loader.h"
#include "sample/hot/sample_step.h"

namespace sample {
namespace {

using ovix::resource::DataLoader;
using ovix::resource::DataManager;

class TableStep final : public Step {
public:
    void start(Frame&) override {
        const auto loader = std::make_shared<DataLoader>();
        loader->_complete = [loaded = _loaded] { *loaded = true; };
        loader->loadDBFile<ItemTable, ItemRow>("Assets/data/tables/items.bytes");
        loader->onStart();
    }

    std::optional<Outcome> poll(Frame&) override {
        if (!*_loaded) return std::nullopt;
        const auto& items = DataManager<ItemRow>::Instance();
        const std::shared_ptr<ItemRow> compass = items.findObj(0x103);
        if (!compass) return Outcome{false, base::format("the item table has {0} rows and no row 0x103", items.size())};
        return Outcome{items.size() == 3 && compass->name() == "compass",
                       base::format("the item table has {0} rows; row 0x103 is the {1} at {2}", items.size(),
                                    compass->name(), compass->price())};
    }

private:
    std::shared_ptr<bool> _loaded = std::make_shared<bool>(false);
};

}  // namespace

std::unique_ptr<Step> tableStep() { return std::make_unique<TableStep>(); }

}  // namespace sample
