// A module of game code that fills a table of a row type that the player knows as well.

#include "resource/tables/data_manager.h"
#include "resource/tables/module_row.h"

using Table = ovix::resource::DataManager<fixture::ModuleRow>;

extern "C" void addRowFromModule(std::uint32_t id) {
    Table::Instance().addObj(id, std::make_shared<fixture::ModuleRow>(fixture::ModuleRow{"module"}));
}

extern "C" int rowsSeenByModule() { return Table::Instance().size(); }
