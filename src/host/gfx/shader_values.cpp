/*
 * Stores shader values by id and converts them between typed values and flat runs of floats. The
 * typed setters wrap their argument in a view that borrows its memory, and `set` copies the
 * numbers into an entry before the caller's value goes away. Entries stay sorted by id, which the
 * binary searches rely on. Clearing only marks entries as empty, so readers must check the kind
 * before they trust an entry's contents.
 */
#include "host/gfx/shader_values.h"

#include <cstring>

#include "base/immortal.h"

namespace host::gfx {
namespace {

using Kind = ValueView::Kind;

template <class T>
constexpr std::size_t floatsIn = sizeof(T) / (sizeof(float));

template <class T>
ValueView viewOf(Kind kind, std::span<const T> values) {
    return {.kind = kind, .numbers = {reinterpret_cast<const float*>(values.data()), values.size() * floatsIn<T>}};
}

/// The default of T where the numbers run out.
template <class T>
T elementOf(const ValueView& value, std::size_t index = 0) {
    // A Vec4 at index 1 needs 8 floats; with only 7 the default is returned, and nothing is read
    // past the end.
    T element{};
    if (value.numbers.size() >= (index + 1) * floatsIn<T>)
        std::memcpy(static_cast<void*>(&element), &value.numbers[index * floatsIn<T>], sizeof(T));
    return element;
}

template <class T>
std::vector<T> elementsOf(const ValueView& value) {
    // The division drops an incomplete last element: 7 floats give one Vec4.
    std::vector<T> elements(value.numbers.size() / floatsIn<T>);
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i] = elementOf<T>(value, i);
    return elements;
}

}  // namespace

// An Int is returned as stored, without a detour through float that would round large values.
int ValueView::toInt() const { return kind == Kind::Int ? integer : base::saturate(toFloat()); }
float ValueView::toFloat() const { return kind == Kind::Int ? static_cast<float>(integer) : elementOf<float>(*this); }

void ValueWriter::setInt(PropertyId id, int value) { set(id, {.kind = Kind::Int, .integer = value}); }
void ValueWriter::setFloat(PropertyId id, float value) { setFloats(id, {&value, 1}); }
void ValueWriter::setVector(PropertyId id, const Vec4& value) { setVectors(id, {&value, 1}); }
void ValueWriter::setMatrix(PropertyId id, const Mat4& value) { setMatrices(id, {&value, 1}); }
void ValueWriter::setFloats(PropertyId id, std::span<const float> values) { set(id, viewOf(Kind::Floats, values)); }
void ValueWriter::setVectors(PropertyId id, std::span<const Vec4> values) { set(id, viewOf(Kind::Vectors, values)); }
void ValueWriter::setMatrices(PropertyId id, std::span<const Mat4> values) { set(id, viewOf(Kind::Matrices, values)); }

void ValueWriter::setTexture(PropertyId id, const Ref<Texture>& texture) {
    set(id, {.kind = Kind::Texture, .texture = texture.get()});
}

void ValueWriter::setBuffer(PropertyId id, const Ref<ComputeBuffer>& buffer) {
    set(id, {.kind = Kind::Buffer, .buffer = buffer.get()});
}

PropertyBlock& PropertyBlock::operator=(const PropertyBlock& other) {
    // Clearing first would lose the values if the block were assigned to itself.
    if (this != &other) {
        clear();
        merge(other);
    }
    return *this;
}

void PropertyBlock::set(PropertyId id, const ValueView& value) {
    auto entry = std::ranges::lower_bound(_entries, id, {}, &Entry::id);
    // Inserting at the lower bound keeps the entries in order of id.
    if (entry == _entries.end() || entry->id != id) entry = _entries.insert(entry, {.id = id});
    entry->kind = value.kind;
    entry->integer = value.integer;
    // A view of this same entry already has its numbers in place, and a vector must not be
    // assigned from its own elements.
    if (value.numbers.data() != entry->numbers.data())
        entry->numbers.assign(value.numbers.begin(), value.numbers.end());
    entry->texture = value.texture;
    entry->buffer = value.buffer;
}

void PropertyBlock::merge(const PropertyBlock& other) {
    other.forEach([this](PropertyId id, const ValueView& value) { set(id, value); });
}

void PropertyBlock::clear() {
    // The numbers stay, to keep their capacity, but the references to textures and buffers are
    // dropped so that a cleared block does not hold on to them.
    for (Entry& entry : _entries) {
        entry.kind = Kind::None;
        entry.texture = nullptr;
        entry.buffer = nullptr;
    }
}

bool PropertyBlock::empty() const {
    // Cleared entries remain in the list, so its size does not tell.
    return std::ranges::all_of(_entries, [](const Entry& entry) { return entry.kind == Kind::None; });
}

ValueView PropertyBlock::find(PropertyId id) const {
    const auto entry = std::ranges::lower_bound(_entries, id, {}, &Entry::id);
    return entry != _entries.end() && entry->id == id && entry->kind != Kind::None ? entry->view() : ValueView();
}

Vec4 PropertyBlock::getVector(PropertyId id) const { return elementOf<Vec4>(find(id)); }
Mat4 PropertyBlock::getMatrix(PropertyId id) const { return elementOf<Mat4>(find(id)); }
std::vector<float> PropertyBlock::getFloats(PropertyId id) const { return elementsOf<float>(find(id)); }
std::vector<Vec4> PropertyBlock::getVectors(PropertyId id) const { return elementsOf<Vec4>(find(id)); }
std::vector<Mat4> PropertyBlock::getMatrices(PropertyId id) const { return elementsOf<Mat4>(find(id)); }

void ShaderInputs::setKeyword(Keyword keyword, bool enabled) {
    if (!enabled)
        std::erase(_keywords, keyword);
    else if (!hasKeyword(keyword))
        _keywords.push_back(keyword);
}

bool ShaderInputs::hasKeyword(Keyword keyword) const {
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

ShaderInputs& globals() {
    static base::Immortal<ShaderInputs> inputs;
    return *inputs;
}

}  // namespace host::gfx
