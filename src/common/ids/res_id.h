#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/type_fwd.h"

namespace google::protobuf {
template <class Element>
class RepeatedField;
}

namespace Game {

/// Names a resource by three numbers: a pack, a group in the pack and a res in the group.
///
/// Ids are passed around in a shared_ptr, since `mk` may intern them. Compare what they point to, or use `same`, and
/// key maps on `comp`. Main thread.
class ResId {
public:
    static constexpr int UI_PACK_ID = 1;
    static constexpr int Model_PACK_ID = 2;
    static constexpr int CFG_PACK_ID = 3;
    static constexpr int Scene_PACK_ID = 5;
    static constexpr int YuanHua_PACK_ID = 11;
    static constexpr int MapBlockOffset = 100000;
    static constexpr int SceneTemplateOffset = 200000;

    /// While it is clear `mk` interns its ids, so that equal ones share one object and one pair of texts.
    static bool Editorable;

    ResId() = default;
    explicit ResId(bool canChange) : _canChange(canChange) {}
    ResId(std::uint16_t pack, std::uint16_t group, std::uint32_t res, bool canChange)
        : _data(packed(pack, group, res)), _canChange(canChange) {}

    /// The shared id 0,0,0.
    static const std::shared_ptr<ResId>& Empty();
    /// A new, changeable 0,0,0.
    static std::shared_ptr<ResId> alloc();
    /// A new, changeable id equal to this one.
    std::shared_ptr<ResId> clone() const;

    static std::shared_ptr<ResId> mk(std::uint16_t packId, std::uint16_t groupId, std::uint32_t picId);
    /// From the first three elements; missing ones are 0.
    static std::shared_ptr<ResId> mk(std::span<const int> ids);
    static std::shared_ptr<ResId> mk(const google::protobuf::RepeatedField<int>& ids);
    /// Reads "pack,group,res" and never fails: a missing or bad piece is 0. The empty text gives `Empty` itself.
    static std::shared_ptr<ResId> Parse(std::string_view text);

    std::uint16_t rPack() const { return static_cast<std::uint16_t>(_data); }
    std::uint16_t rGroup() const { return static_cast<std::uint16_t>(_data >> 16); }
    std::uint32_t rRes() const { return static_cast<std::uint32_t>(_data >> 32); }
    std::uint64_t comp() const { return _data; }

    void setRPack(std::uint16_t pack) { assign(packed(pack, rGroup(), rRes())); }
    void setRGroup(std::uint16_t group) { assign(packed(rPack(), group, rRes())); }
    void setRRes(std::uint32_t res) { assign(packed(rPack(), rGroup(), res)); }
    /// Throws NullReferenceError for null.
    void set(const std::shared_ptr<const ResId>& source);
    void resetStrs();

    /// Advice to editors: the setters work whatever it says.
    bool canChange() const { return _canChange; }
    void setCanChange(bool canChange) { _canChange = canChange; }

    bool isEmpty() const { return _data == 0; }
    static bool IsNullOrEmpty(const std::shared_ptr<const ResId>& id) { return !id || id->isEmpty(); }
    bool noNeedPool() const { return isUIRes() || isCfgRes() || rPack() == Scene_PACK_ID; }
    bool isUIRes() const { return rPack() == UI_PACK_ID; }
    bool isCfgRes() const { return rPack() == CFG_PACK_ID; }
    bool isSceneRes() const { return rPack() == Scene_PACK_ID && rRes() < MapBlockOffset; }

    /// "1,20,3005". Both texts are built once and last until the id changes.
    const std::string& ToString() const;
    /// "1/20/3005.u"
    const std::string& assetBundleName() const;
    const std::string& toText() const { return ToString(); }

    friend bool operator==(const ResId& a, const ResId& b) { return a._data == b._data; }
    bool Equals(const std::shared_ptr<const ResId>& other) const { return other && *this == *other; }
    /// Equality of ids that may be null: two nulls are the same.
    static bool same(const std::shared_ptr<const ResId>& a, const std::shared_ptr<const ResId>& b) {
        return a ? a->Equals(b) : !b;
    }
    /// Leaves the res out.
    int GetHashCode() const { return static_cast<int>(_data); }

    /// A field of this type is stored as its text.
    static void describe(base::TypeBuilder<ResId>& type);

private:
    static constexpr std::uint64_t packed(std::uint64_t pack, std::uint64_t group, std::uint64_t res) {
        return pack | group << 16 | res << 32;
    }
    void assign(std::uint64_t data);
    void onAfterDeserialization();

    std::uint64_t _data = 0;
    mutable std::string _toStr;
    mutable std::string _bundleStr;
    bool _canChange = true;
};

}  // namespace Game
