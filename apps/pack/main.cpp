/*
 * Turns a command line into one run of the content packer. Most options are bound straight to the
 * fields of a PackOptions; the bundle form arrives as text and the metadata modules as a flag, so
 * both are translated after parsing. The resource types are registered, the packer runs, and its
 * outcome becomes the exit code: 0 with a summary on stdout, or 1 with the error on stderr.
 */
#include <CLI/CLI.hpp>

#include "launcher/hotload/hot_update_entrance.h"
#include "pack/content_packer.h"
#include "resource/types.h"

namespace {

constexpr int exitFailed = 1;

// Serves both as the set of values that --form accepts and as their translation to the enum, so an
// entry added here is accepted and understood at once.
const std::map<std::string, host::package::BundleForm> forms{{"plain", host::package::BundleForm::Plain},
                                                             {"offset", host::package::BundleForm::Offset},
                                                             {"memory", host::package::BundleForm::Memory},
                                                             {"stream", host::package::BundleForm::Stream}};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Builds a version of a resource package from a folder of assets.");
    ovix::pack::PackOptions options;
    // The check on --form covers only what the user types. This default has to be a key of `forms`
    // by itself, or at() would throw outside the try block.
    std::string form = "plain";
    app.add_option("SOURCE", options.source, "The folder of assets, by their asset paths")->required();
    app.add_option("OUT", options.out, "The content server's folder")->required();
    app.add_option("--version", options.version, "The version to build")->required();
    app.add_option("--package", options.packageName, "The package's name");
    app.add_option("--platform", options.platform, "The platform's folder under OUT");
    app.add_option("--form", form, "How bundles are stored")->check(CLI::IsMember(forms));
    app.add_option("--settings", options.settings,
                   "The application package's settings.json: its keys encrypt the bundles, and it gets the public "
                   "half of --sign-key as moduleKey");
    app.add_option("--app", options.app, "An application package to ship this version in");
    app.add_option("--sign-key", options.signKey, "An Ed25519 private key (PEM) that signs the list of module digests");
    app.add_option("--module-suffix", options.moduleSuffixes, "What the names of modules end with");
    app.add_option("--digest-list", options.digestList, "The asset path of the signed list");
    app.add_flag("--asset-list", options.assetList,
                 "Add the asset list, which makes the launcher download every asset before the game starts");
    bool metadataModules = false;
    app.add_flag("--metadata-modules", metadataModules,
                 "Add an image of each metadata module that the launcher loads and SOURCE lacks");
    // The macro returns from main on --help or a bad argument, so the code below can rely on the
    // required options and on a known form.
    CLI11_PARSE(app, argc, argv);
    options.form = forms.at(form);
    if (metadataModules)
        for (const char* name : GameRuntime::HotUpdateEntrance::MetadataModuleNames)
            options.metadataModules.push_back(GameRuntime::HotUpdateEntrance::assetPathOf(name));

    ovix::resource::registerTypes();
    try {
        const auto manifest = ovix::pack::packContent(options);
        std::printf("%s %s: %zu bundles, %zu assets\n", manifest.packageName.c_str(), manifest.packageVersion.c_str(),
                    manifest.bundleList.size(), manifest.assetList.size());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ovix-pack: %s\n", error.what());
        return exitFailed;
    }
}
