#pragma once

#include <vector>

#include "base/ordered_map.h"
#include "render/pipeline/render_extra_objects.h"

namespace ovix::render {

/// Puts those of its renderers that moved since the last update into the motion-vector pass, by flagging them for
/// the pass while it draws. For its first two updates after being enabled it counts as new, and its renderers draw
/// with the pass's override material. Main thread.
class MotionVectorObject final : public RenderExtraObjects {
public:
    class MotionData final : public ExtraObjData {
    public:
        host::Vec3 m_LastPos{};
        host::Quat m_LastRote{1, 0, 0, 0};
        host::Vec3 m_LastScale{1, 1, 1};
        bool m_bIsMoved = false;
        bool IsMoved() const { return m_bIsMoved; }

        /// Records the pose, then the mask.
        void SetData();
        /// Records the source's world position, world rotation and local scale.
        void UpdateData();
        /// A live skinned renderer always moves; a renderer that is not live never does.
        void CheckIfMoved();

        static void describe(base::TypeBuilder<MotionData>& type);
    };

    bool m_bClip = false;  ///< Keeps the object new for as long as it is set.
    std::vector<MotionData> m_RendererMotionList;
    int m_nEnableFrameCount = 0;  ///< Updates left as a new object.
    int EnableFrameCount() const { return m_nEnableFrameCount; }
    void setEnableFrameCount(int count) { m_nEnableFrameCount = count; }

    void AddDataToList(std::span<const host::Ref<host::gfx::Renderer>> RendererArray) override;
    void BeginRender() override;
    void EndRender() override;
    void UpdateData() override;
    /// Records every renderer afresh.
    void InitData();

    static void describe(base::TypeBuilder<MotionVectorObject>& type);

private:
    void onEnable() override;
    void onDisable() override;
};

/// The motion-vector components: the established ones, and those enabled less than two updates ago. Main thread.
class MotionVectorObjsManager {
public:
    using ObjectMap = base::OrderedMap<host::Ref<MotionVectorObject>, host::Ref<MotionVectorObject>>;

    /// As new; it also tells every camera that rendered lately that a new object came.
    static void AddObj(MotionVectorObject& obj);
    static void RemoveObj(MotionVectorObject& obj);
    /// Once a frame while playing: records every object's motion and promotes the new ones whose time is up.
    static void DoUpdate();
    static bool HasMotionVectorObj() { return !m_ExtraObjectsMap().empty() || !m_NewAddObjectsMap().empty(); }
    static void BeginRender();
    static void EndRender();
    static void BeginRender_NewAdd();
    static void EndRender_NewAdd();

    static ObjectMap& m_ExtraObjectsMap();
    static ObjectMap& m_NewAddObjectsMap();
};

}  // namespace ovix::render
