/*
 * Runs small scenes, blits, shadow maps and compute kernels on the GLES device, then reads pixels
 * or buffers back and compares them with values worked out by hand. Materials come from shader
 * text joined by materialOf, and flat adds a single tint. Work reaches the device as whole frames
 * through runFrames, as command buffers through context.execute, and as immediate calls. Tests
 * that mix the last two rely on immediate work coming after what the context was given before it.
 */
#include "base/format.h"
#include "host/gfx/image_file.h"
#include "host/gfx/shader_file.h"
#include "host/gfx/stock_pipeline.h"
#include "support/gfx_test.h"

namespace host::gfx {
namespace {

using namespace support;
using namespace testing;

// Both vertex stages carry their own @vertex line, so materialOf adds only @fragment. This one
// goes through the camera and object matrices; screenStage takes the position as clip coordinates,
// for quads that need no camera.
constexpr std::string_view objectStage = R"(@vertex
    layout(location = 0) in vec3 position;
    uniform mat4 hostViewProjection, hostObjectToWorld;
    void main() { gl_Position = hostViewProjection * hostObjectToWorld * vec4(position, 1.0); })";
constexpr std::string_view screenStage = R"(@vertex
    layout(location = 0) in vec3 position;
    void main() { gl_Position = vec4(position, 1.0); })";

// The head supplies the lines between the shader's name and its vertex stage, such as keywords,
// queue, pass and blend. Each part starts on a new line, so the line numbers in compile errors
// follow from the lengths of the parts.
Ref<Material> materialOf(std::string_view head, std::string_view vertexStage, std::string_view fragmentCode) {
    const std::string text = base::format("@shader Test\n{0}\n{1}\n@fragment\n{2}", head, vertexStage, fragmentCode);
    return makeAsset<Material>(makeAsset<Shader>(parseShader(text)));
}

// A head given here replaces the default, so it must bring its own @pass.
Ref<Material> flat(const Color& color, std::string_view head = "@pass") {
    const auto material = materialOf(head, objectStage, "uniform vec4 tint; out vec4 c; void main() { c = tint; }");
    material->setColor("tint", color);
    return material;
}

using GlesDrawing = GlesTest;

TEST_F(GlesDrawing, AFrameHasDepthWindingAndBlendingAndAWarmOneCreatesNothing) {
    setPipelineAsset(makeAsset<StockPipelineAsset>());
    const auto camera = makeCamera("Main Camera", {0, 0, -4});
    camera->background = colors::black;
    makeObject("near", flat(colors::red), {0, 1, 0});
    // The queue puts this cube after the near one, so only the depth test keeps it from painting
    // over the red.
    makeObject("far", flat(colors::green, "@queue 2001\n@pass"), {0, 1, 2})->transform().setLocalScale({4, 4, 1});
    // A negative scale turns the winding round, and the device must make up for it or the front
    // would be culled as a back. The half turn of the next quad really does show its back, so that
    // one must vanish and leave black.
    makeObject("mirrored", flat(colors::blue), {3, 0, 0}, Primitive::Quad)->transform().setLocalScale({-1, 1, 1});
    makeObject("turned", flat(colors::blue), {-3, 0, 0}, Primitive::Quad)->transform().setEulerAngles({0, 180, 0});
    // White at alpha 0.5 over the black background gives 1 * 0.5 + 0 * 0.5 = 0.5, the gray
    // expected below.
    makeObject("glass", flat({1, 1, 1, 0.5f}, "@queue 3000\n@pass\n@blend sourceAlpha inverseSourceAlpha"),
               {0, -1.5f, 0});
    runFrames();
    // Counted after a first run, which may still create objects; only the repeated frame has to do
    // without new ones.
    const int created = gpu.objectsCreated();
    runFrames();
    EXPECT_EQ(gpu.objectsCreated(), created);

    const Picture picture;
    EXPECT_THAT(picture.at(*camera, {0, 1, 0}), IsColor(colors::red));
    EXPECT_THAT(picture.at(*camera, {1.5f, 1, 2}), IsColor(colors::green));
    EXPECT_THAT(picture.at(*camera, {3, 0, 0}), IsColor(colors::blue));
    EXPECT_THAT(picture.at(*camera, {-3, 0, 0}), IsColor(colors::black));
    EXPECT_THAT(picture.at(*camera, {0, -1.5f, 0}), IsColor(colors::gray));
}

TEST_F(GlesDrawing, AFrameThatNoCameraDrawsOnTheScreenIsBlack) {
    const auto asset = makeAsset<StockPipelineAsset>();
    const auto camera = makeCamera();
    camera->background = colors::red;
    const auto overlay = makeCamera("overlay");
    overlay->clearMode = ClearMode::Nothing;
    overlay->isOverlay = true;
    const struct {
        const char* frame;
        std::function<void()> change;
        Color shown;
    } cases[] = {
        {"without a pipeline asset", [&] { setPipelineAsset(nullptr); }, colors::black},
        {"with only an overlay camera", [&] { camera->setEnabled(false); }, colors::black},
        {"with no camera", [&] { camera->setEnabled(false), overlay->setEnabled(false); }, colors::black},
        {"with the camera drawing into a texture", [&] { camera->target = makeAsset<RenderTarget>(4, 4); },
         colors::black},
        {"with a camera that keeps what the screen held", [&] { camera->clearMode = ClearMode::Nothing; }, colors::red},
    };
    // Each round undoes the earlier changes and shows a red frame first. A frame that merely left
    // the screen alone would still be red, so the black cases prove a clear, and the last case
    // proves that the old picture is kept.
    for (const auto& each : cases) {
        setPipelineAsset(asset);
        camera->setEnabled(true);
        overlay->setEnabled(true);
        camera->target = nullptr;
        camera->clearMode = ClearMode::SolidColor;
        runFrames();
        ASSERT_THAT(Picture().center(), IsColor(colors::red));
        each.change();
        runFrames();
        EXPECT_THAT(Picture().center(), IsColor(each.shown)) << each.frame;
    }
}

TEST_F(GlesDrawing, AnImageKeepsItsWayUpThroughBlitsAndPng) {
    // Texel row 0 is red and row 1 blue, so the 4 by 4 target gets red in rows 0 and 1 and blue in
    // rows 2 and 3. Point filtering keeps the two from mixing, which lets the checks ask for exact
    // colors.
    const auto image = makeAsset<PixelTexture>(1, 2);
    image->filter = Filter::Point;
    image->setTexels(std::array{Color32{255, 0, 0, 255}, Color32{0, 0, 255, 255}});
    const auto target = targetPool().take(4, 4, 0, TargetFormat::HalfColor);
    immediate::blit(image, target);
    // Source and destination are the same target, and the image has to come out unchanged.
    immediate::blit(target, target);

    const auto decoded = decodePng(encodePng(*target));
    EXPECT_EQ(Picture(target).at(0, 0), colors::red);
    EXPECT_EQ(decoded->texel(0, 0), colors::red);
    EXPECT_EQ(decoded->texel(0, 3), colors::blue);
    EXPECT_THROW(decodePng(hex("89504e470d0a1a0a00")), base::FormatError);
}

TEST_F(GlesDrawing, VariantsAndConvertedValuesReachSeveralTargets) {
    const auto material = materialOf("@keywords HALF\n@pass", screenStage, R"(
        uniform int index; uniform vec3 tints[3]; uniform sampler2D missing;
        layout(location = 0) out vec4 first; layout(location = 2) out vec4 third;
        void main() {
            first = vec4(tints[index], 1.0) + texture(missing, vec2(0.5));
        #ifdef HALF
            first *= 0.5;
        #endif
            third = vec4(0.25);
        })");
    // Set as a float, it has to arrive as the int that the shader declares; 1 picks the second
    // tint.
    material->setFloat("index", 1);
    const std::array targets{targetPool().take(2, 2, 0, TargetFormat::HalfColor), targetPool().take(2, 2),
                             targetPool().take(2, 2, 0, TargetFormat::ShortRed)};
    CommandBuffer commands;
    commands.bind(std::array<TargetRef, 3>{targets[0], targets[1], targets[2]}, nullptr);
    // Clears color but not depth. The shader has no output at location 1, so the middle target
    // keeps this green.
    commands.clearTarget(false, true, colors::green);
    // Two four-part vectors feed an array of three vec3: the w parts fall away and tints[1]
    // becomes (2, 4, 6). The sampler that has no texture must add nothing to that color.
    commands.setVectors("tints", std::array{Vec4(), Vec4(2, 4, 6, 8)});
    context.execute(commands);
    immediate::drawQuad(material, 0, 0);
    EXPECT_THAT(Picture(targets[0]).center(), IsColor(Color(2, 4, 6)));
    EXPECT_THAT(Picture(targets[1]).center(), IsColor(colors::green));
    EXPECT_NEAR(Picture(targets[2]).center().r, 0.25f, 1e-3f);

    // A global keyword selects the variant of a material that lists it under @keywords. Targets
    // and tints stay bound from the commands above, so the second quad replaces (2, 4, 6) with its
    // half, (1, 2, 3).
    globals().enableKeyword("HALF");
    immediate::drawQuad(material, 0, 0);
    EXPECT_THAT(Picture(targets[0]).center(), IsColor(Color(1, 2, 3)));
}

TEST_F(GlesDrawing, AShadowMapComparesAsBlockedOnlyBehindItsCaster) {
    const auto camera = makeCamera();
    makeObject("caster", flat({}, "@pass CastShadow"), {0, 2, 0});
    const auto probe = materialOf("@pass", screenStage, R"(
        uniform sampler2DShadow map; uniform vec3 place; out vec4 c;
        void main() { c = vec4(texture(map, place)); })");
    for (const LightType type : {LightType::Directional, LightType::Spot, LightType::Point}) {
        const auto light = makeLight(type, {0, 5, 0});
        light->outerAngle = 90;
        CullingParameters parameters = *CullingParameters::of(*camera);
        parameters.shadowDistance = 15;
        const CullingResults visible = context.cull(parameters);
        // Face 3 of a point light looks down, towards the caster.
        const ShadowView tile = type == LightType::Directional ? visible.directionalShadowView(0, 0, 1, {}, 256, 0.2f)
                                : type == LightType::Spot      ? visible.spotShadowView(0)
                                                               : visible.pointShadowView(0, 3, 0);
        CommandBuffer commands;
        // Running this makes the new depth texture a global named "map", which is how the probe's
        // sampler finds it.
        commands.takeTemporary("map", 256, 256, 32, Filter::Bilinear, TargetFormat::Depth);
        commands.bind(PropertyId("map"));
        commands.clearTarget(true, false);
        commands.setViewProjection(tile.view, tile.projection);
        context.execute(commands);
        context.drawShadows(visible, 0, tile);

        const auto lightAt = [&](const Vec3& point) {
            // Clip coordinates run from -1 to 1, texture coordinates and stored depth from 0 to 1;
            // halving and adding 0.5 takes one to the other.
            probe->setVector("place", projectPoint(tile.projection * tile.view, point) * 0.5f + 0.5f);
            immediate::blit(nullptr, nullptr, probe);
            return Picture().center().r;
        };
        EXPECT_EQ(lightAt({0, 0, 0}), 0);
        // This point is the caster's center: seen from the light at y 5 it is behind the upper
        // face but in front of the lower one. Were the lower face in the map, the point would
        // count as lit.
        EXPECT_EQ(lightAt({0, 2, 0}), 0) << "the caster's near side must be the one that is drawn";
        EXPECT_EQ(lightAt({0, 3, 0}), 1);
        EXPECT_EQ(lightAt({3, 0, 0}), 1);
        // Turned off so that the light made in the next round is again the one at index 0.
        light->setEnabled(false);
    }
}

TEST_F(GlesDrawing, TheBoundDepthCanBeSampled) {
    const auto color = targetPool().take(2, 2);
    const auto depth = targetPool().take(2, 2, 32, TargetFormat::Depth);
    CommandBuffer commands;
    // The depth target is attached and sampled at the same time. Each draw must read the depth as
    // it stood before that draw: 1 for the first quad, then the 0.5 which that quad wrote.
    commands.bind(color, depth);
    commands.setTexture("depth", depth);
    context.execute(commands);
    const auto material = materialOf(
        "@pass", screenStage, "uniform sampler2D depth; out vec4 c; void main() { c = texture(depth, vec2(0)); }");
    immediate::drawQuad(material, 0, 0);
    EXPECT_EQ(Picture(color).center().r, 1);
    // The quad lies at clip depth 0, stored as 0 * 0.5 + 0.5 = 0.5. The second quad has the same
    // depth, so the depth test has to let equal values pass.
    EXPECT_NEAR(Picture(depth).center().r, 0.5f, 1e-3f);
    immediate::drawQuad(material, 0, 0);
    EXPECT_NEAR(Picture(color).center().r, 0.5f, 0.01f);
}

TEST_F(GlesDrawing, KernelsRunInOrderAndWritesOutOfRangeAreDropped) {
    const auto shader = makeAsset<ComputeShader>(parseComputeShader("Sum", R"(
        layout(std430, binding = 0) buffer Result { uint values[]; };
        uniform uint amount;
        @kernel Add
        layout(local_size_x = 8) in;
        void main() { values[gl_GlobalInvocationID.x] += amount; })"));
    // Holds three ints but gets two; the third counts from 0. One group runs eight invocations, so
    // indices 3 to 7 lie outside the buffer.
    const auto buffer = makeAsset<ComputeBuffer>(3, 4);
    buffer->upload(std::array{1, 2});
    shader->bindings(0).setBuffer("Result", buffer);
    // The second dispatch must see both the new amount and the first one's sums: 1 + 10 + 100 =
    // 111, 2 + 110 = 112 and 0 + 110 = 110.
    for (const int amount : {10, 100}) {
        shader->setInt("amount", amount);
        shader->dispatch(shader->findKernel("Add"), 1);
    }
    std::array<int, 3> sums;
    buffer->read(sums);
    EXPECT_THAT(sums, ElementsAre(111, 112, 110));
}

TEST_F(GlesDrawing, AKernelReadsWhatWasDrawnJustBeforeIt) {
    // A renderer may hold drawn pixels back (in tiles) until something asks for them; the kernel must still see them.
    const auto shader = makeAsset<ComputeShader>(parseComputeShader("Count", R"(
        layout(std430, binding = 0) buffer Result { uint values[]; };
        uniform sampler2D image;
        @kernel Count
        layout(local_size_x = 8, local_size_y = 8) in;
        void main() {
            vec4 texel = texelFetch(image, ivec2(gl_GlobalInvocationID.xy), 0);
            if (abs(texel.g - 0.5) < 0.01) atomicAdd(values[0], 1u);
        })"));
    const auto target = makeAsset<RenderTarget>(16, 8);
    immediate::clear(target, Color(0, 0.5f, 0, 1));
    const auto buffer = makeAsset<ComputeBuffer>(1, 4);
    buffer->upload(std::array{0});
    shader->bindings(0).setBuffer("Result", buffer);
    shader->bindings(0).setTexture("image", target);
    // Two groups of 8 by 8 cover the 16 by 8 target with one invocation per pixel. They all add to
    // the same word, hence atomicAdd, and 128 is reached only if each pixel's green is within 0.01
    // of 0.5.
    shader->dispatch(shader->findKernel("Count"), 2, 1);
    std::array<int, 1> counted;
    buffer->read(counted);
    EXPECT_EQ(counted[0], 16 * 8);
}

TEST_F(GlesDrawing, AShaderThatDoesNotCompileIsLoggedOnceWithItsLine) {
    const auto broken = materialOf("@pass", screenStage, "void main() { nonsense; }");
    immediate::blit(nullptr, nullptr, broken);
    // The failure has to be remembered, so a second use of the material adds no second error.
    immediate::blit(nullptr, nullptr, broken);
    EXPECT_THAT(errors(), ElementsAre(AllOf(HasSubstr("\"Test\""), HasSubstr("0:7("))));
    clearLog();
}

}  // namespace
}  // namespace host::gfx
