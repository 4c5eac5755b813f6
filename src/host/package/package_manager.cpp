/*
 * Keeps the run's packages in one process-wide state that the static methods share. `initialize`
 * must come before `createPackage`, while the getters also work without it and then find nothing.
 * `destroy` returns to the uninitialised state, after which `initialize` may be called again.
 */
#include "host/package/package_manager.h"

#include "base/error.h"
#include "base/immortal.h"
#include "base/ordered_map.h"
#include "host/app/application.h"
#include "host/app/frame_loop.h"

namespace host::package {
namespace {

struct State {
    bool initialized = false;
    // Stays true through `destroy`, unlike `initialized`, so that initialising again does not add
    // the shutdown handler twice.
    bool hooked = false;
    bool cacheBusting = false;
    base::OrderedMap<std::string, std::shared_ptr<AssetPackage>> packages;
    std::shared_ptr<AssetPackage> defaultPackage;
};

State& state() {
    static base::Immortal<State> instance;
    return *instance;
}

}  // namespace

void PackageManager::initialize() {
    if (std::exchange(state().initialized, true)) return;
    if (!std::exchange(state().hooked, true)) frameLoop().shuttingDown += &PackageManager::destroy;
}

bool PackageManager::isInitialized() { return state().initialized; }

std::shared_ptr<AssetPackage> PackageManager::createPackage(std::string_view packageName) {
    if (!isInitialized()) throw base::InvalidOperationError("The package manager is not initialised");
    // The name becomes part of file and folder names, so it must meet the same rule as a version:
    // "main-1" passes, "a/b" and ".." do not.
    if (packageName.empty() || !isSoundName(packageName))
        throw base::ArgumentError("\"" + std::string(packageName) + "\" cannot name a package");
    if (state().packages.find(packageName))
        throw base::ArgumentError("The package " + std::string(packageName) + " exists already");
    auto package = std::make_shared<AssetPackage>(std::string(packageName));
    state().packages[packageName] = package;
    return package;
}

std::shared_ptr<AssetPackage> PackageManager::getPackage(std::string_view packageName) {
    const auto* found = state().packages.find(packageName);
    return found ? *found : nullptr;
}

void PackageManager::setDefaultPackage(std::shared_ptr<AssetPackage> package) {
    // The package need not be one that `createPackage` registered, and null clears the default.
    state().defaultPackage = std::move(package);
}

std::shared_ptr<AssetPackage> PackageManager::getDefaultPackage() { return state().defaultPackage; }

std::string PackageManager::editorSimulateBuild(std::string_view packageName) {
    // Only puts the path together; it neither creates the folder nor checks that it exists.
    return (base::Path(application().dataPath) / "simulate" / std::string(packageName)).string();
}

void PackageManager::setCacheBusting(bool on) { state().cacheBusting = on; }
bool PackageManager::cacheBusting() { return state().cacheBusting; }

// Drops the manager's references only: a package that someone else still shares lives on, though
// `getPackage` no longer finds it. The cache-busting switch keeps its value.
void PackageManager::destroy() {
    state().defaultPackage = nullptr;
    state().packages.clear();
    state().initialized = false;
}

}  // namespace host::package
