#pragma once

#include "base/value.h"

namespace Pb::Graph {

using TypePair = std::pair<const base::Type*, const base::Type*>;

/// Derive from this, and register the class, to let ports of different types connect. Each static method in the
/// description converts its one parameter into its result; of two for the same pair, the later counts.
class ITypeAdapter : public base::Object {
public:
    /// Pairs that must never connect, in either direction.
    virtual std::vector<TypePair> GetIncompatibleTypes() const { return {}; }

    static void describe(base::TypeBuilder<ITypeAdapter>& type) { type.abstract(); }
};

/// What all adapters declare. It is read once, so adapters that are registered later do not count.
namespace TypeAdapter {

/// Reads the adapters unless that has been done, and logs what is wrong with them.
void LoadAllAdapters();

/// Does not read the adapters: false until something has.
bool AreIncompatible(const base::Type& from, const base::Type& to);
bool AreAssignable(const base::Type& from, const base::Type& to);
/// Does not read the adapters either. Throws KeyNotFoundError.
const base::Method& GetConvertionMethod(const base::Type& from, const base::Type& to);
/// Empty when there is no such conversion. Throws NullReferenceError for an empty value.
base::Value Convert(const base::Value& from, const base::Type& targetType);

}  // namespace TypeAdapter
}  // namespace Pb::Graph
