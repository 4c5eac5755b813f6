#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "common/bridge/hot_update_bridge.h"

namespace Game {

/// The GM commands that the client carries out itself; the others go to the server. Main thread.
class GMHandler_main : public HotBridge::IGMHander {
public:
    using Handler = std::function<void(const std::vector<std::string>& args)>;

    /// A new table with the client's commands.
    void init() override;
    /// False when the command, matched by case, is not the client's. The text after it, trimmed and split at each
    /// space, goes to its handler: consecutive spaces give empty arguments, and no text one empty argument.
    bool sendGm(const std::string& gmCmd) override;
    /// Throws ArgumentError for a name that is taken.
    void addHandler(const std::string& cmd, Handler handler);

private:
    // In this build the client's own commands do nothing.
    void skillEditor(const std::vector<std::string>&) {}
    void effectEditor(const std::vector<std::string>&) {}
    void debugChartData(const std::vector<std::string>&) {}
    void debugChartData_fps(const std::vector<std::string>&) {}
    void debugChartData_script(const std::vector<std::string>&) {}
    void debugChartData_memory(const std::vector<std::string>&) {}
    void debugChartData_abcount(const std::vector<std::string>&) {}
    void debugChartData_Clear(const std::vector<std::string>&) {}

    base::OrderedMap<std::string, Handler> _handlers;
};

}  // namespace Game
