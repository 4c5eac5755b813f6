#include "host/modules/script_runtime.h"

#include <set>

#include "base/digest.h"
#include "base/immortal.h"
#include "base/module.h"
#include "base/type.h"
#include "host/modules/native_module.h"

namespace host::modules {
namespace {

std::set<base::Sha256Digest>& registered() {
    static base::Immortal<std::set<base::Sha256Digest>> images;
    return *images;
}

}  // namespace

std::string_view nameOf(MetadataMode mode) {
    switch (mode) {
        case MetadataMode::Consistent: return "Consistent";
        case MetadataMode::Superset: return "SuperSet";
    }
    return "Unknown";
}

std::string_view nameOf(RegisterResult result) {
    switch (result) {
        case RegisterResult::Ok: return "OK";
        case RegisterResult::EmptyImage: return "EMPTY_IMAGE";
        case RegisterResult::AlreadyRegistered: return "ALREADY_REGISTERED";
    }
    return "UNKNOWN";
}

RegisterResult ScriptRuntime::registerMetadata(base::ByteSpan image, MetadataMode) {
    if (image.empty()) return RegisterResult::EmptyImage;
    return registered().insert(base::sha256(image)).second ? RegisterResult::Ok : RegisterResult::AlreadyRegistered;
}

int ScriptRuntime::registeredMetadataCount() { return static_cast<int>(registered().size()); }

const base::Module& ScriptRuntime::loadModule(std::string_view name, base::ByteSpan image) {
    return loadNativeModule(name, image);
}

const base::Type* ScriptRuntime::findClass(const base::Module& module, std::string_view fullName) {
    return module.findType(fullName);
}

const base::Method* ScriptRuntime::findStaticMethod(const base::Type& type, std::string_view name) {
    for (const base::Method& method : type.ownMethods())
        if (method.name == name && method.isStatic && method.isPublic) return &method;
    return nullptr;
}

}  // namespace host::modules
