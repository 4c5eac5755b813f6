#pragma once

#include <memory>
#include <string>

#include "host/math/color.h"
#include "host/scene/behaviour.h"
#include "host/ui/graphic.h"

namespace host::ui {

/// The colours of a distance-field text's four corners.
struct ColorGradient {
    Color topLeft = colors::white;
    Color topRight = colors::white;
    Color bottomLeft = colors::white;
    Color bottomRight = colors::white;

    friend bool operator==(const ColorGradient&, const ColorGradient&) = default;
};

/// The state that a distance-field text keeps, for the 3D kind and the UI kind alike: its text, base colour and
/// gradient preset. The host keeps it; it need not be drawn. Main thread.
class DistanceFieldTextBase {
public:
    virtual ~DistanceFieldTextBase() = default;

    std::string text;
    Color baseColor = colors::white;
    /// Shared with whoever made it; empty for none.
    std::shared_ptr<const ColorGradient> colorGradientPreset;
};

/// A distance-field text in the world, drawn by the mesh renderer of its object.
class DistanceFieldText : public Component, public DistanceFieldTextBase {
public:
    static void describe(base::TypeBuilder<DistanceFieldText>& type);
};

/// A distance-field text on a canvas.
class DistanceFieldTextUI : public Graphic, public DistanceFieldTextBase {
public:
    static void describe(base::TypeBuilder<DistanceFieldTextUI>& type);
};

}  // namespace host::ui
