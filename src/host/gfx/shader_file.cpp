/*
 * Turns the text of a shader or compute shader into its definition, line by line. A base reader
 * treats trimmed lines that start with "@" as directives and appends the others to the string that
 * `_code` points at. It handles includes and keywords itself and hands other directives to the
 * subclass, which fills the definition and moves `_code` to the part that follows. Line order
 * therefore matters: code ahead of the first pass or kernel is copied into the stages or kernels
 * that come later. A reader serves one text, since its results are moved out.
 */
#include "host/gfx/shader_file.h"

#include "base/format.h"
#include "base/text.h"

namespace host::gfx {
namespace {

using Words = std::span<const std::string>;

// The outermost text has depth 0, so a file at depth 8 is still read but cannot include another.
// This also ends a circle of includes.
constexpr int deepestInclude = 8;

[[noreturn]] void refuse(std::string_view problem) { throw base::FormatError(std::string(problem)); }

const std::string& wordAt(Words words, std::size_t index) {
    if (index >= words.size()) refuse("an argument is missing");
    return words[index];
}

/// Splits a file into directives, which go to the subclass, and code, which goes wherever that last asked for it.
class SourceReader {
public:
    explicit SourceReader(const IncludeReader& include) : _include(include) {}
    virtual ~SourceReader() = default;

protected:
    void read(std::string_view text, int depth = 0) {
        const int file = _fileCount++;
        _needsLineMark = true;
        int number = 0;
        for (const std::string& line : base::split(base::withoutByteOrderMark(text), "\n")) {
            ++number;
            if (const std::string_view trimmed = base::trim(line); trimmed.starts_with('@')) {
                readDirective(trimmed, number, depth);
                // Set after the directive, since an include has used the flag for its own lines
                // and a new stage needs a mark of its own.
                _needsLineMark = true;
            } else {
                if (std::exchange(_needsLineMark, false)) *_code += base::format("#line {0} {1}\n", number, file);
                *_code += line + '\n';
            }
        }
    }

    /// False for one that it does not know.
    virtual bool onDirective(std::string_view name, Words arguments) = 0;

    std::string _shared;  ///< The code before the first pass or kernel.
    // Points into this object or its subclass's data, so a copied reader would still write into
    // the original.
    std::string* _code = &_shared;
    std::vector<Keyword> _keywords;

private:
    void readDirective(std::string_view line, int number, int depth) {
        // The line is trimmed and starts with "@", so there is at least one word even when a
        // comment follows.
        const std::vector<std::string> words =
            base::split(line.substr(0, line.find("//")), " \t", base::EmptyPieces::Drop);
        const Words arguments = Words(words).subspan(1);
        try {
            if (words[0] == "@include") {
                if (!_include || depth >= deepestInclude) refuse("nothing can be included here");
                // The nested read shares `_code` and the subclass's state, so code goes where it
                // would have gone here, and a "@pass" inside the include stays in force after it.
                read(_include(wordAt(arguments, 0)), depth + 1);
            } else if (words[0] == "@keywords") {
                _keywords.insert(_keywords.end(), arguments.begin(), arguments.end());
                if (_keywords.size() > 64) refuse("there are more than 64 keywords");
            } else if (!onDirective(std::string_view(words[0]).substr(1), arguments)) {
                refuse("there is no such directive");
            }
        } catch (const base::Error& error) {
            // Nested reads run inside this try, so a fault in an included file gains the line of
            // each "@include" that led to it.
            refuse(base::format("line {0}, {1}: {2}", number, words[0], error.what()));
        }
    }

    const IncludeReader& _include;
    int _fileCount = 0;
    bool _needsLineMark = true;
};

// One plain function for each field, so that the table and the driven states can hold it as a
// pointer and pass any field's value as an int.
template <auto field>
void assign(RenderState& state, int value) {
    state.*field = static_cast<std::remove_reference_t<decltype(state.*field)>>(value);
}

/// One argument of a state directive: a number, a word from `names`, which count from 0, or a property in brackets.
struct StateArgument {
    std::string_view directive;
    std::string_view names;
    void (*apply)(RenderState&, int);
};

constexpr std::string_view blendFactors =
    "zero one targetColor sourceColor inverseTargetColor sourceAlpha inverseSourceColor targetAlpha "
    "inverseTargetAlpha saturatedSourceAlpha inverseSourceAlpha";
constexpr std::string_view comparisons = "off never less equal lessOrEqual greater notEqual greaterOrEqual always";

// Rows of one directive take its arguments in turn: "blend one zero" sets sourceBlend to 1 and
// targetBlend to 0. A word's position is the value stored, so reordering a list changes what files
// mean; in colorMask, r, g, b and a count 1, 2, 4 and 8, which makes "rgb" 7.
constexpr StateArgument stateArguments[] = {
    {"blend", blendFactors, assign<&RenderState::sourceBlend>},
    {"blend", blendFactors, assign<&RenderState::targetBlend>},
    {"depthTest", comparisons, assign<&RenderState::depthTest>},
    {"depthWrite", "off on", assign<&RenderState::depthWrite>},
    {"cull", "off front back", assign<&RenderState::cull>},
    {"colorMask", "none r g rg b rb gb rgb a ra ga rga ba rba gba rgba", assign<&RenderState::colorMask>},
    {"stencil", comparisons, assign<&RenderState::stencilTest>},
    {"stencil", "", assign<&RenderState::stencilReference>},
    {"stencil", "keep zero replace increment decrement invert", assign<&RenderState::stencilPass>},
};

void setState(ShaderPass& pass, const StateArgument& argument, std::string_view word) {
    // "[_Cull]" stores the property "_Cull" with the field's setter and leaves the pass's fixed
    // state as it was.
    if (word.starts_with('[') && word.ends_with(']'))
        return pass.drivenStates.push_back({word.substr(1, word.size() - 2), argument.apply});
    const std::vector<std::string> names = base::split(argument.names, " ");
    const auto name = std::ranges::find(names, word);
    argument.apply(pass.state, name != names.end() ? static_cast<int>(name - names.begin()) : base::parse<int>(word));
}

class ShaderReader final : public SourceReader {
public:
    using SourceReader::SourceReader;

    ShaderDefinition parse(std::string_view text) {
        read(text);
        if (_shader.name.empty() || _shader.passes.empty()) refuse("a shader needs \"@shader\" and a \"@pass\"");
        _shader.keywords = _keywords;
        // Moves the definition out, so a second parse would not start from a fresh one.
        return std::move(_shader);
    }

private:
    bool onDirective(std::string_view name, Words arguments) override {
        if (name == "shader")
            readName(arguments);
        else if (name == "queue")
            _shader.queue = base::parse<int>(wordAt(arguments, 0));
        else if (name == "property")
            readProperty(arguments);
        else if (name == "pass")
            beginPass(arguments);
        else if (name == "vertex" || name == "fragment")
            beginStage(name == "vertex" ? pass().vertexCode : pass().fragmentCode);
        else
            return readState(name, arguments);
        return true;
    }

    // The reference lasts until the next "@pass", whose emplace_back may move the passes.
    ShaderPass& pass() {
        if (_shader.passes.empty()) refuse("it belongs after \"@pass\"");
        return _shader.passes.back();
    }

    void readName(Words words) {
        _shader.name = wordAt(words, 0);
        // The line was split at blanks, so a name of several words is joined again with single
        // spaces.
        for (const std::string& word : words.subspan(1)) _shader.name += ' ' + word;
    }

    void readProperty(Words arguments) {
        const PropertyId id = wordAt(arguments, 0);
        const std::string& first = wordAt(arguments, 1);
        if (first == "white" || first == "black")
            return _shader.properties.setTexture(id, first == "white" ? PixelTexture::white() : PixelTexture::black());
        // One number makes a float; otherwise four are needed. "_Tint 1 0 0 1" is a vector, while
        // "_Tint 1 0" is refused for a missing argument.
        if (arguments.size() == 2) return _shader.properties.setFloat(id, base::parse<float>(first));
        Vec4 vector;
        for (int i = 0; i < 4; ++i) vector[i] = base::parse<float>(wordAt(arguments, i + 1));
        _shader.properties.setVector(id, vector);
    }

    void beginPass(Words arguments) {
        _shader.passes.emplace_back();
        if (!arguments.empty()) pass().tag = arguments[0];
        _passShared.clear();
        // Leaves the previous pass's stage, whose string may have moved when the passes grew.
        _code = &_passShared;
    }

    void beginStage(std::string& code) {
        // Assigned, not appended: the stage starts with the shared code, then the pass's own, and
        // its lines follow. Code meant for both stages must therefore stand before the first of
        // them.
        code = _shared + _passShared;
        _code = &code;
    }

    bool readState(std::string_view name, Words arguments) {
        std::size_t used = 0;
        // `used` counts the matching rows and so picks the argument for each. With no match it
        // stays 0 and the directive is reported as unknown.
        for (const StateArgument& argument : stateArguments)
            if (argument.directive == name) setState(pass(), argument, wordAt(arguments, used++));
        return used > 0;
    }

    ShaderDefinition _shader;
    std::string _passShared;  ///< The current pass's code before its stages.
};

class ComputeReader final : public SourceReader {
public:
    using SourceReader::SourceReader;

    ComputeDefinition parse(std::string name, std::string_view text) {
        read(text);
        if (_kernels.empty()) refuse("a compute shader needs a \"@kernel\"");
        return {std::move(name), _keywords, std::move(_kernels)};
    }

private:
    bool onDirective(std::string_view name, Words arguments) override {
        if (name != "kernel") return false;
        // Each kernel starts with its own copy of the shared code, which no longer grows once
        // `_code` points at a kernel.
        _kernels.push_back({wordAt(arguments, 0), _shared});
        // Set anew after each push_back, which may move the earlier kernels and their strings.
        _code = &_kernels.back().code;
        return true;
    }

    std::vector<ComputeDefinition::Kernel> _kernels;
};

}  // namespace

ShaderDefinition parseShader(std::string_view text, const IncludeReader& include) {
    return ShaderReader(include).parse(text);
}

ComputeDefinition parseComputeShader(std::string name, std::string_view text, const IncludeReader& include) {
    return ComputeReader(include).parse(std::move(name), text);
}

}  // namespace host::gfx
