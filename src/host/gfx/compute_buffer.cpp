/*
 * Moves bytes between the program and a compute buffer on the device. Each transfer first submits
 * the queued commands, so that they run before the content is written or read. An asynchronous
 * read also copies the bytes at once, and only its completion is put off through the frame loop.
 */
#include "host/gfx/compute_buffer.h"

#include "base/type_builder.h"
#include "host/app/frame_loop.h"
#include "host/gfx/device.h"

namespace host::gfx {
namespace {

void completeAfter(int frames, std::shared_ptr<ReadBack> readBack) {
    // Each callback posts the next until the count is used up: with 3, the third one completes the
    // read; with 1 or less, the first does.
    frameLoop().post([frames, readBack = std::move(readBack)] {
        frames > 1 ? completeAfter(frames - 1, readBack) : readBack->complete();
    });
}

}  // namespace

ComputeBuffer::ComputeBuffer(int count, int stride) : _count(count), _stride(stride) {
    if (count <= 0 || stride <= 0 || stride % 4 != 0)
        throw base::ArgumentError(base::format("A compute buffer cannot have {0} records of {1} bytes", count, stride));
}

void ComputeBuffer::prepareTransfer(std::size_t size) const {
    if (size > byteSize())
        throw base::ArgumentError(base::format("{0} bytes do not fit a compute buffer of {1}", size, byteSize()));
    RenderContext().submit();
}

void ComputeBuffer::uploadBytes(base::ByteSpan bytes) {
    prepareTransfer(bytes.size());
    if (!bytes.empty()) device().write(*this, bytes);
}

void ComputeBuffer::readBytes(std::span<std::byte> bytes) {
    prepareTransfer(bytes.size());
    if (!bytes.empty() && !device().read(*this, bytes)) throw base::IoError("A compute buffer could not be read");
}

std::shared_ptr<ReadBack> ComputeBuffer::readAsync() {
    RenderContext().submit();
    const auto readBack = std::make_shared<ReadBack>();
    readBack->bytes.resize(byteSize());
    readBack->failed = !device().read(*this, readBack->bytes);
    // A failed read still completes later, with `failed` set and no bytes.
    if (readBack->failed) readBack->bytes.clear();
    completeAfter(device().capabilities.readBackFrames, readBack);
    return readBack;
}

void ComputeBuffer::describe(base::TypeBuilder<ComputeBuffer>& type) { type.extends<Asset>(); }

}  // namespace host::gfx
