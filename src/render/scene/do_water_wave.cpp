/*
 * Starts ripples on water near a moving object. DoUpdate decides when a ripple is due, from the
 * distance moved since the last update and a countdown; DoWave then searches a capsule ahead,
 * takes the nearest collider and, if that is water, fills a RunTimeData with random values and
 * hands it to the WaterLogic there.
 */
#include "render/scene/do_water_wave.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/math/random.h"
#include "render/scene/water_logic.h"

namespace ovix::render {
namespace {

float draw(const host::Vec2& range) { return host::Random::shared().range(range.x, range.y); }

}  // namespace

// Without this the first update would measure its movement from the world origin.
void DoWaterWave::onFirstFrame() { m_LastFramePos = transform().position(); }

void DoWaterWave::onUpdate() {
    if (host::application().isPlaying) DoUpdate();
}

void DoWaterWave::DoUpdate() {
    const float r = draw(m_fOnWaveMinMoveDis);
    const host::Vec3 position = transform().position();
    // The distance covers one update only and does not add up: at a drawn threshold of 0.02,
    // moving 0.01 per frame never makes a ripple due. Squares are compared to avoid a root.
    if (host::lengthSquared(m_LastFramePos - position) >= r * r && m_fOnWaveTimeSpace_Current <= 0)
        m_bReadyToDoWave = true;
    if (m_bReadyToDoWave) DoWave();
    m_fOnWaveTimeSpace_Current -= host::clock().deltaTime();
    m_LastFramePos = position;
}

void DoWaterWave::DoWave() {
    const host::Vec3 p = transform().position();
    host::physics::overlapCapsule(p, p + transform().forward() * m_fTestLength, m_fTestRange, m_nLayerMask, _found);
    if (!_found.empty()) {
        host::Ref<host::physics::Collider> candidate = _found.front();
        host::Vec3 hit{};
        // With a single collider, hit stays zero and the closest point is worked out further down.
        // A real hit at the origin takes that path too and gets the same point again.
        if (_found.size() >= 2) {
            float best = host::lengthSquared(candidate->closestPoint(p) - p);
            hit = candidate->closestPoint(p);
            for (std::size_t i = 1; i < _found.size(); ++i) {
                const host::Vec3 point = _found[i]->closestPoint(p);
                const float distance = host::lengthSquared(point - p);
                if (distance < best) {
                    best = distance;
                    candidate = _found[i];
                    hit = point;
                }
            }
        }
        const int layer = candidate->sceneObject().layer();
        // Equality, not a bit test: layer 4 matches a mask of 16 but not one of 48, so the mask
        // must hold exactly one layer. Only the nearest collider is checked; water behind another
        // layer gets no ripple.
        if (layer >= 0 && (1u << static_cast<unsigned>(layer)) == m_nEffectiveLayerMask) {
            RunTimeData wave;
            wave.m_fDiffusionTime = draw(m_fDiffusionTime);
            wave.m_fWaveSize = draw(m_fWaveSize);
            wave.m_fOnWaterWaveWidth = draw(m_fOnWaterWaveWidth);
            wave.m_fWaveRote = draw(m_fWaveRote);
            wave.m_fWaveClip = draw(m_fWaveClip);
            wave.m_fCurrentTime = 0;
            // Separate statements fix the order of the draws, which constructor arguments would
            // leave open.
            const float x = draw(m_fPosOffset);
            const float y = draw(m_fPosOffset);
            const float z = draw(m_fPosOffset);
            const host::Vec3 centre = hit == host::Vec3{} ? candidate->closestPoint(p) : hit;
            wave.m_Pos = centre + host::Vec3(x, y, z);
            if (const host::Ref<WaterLogic> water = candidate->sceneObject().getComponent<WaterLogic>())
                water->AddData(wave);
        }
    }
    // Also reached after a miss, so a failed search waits out the interval as well instead of
    // repeating every frame.
    m_bReadyToDoWave = false;
    m_fOnWaveTimeSpace_Current = draw(m_fOnWaveTimeSpace);
}

void DoWaterWave::RunTimeData::describe(base::TypeBuilder<RunTimeData>& type) {
    OVIX_FIELDS(type, RunTimeData, m_Pos, m_fDiffusionTime, m_fCurrentTime, m_fWaveSize, m_fOnWaterWaveWidth,
                m_fWaveRote, m_fWaveClip);
}

void DoWaterWave::describe(base::TypeBuilder<DoWaterWave>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, DoWaterWave, m_nLayerMask, m_nEffectiveLayerMask, m_fTestLength, m_fTestRange, m_fOnWaveTimeSpace,
                m_fOnWaveMinMoveDis, m_fDiffusionTime, m_fWaveSize, m_fOnWaterWaveWidth, m_fPosOffset, m_fWaveRote,
                m_fWaveClip, m_fOnWaveTimeSpace_Current, m_LastFramePos, m_bReadyToDoWave);
}

}  // namespace ovix::render
