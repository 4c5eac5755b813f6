/*
 * Follows an object that fades in, holds, fades out and is then hidden, by reading the fade value
 * from the block of its one matching material slot. The fixture registers two renderers and runs a
 * frame, so tests begin with the matching renderer hidden. ShowObj starts the cycle, and frames or
 * direct DoUpdate calls move it on.
 */
#include "render/scene/show_vanish_obj.h"

#include "host/app/clock.h"
#include "render/scene/material_anims.h"

namespace ovix::render {
namespace {

using host::Ref;
using State = ShowVanishObj::StateEnum;
using Manager = MaterialPropertyBlockManager;

class ShowVanish : public support::GfxTest {
protected:
    ShowVanish() {
        host::clock().maximumDeltaTime = 10;
        const std::vector<Ref<host::gfx::Renderer>> renderers{effect, prop};
        show->UpateRendererInList(renderers, true);
        runFrames();  // The start hides the renderers.
    }

    float shown() const { return Manager::GetBlockData(effect, 1)->m_pBlock.getFloat("m_fShowVanishObjValue"); }

    Ref<host::gfx::MeshRenderer> effect =
        rendererWith({{"Korvane/SceneProps", ""}, {"Korvane/Particle/VelmirEffect", ""}});
    Ref<host::gfx::MeshRenderer> prop = rendererWith({{"Korvane/SceneProps", "OnDissolve"}});
    // The object starts inactive, so ShowObj has to activate it as well as play it. It is declared
    // before show, whose setup callback reads it while the fixture is being built.
    Ref<host::gfx::ParticleSystem> particles = [] {
        auto object = host::SceneObject::create("sparks");
        auto system = object->addComponent<host::gfx::ParticleSystem>();
        object->setActive(false);
        return system;
    }();
    Ref<ShowVanishObj> show = host::SceneObject::create("vanish")->addComponent<ShowVanishObj>(
        [&](ShowVanishObj& self) { self.m_pParticleSystem = particles; });
};

TEST_F(ShowVanish, CollectsOnlyTheEffectShaderAndHidesItsRenderersAtStart) {
    ASSERT_EQ(show->m_TargetRendererList.size(), 1u);
    EXPECT_EQ(show->m_TargetRendererList[0].m_pRenderer, effect.get());
    EXPECT_THAT(show->m_TargetRendererList[0].m_MaterialList, testing::ElementsAre(1));
    EXPECT_FALSE(effect->enabled());
    EXPECT_TRUE(prop->enabled());
}

TEST_F(ShowVanish, FadesInHoldsAndFadesOutThenHides) {
    show->ShowObj();
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(particles->sceneObject().activeSelf());
    EXPECT_TRUE(particles->isPlaying());

    struct Step {
        double seconds;
        float value;
        State state;
    };
    // 0.1 s in, 1 s held, 3 s out.
    for (const Step step : {Step{0.05, 0.5f, State::Showing},
                            {0.05, 1, State::Keep},
                            {0.5, 1, State::Keep},
                            {0.5, 1, State::Vanish},
                            {1.5, 0.5f, State::Vanish},
                            {1.5, 0, State::Stop}}) {
        // The elapsed times are 0.05, 0.1, 0.6, 1.1, 2.6 and 4.1 s. A frame that reaches the end
        // of a phase already reports the next state, with the value still at that phase's end.
        runFrames(1, step.seconds);
        EXPECT_NEAR(shown(), step.value, 1e-4) << step.seconds;
        EXPECT_EQ(show->State(), step.state);
    }
    EXPECT_TRUE(effect->enabled());
    // The frame that reaches 0 leaves the renderer on; the next one hides it.
    runFrames();
    EXPECT_FALSE(effect->enabled());
}

TEST_F(ShowVanish, ARestartFadesFromNothingAndZeroTimesNeverWriteNaN) {
    show->ShowObj();
    runFrames(1, 0.1);
    runFrames(1, 1.0);
    runFrames(1, 1.5);
    show->ShowObj();
    runFrames(1, 0.05);
    // 0.05 of 0.1 s from 0 gives 0.5; starting from the 0.5 still shown would give 0.75.
    EXPECT_NEAR(shown(), 0.5f, 1e-4);

    show->m_fShowingTime = show->m_fVanishTime = show->m_fKeepTime = 0;
    show->ShowObj();
    // Three updates of no length must carry it through showing, holding and vanishing to the stop.
    for (int i = 0; i < 3; ++i) {
        show->DoUpdate(0);
        EXPECT_FALSE(std::isnan(shown()));
    }
    EXPECT_EQ(show->State(), State::Stop);
}

}  // namespace
}  // namespace ovix::render
