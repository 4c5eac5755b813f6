#include "host/gfx/render_context.h"

#include <array>
#include <bit>
#include <utility>

#include "base/immortal.h"
#include "host/gfx/command_queue.h"
#include "host/gfx/prefetch.h"
#include "host/gfx/render_settings.h"

namespace host::gfx {
namespace {

constexpr std::size_t mostLightsPerObject = 8;

bool& cullingIsInverted() {
    static bool inverted = false;
    return inverted;
}

/// Decides the turn of one material slot of one renderer: by queue, distance, age and slot, packed into two words
/// that compare as those four do, so that sorting moves and compares little.
struct DrawKey {
    std::uint64_t queueAndDistance = 0;
    std::uint64_t ageAndSlot = 0;
    std::uint32_t draw = 0;  ///< Its place among the list's draws.

    DrawKey() = default;

    DrawKey(int queue, float distance, int age, int slot, std::uint32_t draw)
        : queueAndDistance(std::uint64_t{ordered(queue)} << 32 | ordered(distance)),
          ageAndSlot(std::uint64_t{ordered(age)} << 32 | ordered(slot)),
          draw(draw) {}

    friend bool operator<(const DrawKey& a, const DrawKey& b) {
        return a.queueAndDistance != b.queueAndDistance ? a.queueAndDistance < b.queueAndDistance
                                                        : a.ageAndSlot < b.ageAndSlot;
    }

    /// Byte `i` of the packed key, from the least significant.
    unsigned byte(int i) const {
        return static_cast<unsigned>((i < 8 ? ageAndSlot >> 8 * i : queueAndDistance >> 8 * (i - 8)) & 0xff);
    }

private:
    static std::uint32_t ordered(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }
    /// Not NaN. Both zeros are the same distance.
    static std::uint32_t ordered(float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value == 0 ? 0.0f : value);
        return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
    }
};

/// Puts `keys` in order, with `spare` as room of the same size. A frame's list runs to thousands of keys, and sorting
/// them by comparisons costs more per key the longer the list grows, so long lists go by the bytes of their packed
/// keys, least significant first, skipping bytes that all keys share (most of the queue and the slot, usually).
void sortKeys(std::vector<DrawKey>& keys, std::vector<DrawKey>& spare) {
    constexpr std::size_t comparedBelow = 256;
    constexpr int bytes = 16;
    if (keys.size() < comparedBelow) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    static std::array<std::array<std::uint32_t, 256>, bytes> counts;
    for (auto& count : counts) count.fill(0);
    for (const DrawKey& key : keys)
        for (int i = 0; i < bytes; ++i) ++counts[i][key.byte(i)];

    spare.resize(keys.size());
    std::vector<DrawKey>* from = &keys;
    std::vector<DrawKey>* to = &spare;
    for (int i = 0; i < bytes; ++i) {
        std::array<std::uint32_t, 256>& count = counts[i];
        if (count[from->front().byte(i)] == keys.size()) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : count) start += std::exchange(bucket, start);
        for (const DrawKey& key : *from) (*to)[count[key.byte(i)]++] = key;
        std::swap(from, to);
    }
    if (from != &keys) keys.swap(spare);
}

/// What one material slot draws with. Taken while the list walks the renderers in their own order, so that queuing
/// in sorted order reads these dense records rather than each renderer, its object and its pose again. Nothing can
/// change them before the list is queued.
struct SlotDraw {
    Ref<Renderer> renderer;
    // Where the renderer and its identity lie, for the queue to fetch them ahead without following `renderer`.
    const Renderer* address;
    const Identity* identity;
    Mesh* mesh;
    Ref<Material> material;
    Mat4 localToWorld;
    int slot;
};

/// Gathers the slots that one call draws, and queues them in order.
class DrawList {
public:
    DrawList(const CullingResults& visible, const DrawSettings& settings, const DrawFilter& filter,
             CallKind kind = CallKind::Draw)
        : _visible(visible), _settings(settings), _filter(filter), _kind(kind) {
        for (const PassTag tag : settings.tags)
            if (tag) _tags[_tagCount++] = tag;
        _keys.clear();
        _draws.clear();
    }

    void consider(const Ref<Renderer>& renderer) {
        if (Renderer* const drawn = renderer.get()) gather(*drawn, &renderer);
    }
    void consider(Renderer& renderer) { gather(renderer, nullptr); }

    void enqueue() {
        sortKeys(_keys, _spareKeys);
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            // Sorted order visits the records at random: ask for them a few turns ahead.
            if (i + fetchAhead < _keys.size()) prefetch(&_draws[_keys[i + fetchAhead].draw]);
            SlotDraw& draw = _draws[_keys[i].draw];
            const std::vector<ShaderPass>& passes = draw.material->shader()->definition().passes;
            // The last pass that is queued takes the record's references instead of copying them.
            int held = -1;
            for (const PassTag tag : tags())
                for (int pass = 0; pass < std::ssize(passes); ++pass)
                    if (passes[pass].tag == tag) {
                        if (held >= 0) enqueue(draw, held, false);
                        held = pass;
                    }
            if (held >= 0) enqueue(draw, held, true);
        }
        // Whatever was not handed on lets go of its materials now rather than at the next call.
        _draws.clear();
    }

private:
    static std::vector<DrawKey>& sharedKeys() {
        static base::Immortal<std::vector<DrawKey>> keys;
        return *keys;
    }
    static std::vector<DrawKey>& sharedSpareKeys() {
        static base::Immortal<std::vector<DrawKey>> keys;
        return *keys;
    }
    static std::vector<SlotDraw>& sharedDraws() {
        static base::Immortal<std::vector<SlotDraw>> draws;
        return *draws;
    }

    std::span<const PassTag> tags() const { return std::span(_tags).first(_tagCount); }

    /// `handle` is the renderer's own reference when the caller has one.
    void gather(Renderer& renderer, const Ref<Renderer>* handle) {
        // The renderer's own fields first: most calls select nothing of most renderers, and then need not follow it
        // to its object, its mesh and its pose.
        if (!renderer.isActiveAndEnabled() || !(renderer.renderingLayers & _filter.renderingLayers)) return;
        if (renderer.shadowCastingMode == ShadowCastingMode::ShadowsOnly && _kind != CallKind::Shadow) return;
        Mesh* mesh = nullptr;
        const Mat4* localToWorld = nullptr;
        for (int slot = 0; slot < std::ssize(renderer.materials); ++slot) {
            const Ref<Material>& material = renderer.materials[slot];
            if (!material || !isSelected(*material)) continue;
            if (!mesh) {
                if (!passesObjectFilter(renderer)) return;
                mesh = renderer.drawnMesh();
                if (!mesh) return;
                localToWorld = &renderer.transform().localToWorld();
            }
            _keys.push_back({material->queue(), sortDistance(*localToWorld, *mesh), renderer.instanceId(), slot,
                             static_cast<std::uint32_t>(_draws.size())});
            _draws.push_back({handle ? *handle : Ref<Renderer>(&renderer), &renderer, renderer.identity(), mesh,
                              material, *localToWorld, slot});
        }
    }

    bool passesObjectFilter(const Renderer& renderer) const {
        if (_filter.excludeMoving && renderer.previousLocalToWorld() != renderer.transform().localToWorld())
            return false;
        return renderer.isOnLayers(_filter.layers);
    }

    bool isSelected(const Material& material) const {
        const Shader* shader = material.shader().get();
        if (!shader || material.queue() < _filter.queues.first || material.queue() > _filter.queues.last) return false;
        return std::ranges::any_of(shader->definition().passes, [this](const ShaderPass& pass) {
            return std::ranges::find(tags(), pass.tag) != tags().end();
        });
    }

    float sortDistance(const Mat4& localToWorld, const Mesh& mesh) const {
        if (_settings.sorting == Sorting::ByQueue) return 0;
        const CullingParameters& view = _visible.parameters();
        const Vec3 center = transformPoint(localToWorld, mesh.bounds().center);
        const bool orthographic = element(view.projection, 3, 2) == 0;
        const float distance =
            orthographic ? -transformPoint(view.worldToCamera, center).z : lengthSquared(center - view.position);
        if (std::isnan(distance)) return 0;
        return _settings.sorting == Sorting::Opaque ? distance : -distance;
    }

    /// `last`: no further pass of this slot follows, so its references move into the command.
    void enqueue(SlotDraw& slot, int pass, bool last) const {
        if (includes(_settings.perObject, PerObject::LightIndices))
            enqueueLightList(slot.mesh->bounds().transformed(slot.localToWorld));
        const auto take = [last]<class T>(T& reference) -> T {
            if (last) return std::move(reference);
            return reference;
        };
        command::Draw draw = _settings.overrideMaterial
                                 ? command::Draw::of(take(slot.renderer), *slot.mesh, slot.localToWorld, slot.slot,
                                                     _settings.overrideMaterial, 0)
                                 : command::Draw::of(take(slot.renderer), *slot.mesh, slot.localToWorld, slot.slot,
                                                     take(slot.material), pass);
        draw.kind = _kind;
        draw.perObject = _settings.perObject;
        draw.rendererAddress = slot.address;
        draw.identityAddress = slot.identity;
        commandQueue().pending().add(std::move(draw));
    }

    void enqueueLightList(const Bounds& box) const {
        static const PropertyId countId = builtin::lightCount, indicesId = builtin::lightIndices;
        const std::span<const Ref<Light>> lights = _visible.lights();
        const std::span<const int> map = _visible.lightIndexMap();
        std::array<float, mostLightsPerObject> indices;
        std::size_t count = 0;
        for (std::size_t i = 0; i < lights.size() && count < indices.size(); ++i)
            if (map[i] >= 0 && lights[i] && reaches(*lights[i], box)) indices[count++] = static_cast<float>(map[i]);

        CommandList& queue = commandQueue().pending();
        queue.addValue(command::Scope::NextDraw, countId, {ValueView::Kind::Int, static_cast<int>(count)});
        queue.addValue(command::Scope::NextDraw, indicesId, {ValueView::Kind::Floats, 0, {indices.data(), count}});
    }

    static bool reaches(const Light& light, const Bounds& box) {
        if (light.type == LightType::Directional) return true;
        const Vec3 source = light.transform().position();
        return lengthSquared(box.closestPoint(source) - source) <= light.range * light.range;
    }

    const CullingResults& _visible;
    const DrawSettings& _settings;
    const DrawFilter _filter;
    const CallKind _kind;                ///< Shadow, or Draw for every other pass.
    decltype(DrawSettings::tags) _tags;  ///< Without the gaps.
    std::size_t _tagCount = 0;
    std::vector<DrawKey>& _keys = sharedKeys();
    std::vector<DrawKey>& _spareKeys = sharedSpareKeys();
    std::vector<SlotDraw>& _draws = sharedDraws();
};

}  // namespace

void RenderContext::setUpCamera(const Camera& camera) const {
    static const PropertyId position = builtin::cameraPosition, size = builtin::cameraSize,
                            depth = builtin::cameraDepth;
    const Vec2 pixels = glm::max(camera.pixelSize(), 1);
    const PooledCommandBuffer commands("Set up camera");
    commands->setViewProjection(camera.worldToCamera(), camera.projection());
    commands->setVector(position, camera.cameraToWorld()[3]);
    commands->setVector(size, Vec4(pixels, 1.0f / pixels));
    commands->setVector(depth, Vec4(camera.nearPlane, camera.farPlane, camera.orthographic, 0));
    commandQueue().pending().add(command::SetCameraTarget{camera.output()});
    execute(*commands);
}

void RenderContext::execute(const CommandBuffer& buffer) const { commandQueue().pending().append(buffer.commands()); }

void RenderContext::executeAndClear(CommandBuffer& buffer) const {
    execute(buffer);
    buffer.clear();
}

void RenderContext::drawRenderers(const CullingResults& visible, const DrawSettings& settings,
                                  const DrawFilter& filter) const {
    DrawList list(visible, settings, filter);
    const std::span<const Ref<Renderer>> renderers = visible.renderers();
    const std::span<const Identity* const> identities = visible.rendererIdentities();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // Following a reference reads the identity first, so that goes a stage ahead of the renderer.
        if (i + 4 * fetchAhead < identities.size()) __builtin_prefetch(identities[i + 4 * fetchAhead]);
        prefetchPoses(renderers.size(), i, [&](std::size_t j) { return renderers[j].get(); });
        list.consider(renderers[i]);
    }
    list.enqueue();
}

void RenderContext::drawSky(const Camera& camera) const {
    if (camera.clearMode != ClearMode::Sky || !renderSettings().sky) return;
    commandQueue().pending().add(command::Draw{CallKind::Sky, screenMesh(), renderSettings().sky});
}

void RenderContext::drawShadows(const CullingResults& visible, int light, const ShadowView& tile) const {
    if (!base::at(visible.lights(), light)) return;
    const Frustum frustum = Frustum::fromMatrix(tile.projection * tile.view);
    const DrawSettings settings{.tags = {shadowPassTag}};
    DrawList list(visible, settings, {.layers = visible.parameters().cullingMask}, CallKind::Shadow);
    for (Renderer* renderer : Renderer::all())
        if (renderer->castsShadows() && frustum.intersects(renderer->bounds())) list.consider(*renderer);
    list.enqueue();
}

void RenderContext::submit() const { commandQueue().run(); }

bool invertedCulling() { return cullingIsInverted(); }
void setInvertedCulling(bool inverted) { cullingIsInverted() = inverted; }

}  // namespace host::gfx
