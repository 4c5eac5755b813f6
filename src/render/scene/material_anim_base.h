#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/app/log.h"
#include "host/gfx/renderer.h"
#include "host/scene/behaviour.h"
#include "render/pipeline/material_property_block_manager.h"

namespace ovix::render {

/// One renderer of a material animation, with the indices of the material slots that it animates, in slot order.
struct MaterialAnimBaseData {
    host::Ref<host::gfx::Renderer> m_pRenderer;
    std::vector<int> m_MaterialList;

    static void describe(base::TypeBuilder<MaterialAnimBaseData>& type);
};

/// The base of the animations that write into the block manager's per-slot blocks, so that shared materials stay
/// untouched. It picks the slots by shader name and, for most animations, by a material keyword. Main thread.
class MaterialAnimBase : public host::Behaviour {
public:
    using Renderers = std::span<const host::Ref<host::gfx::Renderer>>;

    /// Whether a material slot takes part.
    virtual bool CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                             const std::string& strKeyword) const;
    /// Refills the animation's record list. An authoring step that game code may also call.
    virtual void UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer);

    static void describe(base::TypeBuilder<MaterialAnimBase>& type);

protected:
    /// Without `bAddHideRenderer`, renderers that are disabled or whose object is inactive by itself are left out.
    void UpateRendererInList(std::vector<MaterialAnimBaseData>& list, Renderers renderers, const std::string& keyword,
                             bool bAddHideRenderer) const;

    /// Calls `write(block)` for each listed slot that has a block. A record without a renderer is reported with the
    /// component's name followed by `missing`.
    template <class Write>
    void forEachBlock(const std::vector<MaterialAnimBaseData>& records, std::string_view missing, Write write) const {
        for (const MaterialAnimBaseData& record : records) {
            if (!record.m_pRenderer) {
                reportMissing(missing);
                continue;
            }
            for (const int slot : record.m_MaterialList)
                if (const auto block = MaterialPropertyBlockManager::GetBlockData(record.m_pRenderer, slot))
                    write(block->m_pBlock);
        }
    }

private:
    void reportMissing(std::string_view missing) const;
};

bool isScenePropShader(std::string_view name);
/// The characters' shaders, pupils included.
bool isActorShader(std::string_view name);

}  // namespace ovix::render
