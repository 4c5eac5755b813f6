/*
 * Checks which renderers, lights and shadow casters the render context picks, in what order it
 * draws them and which values they get, by reading recorded calls instead of pixels. Culling tests
 * go from a camera's CullingParameters through cull to drawRenderers or drawShadows, and then
 * inspect the calls through draws() or shadowDraws(). Recording a draw and running it are separate
 * steps, so a change made between the two reaches some parts of the draw and not others. Tests of
 * the target pool, command buffers, compute buffers and whole frames share the same fixture.
 */
#include "host/gfx/stock_pipeline.h"
#include "support/gfx_test.h"

namespace host::gfx {
namespace {

using namespace support;
using namespace testing;

// The fixture's camera exists in each of these tests, enabled and drawing on the screen, so a test
// that makes another one has two.
class RenderQueue : public GfxTest {
protected:
    // The value() call throws when the camera yields no parameters, as with a field of view of 0,
    // instead of going on with an empty optional.
    CullingResults cull() { return context.cull(CullingParameters::of(*camera).value()); }
    // Earlier calls are dropped first, so only() and the order checks see this draw alone. It
    // culls afresh each time, so changes to objects or the camera count at once.
    Calls draw(const DrawSettings& settings, const DrawFilter& filter = {}) {
        gpu.calls.clear();
        context.drawRenderers(cull(), settings, filter);
        return draws();
    }

    Ref<Camera> camera = makeCamera();
    CommandBuffer commands;
};

TEST_F(RenderQueue, DrawsWhatIsInViewByQueueThenDistance) {
    const auto material = makeMaterial();
    makeObject("far", material, {0, 0, 5});
    // Nearer to the camera than the other two, so only its queue can put it last.
    makeObject("late", makeMaterial({""}, queue::transparent), {0, 0, -5});
    makeObject("near", material)->renderingLayers = 2;
    makeObject("behind", material, {0, 0, -20});
    makeObject("masked", material)->sceneObject().setLayer(5);
    // "masked" stands where "near" does, so nothing but this mask keeps it out.
    camera->cullingMask = ~(1u << 5);

    EXPECT_THAT(draw({{defaultPassTag}, Sorting::Opaque}).objectNames(), ElementsAre("near", "far", "late"));
    EXPECT_THAT(draw({{defaultPassTag}, Sorting::Transparent}, {opaqueQueues}).objectNames(),
                ElementsAre("far", "near"));
    // 6 is binary 110 and shares a bit with the 2 of "near"; one common bit is enough, the masks
    // need not be equal.
    EXPECT_THAT(draw({{defaultPassTag}}, {.renderingLayers = 6}).objectNames(), ElementsAre("near"));
}

TEST_F(RenderQueue, EqualDistancesGoByAgeThenSlotWhicheverWayTheDistancesRun) {
    makeObject("older", makeMaterial());
    const auto younger = makeObject("younger", makeMaterial());
    const auto second = makeMaterial();
    younger->materials.push_back(second);
    makeObject("farther", makeMaterial(), {0, 0, 3});

    const Calls opaque = draw({{defaultPassTag}, Sorting::Opaque});
    EXPECT_THAT(opaque.objectNames(), ElementsAre("older", "younger", "younger", "farther"));
    EXPECT_EQ(opaque[2].material, second);
    // Turning the distances round must not turn the ties round: "older" still comes before
    // "younger", and slot 0 before slot 1. The list is therefore not the opaque one reversed.
    const Calls transparent = draw({{defaultPassTag}, Sorting::Transparent});
    EXPECT_THAT(transparent.objectNames(), ElementsAre("farther", "older", "younger", "younger"));
    EXPECT_EQ(transparent[3].material, second);
}

// Long lists are ordered by another means than short ones; the order must be the same.
TEST_F(RenderQueue, HundredsOfSlotsGoByQueueDistanceAgeAndSlotEitherWay) {
    // One queue far below and one just above the opaque one, dealt out by i % 3 so that neighbors
    // in age land in different queues.
    const std::array materials{makeMaterial({""}, queue::opaque), makeMaterial({""}, queue::opaque - 1500),
                               makeMaterial({""}, queue::opaque + 1)};
    struct Slot {
        int queue;
        float distance;
        int age;
        int slot;
        int material;
    };
    std::vector<Slot> slots;
    // Places repeat every 5 * 11 = 55 objects. For example, i = 4 stands at x = 4 - 2 = 2 and z =
    // 28 % 11 - 5 = 1, as does i = 59. It has material 1 in slot 0 and, because 4 % 4 is 0,
    // material 2 in slot 1. The 400 renderers make 500 slots.
    for (int i = 0; i < 400; ++i) {
        // Few places, so that many renderers tie on distance; some lie on the camera's side of the origin.
        const Vec3 position(i % 5 - 2, 0, i * 7 % 11 - 5);
        const auto renderer = makeObject("cube", materials[i % 3], position);
        const float distance = lengthSquared(position - camera->transform().position());
        slots.push_back({materials[i % 3]->queue(), distance, renderer->instanceId(), 0, i % 3});
        if (i % 4 == 0) {
            renderer->materials.push_back(materials[(i + 1) % 3]);
            slots.push_back({materials[(i + 1) % 3]->queue(), distance, renderer->instanceId(), 1, (i + 1) % 3});
        }
    }
    for (const Sorting sorting : {Sorting::Opaque, Sorting::Transparent}) {
        const float sign = sorting == Sorting::Opaque ? 1 : -1;
        // Only the distance changes its sign; queue, age and slot rise either way. Age and slot
        // together are unique, so no tie is left and there is just one right order.
        std::ranges::sort(slots, {},
                          [&](const Slot& s) { return std::tuple(s.queue, sign * s.distance, s.age, s.slot); });
        std::vector<std::pair<int, Ref<Material>>> expected, drawn;
        // The two slots of one renderer hold different materials here, so id and material together
        // tell which slot was drawn.
        for (const Slot& slot : slots) expected.emplace_back(slot.age, materials[slot.material]);
        for (const RecordedCall& call : draw({{defaultPassTag}, sorting}))
            drawn.emplace_back(call.renderer.instanceId(), call.material);
        EXPECT_EQ(drawn, expected) << (sorting == Sorting::Opaque ? "opaque" : "transparent");
    }
}

TEST_F(RenderQueue, AMeshRendererCullsAndDrawsWhatItsFilterHoldsWhereItStandsNow) {
    const auto renderer = makeObject("shape", makeMaterial());
    const auto meshes = [&] { return draw({{defaultPassTag}}).each(&RecordedCall::mesh); };
    const Ref<MeshFilter> first = renderer->sceneObject().getComponent<MeshFilter>();
    EXPECT_THAT(meshes(), ElementsAre(Mesh::primitive(Primitive::Cube)));

    first->mesh = Mesh::primitive(Primitive::Sphere);
    EXPECT_THAT(meshes(), ElementsAre(Mesh::primitive(Primitive::Sphere)));
    // No frame runs between the move and the cull, so the bounds have to follow the transform at
    // the time of the cull.
    renderer->transform().setPosition({0, 0, -50});
    EXPECT_THAT(meshes(), IsEmpty());
    renderer->transform().setPosition({});

    // The renderer outlives its filter. It must draw nothing without one, and take up a filter
    // added later instead of holding on to the old.
    destroyImmediately(first);
    EXPECT_THAT(meshes(), IsEmpty());
    renderer->sceneObject().addComponent<MeshFilter>()->mesh = Mesh::primitive(Primitive::Quad);
    EXPECT_THAT(meshes(), ElementsAre(Mesh::primitive(Primitive::Quad)));
}

TEST_F(RenderQueue, PassesGoInTagOrderAndAnOverrideDrawsInTheirPlace) {
    makeObject("cube", makeMaterial({"A", "B", "C"}));
    // Passes are numbered as the shader lists them, so C is pass 2 and A is pass 0. The order
    // comes from the settings, the empty entry draws nothing, and B is not asked for.
    EXPECT_THAT(draw({{"C", {}, "A"}}).each(&RecordedCall::pass), ElementsAre(2, 0));

    const auto override = makeAsset<Material>(makeShader("Override", {"Other"}));
    // Tags are matched against the cube's own material, which has B, and the override is used
    // although it has no such pass. "Other" exists only in the override, so asking for it selects
    // nothing.
    EXPECT_EQ(draw({.tags = {"B"}, .overrideMaterial = override}).only().shader, "Override");
    EXPECT_THAT(draw({.tags = {"Other"}, .overrideMaterial = override}), IsEmpty());
}

TEST_F(RenderQueue, SelectionIsFixedAtTheCallAndValuesAreReadWhenItRuns) {
    const auto cube = makeObject("cube", makeMaterial());
    // Winding and the choice of renderers belong to the call. Both are changed again before the
    // draw runs, and it keeps what held when it was recorded.
    setInvertedCulling(true);
    context.drawRenderers(cull(), {{defaultPassTag}});
    setInvertedCulling(false);
    cube->renderingLayers = 0;

    PropertyBlock block;
    // Each name is set in one more place than the one before it, from the weakest to the
    // strongest: globals, material, the renderer's block, the slot's block. So a reads 1, b 2, c 3
    // and d 4, although all of it is set after drawRenderers.
    for (const char* name : {"a", "b", "c", "d"}) globals().setFloat(name, 1);
    for (const char* name : {"b", "c", "d"}) cube->material()->setInt(name, 2);
    for (const char* name : {"c", "d"}) block.setFloat(name, 3);
    cube->setBlock(block);
    // The renderer must have its own copy by now: c still reads 3 after the block is emptied and
    // filled anew for slot 0.
    block.clear();
    block.setFloat("d", 4);
    cube->setBlock(block, 0);

    const RecordedCall call = draws().only();
    EXPECT_THAT((std::array{call.getFloat("a"), call.getFloat("b"), call.getFloat("c"), call.getFloat("d")}),
                ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(call.flipsWinding);
}

TEST_F(RenderQueue, RecordedGlobalsTakeEffectInOrderAndAtOnceWorkComesAfter) {
    const auto target = targetPool().take(8, 4);
    for (const float value : {1.0f, 2.0f}) {
        commands.setFloats("values", std::array{value, -value});
        commands.setKeyword("FIRST", value == 1);
        commands.blit(screenTarget(), target, makeMaterial());
        // Clearing keeps the second round from replaying the first one's blit, which would make
        // more than three in all. Each blit has to see the values recorded just ahead of it, not
        // the last ones set.
        context.executeAndClear(commands);
    }
    // Issued at once, yet it must land behind the two blits already handed to the context. The
    // null target stands for the screen.
    immediate::blit(target, nullptr);

    const Calls all = blits();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_THAT(all[0].getFloats("values"), ElementsAre(1, -1));
    EXPECT_THAT(all[1].getFloats("values"), ElementsAre(2, -2));
    EXPECT_TRUE(all[0].hasKeyword("FIRST") && !all[1].hasKeyword("FIRST"));
    EXPECT_EQ(all[1].viewport, (RectInt{0, 0, 8, 4}));
    EXPECT_EQ(all[2].source, target);
    EXPECT_EQ(all[2].target, screenTarget());
}

TEST_F(RenderQueue, ATemporaryIsAGlobalTextureUntilItIsReleased) {
    commands.takeTemporary("atlas", 16, 16, 32, Filter::Point, TargetFormat::Depth);
    // The target does not exist until the commands run, so it is bound by name and not by
    // reference.
    commands.bind(PropertyId("atlas"));
    commands.clearTarget(true, false);
    immediate::execute(commands);
    EXPECT_EQ(clears().only().depth, globals().getTexture("atlas"));
    EXPECT_EQ(targetPool().outstanding(), 1);

    // Without this, takeTemporary would run again and leave another target on loan. Releasing a
    // name twice is no error, unlike a second targetPool().release, which logs one.
    commands.clear();
    commands.releaseTemporary("atlas");
    commands.releaseTemporary("atlas");
    immediate::execute(commands);
    EXPECT_EQ(targetPool().outstanding(), 0);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(RenderQueue, ThePoolReusesTargetsRefusesASecondReleaseAndDropsIdleOnes) {
    // A width of 0 is raised to 1, which is why take(1, 4) below gets this very target back.
    const auto first = targetPool().take(0, 4);
    targetPool().release(first);
    targetPool().release(first);
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("not on loan")));
    // Depth bits are part of the match: the idle target has none, so a request for 16 must get
    // another.
    EXPECT_NE(targetPool().take(1, 4, 16), first);
    EXPECT_EQ(targetPool().take(1, 4), first);
    targetPool().release(first);
    runFrames(20);
    // The test still holds a reference to the first target, so a different result means a new
    // target and not a new one at the old address.
    EXPECT_NE(targetPool().take(1, 4), first);
}

TEST_F(RenderQueue, LightsComeDirectionalFirstAndObjectsListThoseThatReachThem) {
    makeObject("cube", makeMaterial());
    const auto near = makeLight(LightType::Point);
    const auto far = makeLight(LightType::Point, {0, 0, 50});
    makeLight(LightType::Point, {0, 0, -50});
    // Made last but listed first. The point light at z -50 reaches nothing in view and is left
    // out, while the one at z 50 stays.
    const auto sun = makeLight(LightType::Directional);
    const CullingResults visible = cull();
    EXPECT_THAT(visible.lights(), ElementsAre(sun, near, far));

    // The map has one entry for each visible light, in the order of lights(): sun -1, near 100,
    // far 101. A -1 takes the light off the objects' lists, and the far light does not reach the
    // cube, so 100 alone is left.
    std::ranges::copy(std::array{-1, 100, 101}, visible.lightIndexMap().begin());
    context.drawRenderers(visible, {.tags = {defaultPassTag}, .perObject = PerObject::LightIndices});
    EXPECT_THAT(draws().only().getFloats(builtin::lightIndices), ElementsAre(100));

    camera->fieldOfView = 0;
    EXPECT_FALSE(CullingParameters::of(*camera));
}

TEST_F(RenderQueue, CastersOutOfViewCountWhenTheirShadowFallsIntoIt) {
    makeLight(LightType::Directional)->castsShadows = true;
    const auto caster = makeObject("caster", makeMaterial({shadowPassTag}));
    CullingParameters parameters = *CullingParameters::of(*camera);
    parameters.shadowDistance = 30;
    // From below, the shadow falls away from the view; at z 40 the caster is beyond the shadow
    // distance of 30.
    for (const Vec3& harmless : {Vec3(0, -200, 0), Vec3(0, 0, 40)}) {
        caster->transform().setPosition(harmless);
        EXPECT_FALSE(context.cull(parameters).shadowCasterBounds(0));
    }

    caster->transform().setPosition({0, 200, 0});
    const CullingResults visible = context.cull(parameters);
    EXPECT_TRUE(visible.shadowCasterBounds(0));
    context.drawShadows(visible, 0, visible.directionalShadowView(0, 0, 1, {}, 256, 0.2f));
    EXPECT_EQ(shadowDraws().only().objectName, "caster");
    // The splits 0.2 and 0.2 leave cascade 2 without any depth; its matrices must stay finite all
    // the same.
    const ShadowView empty = visible.directionalShadowView(0, 2, 4, {0.1f, 0.2f, 0.2f}, 256, 0.2f);
    EXPECT_TRUE(std::isfinite(glm::determinant(empty.projection * empty.view)));
}

TEST_F(RenderQueue, AShadowsOnlyRendererIsDrawnIntoShadowsAndByNoCameraPass) {
    makeLight(LightType::Directional)->castsShadows = true;
    // One material has both passes, so the mode alone keeps "shadow" out of camera draws, even
    // when an override material is given.
    const auto material = makeMaterial({"", shadowPassTag});
    makeObject("seen", material);
    makeObject("shadow", material, {1, 0, 0})->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    EXPECT_THAT(draw({{defaultPassTag}}).objectNames(), ElementsAre("seen"));
    EXPECT_THAT(draw({.tags = {defaultPassTag}, .overrideMaterial = material}).objectNames(), ElementsAre("seen"));

    gpu.calls.clear();
    camera->renderNowWith(makeShader("Replacement"));
    EXPECT_THAT(draws().objectNames(), ElementsAre("seen")) << "a render with a replacement shader is a camera pass";

    gpu.calls.clear();
    CullingParameters parameters = *CullingParameters::of(*camera);
    parameters.shadowDistance = 30;
    const CullingResults visible = context.cull(parameters);
    context.drawShadows(visible, 0, visible.directionalShadowView(0, 0, 1, {}, 256, 0.2f));
    context.submit();
    EXPECT_THAT(shadowDraws().objectNames(), UnorderedElementsAre("seen", "shadow"));
}

TEST_F(RenderQueue, PointLightFacesLookAlongTheAxes) {
    const Vec3 source(1, 2, 3);
    makeLight(LightType::Point, source);
    // Faces are numbered in the order of this list, so down is face 3. Each view has to carry the
    // point one unit along its axis to axis::back, the direction in which view space looks.
    for (int face = 0; const Vec3& along : {axis::right, axis::left, axis::up, axis::down, axis::forward, axis::back}) {
        const Mat4 view = cull().pointShadowView(0, face++, 0).view;
        EXPECT_THAT(transformPoint(view, source + along), IsNear(axis::back));
        // The direction alone leaves the roll around it open; this zero narrows it down.
        EXPECT_EQ(element(view, 1, 0), 0);
        // A determinant of -1 means that volume is kept and one axis mirrored, as forward in the
        // world is back in view space.
        EXPECT_FLOAT_EQ(glm::determinant(view), -1);
    }
}

TEST_F(RenderQueue, CamerasWithoutAPipelineAssetAreWarnedAboutOnceEachTimeItIsMissing) {
    camera->setEnabled(false);
    recordFrame();
    EXPECT_THAT(warnings(), IsEmpty()) << "no camera, nothing missed";
    camera->setEnabled(true);
    recordFrame();
    recordFrame();
    EXPECT_THAT(warnings(), ElementsAre("No render pipeline asset is set, so no camera is drawn"));
    // Setting an asset arms the warning again, so the second stretch without one adds a second
    // warning, and still only one for its two frames.
    setPipelineAsset(makeAsset<StockPipelineAsset>());
    recordFrame();
    setPipelineAsset(nullptr);
    recordFrame();
    recordFrame();
    EXPECT_EQ(warnings().size(), 2u);
}

TEST_F(RenderQueue, FramesRenderEnabledCamerasByDepth) {
    const auto early = makeCamera("early");
    // The lower depth goes first, although this camera was made after the fixture's own.
    early->depth = -1;
    early->target = makeAsset<RenderTarget>(4, 4);
    makeCamera("off")->setEnabled(false);
    const auto cube = makeObject("cube", makeMaterial());
    setPipelineAsset(makeAsset<StockPipelineAsset>());
    EXPECT_FALSE(cube->isVisible());
    recordFrame();
    EXPECT_THAT(draws().each(&RecordedCall::target), ElementsAre(early->target, screenTarget()));
    EXPECT_TRUE(cube->isVisible());

    // Visibility is a result of rendered frames: false before the first, and false again once a
    // frame has run in which neither camera sees the cube.
    cube->transform().setPosition({0, 0, -50});
    recordFrame();
    EXPECT_FALSE(cube->isVisible());
    EXPECT_EQ(renderedFrameCount(), 2);
}

TEST_F(RenderQueue, DispatchesSeeEachUploadAndAReadBackOutlivesItsBuffer) {
    const auto shader = ComputeShader::find("Made/Up")->copy();
    const int kernel = shader->findKernel("main");
    const auto buffer = makeAsset<ComputeBuffer>(1, 4);
    shader->bindings(kernel).setBuffer("data", buffer);
    for (const int value : {1, 2}) {
        // Both uploads are over before the recorded contents are looked at, and the first dispatch
        // must still show 1.
        buffer->upload(std::array{value});
        shader->dispatch(kernel, 1);
    }
    EXPECT_EQ(dispatches()[0].bufferContents["data"], hex("01000000"));
    // Two ints do not fit into a buffer of one, and a count of 0 is refused on creation.
    EXPECT_THROW(buffer->upload(std::array{1, 2}), base::ArgumentError);
    EXPECT_THROW(makeAsset<ComputeBuffer>(0, 4), base::ArgumentError);

    const auto readBack = buffer->readAsync();
    // The pending read must keep its data without the buffer: it finishes only in later frames and
    // still yields the last upload, 2.
    buffer->release();
    EXPECT_FALSE(readBack->isDone());
    runFrames();
    EXPECT_TRUE(readBack->isDone());
    EXPECT_THAT(readBack->as<int>(), ElementsAre(2));
}

}  // namespace
}  // namespace host::gfx
