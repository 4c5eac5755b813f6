#include "common/files/zip_writer.h"

#include <zip.h>

#include <chrono>
#include <memory>

#include "host/app/clock.h"

namespace ovix::common {
namespace {

constexpr int deflateLevel = 6;

bool addEntry(zip_t* zip, const ZipInput& input) {
    if (!base::isFile(input.file)) throw base::FileNotFoundError("Cannot find " + input.file.string());
    zip_source_t* source = zip_source_file(zip, input.file.c_str(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(zip, input.entryName.c_str(), source, ZIP_FL_ENC_GUESS) : -1;
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, deflateLevel) == 0 &&
           zip_file_set_mtime(zip, index, std::chrono::system_clock::to_time_t(host::clock().now()), 0) == 0;
}

}  // namespace

void writeZip(const base::Path& archive, std::span<const ZipInput> inputs) {
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                       zip_discard);
    if (!zip) throw base::IoError("Cannot create " + archive.string());
    const auto check = [&](bool succeeded) {
        if (!succeeded) throw base::IoError("Cannot write " + archive.string() + ": " + zip_strerror(zip.get()));
    };
    for (const ZipInput& input : inputs) check(addEntry(zip.get(), input));
    check(zip_close(zip.get()) == 0);
    std::ignore = zip.release();  // Closing has freed it.
}

}  // namespace ovix::common
