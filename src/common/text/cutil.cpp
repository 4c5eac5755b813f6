#include "common/text/cutil.h"

#include <cmath>

#include "base/enum_text.h"
#include "common/core/loger.h"
#include "common/ids/res_id.h"
#include "host/fixed/fixed.h"
#include "host/math/color.h"

namespace ovix::common {
namespace {

using base::Type;
using base::TypeKind;
using base::Value;

/// Holds every value of every integer type.
using WideInteger = __int128;

template <class T>
bool is(const Type& type) {
    return &type == &base::typeOf<T>();
}

template <class Real>
Real readReal(std::string_view text) {
    return text.empty() ? 0 : base::parse<Real>(text);
}

/// Plain integers avoid the double, which would lose the last digits of a 64-bit value.
WideInteger readWholeNumber(std::string_view text) {
    if (const auto exact = base::tryParse<std::uint64_t>(text)) return *exact;
    const std::string_view trimmed = base::trim(text);
    if (trimmed.starts_with('-') && trimmed.find_first_not_of("0123456789", 1) == trimmed.npos)
        return base::parse<std::int64_t>(trimmed);

    const double rounded = std::nearbyint(readReal<double>(text));
    if (!(std::abs(rounded) <= 0x1p64)) throw base::OverflowError("'" + std::string(text) + "' fits no integer");
    return static_cast<WideInteger>(rounded);
}

Value boxInteger(std::int64_t bits, const Type& type) {
    Value box = type.defaultValue();
    type.operations().setInteger(box.view().address, bits);
    return box;
}

Value readInteger(std::string_view text, const Type& type) {
    const WideInteger number = readWholeNumber(text);
    const WideInteger valueCount = WideInteger{1} << 8 * type.operations().size;
    const WideInteger lowest = type.operations().isSigned ? -valueCount / 2 : 0;
    if (number < lowest || number >= lowest + valueCount)
        throw base::OverflowError("'" + std::string(text) + "' does not fit " + type.fullName());
    return boxInteger(static_cast<std::int64_t>(number), type);
}

Value readEnum(std::string_view text, const Type& type) {
    if (!type.isFlags()) return boxInteger(base::parseEnum(type, base::trim(text)).value_or(0), type);
    const int bitNumber = base::parseOr<int>(text);
    return boxInteger(bitNumber < 1 ? bitNumber : std::int64_t{1} << (bitNumber - 1) % 32, type);
}

template <int N>
Value readVector(std::string_view text) {
    std::string bare(text);
    std::erase_if(bare, [](char c) { return c == '(' || c == ')'; });
    const std::vector<std::string> pieces = base::split(bare, ",");
    if (pieces.size() != N) return {};
    host::Vec<N> vector;
    for (int i = 0; i < N; ++i) vector[i] = base::parse<float>(pieces[i]);
    return vector;
}

Value readList(std::string_view text, const Type& type) {
    const std::vector<std::string> pieces = CUtil::ParseList(text);
    const base::TypeOperations& operations = type.operations();
    Value list = type.defaultValue();
    void* const items = list.view().address;
    operations.resize(items, pieces.size());
    if (operations.count(items) < pieces.size()) throw base::OverflowError("Too many pieces for " + type.fullName());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        CUtil::GetValue(pieces[i], type.element()).assignTo({type.element(), operations.item(items, i)});
    return list;
}

std::string listText(base::View list) {
    const base::TypeOperations& operations = list.type->operations();
    std::string text;
    for (std::size_t i = 0; i < operations.count(list.address); ++i) {
        if (i > 0) text += ',';
        text += CUtil::toValueString(Value::copyOf({list.type->element(), operations.item(list.address, i)}));
    }
    return text;
}

}  // namespace

Value CUtil::GetValue(std::string_view value, const Type* type) {
    if (!type) return {};
    switch (type->kind()) {
        case TypeKind::Text: return value;
        case TypeKind::Integer: return readInteger(value, *type);
        case TypeKind::Bool: return ParseHelper::ParseBool(value);
        case TypeKind::Enum: return readEnum(value, *type);
        case TypeKind::List: return readList(value, *type);
        case TypeKind::TypeHandle: return base::findType(value);
        default: break;
    }
    if (is<float>(*type)) return readReal<float>(value);
    if (is<double>(*type)) return readReal<double>(value);
    if (is<std::shared_ptr<Game::ResId>>(*type)) return Game::ResId::Parse(value);
    if (is<Game::ResId>(*type)) return *Game::ResId::Parse(value);
    if (is<host::Vec2>(*type)) return readVector<2>(value);
    if (is<host::Vec3>(*type)) return readVector<3>(value);
    if (is<host::Color>(*type)) return host::Color::parseHtml(value).value_or(host::colors::clear);
    if (is<host::Fixed>(*type)) return host::Fixed::fromFloat(readReal<float>(value));
    Loger::LogError("不支持的类型: " + type->fullName());
    return {};
}

std::vector<std::string> CUtil::ParseList(std::string_view strList) {
    std::vector<std::string> pieces = base::split(base::trim(strList), SplitChats, base::EmptyPieces::Drop);
    for (std::string& piece : pieces) piece = std::string(base::trim(piece));
    return pieces;
}

std::string CUtil::toValueString(const Value& value) {
    if (const auto* vector = value.getIf<host::Vec3>()) return host::toText(*vector, 3);
    if (const auto* vector = value.getIf<host::Vec2>()) return host::toText(*vector, 2);
    if (const auto* color = value.getIf<host::Color>()) return "#" + color->toHex();
    if (!value.empty() && value.view().type->kind() == TypeKind::List) return listText(value.view());
    return value.toText();
}

}  // namespace ovix::common
