#pragma once

#include <memory>
#include <string>

#include "base/delegate.h"

namespace Game {

class PackageDownloader;

/// Shows the text of a built-in key on the loading screen, with a size text.
void showLoadingText(const std::string& key, const std::string& sizeText = {});

/// The loading phase: from the boot, through the patch download, to the end that the hot-update code calls. The bar
/// follows the downloaded bytes, then the weighted progress entries. Main thread.
class GameLoading {
public:
    using Callback = base::Delegate<void()>;

    /// Run when the patch is done; the boot sets it before `startLoading`.
    static inline Callback _patchDlFinishedCb;

    /// The stage camera, the GUI scale, the progress entries, the loading screen and a new downloader.
    static void initLoading();
    static void initProgress();
    static void startLoading();
    /// Once a frame.
    static void update();
    // Both do nothing once the phase has ended.
    static void setMainProgress(float fProg);
    static void setProgress(float fProg);
    static void notifyInitFinsihed() { finishedLoading(); }
    static void finishedLoading();
    static bool isSimpleLoad() { return true; }

    /// Present from `initLoading` to the end of the phase.
    static const std::shared_ptr<PackageDownloader>& downloader() { return _packDownloader; }

private:
    static inline std::shared_ptr<PackageDownloader> _packDownloader;
};

}  // namespace Game
