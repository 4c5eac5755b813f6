#pragma once

#include "base/bytes.h"
#include "host/scene/object.h"

namespace host {

/// A shared engine object outside the scenes, such as a material or a mesh. It lives while a Ref holds it, unless it is
/// destroyed first. Made by `makeAsset`.
class Asset : public Object {
public:
    static void describe(base::TypeBuilder<Asset>& type);

protected:
    /// Lets go of what is large or scarce, when the asset is destroyed while Refs remain.
    virtual void onDestroy() {}

private:
    void destroyNow() final;
    std::shared_ptr<const Identity> identityForRef() const final { return {shared_from_this(), _identity.get()}; }
};

template <std::derived_from<Asset> T, class... Args>
Ref<T> makeAsset(Args&&... arguments) {
    return std::make_shared<T>(std::forward<Args>(arguments)...).get();
}

/// A file's bytes as they are: what every file without a format of its own loads as.
class TextAsset final : public Asset {
public:
    explicit TextAsset(base::Bytes bytes = {}) : _bytes(std::move(bytes)) {}

    base::ByteSpan bytes() const { return _bytes; }
    /// Without a byte-order mark.
    std::string_view text() const;

    static void describe(base::TypeBuilder<TextAsset>& type);

private:
    void onDestroy() override { _bytes = base::Bytes(); }

    base::Bytes _bytes;
};

/// A TrueType or OpenType file (".ttf", ".otf", ".ttc"), which text is drawn with. It keeps the file's bytes.
class FontAsset final : public Asset {
public:
    explicit FontAsset(base::Bytes bytes = {}) : _bytes(std::move(bytes)) {}

    base::ByteSpan bytes() const { return _bytes; }

    static void describe(base::TypeBuilder<FontAsset>& type);

private:
    void onDestroy() override { _bytes = base::Bytes(); }

    base::Bytes _bytes;
};

}  // namespace host
