#include "common/ids/res_id_converter.h"

#include "common/text/json_token.h"

namespace Game {

base::Json ResIdConverter::WriteJson(const std::shared_ptr<const ResId>& id) {
    return base::deref(id, "resource id").ToString();
}

std::shared_ptr<ResId> ResIdConverter::ReadJson(const base::Json& token) {
    return ResId::Parse(ovix::common::tokenText(token))->clone();
}

bool ResIdConverter::CanConvert(const base::Type& objectType) {
    return &objectType.pointee() == &base::typeOf<ResId>();
}

}  // namespace Game
