/*
 * Builds the messages of the two out-of-line throw helpers, and turns type names and the call
 * stack into readable text with the C++ runtime and glibc.
 */
#include "base/error.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace base {

void throwNullReference(std::string_view what) { throw NullReferenceError(fmt::format("Null reference: {}", what)); }

void throwOutOfRange(long long index, std::size_t size) {
    throw OutOfRangeError(fmt::format("Index {} is out of range for {} items", index, size));
}

std::string dottedName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string name = demangled ? demangled.get() : type.name();
    // The anonymous namespace goes first, while its "::" is still there to match:
    // "base::(anonymous namespace)::Copier" becomes "base.Copier".
    for (const auto& [from, to] :
         {std::pair<std::string_view, const char*>{"(anonymous namespace)::", ""}, {"::", "."}})
        for (std::size_t at; (at = name.find(from)) != name.npos;) name.replace(at, from.size(), to);
    return name;
}

std::string callStackText(int skip) {
    std::array<void*, 64> frames;
    const int count = backtrace(frames.data(), frames.size());
    // The strings lie in the same block as the array, so one free releases both. A null result
    // leaves the text empty.
    const std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames.data(), count), std::free);
    std::string text;
    // Frame 0 is this function.
    for (int i = 1; symbols && i < count; ++i)
        if (i > skip) text.append(symbols.get()[i]).push_back('\n');
    return text;
}

}  // namespace base
