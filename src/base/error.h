#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace base {

/// Root of everything that the client and the host throw.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// clang-format off
/// A null pointer or a destroyed engine object was followed.
class NullReferenceError : public Error { using Error::Error; };
class ArgumentError : public Error { using Error::Error; };
class OutOfRangeError : public ArgumentError { using ArgumentError::ArgumentError; };
class KeyNotFoundError : public Error { using Error::Error; };
/// A text or a stored format is malformed.
class FormatError : public Error { using Error::Error; };
class OverflowError : public Error { using Error::Error; };
class InvalidCastError : public Error { using Error::Error; };
/// The object's state does not allow the call.
class InvalidOperationError : public Error { using Error::Error; };
class DisposedError : public InvalidOperationError { using InvalidOperationError::InvalidOperationError; };
class NotSupportedError : public Error { using Error::Error; };
class NotImplementedError : public Error { using Error::Error; };
class IoError : public Error { using Error::Error; };
class FileNotFoundError : public IoError { using IoError::IoError; };
// clang-format on

[[noreturn]] void throwNullReference(std::string_view what);
[[noreturn]] void throwOutOfRange(long long index, std::size_t size);

/// Follows a pointer, a smart pointer or an optional that may be empty. `what` names it in the error.
template <class Pointer>
decltype(auto) deref(Pointer&& pointer, std::string_view what = "object") {
    if (!pointer) throwNullReference(what);
    return *pointer;
}

/// The element at an index that came from outside and may be negative or too large.
template <class List>
decltype(auto) at(List&& list, long long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(list)) throwOutOfRange(index, std::size(list));
    return list[static_cast<std::size_t>(index)];
}

/// A C++ type's name with dots for its namespaces, such as "base.FormatError".
std::string dottedName(const std::type_info& type);
inline std::string errorTypeName(const std::exception& error) { return dottedName(typeid(error)); }

/// The calling thread's stack, a frame a line, without the innermost `skip` frames.
std::string callStackText(int skip = 0);

}  // namespace base
