/*
 * Keeps property blocks for each renderer and material slot, and callbacks that may change them
 * for a camera. Callers fetch a block and write into it; the frame pass hands the blocks to the
 * renderers, and the camera pass lets the callbacks edit them and hands them over again. Each pass
 * copies the entries it keeps into the last buffer and switches buffers at its end, so whatever it
 * skips drops out. The callbacks depend on the blocks: a renderer without blocks loses its
 * callbacks.
 */
#include "render/pipeline/material_property_block_manager.h"

#include "base/immortal.h"
#include "host/app/frame_loop.h"
#include "render/pipeline/double_buffer_dictionary.h"

namespace ovix::render {
namespace {

using host::Component;
using host::Ref;
using host::gfx::Renderer;
using Manager = MaterialPropertyBlockManager;

struct CallbackFunctionData {
    Ref<Component> m_pComponent;
    Manager::CallbackFunction m_pFuc;
};

// One record per renderer. The component is the key, so it has at most one callback for each
// renderer.
struct NeedRunBeforeEveryCamera {
    Ref<Renderer> m_pRenderer;
    base::OrderedMap<Ref<Component>, std::shared_ptr<CallbackFunctionData>> m_CallbackFunctionMap;
};

/// Records are shared, and the passes walk by index, because a callback may call back in and add or remove them.
template <class Record>
using Registry = DoubleBufferDictionary<Ref<Renderer>, std::shared_ptr<Record>>;

struct Registries {
    // Blocks hold textures, which must go before the device does.
    Registries() { host::frameLoop().shuttingDown += &Manager::DoClear; }

    std::vector<Ref<Component>> m_NeedDeleteComponentList;
    Registry<Manager::RendererBlockData> m_pDoubleBufferDictionary;
    Registry<NeedRunBeforeEveryCamera> m_pNeedRunBeforeEveryCameraMap;
};

Registries& registries() {
    static base::Immortal<Registries> instance;
    return *instance;
}

// The null test comes first because the other two read through the reference.
bool isLive(const Ref<Renderer>& renderer) {
    return renderer && renderer->enabled() && renderer->sceneObject().activeInHierarchy();
}

// Finds the renderer's record or adds an empty one. The registry owns it, so the returned
// reference is good only while the record stays registered.
template <class Record>
Record& recordOf(Registry<Record>& registry, const Ref<Renderer>& renderer) {
    std::shared_ptr<Record> record;
    if (!registry.TryGetValue(renderer, record)) {
        record = std::make_shared<Record>();
        record->m_pRenderer = renderer;
        registry.AddToCurrent(renderer, record);
    }
    return *record;
}

// Calls the callbacks for one block. Those that leave are collected and erased after the walk,
// since an erase inside it would shift the later indices.
void runCallbacks(NeedRunBeforeEveryCamera& record, KorvaneAdditionalCameraData& camera, Manager::BlockData& block,
                  Renderer& renderer) {
    std::vector<Ref<Component>>& leaving = registries().m_NeedDeleteComponentList;
    leaving.clear();
    for (std::size_t i = 0; i < record.m_CallbackFunctionMap.size(); ++i) {
        const CallbackFunctionData& callback = *record.m_CallbackFunctionMap.entry(i).second;
        // A registration also ends with its component, whatever the callback answers.
        if (!callback.m_pFuc(camera, block, renderer) || !callback.m_pComponent)
            leaving.push_back(callback.m_pComponent);
    }
    for (const Ref<Component>& component : leaving) record.m_CallbackFunctionMap.erase(component);
}

}  // namespace

std::shared_ptr<Manager::BlockData> Manager::GetBlockData(const Ref<Renderer>& pRenderer, int nMaterialIndex) {
    if (!isLive(pRenderer)) return nullptr;
    // Refused here, or it would throw from every later pass and stop all rendering.
    if (nMaterialIndex < 0) base::throwOutOfRange(nMaterialIndex, pRenderer->materials.size());
    // A new slot starts as an empty pointer, which the test below fills. A known slot returns the
    // block it already has, with the values written so far.
    auto& block = recordOf(registries().m_pDoubleBufferDictionary, pRenderer).m_BlockDataMap[nMaterialIndex];
    if (!block) {
        block = std::make_shared<BlockData>();
        block->m_nMaterialIndex = nMaterialIndex;
    }
    return block;
}

std::shared_ptr<const Manager::RendererBlockData> Manager::findBlocks(const Ref<Renderer>& renderer) {
    std::shared_ptr<RendererBlockData> blocks;
    registries().m_pDoubleBufferDictionary.TryGetValue(renderer, blocks);
    return blocks;
}

void Manager::SetBeforeEveryCameraData(const Ref<Component>& pComponent, const Ref<Renderer>& pRenderer,
                                       const CallbackFunction& pFunc) {
    auto& callback = recordOf(registries().m_pNeedRunBeforeEveryCameraMap, pRenderer).m_CallbackFunctionMap[pComponent];
    if (!callback) callback = std::make_shared<CallbackFunctionData>(pComponent, pFunc);
}

void Manager::DoSetDataToMesh(float fCurrentGameTime) {
    auto& registry = registries().m_pDoubleBufferDictionary;
    if (!registry.IsCanDoSomething(fCurrentGameTime)) return;
    for (const auto& [renderer, record] : registry.CurrentDictionary()) {
        if (!isLive(renderer)) continue;
        for (const auto& [slot, block] : record->m_BlockDataMap) renderer->setBlock(block->m_pBlock, slot);
        // Only live renderers get this far, so the switch below forgets the others.
        registry.AddToLast(renderer, record);
    }
    registry.SwitchBuffer();
}

void Manager::RunBeforeEveryCamera(KorvaneAdditionalCameraData& pCameraData) {
    auto& registry = registries().m_pNeedRunBeforeEveryCameraMap;
    // An earlier call that ended in an exception may have left entries here. The switch waits
    // until the end, so the current buffer stays whole if a callback throws.
    registry.ClearLast();
    for (std::size_t i = 0; i < registry.CurrentDictionary().size(); ++i) {
        // Copies, not references: they keep the key and the record alive while a callback changes
        // the registry.
        const auto [key, record] = registry.CurrentDictionary().entry(i);
        const auto blocks = isLive(key) ? findBlocks(key) : nullptr;
        if (!blocks) continue;
        Renderer& renderer = *key;
        for (std::size_t j = 0; j < blocks->m_BlockDataMap.size(); ++j) {
            BlockData& block = *blocks->m_BlockDataMap.entry(j).second;
            runCallbacks(*record, pCameraData, block, renderer);
            renderer.setBlock(block.m_pBlock, block.m_nMaterialIndex);
        }
        registry.AddToLast(key, record);
    }
    registry.SwitchBuffer();
}

// Only the blocks go here. The callbacks follow at the next camera pass, which finds no blocks for
// the renderer.
void Manager::RemoveBlockDataByRenderer(const Ref<Renderer>& pRenderer) {
    registries().m_pDoubleBufferDictionary.CurrentDictionary().erase(pRenderer);
}

void Manager::DoClear() {
    registries().m_pDoubleBufferDictionary.Clear();
    registries().m_pNeedRunBeforeEveryCameraMap.Clear();
}

}  // namespace ovix::render
