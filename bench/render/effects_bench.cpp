#include "host/app/application.h"
#include "host/gfx/recording_device.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "support/figures.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

/// Every effect of a post profile switched on, at the strength given.
host::Ref<PostProcess> everythingOn(const char* name, float strength) {
    const auto profile = host::SceneObject::create(name)->addComponent<PostProcess>();
    for (VelmirEffects* effect : profile->m_pPostProcessData->allEffects()) effect->m_bIsActive = true;
    profile->m_pPostProcessData->m_pAirDisturbance.m_fValue = strength;
    // Long enough that the blend runs through every measured frame.
    profile->m_pPostProcessData->m_fSwitchTime = 1e6f;
    return profile;
}

/// A camera with post effects, a manager whose running profile blends between two profiles with every effect on, and
/// both kinds of anti-aliasing, on a device whose own work is switched off.
class EffectsScene {
public:
    EffectsScene() {
        auto& gpu = gfx::installDevice<gfx::RecordingDevice>();
        gpu.isRecording = false;
        // The hidden shaders of the effects and of the final copy, as blank passes.
        gpu.capabilities.inventsShaders = true;
        host::screen() = {1280, 720};
        _camera->addComponent<gfx::Camera>();
        _camera->tag = gfx::mainCameraTag;
        _camera->addComponent<KorvaneAdditionalCameraData>()->m_bEnablePostFX = true;

        const auto manager = _effects->addComponent<LightingAndFXEffectsManager>();
        auto settings = std::make_unique<AntiAliasing>();
        settings->m_strName = "AA";
        settings->m_nFXAAQuality = AntiAliasing::FXAAQuality::High;
        settings->m_nTAAQuality = AntiAliasing::TAAQuality::High;
        manager->m_AllAntiAliasingList.push_back(std::move(settings));
        manager->CurrentAntiAliasing = "AA";
        const auto calm = everythingOn("calm", 1);
        const auto storm = everythingOn("storm", 9);
        calm->sceneObject().transform().setParent(&_effects->transform());
        storm->sceneObject().transform().setParent(&_effects->transform());
        manager->m_AllPostProcessList = {calm, storm};
        manager->CurrentPostProcess = calm;
        _manager = manager;

        const auto asset = host::makeAsset<KorvanePipelineAsset>();
        asset->m_pKVPipelineSettings = KVPipelineSettings::withDefaults();
        gfx::setPipelineAsset(asset);
    }

    /// Starts the endless blend, once the first update has made the running profiles.
    void startBlend() { _manager->OnChangePostEffectByName("storm"); }
    bool blending() const { return _manager->PostEffects_Running()->IsSwitching(); }

    ~EffectsScene() {
        gfx::setPipelineAsset(nullptr);
        host::destroyImmediately(_effects);
        host::destroyImmediately(_camera);
        gfx::installDevice(nullptr);
    }

private:
    host::Ref<host::SceneObject> _camera = host::SceneObject::create("Main Camera");
    host::Ref<host::SceneObject> _effects = host::SceneObject::create("Effects");
    host::Ref<LightingAndFXEffectsManager> _manager;
};

void postChainFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    EffectsScene scene;
    device.runFrames(2);
    scene.startBlend();
    device.runFrames(5);
    const int targets = gfx::targetPool().outstanding();
    {
        const bench::CountAllocations count(state);
        for (auto _ : state) device.runFrames();
    }
    if (!scene.blending()) state.SkipWithError("the blend ended during the measurement");
    if (gfx::targetPool().outstanding() != targets) state.SkipWithError("the pool's count of targets changed");
    state.counters["pool targets"] = targets;
}
BENCHMARK(postChainFrame);

const bench::Figures figures{
    bench::allocatesNothing("a post-chain frame with every step and a running blend", "postChainFrame"),
};

}  // namespace
}  // namespace ovix::render
