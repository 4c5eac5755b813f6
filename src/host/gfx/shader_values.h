#pragma once

#include <span>
#include <vector>

#include "host/gfx/compute_buffer.h"
#include "host/gfx/names.h"
#include "host/gfx/texture.h"
#include "host/math/matrix.h"

namespace host::gfx {

/// One shader value, seen where it is stored.
struct ValueView {
    enum class Kind { None, Int, Floats, Vectors, Matrices, Texture, Buffer };

    Kind kind = Kind::None;
    int integer = 0;
    std::span<const float> numbers;  ///< A single float, vector or matrix is an array of one.
    Texture* texture = nullptr;
    ComputeBuffer* buffer = nullptr;

    explicit operator bool() const { return kind != Kind::None; }
    /// Ints and floats convert to each other; what is no number gives 0.
    int toInt() const;
    float toFloat() const;
};

/// The setters of everything that takes shader values. A colour is a vector, and arrays are copied.
class ValueWriter {
public:
    void setInt(PropertyId id, int value);
    void setFloat(PropertyId id, float value);
    void setVector(PropertyId id, const Vec4& value);
    /// The missing components are 0.
    void setVector(PropertyId id, const Vec3& value) { setVector(id, Vec4(value, 0)); }
    void setVector(PropertyId id, const Vec2& value) { setVector(id, Vec4(value, 0, 0)); }
    void setColor(PropertyId id, const Color& value) { setVector(id, value.toVec4()); }
    void setMatrix(PropertyId id, const Mat4& value);
    void setFloats(PropertyId id, std::span<const float> values);
    void setVectors(PropertyId id, std::span<const Vec4> values);
    void setMatrices(PropertyId id, std::span<const Mat4> values);
    /// An empty or destroyed texture samples as black.
    void setTexture(PropertyId id, const Ref<Texture>& texture);
    void setBuffer(PropertyId id, const Ref<ComputeBuffer>& buffer);

    virtual void set(PropertyId id, const ValueView& value) = 0;

protected:
    ~ValueWriter() = default;
};

/// Shader values by name. It keeps its storage when it is cleared or assigned to, so refilling it does not allocate.
class PropertyBlock : public ValueWriter {
public:
    PropertyBlock() = default;
    PropertyBlock(const PropertyBlock& other) : ValueWriter() { merge(other); }
    PropertyBlock& operator=(const PropertyBlock& other);
    virtual ~PropertyBlock() = default;

    void set(PropertyId id, const ValueView& value) final;
    /// Sets every value that `other` has.
    void merge(const PropertyBlock& other);
    void clear();

    bool empty() const;
    bool has(PropertyId id) const { return static_cast<bool>(find(id)); }
    /// Good until the block changes.
    ValueView find(PropertyId id) const;

    /// An absent value reads as zero, the identity or nothing.
    int getInt(PropertyId id) const { return find(id).toInt(); }
    float getFloat(PropertyId id) const { return find(id).toFloat(); }
    Vec4 getVector(PropertyId id) const;
    Color getColor(PropertyId id) const { return Color(getVector(id)); }
    Mat4 getMatrix(PropertyId id) const;
    std::vector<float> getFloats(PropertyId id) const;
    std::vector<Vec4> getVectors(PropertyId id) const;
    std::vector<Mat4> getMatrices(PropertyId id) const;
    Ref<Texture> getTexture(PropertyId id) const { return find(id).texture; }
    Ref<ComputeBuffer> getBuffer(PropertyId id) const { return find(id).buffer; }

    /// Calls `visit(PropertyId, const ValueView&)` for each value.
    template <class Visitor>
    void forEach(Visitor visit) const {
        for (const Entry& entry : _entries)
            if (entry.kind != ValueView::Kind::None) visit(entry.id, entry.view());
    }

private:
    struct Entry {
        PropertyId id;
        ValueView::Kind kind = ValueView::Kind::None;
        int integer = 0;
        std::vector<float> numbers;
        Ref<Texture> texture;
        Ref<ComputeBuffer> buffer;

        ValueView view() const { return {kind, integer, numbers, texture.get(), buffer.get()}; }
    };

    std::vector<Entry> _entries;  ///< By id. A cleared one stays, as Kind::None.
};

/// Shader values together with keywords: what a material, a compute shader and the globals each hold.
class ShaderInputs : public PropertyBlock {
public:
    void setKeyword(Keyword keyword, bool enabled);
    void enableKeyword(Keyword keyword) { setKeyword(keyword, true); }
    void disableKeyword(Keyword keyword) { setKeyword(keyword, false); }
    bool hasKeyword(Keyword keyword) const;
    /// The enabled ones.
    std::span<const Keyword> keywords() const { return _keywords; }

private:
    std::vector<Keyword> _keywords;
};

/// What every draw and dispatch sees unless something nearer has the name. Setting a value here takes effect at once,
/// so it also reaches commands that are queued and have yet to run. Main thread.
ShaderInputs& globals();

/// The values that the host itself gives to shaders.
namespace builtin {
// Per draw.
inline constexpr const char* objectToWorld = "hostObjectToWorld";
inline constexpr const char* previousObjectToWorld = "hostPreviousObjectToWorld";  ///< With PerObject::Motion.
inline constexpr const char* lightCount = "hostLightCount";      ///< With PerObject::LightIndices; at most 8.
inline constexpr const char* lightIndices = "hostLightIndices";  ///< Their entries of the light index map, as floats.
inline constexpr const char* blitSource = "_MainTex";
// Globals.
inline constexpr const char* view = "hostView";
inline constexpr const char* projection = "hostProjection";
inline constexpr const char* viewProjection = "hostViewProjection";
inline constexpr const char* cameraPosition = "hostCameraPosition";
inline constexpr const char* cameraSize = "hostCameraSize";    ///< (width, height, 1 / width, 1 / height) in pixels.
inline constexpr const char* cameraDepth = "hostCameraDepth";  ///< (near, far, 1 when orthographic, 0)
}  // namespace builtin

}  // namespace host::gfx
