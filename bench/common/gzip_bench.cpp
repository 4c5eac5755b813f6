/*
 * Compares ZipUtil's gzip packing and unpacking with direct calls of zlib on the same text. Each
 * side must reach at least 0.9 of zlib's speed, so the figures bound what the wrapper costs.
 */
#include <zlib.h>

#include <random>

#include "common/files/zip_util.h"
#include "support/figures.h"

namespace {

using ovix::common::ZipUtil;

/// A megabyte that packs about as well as a table does.
base::Bytes sampleText() {
    // Default-seeded, so each call returns the same text and both sides of a comparison work on
    // equal bytes.
    std::mt19937 random;
    std::string text;
    while (text.size() < 1 << 20) text += "<item id=\"" + std::to_string(random() % 50'000) + "\"/>\n";
    return base::toBytes(text);
}

/// One call of zlib, into a buffer that is known to be large enough.
void runOnce(z_stream& stream, int (*step)(z_streamp, int), base::Bytes& input, std::size_t room) {
    // Allocated in every call, so the direct side pays for an output buffer too. Z_FINISH
    // completes in one call only if this buffer holds the whole result.
    base::Bytes output(room);
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = input.size();
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = output.size();
    benchmark::DoNotOptimize(step(&stream, Z_FINISH));
}

void gzipCompress(benchmark::State& state) {
    const base::Bytes text = sampleText();
    for (auto _ : state) benchmark::DoNotOptimize(ZipUtil::Compress(text));
}
BENCHMARK(gzipCompress);

void zlibCompress(benchmark::State& state) {
    base::Bytes text = sampleText();
    for (auto _ : state) {
        z_stream stream{};
        // Adding 16 to the window bits selects the gzip format: 15 + 16 = 31.
        deflateInit2(&stream, 6, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY);
        // The rows repeat so much that their packed form fits easily into the size of the plain
        // text.
        runOnce(stream, deflate, text, text.size());
        deflateEnd(&stream);
    }
}
BENCHMARK(zlibCompress);

void gzipDecompress(benchmark::State& state) {
    const base::Bytes packed = ZipUtil::Compress(sampleText());
    for (auto _ : state) benchmark::DoNotOptimize(ZipUtil::Decompress(packed));
}
BENCHMARK(gzipDecompress);

void zlibDecompress(benchmark::State& state) {
    const base::Bytes text = sampleText();
    base::Bytes packed = ZipUtil::Compress(text);
    for (auto _ : state) {
        z_stream stream{};
        inflateInit2(&stream, MAX_WBITS + 16);
        // The unpacked data is the text itself, so its size is exactly the room needed.
        runOnce(stream, inflate, packed, text.size());
        inflateEnd(&stream);
    }
}
BENCHMARK(zlibDecompress);

const bench::Figures figures{
    bench::speedAtLeast("gzip against zlib called directly", "gzipCompress", "zlibCompress", 0.9),
    bench::speedAtLeast("gunzip against zlib called directly", "gzipDecompress", "zlibDecompress", 0.9),
};

}  // namespace
