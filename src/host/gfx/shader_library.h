#pragma once

#include "base/immortal.h"
#include "base/ordered_map.h"
#include "host/assets/asset_folder.h"
#include "host/gfx/device.h"

namespace host::gfx {

/// The shaders, or the compute shaders, that are known by name.
template <class T>
class ShaderLibrary {
public:
    static ShaderLibrary& instance() {
        static base::Immortal<ShaderLibrary> library;
        return *library;
    }

    Ref<T> add(const Ref<T>& shader) { return _byName[shader->name()] = shader; }

    /// Falls back on the built-in file at `pathPattern`, where "{0}" is the name, then on `makeBlank()`.
    template <class MakeBlank>
    Ref<T> find(std::string_view name, std::string_view pathPattern, MakeBlank makeBlank) {
        if (const auto known = _byName.find(name); known != _byName.end() && known->second) return known->second;
        Ref<T> shader = builtinResources().load<T>(base::format(pathPattern, name));
        if (!shader && device().capabilities.inventsShaders) shader = makeAsset<T>(makeBlank());
        if (shader) _byName[std::string(name)] = shader;
        return shader;
    }

private:
    base::TextMap<Ref<T>> _byName;
};

}  // namespace host::gfx
