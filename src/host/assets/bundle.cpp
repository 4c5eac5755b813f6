/*
 * Reads and writes one container format: a 12-byte header (magic, version, table size), a table
 * with path length, path and size for each file, then the contents back to back in table order.
 * Offsets are not stored; the constructor adds up the sizes, so `finish` must write table and
 * contents in the same order. Open bundles are listed by raw pointer in order of opening, which
 * `holding` searches; the constructor adds the entry, and `unload` or the destructor removes it.
 */
#include "host/assets/bundle.h"

#include "base/immortal.h"
#include "host/app/deferred.h"

namespace host {
namespace {

constexpr std::string_view magic = "OVXB";
constexpr std::uint32_t formatVersion = 1;
constexpr std::int64_t headerSize = 12;

std::vector<Bundle*>& openBundles() {
    static base::Immortal<std::vector<Bundle*>> all;
    return *all;
}

base::Bytes readRange(base::Stream& stream, std::int64_t offset, std::int64_t size) {
    // Tested before the buffer is allocated, and by subtraction, so that a huge size cannot
    // overflow a sum.
    if (size > stream.length() - offset) throw base::FormatError("it is cut short");
    base::Bytes bytes(static_cast<std::size_t>(size));
    stream.seek(offset);
    stream.readExactly(bytes);
    return bytes;
}

}  // namespace

Bundle::Bundle(std::shared_ptr<base::Stream> stream, std::string name)
    : _stream(std::move(stream)), _name(std::move(name)) {
    const base::Bytes headerBytes = readRange(base::deref(_stream, "stream"), 0, headerSize);
    base::ByteReader header(headerBytes);
    if (base::asText(header.take(magic.size())) != magic) throw base::FormatError("it is no bundle");
    if (header.read<std::uint32_t>() != formatVersion) throw base::FormatError("its format is of another version");

    const base::Bytes tableBytes = readRange(*_stream, headerSize, header.read<std::uint32_t>());
    const std::int64_t length = _stream->length();
    // A single path "a.txt" makes a table of 2 + 5 + 8 = 15 bytes, so its content starts at 12 +
    // 15 = 27; with a size of 3, the stream must hold at least 30 bytes.
    std::int64_t offset = headerSize + std::ssize(tableBytes);
    for (base::ByteReader table(tableBytes); table.remaining() > 0;) {
        const std::string path(base::asText(table.take(table.read<std::uint16_t>())));
        const auto size = table.read<std::int64_t>();
        // A negative size would move the offset backwards.
        if (size < 0 || size > length - offset) throw base::FormatError("it is cut short");
        _entries.add(normalizedAssetPath(path), {path, offset, size});
        offset += size;
    }
    // Comes last, because a constructor that throws gets no destructor call to take the pointer
    // out again.
    openBundles().push_back(this);
}

Bundle::~Bundle() { std::erase(openBundles(), this); }

std::shared_ptr<Bundle> Bundle::open(std::shared_ptr<base::Stream> stream, std::string name) {
    try {
        // `name` is copied, since the handler still needs it.
        return std::shared_ptr<Bundle>(new Bundle(std::move(stream), name));
    } catch (const std::exception& error) {
        logError(base::format("Cannot open the bundle {0}: {1}", name, error.what()));
        return nullptr;
    }
}

std::shared_ptr<Bundle> Bundle::open(base::Bytes bytes, std::string name) {
    return open(std::make_shared<base::MemoryStream>(std::move(bytes)), std::move(name));
}

std::shared_ptr<Request<std::shared_ptr<Bundle>>> Bundle::openAsync(std::shared_ptr<base::Stream> stream,
                                                                    std::string name) {
    return deferToNextFrame([stream = std::move(stream), name = std::move(name)] { return open(stream, name); });
}

std::shared_ptr<Bundle> Bundle::holding(std::string_view path) {
    const std::string key = normalizedAssetPath(path);
    for (Bundle* bundle : openBundles())
        if (bundle->_entries.contains(key)) return std::static_pointer_cast<Bundle>(bundle->shared_from_this());
    return nullptr;
}

std::vector<std::string> Bundle::paths() const {
    std::vector<std::string> all;
    for (const auto& [key, entry] : _entries) all.push_back(entry.path);
    return all;
}

bool Bundle::isSceneBundle() const {
    // The keys are normalized, so a path that ends in ".SCENE" matches too.
    return std::ranges::any_of(_entries, [](const auto& entry) { return entry.first.ends_with(".scene"); });
}

void Bundle::unload(Loaded objects) {
    std::erase(openBundles(), this);
    // With the entries gone `locate` finds nothing, so later loads come back empty before `read`
    // could reach the null stream.
    _entries.clear();
    _stream = nullptr;
    AssetSource::unload(objects);
}

std::optional<std::string> Bundle::locate(const std::string& key) const {
    const Entry* entry = _entries.find(key);
    return entry ? std::optional(entry->path) : std::nullopt;
}

base::Bytes Bundle::read(const std::string& storedPath) {
    const Entry& entry = _entries.at(normalizedAssetPath(storedPath));
    try {
        return readRange(*_stream, entry.offset, entry.size);
    } catch (const base::Error& error) {
        throw base::IoError(base::format("Cannot read {0} from the bundle {1}: {2}", storedPath, _name, error.what()));
    }
}

BundleWriter& BundleWriter::add(std::string path, base::Bytes bytes) {
    // The table stores the length in 16 bits, so 65535 bytes is the longest path.
    if (path.size() > std::numeric_limits<std::uint16_t>::max())
        throw base::ArgumentError("The path is too long: " + path);
    // Compared by normalized path, so "A.txt" and "a.txt" collide.
    if (!_files.tryAdd(normalizedAssetPath(path), {path, std::move(bytes)}))
        throw base::ArgumentError("The bundle already has " + path);
    return *this;
}

base::Bytes BundleWriter::finish() const {
    base::Bytes table;
    for (const auto& [key, file] : _files) {
        base::appendInt(table, static_cast<std::uint16_t>(file.first.size()));
        base::append(table, base::asBytes(file.first));
        base::appendInt(table, static_cast<std::int64_t>(file.second.size()));
    }
    base::Bytes bundle = base::toBytes(magic);
    base::appendInt(bundle, formatVersion);
    base::appendInt(bundle, static_cast<std::uint32_t>(table.size()));
    base::append(bundle, table);
    for (const auto& [key, file] : _files) base::append(bundle, file.second);
    return bundle;
}

}  // namespace host
