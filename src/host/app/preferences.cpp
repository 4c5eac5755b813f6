/*
 * Goes to the file itself on each call: a getter parses it whole through `load` and picks one
 * member, and a setter parses it, replaces one member and writes all of it back. No copy stays in
 * memory between calls, so there is nothing to keep in step with the disk.
 */
#include "host/app/preferences.h"

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "host/app/application.h"
#include "host/app/log.h"

namespace host::preferences {
namespace {

base::Path file() { return base::Path(application().persistentDataPath) / "preferences.json"; }

/// Read anew each time: preferences are few and seldom asked for.
base::Json load() {
    base::Json all;
    try {
        if (base::isFile(file())) all = base::parseJson(base::readTextFile(file()));
    } catch (const base::Error& error) {
        logWarning(base::format("{0} is ignored: {1}", file().string(), error.what()));
    }
    // A missing file leaves `all` null, and a root such as [1] is no object either; indexing an
    // array by a key would throw.
    return all.is_object() ? all : base::Json::object();
}

// A missing key comes back as null, so `has` also denies a key whose stored value is null.
base::Json get(std::string_view key) { return load()[std::string(key)]; }

void set(std::string_view key, base::Json value) {
    base::Json all = load();
    all[std::string(key)] = std::move(value);
    guarded([&] { base::writeFile(file(), base::jsonText(all, 2)); });
}

}  // namespace

bool has(std::string_view key) { return !get(key).is_null(); }

int getInt(std::string_view key, int fallback) {
    const base::Json value = get(key);
    // A stored 3.0 is a float and gives the fallback.
    return value.is_number_integer() ? value.get<int>() : fallback;
}

std::string getText(std::string_view key, std::string_view fallback) {
    const base::Json value = get(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void setInt(std::string_view key, int value) { set(key, value); }
void setText(std::string_view key, std::string_view value) { set(key, value); }

}  // namespace host::preferences
