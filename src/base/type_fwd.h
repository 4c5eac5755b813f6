#pragma once

// Enough to declare a description. Writing one takes base/type_builder.h.
namespace base {

class Module;
class Type;
template <class T>
class TypeBuilder;

}  // namespace base
