#include "common/files/zip_reader.h"

#include <zip.h>

#include <exception>
#include <utility>

#include "base/format.h"
#include "base/number.h"
#include "base/text.h"

namespace ovix::common {

/// The library's archive, fed from our stream.
class ZipReader::Archive {
public:
    explicit Archive(std::shared_ptr<base::Stream> stream)
        : _stream(std::move(stream)), _length(base::deref(_stream, "zip stream").length()) {
        zip_error_t error{};
        zip_source_t* source = zip_source_function_create(onCommand, this, &error);
        if (source) _zip.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (_zip) return;
        zip_source_free(source);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail(reason);
    }

    zip_t* get() const { return _zip.get(); }

    zip_stat_t stat(std::size_t index) {
        zip_stat_t stat;
        if (zip_stat_index(get(), index, 0, &stat) != 0) base::throwOutOfRange(index, zip_get_num_entries(get(), 0));
        return stat;
    }

    [[noreturn]] void fail(const std::string& reason) {
        if (_streamFailure) std::rethrow_exception(std::exchange(_streamFailure, nullptr));
        throw base::FormatError("Bad zip archive: " + reason);
    }

private:
    static zip_int64_t onCommand(void* context, void* data, zip_uint64_t size, zip_source_cmd_t command) {
        Archive& self = *static_cast<Archive*>(context);
        try {
            return self.serve(command, data, size);
        } catch (...) {
            self._streamFailure = std::current_exception();
            zip_error_set(&self._sourceError, ZIP_ER_READ, 0);
            return -1;
        }
    }

    zip_int64_t serve(zip_source_cmd_t command, void* data, zip_uint64_t size) {
        switch (command) {
            case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
            case ZIP_SOURCE_OPEN: return _stream->seek(0);
            case ZIP_SOURCE_READ: return _stream->fill({static_cast<std::byte*>(data), size});
            case ZIP_SOURCE_TELL: return _stream->position();
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&_sourceError, data, size);
            case ZIP_SOURCE_SEEK: {
                const auto to = zip_source_seek_compute_offset(_stream->position(), _length, data, size, &_sourceError);
                if (to < 0) return -1;
                _stream->setPosition(to);
                return 0;
            }
            case ZIP_SOURCE_STAT: {
                auto* stat = static_cast<zip_stat_t*>(data);
                stat->size = _length;
                stat->valid |= ZIP_STAT_SIZE;
                return sizeof *stat;
            }
            default: return 0;
        }
    }

    std::shared_ptr<base::Stream> _stream;
    std::int64_t _length;
    zip_error_t _sourceError{};
    std::exception_ptr _streamFailure;  ///< An exception cannot cross the library, so it waits here.
    std::unique_ptr<zip_t, decltype(&zip_discard)> _zip{nullptr, zip_discard};
};

class ZipReader::EntryStream final : public base::Stream {
public:
    EntryStream(std::shared_ptr<Archive> archive, std::size_t index)
        : _archive(std::move(archive)),
          _length(base::saturate<std::int64_t>(_archive->stat(index).size)),
          _file(zip_fopen_index(_archive->get(), index, 0), zip_fclose) {
        if (!_file) _archive->fail(zip_strerror(_archive->get()));
    }

    bool canRead() const override { return _file != nullptr; }
    std::int64_t position() const override { return _position; }
    std::int64_t length() const override { return _length; }

    std::size_t read(std::span<std::byte> buffer) override {
        if (!_file) throw base::DisposedError("The zip entry is closed");
        const std::size_t count = pull(buffer);
        if (count == 0 && !buffer.empty() && _position < _length) _archive->fail("an entry is shorter than it claims");
        // The library checks the CRC only on a read past the end, which a caller who knows the length never makes.
        if (std::byte beyond; _position >= _length && (_position > _length || pull({&beyond, 1}) > 0))
            _archive->fail("an entry is longer than it claims");
        return count;
    }

    void close() override {
        _file.reset();
        _archive.reset();
    }

private:
    std::size_t pull(std::span<std::byte> buffer) {
        const zip_int64_t count = zip_fread(_file.get(), buffer.data(), buffer.size());
        if (count < 0) _archive->fail(zip_file_strerror(_file.get()));
        _position += count;
        return count;
    }

    std::shared_ptr<Archive> _archive;
    std::int64_t _length;
    std::int64_t _position = 0;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> _file;
};

ZipReader::ZipReader(std::shared_ptr<base::Stream> stream) : _archive(std::make_shared<Archive>(std::move(stream))) {}

std::size_t ZipReader::entryCount() const { return zip_get_num_entries(_archive->get(), 0); }

std::string ZipReader::entryName(std::size_t index) const { return _archive->stat(index).name; }

std::optional<std::size_t> ZipReader::find(std::string_view name, Match match) const {
    if (name.find('\0') != name.npos) return std::nullopt;
    if (const zip_int64_t exact = zip_name_locate(_archive->get(), std::string(name).c_str(), 0); exact >= 0)
        return exact;
    if (match == Match::IgnoringCase) {
        for (std::size_t index = 0; index < entryCount(); ++index)
            if (base::equalsIgnoringCase(_archive->stat(index).name, name)) return index;
    }
    return std::nullopt;
}

std::unique_ptr<base::Stream> ZipReader::open(std::size_t index) const {
    return std::make_unique<EntryStream>(_archive, index);
}

base::Bytes ZipReader::read(std::size_t index, std::int64_t limit) const {
    const std::int64_t length = base::saturate<std::int64_t>(_archive->stat(index).size);
    if (length > limit)
        _archive->fail(base::format("an entry of {0} bytes is longer than the {1} that may be read", length, limit));
    // The entry stream refuses to give more than the length, so the read stops at the limit too.
    base::Bytes bytes(static_cast<std::size_t>(length));
    const std::unique_ptr<base::Stream> entry = open(index);
    entry->readExactly(bytes);
    // Only a read checks the CRC and that nothing follows, and filling nothing reads nothing.
    if (bytes.empty()) entry->read(bytes);
    return bytes;
}

}  // namespace ovix::common
