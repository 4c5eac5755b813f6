#pragma once

#include <memory>
#include <string>

#include "common/core/singleton.h"
#include "launcher/screens/loading_inner_ui.h"

namespace Game {

/// The keys of the launcher's status texts in the built-in language table, whose asset is `tableAsset`.
struct LaunchTextKeys {
    static constexpr const char* tableAsset = "LocalLangcfg";

    static constexpr const char* init_first = "init_first";          ///< The module load begins.
    static constexpr const char* first_open_tip = "first_open_tip";  ///< Follows every text on a first run.
    static constexpr const char* verify_clientver = "verify_clientver";
    static constexpr const char* update_res = "update_res";
    static constexpr const char* update_res_info = "update_res_info";  ///< With the size text.
    static constexpr const char* update_suc = "update_suc";
    static constexpr const char* client_ver_suc = "client_ver_suc";
    static constexpr const char* init_cfg = "init_cfg";
    static constexpr const char* init_effect = "init_effect";
    static constexpr const char* enter_game = "enter_game";
};

/// The loading screen: a bar, a status text and a size text, from the built-in GUI package. It opens once, during
/// boot, and goes at the end of the loading phase. Main thread.
class LoadingInnerPanel : public ovix::common::Singleton<LoadingInnerPanel> {
public:
    /// Opens the screen, unless it is open. On a device's first run every status text gets the first-run tip.
    void init();
    /// Throws NullReferenceError while the screen is not there.
    void setProgressText(const std::string& str, const std::string& str2 = {});
    /// `value` from 0 to 1; nothing happens while the screen is not there.
    void setProgressValue(float value);
    /// Removes the screen, and the package when this panel added it. Nothing happens without a screen.
    void destroy();

    bool isFirstOpen() const { return _isFirstOpen; }
    const std::shared_ptr<loadingInnerUI::main>& view() const { return _root; }

private:
    std::shared_ptr<host::gui::Component> _view;
    std::shared_ptr<loadingInnerUI::main> _root;
    bool _isFirstOpen = false;
    bool _isOpen = false;  ///< This panel added the package.
};

}  // namespace Game
