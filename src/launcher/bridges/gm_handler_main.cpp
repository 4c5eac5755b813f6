/*
 * Runs text commands on the client. `init` fills a table from command names to handlers, and
 * `sendGm` cuts a command at its first space, looks the name up in that table and calls the
 * handler with the rest as arguments. A name that is not in the table gives false, which leaves
 * the command to the caller.
 */
#include "launcher/bridges/gm_handler_main.h"

#include "base/text.h"

namespace Game {
namespace {

std::vector<std::string> splitAtSpaces(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t space = text.find(' ', start);
        // After the last space `find` gives npos, and `npos - start` still covers the rest of the
        // text, so the last piece is taken whole. "a  b" gives "a", "" and "b".
        pieces.emplace_back(text.substr(start, space - start));
        if (space == std::string_view::npos) return pieces;
        start = space + 1;
    }
}

}  // namespace

void GMHandler_main::init() {
    // `addHandler` throws for a name that is taken, so a second `init` needs the table empty.
    // Handlers added from elsewhere go too.
    _handlers.clear();
    using Method = void (GMHandler_main::*)(const std::vector<std::string>&);
    const std::pair<const char*, Method> commands[] = {
        {"skillEditor", &GMHandler_main::skillEditor},
        {"effectEditor", &GMHandler_main::effectEditor},
        {"debugChartData", &GMHandler_main::debugChartData},
        {"debugChartData_fps", &GMHandler_main::debugChartData_fps},
        {"debugChartData_script", &GMHandler_main::debugChartData_script},
        {"debugChartData_memory", &GMHandler_main::debugChartData_memory},
        {"debugChartData_abcount", &GMHandler_main::debugChartData_abcount},
        {"debugChartData_Clear", &GMHandler_main::debugChartData_Clear},
    };
    for (const auto& [name, method] : commands)
        addHandler(name, [this, method = method](const std::vector<std::string>& args) { (this->*method)(args); });
}

void GMHandler_main::addHandler(const std::string& cmd, Handler handler) { _handlers.add(cmd, std::move(handler)); }

bool GMHandler_main::sendGm(const std::string& gmCmd) {
    const std::size_t space = gmCmd.find(' ');
    // Without a space the count is npos and the whole text is the name. "skillEditor 1 2" gives
    // "skillEditor" here and "1 2" as the rest.
    const std::string name = gmCmd.substr(0, space);
    const Handler* handler = _handlers.find(name);
    if (!handler) return false;
    const std::string rest = space == std::string::npos ? std::string() : gmCmd.substr(space + 1);
    const Handler call = *handler;  // A handler may change the table.
    call(splitAtSpaces(base::trim(rest)));
    return true;
}

}  // namespace Game
