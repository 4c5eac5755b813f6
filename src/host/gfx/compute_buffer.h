#pragma once

#include <ranges>
#include <span>
#include <vector>

#include "host/app/operation.h"
#include "host/gfx/device_asset.h"

namespace host::gfx {

/// A buffer's content on its way back from the device.
class ReadBack final : public Operation {
public:
    bool failed = false;
    base::Bytes bytes;

    /// The content as packed records.
    template <class Record>
    std::vector<Record> as() const {
        std::vector<Record> records(bytes.size() / sizeof(Record));
        const std::span<std::byte> raw = std::as_writable_bytes(std::span(records));
        std::copy_n(bytes.begin(), raw.size(), raw.begin());
        return records;
    }
};

/// Records in the device's memory, for kernels and shaders. It starts as zeros. Uploads, dispatches and reads take
/// effect strictly in the order of the calls, after whatever is queued.
class ComputeBuffer final : public DeviceAsset {
public:
    /// Throws ArgumentError unless `count` is positive and `stride` a positive multiple of 4.
    ComputeBuffer(int count, int stride);

    int count() const { return _count; }
    int stride() const { return _stride; }
    std::size_t byteSize() const { return static_cast<std::size_t>(_count) * _stride; }

    /// Both work from the start of the buffer, and throw ArgumentError for more than it holds.
    template <std::ranges::contiguous_range Records>
    void upload(const Records& records) {
        uploadBytes(std::as_bytes(std::span(records)));
    }
    template <std::ranges::contiguous_range Records>
    void read(Records&& records) {
        readBytes(std::as_writable_bytes(std::span(records)));
    }
    /// The content as it is now, delivered at the start of a later frame, also when the buffer is released meanwhile.
    std::shared_ptr<ReadBack> readAsync();

    /// Frees the memory; every Ref to the buffer tests false from then on.
    void release() { destroyImmediately(this); }

    static void describe(base::TypeBuilder<ComputeBuffer>& type);

private:
    void uploadBytes(base::ByteSpan bytes);
    void readBytes(std::span<std::byte> bytes);
    void prepareTransfer(std::size_t size) const;

    int _count;
    int _stride;
};

}  // namespace host::gfx
