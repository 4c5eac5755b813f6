#pragma once

#include "base/json.h"
#include "common/ids/res_id.h"

namespace Game {

/// A resource id as a JSON string of its text, for code that handles JSON by hand. Described fields have this form
/// by themselves.
class ResIdConverter {
public:
    /// Throws NullReferenceError for null.
    static base::Json WriteJson(const std::shared_ptr<const ResId>& id);
    /// A new, changeable id, never a shared one. Throws FormatError for null, an array or an object.
    static std::shared_ptr<ResId> ReadJson(const base::Json& token);
    static bool CanConvert(const base::Type& objectType);
};

}  // namespace Game
