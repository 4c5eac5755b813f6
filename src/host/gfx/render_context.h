#pragma once

#include <array>

#include "host/gfx/command_buffer.h"
#include "host/gfx/culling.h"

namespace host::gfx {

/// Every order goes by queue first, and ends with the age of the renderers.
enum class Sorting {
    ByQueue,
    Opaque,       ///< Then front to back.
    Transparent,  ///< Then back to front.
};

/// What each object's shader is given beyond its pose; the bits combine. Probes and lightmaps are stored only.
enum class PerObject : unsigned {
    None = 0,
    LightProbes = 1,
    ReflectionProbes = 2,
    Lightmaps = 8,
    LightData = 0x10,
    Motion = 0x20,
    LightIndices = 0x40,
};
constexpr PerObject operator|(PerObject a, PerObject b) {
    return static_cast<PerObject>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool includes(PerObject set, PerObject bit) { return (set | bit) == set; }

struct DrawSettings {
    /// Each sub-mesh draws every pass that has one of these tags, in their order. Empty ones are gaps.
    std::array<PassTag, 16> tags;
    Sorting sorting = Sorting::ByQueue;
    /// The objects' own materials still select and sort; the first pass of this one then draws.
    Ref<Material> overrideMaterial;
    PerObject perObject = PerObject::None;
    bool dynamicBatching = false;  ///< Stored only.
};

/// Both ends are included.
struct QueueRange {
    int first = 0;
    int last = queue::last;
};
inline constexpr QueueRange allQueues;
inline constexpr QueueRange opaqueQueues{0, queue::lastOpaque};
inline constexpr QueueRange transparentQueues{queue::lastOpaque + 1, queue::last};

struct DrawFilter {
    QueueRange queues;
    std::uint32_t layers = allLayers;
    std::uint32_t renderingLayers = allLayers;  ///< One common bit is enough.
    bool excludeMoving = false;                 ///< Leaves out renderers that have moved since the last frame.
};

/// How a pipeline draws: a handle, free to make and copy, to the host's one queue of commands. Main thread.
///
/// The queue runs at `submit`, when the pipeline's `Render` returns, and before any at-once work. What a call selects
/// or is given is fixed at the call: renderers, their order and poses, matrices, the inverted-culling flag, recorded
/// values and targets. Materials, property blocks, globals and keywords are read when a command runs.
class RenderContext {
public:
    CullingResults cull(const CullingParameters& parameters) const { return CullingResults(parameters); }

    /// Binds the camera's output, sets viewport, view, projection and the camera's built-in values, and defines
    /// `TargetRef::cameraTarget`.
    void setUpCamera(const Camera& camera) const;
    /// Queues a copy of the commands.
    void execute(const CommandBuffer& buffer) const;
    void executeAndClear(CommandBuffer& buffer) const;

    void drawRenderers(const CullingResults& visible, const DrawSettings& settings,
                       const DrawFilter& filter = {}) const;
    /// Draws the sky material at the far plane, for a camera that clears to the sky.
    void drawSky(const Camera& camera) const;
    /// Draws the shadow pass of each caster inside `tile`, whether the camera sees it or not, with the view and
    /// projection that are set by then.
    void drawShadows(const CullingResults& visible, int light, const ShadowView& tile) const;

    void submit() const;
};

/// While it is on, the renderers that are queued have their front and back faces swapped, as a mirrored view needs.
bool invertedCulling();
void setInvertedCulling(bool inverted);

}  // namespace host::gfx
