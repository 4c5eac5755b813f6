/*
 * Runs an application package without a window and reports how it went through the exit code. The
 * options set the global network state and screen size before the first scene is loaded; then
 * frames run until the application sets an exit code, a signal arrives, or a frame or time limit
 * is met. Between frames an optional answerer taps dialog buttons. After the loop the last frame
 * may be written as a PNG, which has to happen before the frame loop is shut down.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <thread>

#include "common/bridge/game_callbacks.h"
#include "extras/types.h"
#include "graph/types.h"
#include "host/app/application.h"
#include "host/app/application_package.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"
#include "host/gfx/gles_device.h"
#include "host/gfx/image_file.h"
#include "host/gui/component.h"
#include "host/gui/root.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "launcher/boot/game_entrance.h"
#include "launcher/hotload/game_starter.h"

namespace {

// Covers a bad command line, a package that cannot be started and a screenshot that cannot be
// written, since refuse() handles them all.
constexpr int exitUnusableInput = 2;
constexpr int exitNeverEntered = 3;
constexpr int exitTimedOut = 124;
// The signal's number is added to it: SIGINT (2) gives 130, SIGTERM (15) gives 143.
constexpr int exitBySignal = 128;

struct Options {
    std::string package;
    std::string data;
    // Unset means no limit. Zero is accepted and ends the run before its first frame.
    std::optional<int> frames;
    std::optional<double> timeoutSeconds;
    std::string network = "lan";
    std::string screenshot;
    std::string answer;
    // Starts from the host's own screen size, so leaving out --size keeps it.
    std::vector<int> size{host::screen().width, host::screen().height};
};

const std::map<std::string, host::Reachability> networks{{"lan", host::Reachability::LocalNetwork},
                                                         {"carrier", host::Reachability::Carrier},
                                                         {"none", host::Reachability::None}};

/// The buttons of the launcher's confirm dialog, by the answer that taps them.
const std::map<std::string, std::string> answers{{"confirm", "btnConfirm"}, {"cancel", "btnCancel"}};

// Zero means no signal. The handler only stores the number, and play() looks at it between frames,
// so a signal does not cut a frame short.
std::atomic<int> receivedSignal = 0;

/// Taps the answer's button when a dialog shows it, and again each second while it stays.
class Answerer {
public:
    explicit Answerer(const std::string& answer) : _button(answer.empty() ? "" : answers.at(answer)) {}

    void afterFrame() {
        host::gui::Widget* const button = _button.empty() ? nullptr : host::gui::Root::inst().findOnStage(_button);
        if (!button) {
            _framesShown = 0;
            return;
        }
        // Taps fall on counts 0, 60, 120 and so on. A frame without the button resets the count,
        // so the next dialog is tapped in the first frame that shows it.
        if (_framesShown++ % 60 != 0) return;
        // The dialog's title says what the answer is given to.
        const host::gui::Widget* const title = button->parent() ? button->parent()->getChild("title") : nullptr;
        host::logInfo("The player taps " + _button + (title ? " under \"" + title->text() + "\"" : ""));
        button->dispatchClick();
    }

private:
    std::string _button;
    int _framesShown = 0;
};

void declare(CLI::App& app, Options& options) {
    app.add_option("--package", options.package, "The application package's folder")->required();
    app.add_option("--data", options.data, "The device's persistent storage")->required();
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--timeout", options.timeoutSeconds, "Give up after this many seconds")->check(CLI::PositiveNumber);
    app.add_option("--network", options.network, "How the device is connected")->check(CLI::IsMember(networks));
    app.add_option("--screenshot", options.screenshot, "Draw, and write the last frame to this PNG file");
    app.add_option("--answer", options.answer, "Tap this button of every dialog that opens")
        ->check(CLI::IsMember({"confirm", "cancel"}));
    // Given 1280x720, the delimiter yields the two values 1280 and 720, and the range applies to
    // each.
    app.add_option("--size", options.size, "The screen's size, as WxH")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(1, 8192));
}

void start(const Options& options) {
    ovix::extras::registerTypes();
    ovix::graph::registerTypes();
    host::application().reachability = networks.at(options.network);
    host::screen().width = options.size.at(0);
    host::screen().height = options.size.at(1);
    // There is no window, so without a screenshot nobody would see what is drawn.
    if (!options.screenshot.empty()) host::gfx::installDevice<host::gfx::GlesDevice>();
    host::loadScene(host::openApplicationPackage(options.package, options.data));
}

/// Whether the first scene's launcher started up and never handed the game to the module: the starter that calls
/// the module's `enterGame` never came, or never called it. False for a scene without the launcher.
bool startUpStopped() {
    // With a starter in the scene, start-up counts as stopped while `_updateResource` is set or
    // `enterGame` is empty. Without one, it counts as stopped if the entrance is still there.
    // Inactive objects are searched too.
    if (const auto starter = host::findComponent<Game::GameStarter>(host::Inactive::Include))
        return starter->_updateResource || !HotBridge::IGameIniter::enterGame;
    return static_cast<bool>(host::findComponent<Game::GameEntrance>(host::Inactive::Include));
}

/// Runs frames at 60 a second and returns the exit code. A run that `--frames` or `--timeout` ends before the game
/// was entered ends with a code of its own.
int play(const Options& options) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    constexpr std::chrono::nanoseconds framePeriod(1'000'000'000 / 60);

    const Clock::time_point began = Clock::now();
    // Lies one period back, so the first sleep ends at once and the first frame gets a delta of
    // about a sixtieth of a second instead of zero.
    Clock::time_point previous = began - framePeriod;
    Answerer answerer(options.answer);
    // A stopped start-up outranks the given code: a timeout before the game is entered returns 3,
    // not 124.
    const auto endWith = [](int exitCode) { return startUpStopped() ? exitNeverEntered : exitCode; };
    for (std::int64_t frame = 0;; ++frame) {
        if (host::application().exitCode) return *host::application().exitCode;
        if (receivedSignal) return exitBySignal + receivedSignal;
        // An unset limit never equals the counter. With --frames 3, frames 0, 1 and 2 run, and the
        // loop ends when the counter reaches 3.
        if (options.frames == frame) return endWith(0);

        std::this_thread::sleep_until(previous + framePeriod);
        const Clock::time_point now = Clock::now();
        if (options.timeoutSeconds && Seconds(now - began).count() >= *options.timeoutSeconds)
            return endWith(exitTimedOut);
        // The delta spans from the start of the last frame to the start of this one. The next
        // deadline counts from this actual start, so a late frame is not made up for by shorter
        // ones.
        host::frameLoop().runFrame(Seconds(now - std::exchange(previous, now)).count());
        answerer.afterFrame();
    }
}

int refuse(const std::exception& error) {
    std::fprintf(stderr, "ovix-player: %s\n", error.what());
    return exitUnusableInput;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Runs an application package as a device would.");
    Options options;
    declare(app, options);
    // Installed before loading, so a signal that arrives meanwhile is kept and seen by the first
    // checks in play().
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int number) { receivedSignal = number; });

    try {
        app.parse(argc, argv);
        start(options);
    } catch (const CLI::CallForHelp& help) {
        // This handler has to precede the general one, because CallForHelp is itself a
        // std::exception and help would otherwise be reported as an error.
        return app.exit(help);
    } catch (const std::exception& error) {
        return refuse(error);
    }
    int exitCode = play(options);
    try {
        if (!options.screenshot.empty())
            base::writeFile(options.screenshot, host::gfx::encodePng(*host::gfx::screenTarget()));
    } catch (const std::exception& error) {
        exitCode = refuse(error);
    }
    host::frameLoop().shutDown();
    // An application may set 3 as its own exit code; the message is only for a 3 that came from
    // play().
    if (exitCode == exitNeverEntered && !host::application().exitCode)
        std::fprintf(stderr,
                     "ovix-player: the game was never entered: the launcher's start-up did not hand it over to "
                     "the module\n");
    return exitCode;
}
