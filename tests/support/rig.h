/*
 * Builds transform hierarchies by hand; addMainCamera gets its node from addNode, then tags its
 * scene object and gives it a camera component.
 */
#pragma once

#include "host/gfx/camera.h"

// For putting skeletons and small scenes together by hand.
namespace support {

inline host::Ref<host::Transform> addNode(std::string name, const host::Ref<host::Transform>& parent = nullptr,
                                          const host::Vec3& localPosition = {}) {
    host::Transform& node = host::SceneObject::create(std::move(name))->transform();
    node.setParent(parent, host::Keep::LocalPose);
    // The position is local, so under a parent it is an offset from that parent.
    node.setLocalPosition(localPosition);
    return &node;
}

inline host::Ref<host::Transform> addMainCamera(const host::Vec3& position) {
    const auto node = addNode("camera", nullptr, position);
    node->sceneObject().tag = host::gfx::mainCameraTag;
    node->sceneObject().addComponent<host::gfx::Camera>();
    return node;
}

}  // namespace support
