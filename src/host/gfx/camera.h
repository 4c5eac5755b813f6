#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/gfx/render_target.h"
#include "host/math/geometry.h"
#include "host/scene/scene_object.h"

namespace host::gfx {

class Shader;

enum class CameraType { Game = 1, SceneView = 2, Preview = 4, VR = 8, Reflection = 16 };
enum class ClearMode { Sky = 1, SolidColor = 2, DepthOnly = 3, Nothing = 4 };
void describe(base::TypeBuilder<CameraType>& type);
void describe(base::TypeBuilder<ClearMode>& type);

/// The scene-object tag that makes a camera the main one.
inline constexpr const char* mainCameraTag = "MainCamera";

/// A view along its object's forward direction. The pipeline renders it every frame while it is enabled on an active
/// object. The matrices are derived from the fields at each call, unless they are overridden.
class Camera final : public Component {
public:
    CameraType type = CameraType::Game;
    ClearMode clearMode = ClearMode::Sky;
    Color background{0.2f, 0.3f, 0.5f, 0};
    float nearPlane = 0.3f;
    float farPlane = 1000;
    float fieldOfView = 60;  ///< Vertical, in degrees.
    bool orthographic = false;
    float orthographicSize = 5;       ///< Half the height of the view.
    std::uint32_t cullingMask = ~0u;  ///< A bit for each scene-object layer.
    float depth = 0;                  ///< Lower renders earlier.
    Ref<RenderTarget> target;         ///< Empty for the screen.
    bool isOverlay = false;           ///< For the stock pipeline: it draws over the cameras before it.

    std::optional<Vec2Int> pixelSizeOverride;
    std::optional<float> aspectOverride;
    std::optional<Mat4> projectionOverride;
    std::optional<Mat4> worldToCameraOverride;

    // Stored only.
    bool allowsMultisampling = true;
    bool allowsHdr = true;
    bool wantsDepthTexture = false;
    bool wantsMotionTexture = false;

    /// The oldest enabled camera on an active object that is tagged `mainCameraTag`.
    static Ref<Camera> main();
    /// Those that are enabled on active objects, oldest first.
    static std::span<Camera* const> all();

    /// `target`, or the screen's.
    Ref<RenderTarget> output() const { return target ? target : screenTarget(); }
    Vec2Int pixelSize() const;
    int pixelWidth() const { return pixelSize().x; }
    int pixelHeight() const { return pixelSize().y; }
    float aspect() const;

    Mat4 projection() const;
    Mat4 worldToCamera() const;
    Mat4 cameraToWorld() const { return inverted(worldToCamera()); }
    Frustum frustum() const { return Frustum::fromMatrix(projection() * worldToCamera()); }

    /// Pixels from the bottom left corner in x and y, and the distance in front of the camera in z.
    Vec3 worldToScreen(const Vec3& point) const;

    /// Renders it through the pipeline at once, enabled or not. From inside the pipeline it only logs an error.
    void renderNow();
    /// Clears, and draws everything in view with `shader` in place of its own, at once and without the pipeline;
    /// a renderer that casts shadows only is left out.
    void renderNowWith(const Ref<Shader>& shader);

    static void describe(base::TypeBuilder<Camera>& type);

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace host::gfx
