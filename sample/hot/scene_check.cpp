// What the scene shows, as the client's render components report it: the water's planar reflection, the fog that the
// basic-effects profile publishes to the shaders, the bloom of the post profile, the bone chain swinging under its
// moving hook, and the sample's board on the GUI stage. The frame itself goes to the player's screenshot.

#include <cmath>

#include "base/format.h"
#include "host/app/clock.h"
#include "host/gfx/camera.h"
#include "host/gfx/shader_values.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "render/character/bone_fabric_system.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/planar_reflection.h"
#include "render/scene/water_logic.h"
#include "sample/hot/board.h"
#include "sample/hot/sample_step.h"

namespace sample {
namespace {

using namespace ovix::render;
using host::Ref;

constexpr int framesToWatch = 60;
constexpr float hookSwing = 0.8f, hookSpeed = 3;  ///< Units, and radians a second.

template <class T>
Ref<T> componentOf(std::string_view object) {
    const Ref<host::SceneObject> found = host::SceneObject::find(object);
    return found ? found->getComponent<T>() : nullptr;
}

class SceneStep final : public Step {
public:
    void start(Frame& frame) override {
        _board = frame.board;
        _pin = host::SceneObject::find("Pin");
        _hook = host::SceneObject::find("Hook");
        _lowerBone = host::SceneObject::find("LowerBone");
        if (_pin) _pinStart = _pin->transform().localPosition();
    }

    std::optional<Outcome> poll(Frame&) override {
        if (!_pin || !_lowerBone) return Outcome{false, "the scene has no bone chain"};
        swingTheHook();
        const float below = _pin->transform().position().y - _lowerBone->transform().position().y;
        _lowest = std::max(_lowest, below);
        // It starts level; once it has fallen, the moving hook makes it trail to either side.
        if (++_frames > framesToWatch / 2)
            _widest =
                std::max(_widest, std::abs(_lowerBone->transform().position().x - _pin->transform().position().x));
        if (_frames < framesToWatch) return std::nullopt;

        std::vector<std::string> missing;
        if (!reflects()) missing.push_back("the water's reflection");
        if (host::gfx::globals().getFloat(host::gfx::PropertyId("KVP_Branch_OnAerialPerspective")) != 1)
            missing.push_back("the fog");
        if (!blooms()) missing.push_back("the bloom");
        const auto chain = componentOf<BoneFabricSystem>("Swing");
        if (!chain || !chain->DataFromGPUOK() || _lowest < 0.6f || _widest < 0.2f) missing.push_back("the swing");
        if (!_board || !_board->onStage()) missing.push_back("the GUI board");
        if (!missing.empty()) return Outcome{false, base::format("the scene lacks {0}", join(missing))};
        return Outcome{true, base::format("the scene shows water, fog, bloom, this board, and a bone chain that "
                                          "swings {0:F2} aside",
                                          _widest)};
    }

private:
    void swingTheHook() {
        _seconds += host::clock().deltaTime();
        const host::Vec3 at = _pinStart + host::Vec3(hookSwing * std::sin(hookSpeed * _seconds), 0, 0);
        _pin->transform().setLocalPosition(at);
        if (_hook) _hook->transform().setLocalPosition(at);
    }

    static bool reflects() {
        const auto water = componentOf<WaterLogic>("Pond");
        if (!water || !water->m_pPlanarReflection) return false;
        for (const auto& [camera, data] : water->m_pPlanarReflection->DataForCameraMap())
            if (data.m_ColorTexture) return true;
        return false;
    }

    static bool blooms() {
        const auto& effects = KorvanePipelineAsset::CurrentLightingAndFXEffectsManager();
        const auto camera = host::gfx::Camera::main();
        const auto view = camera ? camera->sceneObject().getComponent<KorvaneAdditionalCameraData>() : nullptr;
        return effects && effects->CurrentPostProcess && view && view->m_bEnablePostFX &&
               effects->CurrentPostProcess->m_pPostProcessData->m_pBloomEffect.m_bIsActive;
    }

    static std::string join(const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
        return text;
    }

    std::shared_ptr<Board> _board;
    Ref<host::SceneObject> _pin, _hook, _lowerBone;
    host::Vec3 _pinStart{};
    float _seconds = 0, _lowest = 0, _widest = 0;
    int _frames = 0;
};

}  // namespace

std::unique_ptr<Step> sceneStep() { return std::make_unique<SceneStep>(); }

}  // namespace sample
