/*
 * Builds a throwaway game in a temporary folder and drives separate programs over it: the packer,
 * the development server and the player. Data goes from source() through publish into content(),
 * which the server sends to the player, whose state stays in device() between runs. The programs
 * report back through files: the server through its port file and an appended log, from which
 * requests are counted, the player through one log per run. Modules are signed or altered before
 * publish, and serve expects that no server is running.
 */
#include "player/sample_game.h"

#include <signal.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <regex>
#include <sstream>
#include <thread>

#include "base/digest.h"
#include "base/format.h"
#include "base/json.h"
#include "base/signature.h"

namespace support {

namespace {

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("Failed: " + command);
}

std::string quoted(const base::Path& path) { return "'" + path.string() + "'"; }

}  // namespace

SampleGame::SampleGame() : _folder(_temp.path()) {
    const base::Path sample = sourceFolder() / "sample", built = buildFolder() / "sample/modules";
    const base::Path modules = source() / "Assets/data/code/hotupdate", package = _folder / "package";
    // Comes first because copy_file creates no folders; the hotfix module goes into the parent of
    // this one. It also creates source(), into which the content is then merged.
    std::filesystem::create_directories(modules);
    std::filesystem::create_directories(_folder / "keys");
    std::filesystem::copy(sample / "content", source(), std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(built / "mainhot.so", modules / "mainhot.dll.bytes");
    std::filesystem::copy_file(built / "Hotfix.so", hotfixModule());
    base::writeFile(privateKey(), base::newEd25519Keys().first);

    std::filesystem::copy(sample / "app", package, std::filesystem::copy_options::recursive);
    std::filesystem::copy(sourceFolder() / "src/launcher/screens/builtin", package / "builtin",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Lands in the same folder as the launcher screens, so where both hold a file of the same
    // name, this one wins.
    std::filesystem::copy(sample / "shaders/builtin", package / "builtin",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

SampleGame::~SampleGame() { stopServing(); }

void SampleGame::publish(const std::string& version, bool sign) {
    run(
        base::format("{0} {1} {2} --version {3} --module-suffix .dll.bytes --metadata-modules --asset-list --settings "
                     "{4} {5} >>{6} 2>&1",
                     programCommand("ovix-pack"), quoted(source()), quoted(content()), version,
                     quoted(_folder / "package/settings.json"), sign ? "--sign-key " + quoted(privateKey()) : "",
                     quoted(_folder / "pack.log")));
}

void SampleGame::signModules() {
    std::string list;
    // The paths are relative to source(), with one line per module: digest in hex, a space, the
    // path. The signature covers exactly these bytes, so the text written and the text signed must
    // stay identical.
    for (const std::string& path : base::listFiles(source()))
        if (path.ends_with(".dll.bytes"))
            list += base::toHex(base::sha256(base::readFile(source() / path))) + " " + path + "\n";
    const base::Path digests = source() / "Assets/data/code/module_digests.txt";
    base::writeFile(digests, list);
    base::writeFile(digests.string() + ".sig",
                    base::signEd25519(base::readTextFile(privateKey()), base::asBytes(list)));
    // What the packer writes when it signs.
    const base::Path settingsFile = _folder / "package/settings.json";
    base::Json settings = base::parseJson(base::readTextFile(settingsFile));
    settings["settings"]["moduleKey"] = base::publicEd25519Key(base::readTextFile(privateKey()));
    base::writeFile(settingsFile, base::jsonText(settings));
}

void SampleGame::serve(const std::vector<std::string>& faults) {
    const base::Path portFile = _folder / "devserver.port";
    // A port file left by an earlier server would end the wait below at once.
    std::filesystem::remove(portFile);
    const pid_t child = fork();
    if (child == 0) {
        // The first call passes port 0 and reads the port in use from the port file; later calls
        // pass that number again.
        const std::string log = (_folder / "devserver.log").string(), port = std::to_string(_port);
        freopen(log.c_str(), "a", stdout);
        freopen(log.c_str(), "a", stderr);
        std::vector<std::string> arguments = programWords("ovix-devserver");
        arguments.insert(arguments.end(), {"--content", content().string(), "--port", port, "--app",
                                           (_folder / "package").string(), "--port-file", portFile.string()});
        for (const std::string& fault : faults) arguments.insert(arguments.end(), {"--fault", fault});
        std::vector<char*> argv;
        // The pointers lead into the strings of the vector, so they are taken after the last
        // insert, which could move them.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; leaves without running the exit handlers copied from the
        // test process.
        _exit(127);
    }
    // Stored before the wait, so that the destructor still stops the child if the start fails and
    // this throws.
    _server = child;
    // At most 100 waits of 50 ms, about 5 seconds. The file can exist before the number is in it,
    // hence the further pause.
    for (int i = 0; i < 100 && !base::isFile(portFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!base::isFile(portFile)) throw std::runtime_error("The development server did not start");
    std::istringstream(base::readTextFile(portFile)) >> _port;
}

void SampleGame::stopServing() {
    if (!_server) return;
    kill(_server, SIGTERM);
    // Reaps the child and blocks until it has ended, so a later serve does not compete with it for
    // the port.
    waitpid(_server, nullptr, 0);
    _server = 0;
}

bool SampleGame::awaitServerEnd(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (_server && std::chrono::steady_clock::now() < until) {
        if (waitpid(_server, nullptr, WNOHANG) == _server) {
            // The child is reaped here, so its pid is forgotten; stopServing would otherwise
            // signal a number that may belong to another process.
            _server = 0;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

SampleGame::Run SampleGame::play(double timeoutSeconds, double killAfter, const std::string& options) {
    const base::Path log = _folder / base::format("player-{0}.log", ++_runs);
    const std::string command =
        base::format("{5}{0} --package {1} --data {2} --timeout {3} {6} >{4} 2>&1", programCommand("ovix-player"),
                     quoted(_folder / "package"), quoted(device()), timeoutSeconds, quoted(log),
                     killAfter > 0 ? base::format("timeout -s KILL {0} ", killAfter) : "", options);
    const int status = std::system(command.c_str());
    // A player killed through killAfter is expected to give 137, which is 128 + SIGKILL; -1 means
    // that the shell itself did not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, base::isFile(log) ? base::readTextFile(log) : std::string()};
}

int SampleGame::bundlesServed(int status) const {
    const base::Path log = _folder / "devserver.log";
    if (!base::isFile(log)) return 0;
    const std::string text = base::readTextFile(log);
    // Status 0 counts both 200 and 206. The lookahead leaves the line break for the next match to
    // start with; consuming it would skip every second of several adjacent bundle lines. The log
    // spans server restarts, so callers compare counts.
    const std::regex line("(^|\n)" + (status ? std::to_string(status) : "20[06]") +
                          R"( GET /content/[^\n]*\.bundle(?=\n))");
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
}

std::vector<std::string> SampleGame::versionRequests() const {
    const base::Path log = _folder / "devserver.log";
    if (!base::isFile(log)) return {};
    const std::string text = base::readTextFile(log);
    const std::regex line(R"((^|\n)version request \d+: ([^\n]*))");
    std::vector<std::string> targets;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), line); match != std::sregex_iterator(); ++match)
        targets.push_back((*match)[2]);
    return targets;
}

}  // namespace support
