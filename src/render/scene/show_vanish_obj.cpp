/*
 * Runs an effect through a timed cycle of fading in, holding and fading out. ShowObj starts it by
 * enabling the collected renderers; each update in play mode then advances the timer, picks the
 * state's strength from 0 to 1 and writes it to the renderers' material slots. With the default
 * times a cycle takes about 4.1 seconds.
 */
#include "render/scene/show_vanish_obj.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/scene/scene_object.h"

namespace ovix::render {

void ShowVanishObj::ShowObj() {
    m_nState = StateEnum::Showing;
    m_fTime = 0;
    if (m_pParticleSystem) {
        // Activated before play, since the particle object may have been left inactive.
        m_pParticleSystem->sceneObject().setActive(true);
        m_pParticleSystem->play(host::gfx::ParticleSystem::Reach::WithChildren);
    }
    ShowOrHideRenderer(true);
}

bool ShowVanishObj::CheckShader(const std::string& strShaderName, const host::gfx::Material& /*pMaterial*/,
                                const std::string& /*strKeyword*/) const {
    // An exact name match decides; the material and the keyword play no part.
    return strShaderName == "Korvane/Particle/VelmirEffect";
}

void ShowVanishObj::UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer) {
    UpateRendererInList(m_TargetRendererList, RendererArray, "", bAddHideRenderer);
}

void ShowVanishObj::ShowOrHideRenderer(bool bShow) {
    for (const MaterialAnimBaseData& record : m_TargetRendererList)
        if (record.m_pRenderer) record.m_pRenderer->setEnabled(bShow);
}

void ShowVanishObj::onUpdate() {
    if (host::application().isPlaying) DoUpdate(host::clock().deltaTime());
}

void ShowVanishObj::DoUpdate(float dt) {
    m_fTime += dt;
    // A duration of 0 or less is over at once, also in a frame that takes no time.
    const auto progress = [this](float duration) { return duration > 0 ? m_fTime / duration : 1.0f; };
    float value = 0;
    switch (m_nState) {
        // Repeated on each update at rest, so a renderer enabled from elsewhere is hidden again
        // until ShowObj is called.
        case StateEnum::Stop: ShowOrHideRenderer(false); break;
        case StateEnum::Showing:
            value = progress(m_fShowingTime);
            if (value >= 1) {
                m_nState = StateEnum::Keep;
                // Time beyond the fade is dropped, not carried over: a 0.25 s frame against 0.1 s
                // of showing gives value 1, and Keep still starts from 0.
                m_fTime = 0;
                value = 1;
            }
            break;
        case StateEnum::Keep:
            value = 1;
            // The frame that ends the hold still writes 1, so even a keep time of 0 gives one
            // full-strength frame before the fade.
            if (m_fTime >= m_fKeepTime) {
                m_nState = StateEnum::Vanish;
                m_fTime = 0;
            }
            break;
        case StateEnum::Vanish: {
            float gone = progress(m_fVanishTime);
            if (gone >= 1) {
                m_nState = StateEnum::Stop;
                m_fTime = 0;
                gone = 1;
            }
            // Half way through, 1.5 s of 3, this gives 0.5. The last frame writes 0 with the
            // renderers still enabled; the Stop case hides them on the next update.
            value = 1 - gone;
            break;
        }
        default: break;
    }
    static const host::gfx::PropertyId m_nShowVanishObjValueID = "m_fShowVanishObjValue";
    for (const MaterialAnimBaseData& record : m_TargetRendererList) {
        const host::gfx::Renderer* renderer = record.m_pRenderer.get();
        // Disabled or inactive renderers keep their last written value, which is why ShowObj
        // enables them before the next update.
        if (!renderer || !renderer->enabled() || !renderer->sceneObject().activeInHierarchy()) continue;
        for (const int slot : record.m_MaterialList)
            if (const auto block = MaterialPropertyBlockManager::GetBlockData(record.m_pRenderer, slot))
                block->m_pBlock.setFloat(m_nShowVanishObjValueID, value);
    }
}

void describe(base::TypeBuilder<ShowVanishObj::StateEnum>& type) {
    OVIX_VALUES(type, ShowVanishObj::StateEnum, Stop, Showing, Keep, Vanish);
}

void ShowVanishObj::describe(base::TypeBuilder<ShowVanishObj>& type) {
    type.extends<MaterialAnimBase>();
    OVIX_FIELDS(type, ShowVanishObj, m_TargetRendererList, m_fShowingTime, m_fKeepTime, m_fVanishTime,
                m_pParticleSystem);
}

}  // namespace ovix::render
