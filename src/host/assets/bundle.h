#pragma once

#include "base/stream.h"
#include "host/assets/asset_source.h"

namespace host {

/// An engine bundle: many asset files in one. While it is open, other assets can refer to its files and `loadScene`
/// finds its scenes. It stays open until `unload`, or until its last owner lets go.
class Bundle final : public AssetSource {
public:
    /// Reads only the table of contents, from the stream's start; the bundle keeps the stream, which must be able to
    /// seek, and reads a file when it is loaded. What is no sound bundle logs an error with `name` and gives null.
    static std::shared_ptr<Bundle> open(std::shared_ptr<base::Stream> stream, std::string name);
    static std::shared_ptr<Bundle> open(base::Bytes bytes, std::string name);
    /// Opens at the start of the next frame.
    static std::shared_ptr<Request<std::shared_ptr<Bundle>>> openAsync(std::shared_ptr<base::Stream> stream,
                                                                       std::string name);

    /// The oldest open bundle that has the file, or null.
    static std::shared_ptr<Bundle> holding(std::string_view path);

    ~Bundle() override;

    const std::string& name() const { return _name; }
    /// As they were written.
    std::vector<std::string> paths() const;
    /// It holds a scene.
    bool isSceneBundle() const;

    /// Also closes the bundle: it lets go of the stream and has no files from then on.
    void unload(Loaded objects) override;

private:
    struct Entry {
        std::string path;
        std::int64_t offset = 0;
        std::int64_t size = 0;
    };

    Bundle(std::shared_ptr<base::Stream> stream, std::string name);
    std::optional<std::string> locate(const std::string& key) const override;
    base::Bytes read(const std::string& storedPath) override;

    std::shared_ptr<base::Stream> _stream;
    std::string _name;
    base::OrderedMap<std::string, Entry> _entries;  ///< By normalized path.
};

/// Builds the bytes of a bundle. The same files in the same order give the same bytes.
class BundleWriter {
public:
    /// Throws ArgumentError for a path that is already there.
    BundleWriter& add(std::string path, base::Bytes bytes);
    BundleWriter& add(std::string path, std::string_view text) { return add(std::move(path), base::toBytes(text)); }
    base::Bytes finish() const;

private:
    base::OrderedMap<std::string, std::pair<std::string, base::Bytes>> _files;  ///< By normalized path.
};

}  // namespace host
