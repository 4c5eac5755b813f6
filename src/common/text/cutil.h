#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "common/text/parse_helper.h"

namespace ovix::common {

/// Converts between configuration texts and typed values, whatever the device's number format.
class CUtil {
public:
    static constexpr std::string_view SplitChats = ParseHelper::SplitChats;

    /// Reads a text, number, bool, enumeration, resource id, vector, colour, type, fixed-point number or a list of
    /// these. Any other type is logged and gives nothing.
    ///
    /// - An empty number is 0, and a bad one throws FormatError or OverflowError. Integers round halves to even.
    /// - A bad enumeration is its zero value. For flags the text is a bit number, counted from 1.
    /// - A vector with the wrong number of pieces gives nothing; in a list, the element's default.
    static base::Value GetValue(std::string_view value, const base::Type* type);

    template <class T>
    static std::optional<T> GetValue(std::string_view value) {
        const base::Value boxed = GetValue(value, &base::typeOf<T>());
        return boxed.empty() ? std::nullopt : boxed.tryAs<T>();
    }

    /// The trimmed pieces. Empty ones are dropped before trimming, so a piece of blanks stays.
    static std::vector<std::string> ParseList(std::string_view strList);
    /// The text that `GetValue` reads back, for the common types.
    static std::string toValueString(const base::Value& value);
};

}  // namespace ovix::common
