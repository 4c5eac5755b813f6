#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

namespace base {
class Module;
class Type;
struct Method;
}  // namespace base

namespace host::modules {

/// How registered metadata may be matched against the code that needs it.
enum class MetadataMode { Consistent = 0, Superset = 1 };
enum class RegisterResult { Ok = 0, EmptyImage = 1, AlreadyRegistered = 2 };
std::string_view nameOf(MetadataMode mode);
std::string_view nameOf(RegisterResult result);

/// The hot-update runtime: it takes metadata modules as opaque bytes, which are recorded and never run, and loads
/// code modules from bytes as native objects (`native_module.h`), whose classes it then finds by their full names.
/// Callers check every byte before they hand it over. Main thread.
class ScriptRuntime {
public:
    /// Records the image. The same bytes twice are refused.
    static RegisterResult registerMetadata(base::ByteSpan image, MetadataMode mode);
    /// How many images were accepted in this process.
    static int registeredMetadataCount();

    /// Loads code; see `loadNativeModule`, whose errors it throws.
    static const base::Module& loadModule(std::string_view name, base::ByteSpan image);
    /// The class of that full name in the module, or null.
    static const base::Type* findClass(const base::Module& module, std::string_view fullName);
    /// A public static method of that name of the class, or null.
    static const base::Method* findStaticMethod(const base::Type& type, std::string_view name);
};

}  // namespace host::modules
