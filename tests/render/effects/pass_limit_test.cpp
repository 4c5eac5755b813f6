/*
 * Gives four effects the largest int as their blur radius or count and checks the number of blits
 * they record. The table holds, per effect, its shader, the pass that must come out exactly once
 * and write the final output, and an upper limit on blits.
 */
#include <limits>

#include "render/effects/bloom_effect.h"
#include "render/effects/depth_field_effect.h"
#include "render/effects/effect_fixture.h"
#include "render/effects/screen_space_gi.h"
#include "render/effects/screen_space_reflection.h"

namespace ovix::render {
namespace {

using PassLimitTest = EffectTest;

// An authored count far past anything a frame affords records a bounded run, ends in the combine, and returns every
// temporary target.
TEST_F(PassLimitTest, HugeAuthoredCountsRecordABoundedRun) {
    constexpr int huge = std::numeric_limits<int>::max();
    BloomEffect bloom;
    bloom.m_nRadius = huge;
    DepthFieldEffect depth;
    depth.m_nRadius = huge;
    ScreenSpaceReflection reflection;
    reflection.m_nBlurCount = huge;
    ScreenSpaceGI illumination;
    illumination.m_nBlurCount = huge;
    // The limits scale with effects::passLimit: bloom may use three times that many blits, the
    // others that many plus one or two.
    const struct {
        VelmirEffects* effect;
        const char* shader;
        int combinePass;
        std::size_t mostBlits;
    } cases[] = {
        {&bloom, "Hidden/KVP/BloomEffects", 3, 3 * effects::passLimit},
        {&depth, "Hidden/KVP/DepthFieldEffects", 2, effects::passLimit + 1},
        {&reflection, "Hidden/KVP/ScreenSpaceReflectionEffect", 2, effects::passLimit + 2},
        {&illumination, "Hidden/KVP/ScreenSpaceGI", 2, effects::passLimit + 2},
    };
    for (const auto& c : cases) {
        c.effect->m_bIsActive = true;
        const auto output = run(*c.effect, source());
        const support::Calls blits = effectBlits(c.shader);
        EXPECT_LE(blits.size(), c.mostBlits) << c.shader;
        // The lower bound shows that a huge count is cut down to the limit and not dropped to
        // nothing.
        EXPECT_GE(blits.size(), static_cast<std::size_t>(effects::passLimit)) << c.shader;
        EXPECT_EQ(blits.withPass(c.combinePass).only().target, output) << c.shader;
        c.effect->Release();
    }
}

}  // namespace
}  // namespace ovix::render
