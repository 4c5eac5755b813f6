#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace host::gfx {

/// A case-sensitive text, looked up once and from then on compared as a number. Texts convert to it, so
/// `material.setFloat("_Gloss", 1)` works; code that runs every frame keeps the converted value. Main thread.
template <class Kind>
class InternedName {
public:
    /// The empty text.
    InternedName() = default;
    InternedName(std::string_view text);
    InternedName(const char* text) : InternedName(std::string_view(text)) {}
    InternedName(const std::string& text) : InternedName(std::string_view(text)) {}

    explicit operator bool() const { return _index != 0; }
    int index() const { return _index; }
    const std::string& toText() const;

    friend auto operator<=>(const InternedName&, const InternedName&) = default;

private:
    int _index = 0;
};

/// Names a shader value, or a command buffer's temporary target.
using PropertyId = InternedName<struct PropertyKind>;
/// Selects a variant of a shader.
using Keyword = InternedName<struct KeywordKind>;
/// Says which draws of a pipeline a shader pass takes part in.
using PassTag = InternedName<struct PassTagKind>;
/// Names a profiling sample.
using SampleName = InternedName<struct SampleKind>;

/// The tag of a pass that declares none.
inline constexpr const char* defaultPassTag = "Untagged";
/// The tag of the pass that `RenderContext::drawShadows` draws.
inline constexpr const char* shadowPassTag = "CastShadow";

}  // namespace host::gfx
