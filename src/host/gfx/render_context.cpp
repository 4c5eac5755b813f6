#include "host/gfx/render_context.h"

#include "base/immortal.h"
#include "host/gfx/command_queue.h"
#include "host/gfx/render_settings.h"

namespace host::gfx {
namespace {

constexpr std::size_t mostLightsPerObject = 8;

bool& cullingIsInverted() {
    static bool inverted = false;
    return inverted;
}

/// One material slot of one renderer, with what decides its turn.
struct DrawItem {
    int queue;
    float distance;
    int age;
    int slot;
    Renderer* renderer;
    // Looked up once for all the renderer's slots and passes; nothing can change them before the list is queued.
    Mesh* mesh;

    friend bool operator<(const DrawItem& a, const DrawItem& b) {
        return std::tie(a.queue, a.distance, a.age, a.slot) < std::tie(b.queue, b.distance, b.age, b.slot);
    }
};

/// Gathers the slots that one call draws, and queues them in order.
class DrawList {
public:
    DrawList(const CullingResults& visible, const DrawSettings& settings, const DrawFilter& filter)
        : _visible(visible), _settings(settings), _filter(filter) {
        for (const PassTag tag : settings.tags)
            if (tag) _tags[_tagCount++] = tag;
        _items.clear();
    }

    void consider(Renderer& renderer) {
        Mesh* const mesh = passesFilter(renderer) ? renderer.drawnMesh() : nullptr;
        if (!mesh) return;
        const Mat4& localToWorld = renderer.transform().localToWorld();
        for (int slot = 0; slot < std::ssize(renderer.materials); ++slot) {
            const Material* material = renderer.materials[slot].get();
            if (material && isSelected(*material))
                _items.push_back({material->queue(), sortDistance(localToWorld, *mesh), renderer.instanceId(), slot,
                                  &renderer, mesh});
        }
    }

    void enqueue(CallKind kind) {
        std::sort(_items.begin(), _items.end());
        for (const DrawItem& item : _items) {
            const std::vector<ShaderPass>& passes = item.renderer->materials[item.slot]->shader()->definition().passes;
            for (const PassTag tag : tags())
                for (int pass = 0; pass < std::ssize(passes); ++pass)
                    if (passes[pass].tag == tag) enqueue(kind, item, pass);
        }
    }

private:
    static std::vector<DrawItem>& sharedItems() {
        static base::Immortal<std::vector<DrawItem>> items;
        return *items;
    }

    std::span<const PassTag> tags() const { return std::span(_tags).first(_tagCount); }

    bool passesFilter(const Renderer& renderer) const {
        if (_filter.excludeMoving && renderer.previousLocalToWorld() != renderer.transform().localToWorld())
            return false;
        return renderer.isActiveAndEnabled() && (renderer.renderingLayers & _filter.renderingLayers) &&
               renderer.isOnLayers(_filter.layers);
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

    void enqueue(CallKind kind, const DrawItem& item, int pass) const {
        Renderer& renderer = *item.renderer;
        const Mat4& localToWorld = renderer.transform().localToWorld();
        if (includes(_settings.perObject, PerObject::LightIndices))
            enqueueLightList(item.mesh->bounds().transformed(localToWorld));
        command::Draw draw =
            _settings.overrideMaterial
                ? command::Draw::of(renderer, *item.mesh, localToWorld, item.slot, _settings.overrideMaterial, 0)
                : command::Draw::of(renderer, *item.mesh, localToWorld, item.slot, renderer.materials[item.slot], pass);
        draw.kind = kind;
        draw.perObject = _settings.perObject;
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
    decltype(DrawSettings::tags) _tags;  ///< Without the gaps.
    std::size_t _tagCount = 0;
    std::vector<DrawItem>& _items = sharedItems();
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
    for (const Ref<Renderer>& renderer : visible.renderers())
        if (renderer) list.consider(*renderer);
    list.enqueue(CallKind::Draw);
}

void RenderContext::drawSky(const Camera& camera) const {
    if (camera.clearMode != ClearMode::Sky || !renderSettings().sky) return;
    commandQueue().pending().add(command::Draw{CallKind::Sky, screenMesh(), renderSettings().sky});
}

void RenderContext::drawShadows(const CullingResults& visible, int light, const ShadowView& tile) const {
    if (!base::at(visible.lights(), light)) return;
    const Frustum frustum = Frustum::fromMatrix(tile.projection * tile.view);
    const DrawSettings settings{.tags = {shadowPassTag}};
    DrawList list(visible, settings, {.layers = visible.parameters().cullingMask});
    for (Renderer* renderer : Renderer::all())
        if (renderer->castsShadows && frustum.intersects(renderer->bounds())) list.consider(*renderer);
    list.enqueue(CallKind::Shadow);
}

void RenderContext::submit() const { commandQueue().run(); }

bool invertedCulling() { return cullingIsInverted(); }
void setInvertedCulling(bool inverted) { cullingIsInverted() = inverted; }

}  // namespace host::gfx
