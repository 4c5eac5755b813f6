/*
 * Builds a GL program from its stages and feeds it shader values. The constructor compiles and
 * attaches each stage, links them, and after a successful link lists the active uniforms,
 * samplers, storage blocks and outputs. Each use then looks the listed uniforms up in the scope it
 * is given and sends them. Compile and link failures are logged, not thrown.
 */
#include "host/gfx/gles/program.h"

#include "base/format.h"
#include "base/text.h"
#include "host/app/log.h"

namespace host::gfx::gles {
namespace {

// GLSL wants #version ahead of all other code, so attach puts this before the defines.
constexpr std::string_view preamble =
    "#version 310 es\n"
    "precision highp float; precision highp int; precision highp sampler2D; precision highp sampler2DShadow;\n";

template <class GetLog>
void logFailure(std::string_view label, GLuint object, GetLog getLog) {
    // Filled with zeros, so the text ends properly even if GL writes nothing; a longer log is cut
    // off.
    std::array<char, 4096> text{};
    getLog(object, text.size(), nullptr, text.data());
    logError(base::format("Shader {0} does not compile: {1}", label, base::trim(text.data())));
}

/// Calls `visit(id, values)` for each active resource of one kind, with the values of `properties`.
template <std::size_t N, class Visitor>
void forEachResource(GLuint program, GLenum kind, const GLenum (&properties)[N], Visitor visit) {
    GLint count = 0;
    glGetProgramInterfaceiv(program, kind, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 256> text{};
        std::array<GLint, N> values{};
        glGetProgramResourceName(program, kind, i, text.size(), nullptr, text.data());
        glGetProgramResourceiv(program, kind, i, N, properties, N, nullptr, values.data());
        const std::string_view name = text.data();
        // GL reports an array as "weights[0]", and cutting at the bracket leaves the id "weights".
        // Without a bracket, find gives npos and the whole name stays.
        visit(PropertyId(name.substr(0, name.find('['))), values);
    }
}

/// 0 for a type that shader values cannot have.
int componentsOf(GLenum type) {
    switch (type) {
        case GL_BOOL:
        case GL_INT:
        case GL_UNSIGNED_INT:
        case GL_FLOAT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT4: return 16;
        default: return 0;
    }
}

}  // namespace

Program::Program(std::string_view label, std::span<const Stage> stages, std::string_view defines) {
    // The first stage that does not compile ends construction before the link; attach has logged
    // it by then.
    for (const Stage& stage : stages)
        if (!attach(label, stage, defines)) return;
    glLinkProgram(_program);
    GLint status = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &status);
    _linked = status == GL_TRUE;
    _linked ? reflect() : logFailure(label, _program, glGetProgramInfoLog);
}

bool Program::attach(std::string_view label, const Stage& stage, std::string_view defines) {
    const std::string_view stageDefine = stage.type == GL_VERTEX_SHADER     ? "#define VERTEX 1\n"
                                         : stage.type == GL_FRAGMENT_SHADER ? "#define FRAGMENT 1\n"
                                                                            : "";
    const std::string source = base::format("{0}{1}{2}{3}", preamble, stageDefine, defines, stage.code);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage.type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    status ? glAttachShader(_program, shader) : logFailure(label, shader, glGetShaderInfoLog);
    // An attached shader is only marked for deletion here and lives on with the program; one that
    // failed goes at once.
    glDeleteShader(shader);
    return status == GL_TRUE;
}

void Program::reflect() {
    forEachResource(_program, GL_UNIFORM, {GL_LOCATION, GL_TYPE, GL_ARRAY_SIZE},
                    [this](PropertyId id, const auto& values) {
                        const auto [location, type, count] = values;
                        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
                            // A sampler's texture unit is its index in _samplers, so the size is
                            // read before the entry is added: the first gets unit 0, the second
                            // unit 1.
                            glProgramUniform1i(_program, location, static_cast<GLint>(_samplers.size()));
                            _samplers.push_back({id, type == GL_SAMPLER_2D_SHADOW});
                        } else if (location >= 0 && componentsOf(type) > 0) {
                            // Only types with at least one component get here, so the buffer in
                            // send has an element 0 to write.
                            _uniforms.push_back({id, location, static_cast<GLenum>(type), count});
                        } else if (!id.toText().starts_with("gl_")) {
                            logError(base::format("Uniform \"{0}\" has a type that no shader value can have", id));
                        }
                    });
    forEachResource(_program, GL_SHADER_STORAGE_BLOCK, {GL_BUFFER_BINDING}, [this](PropertyId id, const auto& values) {
        _storageBlocks.push_back({id, static_cast<GLuint>(values[0])});
    });
    forEachResource(_program, GL_PROGRAM_OUTPUT, {GL_LOCATION, GL_ARRAY_SIZE}, [this](PropertyId, const auto& values) {
        // Sets one bit for each location written: an array of 2 at location 1 gives 3 << 1, which
        // is bits 1 and 2. Built-in outputs such as gl_FragDepth have location -1 and are left
        // out.
        if (values[0] >= 0) _outputs |= ((1u << std::max(values[1], 1)) - 1) << values[0];
    });
}

void Program::use(const InputScope& inputs) {
    // Has to come first, because the glUniform calls in send act on the program in use.
    glUseProgram(_program);
    for (const Uniform& uniform : _uniforms) send(uniform, inputs.find(uniform.id));
}

void Program::send(const Uniform& uniform, const ValueView& value) {
    const std::size_t width = componentsOf(uniform.type);
    // A narrower uniform takes the first components of each vector.
    const std::size_t stride = value.kind == ValueView::Kind::Vectors && width < 4 ? 4 : width;
    // Starting from zeros keeps numbers of the previous uniform out when a value is shorter than
    // this one. For a vec2[2] given two vectors, the stride is 4, so numbers 0, 1, 4 and 5 are
    // copied.
    _floats.assign(width * uniform.count, 0);
    for (std::size_t to = 0, from = 0; to < _floats.size() && from < value.numbers.size(); to += width, from += stride)
        std::copy_n(&value.numbers[from], std::min(width, value.numbers.size() - from), &_floats[to]);
    _floats[0] = value.toFloat();

    // GL accepts floats for a bool and takes 0 as false, so only the integer types go on below.
    switch (uniform.type) {
        case GL_BOOL:
        case GL_FLOAT: return glUniform1fv(uniform.location, uniform.count, _floats.data());
        case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, uniform.count, _floats.data());
        case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, uniform.count, _floats.data());
        case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, uniform.count, _floats.data());
        case GL_FLOAT_MAT4: return glUniformMatrix4fv(uniform.location, uniform.count, GL_FALSE, _floats.data());
    }
    _ints.resize(_floats.size());
    std::ranges::transform(_floats, _ints.begin(), [](float number) { return base::saturate(number); });
    // A float holds every whole number only up to 16777216, so the first element comes from the
    // value itself and not from its float copy.
    _ints[0] = value.toInt();
    // An unsigned uniform is sent the same bits, so -1 arrives as 4294967295.
    if (uniform.type == GL_INT)
        glUniform1iv(uniform.location, uniform.count, _ints.data());
    else
        glUniform1uiv(uniform.location, uniform.count, reinterpret_cast<const GLuint*>(_ints.data()));
}

}  // namespace host::gfx::gles
