#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/number.h"
#include "common/core/tuples.h"
#include "host/math/vector.h"

namespace ovix::common {

/// Parsers for the common shapes of configuration text. Except in pairs and triples, a piece that is missing or does
/// not parse reads as 0.
class ParseHelper {
public:
    using UintPair = Pair<std::uint32_t, std::uint32_t>;
    using UintTriple = Triple<std::uint32_t, std::uint32_t, std::uint32_t>;

    static constexpr std::string_view SplitChats = ",;";

    static int ParseInt(std::string_view text) { return base::parseOr<int>(text); }
    static std::uint32_t ParseUint(std::string_view text) { return base::parseOr<std::uint32_t>(text); }
    static float ParseFloat(std::string_view text) { return base::parseOr<float>(text); }
    /// True for "1", and for "true" in any case.
    static bool ParseBool(std::string_view text);
    static host::Vec2 ParseVector2(std::string_view text) { return host::Vec2(ParseVector3(text)); }
    static host::Vec3 ParseVector3(std::string_view text);
    /// Empty pieces count, so the empty text is one 0.
    static std::vector<int> ParseInts(std::string_view text);
    static std::vector<std::uint32_t> ParseUints(std::string_view text);

    /// Strict: a group with too few pieces, or a piece that is no unsigned number, throws.
    static std::vector<UintPair> ParsePairs(std::string_view str, char groupSplit, char itemSplit);
    static std::vector<UintTriple> ParseTriples(std::string_view str, char groupSplit, char itemSplit);
};

}  // namespace ovix::common
