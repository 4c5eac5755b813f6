#include "common/ids/res_id.h"

#include <fmt/format.h>
#include <google/protobuf/repeated_field.h>

#include <unordered_map>

#include "base/immortal.h"
#include "base/number.h"
#include "base/type_builder.h"

namespace Game {
namespace {

std::unordered_map<std::uint64_t, std::shared_ptr<ResId>>& ResIdCache() {
    static base::Immortal<std::unordered_map<std::uint64_t, std::shared_ptr<ResId>>> cache;
    return *cache;
}

/// Takes the text up to the next comma off `rest`.
template <class Number>
Number takeNumber(std::string_view& rest) {
    const std::string_view piece = rest.substr(0, rest.find(','));
    rest.remove_prefix(std::min(piece.size() + 1, rest.size()));
    return base::parseOr<Number>(piece);
}

}  // namespace

bool ResId::Editorable = true;

const std::shared_ptr<ResId>& ResId::Empty() {
    static base::Immortal<std::shared_ptr<ResId>> empty(std::make_shared<ResId>(false));
    return *empty;
}

std::shared_ptr<ResId> ResId::alloc() { return std::make_shared<ResId>(); }

std::shared_ptr<ResId> ResId::clone() const { return std::make_shared<ResId>(rPack(), rGroup(), rRes(), true); }

std::shared_ptr<ResId> ResId::mk(std::uint16_t packId, std::uint16_t groupId, std::uint32_t picId) {
    const auto make = [&] { return std::make_shared<ResId>(packId, groupId, picId, false); };
    if (Editorable) return make();
    std::shared_ptr<ResId>& interned = ResIdCache()[packed(packId, groupId, picId)];
    if (!interned) interned = make();
    return interned;
}

std::shared_ptr<ResId> ResId::mk(std::span<const int> ids) {
    const auto element = [&](std::size_t index) { return index < ids.size() ? ids[index] : 0; };
    return mk(static_cast<std::uint16_t>(element(0)), static_cast<std::uint16_t>(element(1)),
              static_cast<std::uint32_t>(element(2)));
}

std::shared_ptr<ResId> ResId::mk(const google::protobuf::RepeatedField<int>& ids) {
    return mk(std::span(ids.data(), static_cast<std::size_t>(ids.size())));
}

std::shared_ptr<ResId> ResId::Parse(std::string_view text) {
    if (text.empty()) return Empty();
    const auto pack = takeNumber<std::uint16_t>(text);
    const auto group = takeNumber<std::uint16_t>(text);
    return mk(pack, group, takeNumber<std::uint32_t>(text));
}

void ResId::set(const std::shared_ptr<const ResId>& source) { assign(base::deref(source, "resource id")._data); }

void ResId::assign(std::uint64_t data) {
    _data = data;
    resetStrs();
}

void ResId::resetStrs() {
    _toStr.clear();
    _bundleStr.clear();
}

const std::string& ResId::ToString() const {
    if (_toStr.empty()) _toStr = fmt::format("{},{},{}", rPack(), rGroup(), rRes());
    return _toStr;
}

const std::string& ResId::assetBundleName() const {
    if (_bundleStr.empty()) _bundleStr = fmt::format("{}/{}/{}.u", rPack(), rGroup(), rRes());
    return _bundleStr;
}

void ResId::onAfterDeserialization() {
    if (!Editorable) _canChange = false;
}

void ResId::describe(base::TypeBuilder<ResId>& type) {
    type.storedAs<std::string>([](const ResId& id) { return id.ToString(); },
                               [](ResId& id, const std::string& text) { id.set(Parse(text)); });
}

}  // namespace Game
