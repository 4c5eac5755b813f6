/*
 * Defines the concrete parameter kinds as instances of a few templates: TypedParameter holds a
 * value, while ModeSettings and RangeSettings hold how the editor shows it. Each parameter alias
 * binds a stored name, a value type and optionally a settings class, which CreateSettings builds.
 * The describe functions hand the name and the fields to the type system, so changing an alias's
 * name changes what its data is stored under. GradientParameter is a class of its own because it
 * stores a second gradient.
 */
#pragma once

#include "graph/params/exposed_parameter.h"
#include "host/gfx/material.h"
#include "host/gfx/mesh.h"
#include "host/gfx/render_target.h"
#include "host/gfx/texture.h"
#include "host/math/curve.h"
#include "host/math/geometry.h"
#include "host/scene/scene_object.h"

namespace Pb::Graph {

/// The name under which an instance of a class template is stored.
template <std::size_t size>
struct StoredName {
    // The size counts the terminating null, so "Pb" has size 3 and `text` stays a valid C string.
    // The constructor is not explicit, which lets a literal be written directly as a template
    // argument. The array has to be public for the same use, since a class type of a template
    // parameter may not have private members.
    constexpr StoredName(const char (&name)[size]) { std::copy_n(name, size, text); }
    char text[size];
};

// ModeSettings starts from Mode::Default, so an enum used with it must have that enumerator.
enum class ColorMode { Default = 0, HDR = 1 };
enum class GradientColorMode { Default = 0, HDR = 1 };
enum class FloatMode { Default = 0, Slider = 1 };
enum class IntMode { Default = 0, Slider = 1 };
enum class Vector2Mode { Default = 0, MinMaxSlider = 1 };

/// Settings that say how the editor shows the value.
template <StoredName storedName, class Mode>
class ModeSettings : public ExposedParameter::Settings {
public:
    bool Equals(const Settings& other) const override {
        // The cast fails for settings of another instance of the template, so ColorSettings and
        // GradientSettings are unequal even when both are HDR.
        const auto* same = dynamic_cast<const ModeSettings*>(&other);
        return same && Settings::Equals(other) && mode == same->mode;
    }

    static void describe(base::TypeBuilder<ModeSettings>& type) {
        type.named(storedName.text).template extends<Settings>().field("mode", &ModeSettings::mode);
    }

    Mode mode = Mode::Default;
};

/// The same, with the ends of a slider.
template <StoredName storedName, class Mode, class Number, int defaultMax>
class RangeSettings : public ModeSettings<storedName, Mode> {
public:
    bool Equals(const ExposedParameter::Settings& other) const override {
        const auto* same = dynamic_cast<const RangeSettings*>(&other);
        // The base comparison covers the common settings and the mode. The ends are compared
        // exactly, without a tolerance.
        return same && ModeSettings<storedName, Mode>::Equals(other) && min == same->min && max == same->max;
    }

    static void describe(base::TypeBuilder<RangeSettings>& type) {
        // Names the plain Settings as its base instead of ModeSettings, which carries the same
        // stored name, and therefore lists `mode` itself. A field added to ModeSettings has to be
        // listed here as well.
        type.named(storedName.text).template extends<ExposedParameter::Settings>();
        OVIX_FIELDS(type, RangeSettings, mode, min, max);
    }

    Number min = 0;
    // The int argument is converted to Number, so the float settings start with the range 0 to 1
    // and the integer ones with 0 to 10.
    Number max = defaultMax;
};

using ColorSettings = ModeSettings<"Pb.Graph.ColorSettings", ColorMode>;
using GradientSettings = ModeSettings<"Pb.Graph.GradientSettings", GradientColorMode>;
using FloatSettings = RangeSettings<"Pb.Graph.FloatSettings", FloatMode, float, 1>;
using Vector2Settings = RangeSettings<"Pb.Graph.Vector2Settings", Vector2Mode, float, 1>;
using IntSettings = RangeSettings<"Pb.Graph.IntSettings", IntMode, int, 10>;

/// A parameter that holds a T.
template <StoredName storedName, class T, class OwnSettings = ExposedParameter::Settings>
class TypedParameter : public ExposedParameter {
public:
    base::Value value() const override { return val; }
    /// Throws for a value of another type, and for null when T is a value kind. Otherwise null empties the value.
    void setValue(const base::Value& value) override {
        // The conversion finishes before the assignment, so a value that it refuses leaves `val`
        // as it was.
        val = value.empty() && !isValueKind(base::typeOf<T>()) ? T() : value.as<T>();
    }
    // A type that points to a class is reported as that class, the same form that the adapter
    // registry uses for its keys.
    const base::Type* GetValueType() const override { return &base::typeOf<T>().pointee(); }

    static void describe(base::TypeBuilder<TypedParameter>& type) {
        type.named(storedName.text).template extends<ExposedParameter>().field("val", &TypedParameter::val);
    }

    // The braces zero the plain kinds: a new FloatParameter holds 0 and a new BoolParameter holds
    // false.
    T val{};

protected:
    // Kinds that name no settings class of their own get the plain Settings.
    std::shared_ptr<Settings> CreateSettings() const override { return std::make_shared<OwnSettings>(); }
};

using ColorParameter = TypedParameter<"Pb.Graph.ColorParameter", host::Color, ColorSettings>;
using FloatParameter = TypedParameter<"Pb.Graph.FloatParameter", float, FloatSettings>;
using Vector2Parameter = TypedParameter<"Pb.Graph.Vector2Parameter", host::Vec2, Vector2Settings>;
using Vector3Parameter = TypedParameter<"Pb.Graph.Vector3Parameter", host::Vec3>;
using Vector4Parameter = TypedParameter<"Pb.Graph.Vector4Parameter", host::Vec4>;
using IntParameter = TypedParameter<"Pb.Graph.IntParameter", std::int32_t, IntSettings>;
using Vector2IntParameter = TypedParameter<"Pb.Graph.Vector2IntParameter", host::Vec2Int>;
using Vector3IntParameter = TypedParameter<"Pb.Graph.Vector3IntParameter", host::Vec3Int>;
using DoubleParameter = TypedParameter<"Pb.Graph.DoubleParameter", double>;
using LongParameter = TypedParameter<"Pb.Graph.LongParameter", std::int64_t>;
using BoolParameter = TypedParameter<"Pb.Graph.BoolParameter", bool>;
using RectParameter = TypedParameter<"Pb.Graph.RectParameter", host::Rect>;
using RectIntParameter = TypedParameter<"Pb.Graph.RectIntParameter", host::RectInt>;
using BoundsParameter = TypedParameter<"Pb.Graph.BoundsParameter", host::Bounds>;
using BoundsIntParameter = TypedParameter<"Pb.Graph.BoundsIntParameter", host::BoundsInt>;
using StringParameter = TypedParameter<"Pb.Graph.StringParameter", std::string>;
using AnimationCurveParameter = TypedParameter<"Pb.Graph.AnimationCurveParameter", host::Curve>;
using SceneObjectParameter = TypedParameter<"Pb.Graph.SceneObjectParameter", host::Ref<host::SceneObject>>;
using Texture2DParameter = TypedParameter<"Pb.Graph.Texture2DParameter", host::Ref<host::gfx::PixelTexture>>;
using RenderTextureParameter = TypedParameter<"Pb.Graph.RenderTextureParameter", host::Ref<host::gfx::RenderTarget>>;
using MeshParameter = TypedParameter<"Pb.Graph.MeshParameter", host::Ref<host::gfx::Mesh>>;
using MaterialParameter = TypedParameter<"Pb.Graph.MaterialParameter", host::Ref<host::gfx::Material>>;

class GradientParameter : public TypedParameter<"Pb.Graph.GradientParameter", host::Gradient, GradientSettings> {
public:
    static void describe(base::TypeBuilder<GradientParameter>& type) {
        // Names ExposedParameter as its base, not the template instance, so `val` has to be listed
        // again beside `hdrVal`. The inherited value() and setValue() work on `val` alone.
        type.extends<ExposedParameter>();
        OVIX_FIELDS(type, GradientParameter, val, hdrVal);
    }

    host::Gradient hdrVal;  ///< For the editor's HDR mode; never the parameter's value.
};

}  // namespace Pb::Graph
