/*
 * Checks the layout, growth, bounds checks and reference counts of the network buffers, then the
 * stream reader and writer that share one buffer, and last the queue that is emptied in bulk. Each
 * test builds its own objects, and wrap() turns hex digits into a buffer ready to be read.
 */
#include "net/buffers/byte_buffer_allocator.h"
#include "net/buffers/byte_buffer_streams.h"
#include "net/buffers/locked_queue.h"
#include "support/host_test.h"

namespace Tavrin::IO {
namespace {

using support::hex;

ByteBufferPtr wrap(std::string_view digits) {
    return std::make_shared<ByteBuffer>(std::make_shared<base::Bytes>(hex(digits)));
}

TEST(Buffers, IntegersAreBigEndianAndFloatsLittle) {
    ByteBuffer buffer(0, 1000);
    buffer.WriteUInt16(254);
    buffer.WriteInt64(-2);
    buffer.WriteSingle(1);
    buffer.WriteString(std::nullopt);
    buffer.WriteString("");
    buffer.WriteString("é");
    // 254 gives 00fe, the float 1 (3f800000) comes out reversed as 0000803f, and an absent string
    // has the length -1 while an empty one has 0. The length of "é" counts its two UTF-8 bytes,
    // not one character.
    EXPECT_EQ(base::toBytes(buffer.readable()), hex("00fe fffffffffffffffe 0000803f ffffffff 00000000 00000002c3a9"));

    EXPECT_EQ(buffer.ReadUInt16(), 254);
    EXPECT_EQ(buffer.ReadInt64(), -2);
    EXPECT_EQ(buffer.ReadSingle(), 1);
    EXPECT_EQ(buffer.ReadString(), std::nullopt);
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_EQ(buffer.ReadString(), "é");
    EXPECT_EQ(buffer.ReadAllBytes(), std::nullopt);
}

TEST(Buffers, GrowthDoublesAndIsNotClampedToTheMaximum) {
    for (const auto& [initial, size, grown] : {std::array{10, 11, 256}, {1024, 1025, 2048}, {1024, 4096, 4096}}) {
        ByteBuffer buffer(initial, 9999);
        buffer.WriteBytes(size);
        EXPECT_EQ(buffer.capacity(), grown);
    }
    // The string needs 704 bytes with its length, which is under 1000, but doubling 600 gives
    // 1200, so the write throws and leaves the buffer empty.
    ByteBuffer buffer(600, 1000);
    EXPECT_THROW(buffer.WriteString(std::string(700, 'x')), base::OutOfRangeError);
    EXPECT_THROW(buffer.WriteBytes(-1), base::OutOfRangeError);
    EXPECT_EQ(buffer.ToString(), "<ByteBuffer offset: 0 remain: 0 #600>");
}

TEST(Buffers, AHostileStringLengthFailsAndConsumesNothing) {
    const auto buffer = wrap("7fffffff 616263");
    EXPECT_THAT([&] { buffer->ReadString(); },
                testing::ThrowsMessage<base::OutOfRangeError>(testing::StrEq("readableBytes 3 size 2147483647")));
    // The length was already read when the check failed, so the index has to go back to 0.
    EXPECT_EQ(buffer->readerIndex(), 0);
}

TEST(Buffers, TheLastReleaseRecyclesOnceAndBuffersOutliveTheirPool) {
    auto pool = ByteBufferPooledAllocator::create(2, 8, 64, false);
    const auto buffer = pool->Alloc(4096);
    buffer->WriteInt32(1);
    EXPECT_EQ(buffer->Retain()->Release(), buffer);
    EXPECT_EQ(buffer->Release(), nullptr);
    // The buffer is already back in the pool here; recycling it again would make both Alloc()
    // calls below return it.
    buffer->Retain()->Release();

    EXPECT_EQ(pool->Alloc(), buffer);
    // The buffer was allocated with 4096 bytes, and comes back empty at 8.
    EXPECT_EQ(buffer->ToString(), "<ByteBuffer offset: 0 remain: 0 #8>");
    EXPECT_NE(pool->Alloc(), buffer);
    pool = nullptr;
    EXPECT_EQ(buffer->Release(), nullptr);
    EXPECT_EQ(wrap("01")->Release()->refCount(), -1);
}

TEST(Buffers, StreamsSeekBackFromThePositionAndReleaseOnce) {
    ByteBufferWriter writer;
    writer.write(hex("0102030405"));
    EXPECT_EQ(writer.seek(1, base::SeekOrigin::End), 4);
    {
        ByteBufferReader reader(writer.raw());
        EXPECT_EQ(reader.readToEnd(), hex("01020304"));
        EXPECT_THROW(reader.ReadByte(), base::OutOfRangeError);
        EXPECT_EQ(reader.seek(3, base::SeekOrigin::End), 1);
        reader.close();
        EXPECT_THROW(reader.position(), base::DisposedError);
    }
    // The reader is closed by hand and then destroyed; a second release would leave 0 here.
    EXPECT_EQ(writer.raw()->refCount(), 1);
    writer.setLength(0);
    EXPECT_EQ(writer.raw()->readerIndex(), 0);
}

TEST(Buffers, AQueueKeepsItsOrderAsItWrapsAndGrows) {
    Net::LockedQueue<int> queue;
    for (int i = 0; i < 50; ++i) {
        // The back receives 50 to 99 and the front 49 down to 0, so the whole reads 0 to 99.
        queue.PushBack(50 + i);
        queue.PushFront(49 - i);
    }
    std::vector<int> all;
    EXPECT_EQ(queue.TransferTo(all), 100);
    EXPECT_TRUE(std::ranges::equal(all, std::views::iota(0, 100)));
}

}  // namespace
}  // namespace Tavrin::IO
