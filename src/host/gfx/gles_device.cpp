/*
 * Carries out draws, clears, kernels and readbacks as GL ES calls, making GL objects on first use
 * and keeping them by asset instance id until forget. Draws and dispatches share a path: programOf
 * finds or compiles the variant, State::use sends its values and binds its textures and buffers,
 * and then the call is issued. Much of this works through GL's current bindings, so the order of
 * steps within a method matters. Operations that reach their end ask GL for errors and log them
 * with the name of what was being done.
 */
#include "host/gfx/gles_device.h"

#include <algorithm>
#include <cstring>

#include "base/format.h"
#include "host/app/log.h"
#include "host/gfx/command_list.h"
#include "host/gfx/gles/context.h"
#include "host/gfx/gles/geometry.h"
#include "host/gfx/gles/program.h"
#include "host/gfx/gles/state.h"
#include "host/gfx/gles/textures.h"

namespace host::gfx {
namespace {

using gles::Program;

/// Logs what has gone wrong since the last look; true when nothing has.
bool succeeded(std::string_view action, std::string_view subject = {}) {
    // Reading the error also clears it, so a later look does not blame its own action for this
    // one.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) logError(base::format("GL error {0:X4} in {1} {2}", error, action, subject));
    return error == GL_NO_ERROR;
}

// Reads the bound framebuffer. Despite its name, Channel is a whole pixel: it must have the size
// of four components of `type`, because glReadPixels writes straight into the vector.
template <class Channel, class Convert>
std::vector<Color> readFramebuffer(Vec2Int size, GLenum type, Convert toColor) {
    // The cast comes before the multiplication, so that the product is not computed as an int.
    std::vector<Channel> raw(static_cast<std::size_t>(size.x) * size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, type, raw.data());
    succeeded("reading pixels");
    std::vector<Color> pixels(raw.size());
    std::ranges::transform(raw, pixels.begin(), toColor);
    return pixels;
}

}  // namespace

// The members depend on their order: making the textures already calls GL, so the context must
// exist by then.
struct GlesDevice::State {
    explicit State(Capabilities& capabilities) : textures(capabilities.unrenderable) {}

    /// The variant of a pass or a kernel that the inputs' keywords select, compiled on first use.
    Program& programOf(const DeviceAsset& shader, int index, std::span<const Keyword> keywords,
                       const InputScope& inputs, std::span<const Program::Stage> stages) {
        // One bit per keyword, the first one highest: of three keywords with the first and last
        // on, the variant is binary 101, or 5. There is room for 64.
        std::uint64_t variant = 0;
        for (const Keyword keyword : keywords) variant = variant << 1 | inputs.hasKeyword(keyword);
        auto& variants = programs[shader.instanceId()];
        // A program that failed to link is found here as well, so it is not compiled again on
        // every draw.
        if (const auto found = variants.find({index, variant}); found != variants.end()) return found->second;

        std::string defines;
        for (const Keyword keyword : keywords)
            if (inputs.hasKeyword(keyword)) defines += base::format("#define {0} 1\n", keyword);
        const std::string label = base::format("\"{0}\" ({1})", shader.name(), index);
        return variants.try_emplace({index, variant}, label, stages, defines).first->second;
    }

    /// False when the program cannot run.
    bool use(Program& program, const InputScope& inputs, const BoundTargets& targets) {
        // Checked before anything is bound, so an unusable program leaves the bindings as they
        // were.
        if (!program.isUsable()) return false;
        program.use(inputs);
        // The unit counts up with the samplers, which matches the units that Program gives them.
        for (GLuint unit = 0; const Program::Sampler& sampler : program.samplers())
            textures.bindSampler(unit++, inputs.find(sampler.id).texture, sampler.compares, targets);
        for (const Program::StorageBlock& block : program.storageBlocks()) {
            const ComputeBuffer* buffer = inputs.find(block.id).buffer;
            // A missing buffer stops the call, as the binding point could still hold the buffer of
            // an earlier one.
            if (!buffer) {
                logError(base::format("No buffer is set as \"{0}\"", block.id));
                return false;
            }
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, block.binding, bind(*buffer));
        }
        return true;
    }

    // Makes the buffer on first use, filled with zeros so that a kernel never reads undefined
    // memory. It also stays bound to GL_SHADER_STORAGE_BUFFER, on which write and read rely.
    GLuint bind(const ComputeBuffer& buffer) {
        const auto [found, isNew] = buffers.try_emplace(buffer.instanceId());
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, found->second);
        if (isNew)
            glBufferData(GL_SHADER_STORAGE_BUFFER, buffer.byteSize(), base::Bytes(buffer.byteSize()).data(),
                         GL_DYNAMIC_COPY);
        return found->second;
    }

    gles::Context context;  // First, so that it outlasts the objects.
    gles::Textures textures;
    // All by instance id.
    std::unordered_map<int, std::map<std::pair<int, std::uint64_t>, Program>> programs;
    std::unordered_map<int, gles::Geometry> meshes;
    std::unordered_map<int, gles::BufferHandle> buffers;
};

// The state comes first, because it brings the context that the queries below need.
GlesDevice::GlesDevice() : _state(std::make_unique<State>(capabilities)) {
    capabilities.name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // If the query fails, `largest` stays 0 and the limit becomes 1.
    capabilities.maxTextureSize = std::clamp(static_cast<int>(largest), 1, Texture::maxSize);
    // Dithering is on by default in GL, and would let the stored colour vary with the pixel's
    // position.
    glDisable(GL_DITHER);
}

GlesDevice::~GlesDevice() = default;

int GlesDevice::objectsCreated() const { return gles::handlesCreated(); }

void GlesDevice::draw(const DrawCall& call) {
    const Shader& shader = *call.material->shader();
    const ShaderPass& pass = *shader.pass(call.passIndex);
    const Program::Stage stages[] = {{GL_VERTEX_SHADER, pass.vertexCode}, {GL_FRAGMENT_SHADER, pass.fragmentCode}};
    Program& program = _state->programOf(shader, call.passIndex, shader.definition().keywords, call.inputs, stages);
    if (!_state->use(program, call.inputs, call.targets)) return;

    // Has to follow State::use, whose samplers may make or copy surfaces and so bind other
    // framebuffers.
    _state->textures.bindTargets(call.targets, program.outputs());
    glViewport(call.viewport.x, call.viewport.y, call.viewport.width, call.viewport.height);
    // Has to follow State::use too: clearing a new surface resets the render state.
    gles::applyState(call.state, call.flipsWinding);
    gles::Geometry& geometry = _state->meshes[call.mesh->instanceId()];
    geometry.update(dataOf(*call.mesh), call.mesh->revision());
    geometry.draw(call.subMesh, call.instances);
    succeeded("drawing with", shader.name());
}

void GlesDevice::clear(const ClearCall& call) {
    // Without an `outputs` argument every bound colour target is enabled, so all of them are
    // cleared.
    _state->textures.bindTargets(call.targets);
    gles::clearFramebuffer(call.depth, call.color, call.value);
    succeeded("clearing", call.targets.first()->name());
}

void GlesDevice::dispatch(const DispatchCall& call) {
    const ComputeDefinition& definition = call.shader->definition();
    const Program::Stage stage{GL_COMPUTE_SHADER, definition.kernels[call.kernel].code};
    Program& program = _state->programOf(*call.shader, call.kernel, definition.keywords, call.inputs, {&stage, 1});
    // A kernel has no targets, so its textures are sampled directly and never through a copy.
    if (!_state->use(program, call.inputs, {})) return;
    // GL orders drawing before a kernel's texture reads without a barrier, but a renderer that keeps drawn pixels in
    // tiles (softpipe does) only writes them out on a flush or a barrier, and the kernel then reads stale memory.
    glMemoryBarrier(GL_TEXTURE_FETCH_BARRIER_BIT);
    glDispatchCompute(call.groups.x, call.groups.y, call.groups.z);
    // GL does not order a kernel's buffer writes against later use by itself. This makes them
    // visible to whatever comes next, be it a draw, another kernel or a read.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    succeeded("dispatching", definition.name);
}

// Writes from the start of the buffer and leaves the rest alone. More bytes than it holds raise a
// GL error, and nothing is written.
void GlesDevice::write(ComputeBuffer& buffer, base::ByteSpan bytes) {
    _state->bind(buffer);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, bytes.size(), bytes.data());
    succeeded("writing a buffer");
}

bool GlesDevice::read(ComputeBuffer& buffer, std::span<std::byte> bytes) {
    _state->bind(buffer);
    // When mapping fails `bytes` keeps its old contents, and the GL error makes the result false.
    if (const void* mapped = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, bytes.size(), GL_MAP_READ_BIT)) {
        std::memcpy(bytes.data(), mapped, bytes.size());
        glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    }
    return succeeded("reading a buffer");
}

std::vector<Color> GlesDevice::readPixels(RenderTarget& target) {
    const PixelFormat format = target.format();
    if (format == PixelFormat::Depth || format == PixelFormat::R16_UNorm) {
        // GL ES cannot read these, so they are sampled into a target that it can.
        const auto readable = makeAsset<RenderTarget>(target.width(), target.height(), 0, PixelFormat::R32_SFloat);
        PropertyBlock source;
        source.setTexture(builtin::blitSource, &target);
        draw({.targets = {{readable.get()}},
              .viewport = {0, 0, target.width(), target.height()},
              .mesh = screenMesh().get(),
              .material = copyMaterial().get(),
              .inputs = {{&source}, copyMaterial().get()}});
        return readPixels(*readable);
    }
    // Binds for reading as well as drawing, and glReadPixels takes its pixels from the first
    // colour attachment.
    _state->textures.bindTargets({{&target}});
    // These formats are stored as floats and are read without clamping. The rest are held as
    // GL_RGBA8 and read as bytes.
    if (format == PixelFormat::R16G16B16A16_SFloat || format == PixelFormat::R32_SFloat)
        return readFramebuffer<Color>(target.size(), GL_FLOAT, std::identity());
    return readFramebuffer<Color32>(target.size(), GL_UNSIGNED_BYTE, &Color32::toColor);
}

void GlesDevice::forget(int assetId) {
    // The id alone does not tell what kind of asset it was, so each map is asked; those without it
    // are unchanged.
    _state->textures.forget(assetId);
    _state->programs.erase(assetId);
    _state->meshes.erase(assetId);
    _state->buffers.erase(assetId);
}

}  // namespace host::gfx
