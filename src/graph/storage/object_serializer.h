#pragma once

#include <functional>

#include "base/type_builder.h"
#include "graph/model/graph_memory.h"

// The binary form of described objects: their stored fields, their classes and their shared identity. docs/formats.md
// gives the layout.
//
// A shared_ptr field owns its object, and a weak_ptr field is a way back to an object that something else in the file
// owns. Ownership must not form a ring, nor go deeper than `maxStoredDepth`, so that whatever is read can be freed.
namespace Pb::Graph {

/// How deep objects, records and lists may lie inside each other.
inline constexpr int maxStoredDepth = 256;

/// Marks a class whose load hook links its instances together. In an untyped field one is stored as null, and refused
/// when read, since a file could otherwise chain them past the limits above.
struct NeverBoxed {};

/// Marks a pointer type that does not keep its object alive.
struct NonOwning {};

/// Names engine objects in files, and finds them again. Without it they read as null.
struct EngineReferenceResolver {
    std::function<std::string(base::Object& referent)> name;
    /// `wanted` is the class that the field holds.
    std::function<std::shared_ptr<base::Object>(std::string_view name, const base::Type& wanted)> find;
};

/// The process-wide resolver, for game code to replace.
EngineReferenceResolver& engineReferenceResolver();

/// Calls each object's `beforeStore` just before writing its fields, so the root's comes first. Throws
/// InvalidOperationError for what could not be read back.
base::Bytes writeObject(base::Object& root);

/// Calls each object's `afterLoad` once all are filled: owned objects before their owners, the root last. Unknown
/// fields are skipped, and an unknown class is logged and reads as null. Throws FormatError for damaged input, or a
/// root that is no `rootType`. The objects are made in `memory` when one is given.
std::shared_ptr<base::Object> readObject(base::ByteSpan bytes, const base::Type& rootType,
                                         std::pmr::memory_resource* memory = nullptr);

/// Whether the bytes begin as `writeObject`'s do. Those of a pickle never do.
bool isStoredObject(base::ByteSpan bytes);

/// A new instance of `type`, or null unless that derives from Base. It is made in the graph memory in use, or else on
/// the heap, in one block with its share count.
template <class Base>
std::shared_ptr<Base> createIfDerived(const base::Type& type) {
    const base::Type* parent = type.baseType();
    if (!parent || !base::typeOf<Base>().isAssignableFrom(*parent)) return nullptr;
    return std::dynamic_pointer_cast<Base>(type.create(&GraphMemory::current()));
}

}  // namespace Pb::Graph

namespace base {

template <class T>
void describe(TypeBuilder<std::weak_ptr<T>>& type) {
    type.mark(Pb::Graph::NonOwning{})
        .template storedAs<std::shared_ptr<T>>([](const std::weak_ptr<T>& weak) { return weak.lock(); },
                                               [](std::weak_ptr<T>& weak, const std::shared_ptr<T>& to) { weak = to; });
}

}  // namespace base
