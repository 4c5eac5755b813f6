#pragma once

#include <functional>
#include <memory>

#include "base/ordered_map.h"
#include "host/gfx/renderer.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// Gives a renderer's material slots shader values of their own, so that nobody writes into a shared material.
///
/// A behaviour asks for the block of a slot and writes into it; for values that depend on the camera it registers a
/// callback. The pipeline applies the blocks once a frame and again before each camera. A renderer that is found
/// destroyed, disabled or inactive is forgotten, with its values and its callbacks. Main thread.
class MaterialPropertyBlockManager {
public:
    struct RendererBlockData {
        struct BlockData {
            int m_nMaterialIndex = 0;
            host::gfx::PropertyBlock m_pBlock;
        };

        host::Ref<host::gfx::Renderer> m_pRenderer;
        base::OrderedMap<int, std::shared_ptr<BlockData>> m_BlockDataMap;
    };
    using BlockData = RendererBlockData::BlockData;

    /// Runs once for each block of the renderer. It answers its component to stay registered, and null to leave at
    /// once, before the renderer's later blocks. It is still called after its component was destroyed, so it must hold
    /// that by a Ref.
    using CallbackFunction = std::function<host::Ref<host::Component>(
        KorvaneAdditionalCameraData& pCameraData, BlockData& pBlockData, host::gfx::Renderer& pRenderer)>;

    /// Creates the block when it is new. Null for a renderer that is not live; throws OutOfRangeError for a negative
    /// index.
    static std::shared_ptr<BlockData> GetBlockData(const host::Ref<host::gfx::Renderer>& pRenderer, int nMaterialIndex);
    /// The blocks that a renderer already has, or null. Creates nothing.
    static std::shared_ptr<const RendererBlockData> findBlocks(const host::Ref<host::gfx::Renderer>& renderer);

    /// A component's first callback for a renderer stays. Ask for a block first: a renderer without one loses its
    /// callbacks at the next camera.
    static void SetBeforeEveryCameraData(const host::Ref<host::Component>& pComponent,
                                         const host::Ref<host::gfx::Renderer>& pRenderer,
                                         const CallbackFunction& pFunc);

    /// Applies every block, at most once for each game time.
    static void DoSetDataToMesh(float fCurrentGameTime);
    /// Runs the callbacks and applies their blocks. An exception from one ends the call and loses no registration.
    static void RunBeforeEveryCamera(KorvaneAdditionalCameraData& pCameraData);

    /// The renderer keeps the values that were last applied to it.
    static void RemoveBlockDataByRenderer(const host::Ref<host::gfx::Renderer>& pRenderer);
    static void DoClear();
};

}  // namespace ovix::render
