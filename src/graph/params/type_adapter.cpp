/*
 * Keeps one process-wide registry of the conversions and forbidden pairs that adapter classes
 * declare, and answers from it whether two types can connect and how a value is converted.
 * LoadAllAdapters fills it by creating each concrete adapter and scanning its static methods.
 * AreAssignable and Convert call it themselves, while AreIncompatible and GetConvertionMethod read
 * only what is already there.
 */
#include "graph/params/type_adapter.h"

#include "base/immortal.h"
#include "graph/storage/utility_reflection.h"
#include "host/app/log.h"

namespace Pb::Graph::TypeAdapter {
namespace {

struct PairHash {
    std::size_t operator()(const TypePair& pair) const {
        const std::hash<const base::Type*> hash;
        // The factor makes the order count: hashes 2 and 3 give 65, while 3 and 2 give 95, so a
        // pair and its reverse usually differ.
        return hash(pair.first) * 31 + hash(pair.second);
    }
};

struct Registry {
    base::OrderedMap<TypePair, const base::Method*, PairHash> adapterMethods;
    std::vector<TypePair> incompatibleTypes;
    bool adaptersLoaded = false;
};

Registry& registry() {
    static base::Immortal<Registry> instance;
    return *instance;
}

// Entries and lookups both use this form of key, so a pointer type and the class it points to
// count as the same type.
TypePair pairOf(const base::Type& from, const base::Type& to) { return {&from.pointee(), &to.pointee()}; }

void addConversion(const base::Method& method) {
    if (method.parameters.size() != 1) {
        host::logError(base::format("Ignoring convertion method {0} because it does not have exactly one parameter",
                                    method.toText()));
    } else if (!method.result) {
        host::logError(
            base::format("Ignoring convertion method {0} because it does not returns anything", method.toText()));
    } else {
        registry().adapterMethods[pairOf(method.parameters.front()(), method.result())] = &method;
    }
}

void addAdapter(const base::Type& type) {
    for (const auto& [a, b] : std::dynamic_pointer_cast<ITypeAdapter>(type.create())->GetIncompatibleTypes()) {
        // The checked dereference throws for a null type, which lets the mirrored entry below use
        // plain ones. Storing both directions means AreIncompatible needs to look for only one.
        registry().incompatibleTypes.push_back(pairOf(base::deref(a, "type"), base::deref(b, "type")));
        registry().incompatibleTypes.push_back(pairOf(*b, *a));
    }
    for (const base::Method& method : type.ownMethods())
        if (method.isStatic) addConversion(method);
}

void reportOneWayConversions() {
    for (const auto& [pair, method] : registry().adapterMethods) {
        // A conversion from a type to itself is its own reverse, so it is not reported.
        if (registry().adapterMethods.contains({pair.second, pair.first})) continue;
        const std::string& from = pair.first->fullName();
        const std::string& to = pair.second->fullName();
        host::logError(base::format("Missing convertion method. There is one for {0} to {1} but not for {2} to {3}",
                                    from, to, to, from));
    }
}

}  // namespace

void LoadAllAdapters() {
    if (registry().adaptersLoaded) return;
    for (const base::Type* type : UtilityRefelection::GetChildrenTypes<ITypeAdapter>())
        if (!type->isAbstract()) addAdapter(*type);
    registry().adaptersLoaded = true;
    reportOneWayConversions();
}

bool AreIncompatible(const base::Type& from, const base::Type& to) {
    return std::ranges::count(registry().incompatibleTypes, pairOf(from, to)) > 0;
}

bool AreAssignable(const base::Type& from, const base::Type& to) {
    LoadAllAdapters();
    // A forbidden pair wins over a conversion that exists for it. Equal types get no special
    // treatment: they too need a registered conversion.
    return !AreIncompatible(from, to) && registry().adapterMethods.contains(pairOf(from, to));
}

const base::Method& GetConvertionMethod(const base::Type& from, const base::Type& to) {
    return *registry().adapterMethods.at(pairOf(from, to));
}

base::Value Convert(const base::Value& from, const base::Type& targetType) {
    LoadAllAdapters();
    // The source type is taken from the value itself, and the forbidden pairs are not consulted.
    const auto* method = registry().adapterMethods.find(pairOf(base::deref(from.type(), "value"), targetType));
    return method ? (*method)->call(nullptr, std::span(&from, 1)) : base::Value();
}

}  // namespace Pb::Graph::TypeAdapter
