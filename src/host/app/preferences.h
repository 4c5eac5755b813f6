#pragma once

#include <string>
#include <string_view>

// Small values that outlast the run, in "preferences.json" in the persistent data folder. Every change is written at
// once. A key read as another type gives the fallback; a damaged file reads as empty. Main thread.
namespace host::preferences {

bool has(std::string_view key);
int getInt(std::string_view key, int fallback = 0);
std::string getText(std::string_view key, std::string_view fallback = {});
void setInt(std::string_view key, int value);
void setText(std::string_view key, std::string_view value);

}  // namespace host::preferences
