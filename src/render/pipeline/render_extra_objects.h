#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "host/gfx/renderer.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// Base of the components that put renderers into one of the extra passes: face extra shadow, motion vectors,
/// extended depth and normals. Each holds a record per renderer that game code hands it, and while enabled sits in
/// its pass's registry, which calls `BeginRender` before the pass draws and `EndRender` after it. A pass draws only
/// what carries `extraPassLayers`: a source renderer flagged for the pass, or a hidden copy of it. Main thread.
class RenderExtraObjects : public host::Behaviour {
public:
    /// The rendering layer that extra passes draw, and nothing else carries outside them.
    static constexpr std::uint32_t extraPassLayers = 0x80000000u;

    /// One renderer of a component.
    class ExtraObjData {
    public:
        virtual ~ExtraObjData() = default;

        host::Ref<host::gfx::Renderer> m_pRenderer;
        std::uint32_t m_nRenderingLayerMask = 0;  ///< The source's own, as it was when the record was filled.

        /// The hidden copy's renderer; empty until made.
        const host::Ref<host::gfx::Renderer>& CopyObj() const { return m_pCopyObj; }

        /// With `bCopy` it shows the copy, when there is one; without, it flags the source for the pass.
        virtual void BeginRender(bool bCopy);
        /// Hides the copy, or gives the source its recorded mask back.
        void EndRender(bool bCopy);
        void RecordRenderingLayerMask();
        /// Destroys every direct child of `p` now.
        static void DelteAllChild(host::Transform& p);

    protected:
        /// Makes the hidden copy of the source's object for a pass, on first use, and shows it. False when the source
        /// is gone.
        bool beginWithCopy(bool bCopy, std::string_view namePrefix, std::string_view shaderName, bool hideCopy);
        /// Between making the copy and taking its renderer.
        virtual void onCopyMade() {}

        host::Ref<host::gfx::Renderer> m_pCopyObj;
    };

    /// Whether a renderer can take part: one of its materials uses a character or scene-prop shader.
    virtual bool CheckRender(const host::Ref<host::gfx::Renderer>& pRenderer);
    /// Refills the records from `RendererArray`: for authoring tools and game code.
    virtual void AddDataToList(std::span<const host::Ref<host::gfx::Renderer>>) {}
    virtual void BeginRender() {}
    virtual void EndRender() {}
    virtual void UpdateData() {}

    static void describe(base::TypeBuilder<RenderExtraObjects>& type);
};

/// The components that take part in one pass, in the order they were enabled. Main thread.
template <class T>
class ExtraPassRegistry {
public:
    using Map = base::OrderedMap<host::Ref<T>, host::Ref<T>>;

    Map map;

    /// Calls `call(T&)` on each, over a copy of the map, since what it calls may register or unregister components:
    /// one that leaves is passed over, one that arrives waits for the next walk.
    template <class Call>
    void forEach(Call call) {
        std::vector<host::Ref<T>> snapshot = std::move(_spare);
        snapshot.clear();
        for (const auto& entry : map) snapshot.push_back(entry.second);
        for (const host::Ref<T>& each : snapshot)
            if (each && map.contains(each)) call(*each);
        _spare = std::move(snapshot);
    }

private:
    std::vector<host::Ref<T>> _spare;  ///< Keeps its storage from walk to walk.
};

/// The registry of a pass that draws hidden copies. `Pass` tells the passes apart and gives the camera's far plane
/// during the pass as `farClipPlane`.
template <class Pass>
class ExtraObjectsManager {
public:
    static constexpr float m_fFarClipPlane = Pass::farClipPlane;

    /// Once for each component, however often it is added.
    static void AddObj(RenderExtraObjects& obj) { registry().map.tryAdd(&obj, &obj); }
    static void RemoveObj(RenderExtraObjects& obj) { registry().map.erase(&obj); }
    static bool HasExtraObjects() { return !registry().map.empty(); }
    static void BeginRender() {
        registry().forEach([](RenderExtraObjects& obj) { obj.BeginRender(); });
    }
    static void EndRender() {
        registry().forEach([](RenderExtraObjects& obj) { obj.EndRender(); });
    }
    static typename ExtraPassRegistry<RenderExtraObjects>::Map& m_ExtraObjectsMap() { return registry().map; }

private:
    static ExtraPassRegistry<RenderExtraObjects>& registry() {
        static ExtraPassRegistry<RenderExtraObjects> objects;
        return objects;
    }
};

}  // namespace ovix::render
