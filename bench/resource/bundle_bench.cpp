#include <openssl/evp.h>

#include "base/json.h"
#include "common/files/gzip.h"
#include "resource/manifest/manifest_files.h"

#include "resource/bundles/bundle_asset_provider.h"
#include "resource/manifest/chunked_stream.h"
#include "support/figures.h"

namespace {

using namespace ovix::resource;

constexpr int chunkSize = 4096;
constexpr std::size_t fileSize = 8 << 20;

const ChunkCipher::Key& key() {
    static const ChunkCipher::Key derived = ChunkCipher::Key::derive("12345678901", "bench.ab");
    return derived;
}

/// An encrypted bundle file, made once.
const base::Path& storedFile() {
    static const base::Path path = [] {
        base::Bytes plain(fileSize);
        for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = std::byte(i * 7 % 251);
        ChunkCipher cipher(key(), ChunkCipher::Direction::Encrypt);
        base::MemoryStream stored;
        ChunkedStream::Encrypt(cipher, chunkSize, plain, stored);
        const base::Path file = bench::device().scratchFolder() / "bench.ab";
        base::writeFile(file, stored.bytes());
        return file;
    }();
    return path;
}

void chunkedStreamRead(benchmark::State& state) {
    base::Bytes buffer(64 << 10);
    for (auto _ : state) {
        ChunkedStream stream(key(), std::make_shared<base::FileStream>(storedFile()), fileSize, chunkSize, false);
        while (stream.read(buffer) > 0) benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}
// Reads through the page cache take one of two times, some 40 % apart, run by run; with enough repetitions the
// fastest of each side lands in the lower band, so that the figure compares the work and not the luck of the draw.
constexpr int readRepetitions = 20;
BENCHMARK(chunkedStreamRead)->Repetitions(readRepetitions);

/// The reference: the same file read into the same buffer and decrypted in place a chunk at a time, with the library
/// directly.
void plainDecryptLoop(benchmark::State& state) {
    base::Bytes buffer(64 << 10);
    const auto* rawKey = reinterpret_cast<const unsigned char*>(key().key.data());
    const auto* rawIv = reinterpret_cast<const unsigned char*>(key().iv.data());
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, rawKey, rawIv);
    EVP_CIPHER_CTX_set_padding(context, 0);
    for (auto _ : state) {
        base::FileStream file(storedFile());
        while (const std::size_t count = file.read(buffer)) {
            for (std::size_t start = 0; start < count; start += chunkSize) {
                int written = 0;
                auto* bytes = reinterpret_cast<unsigned char*>(buffer.data() + start);
                EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr, rawIv);
                EVP_DecryptUpdate(context, bytes, &written, bytes,
                                  static_cast<int>(std::min<std::size_t>(chunkSize, count - start)));
            }
            benchmark::ClobberMemory();
        }
    }
    EVP_CIPHER_CTX_free(context);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}
BENCHMARK(plainDecryptLoop)->Repetitions(readRepetitions);

/// A manifest of as many paths, ten to a bundle. Indexing alone is measured too, for the record; it is bound by the
/// memory that the paths take, while the installs that users wait for begin with the stored file.
Manifest manifestOf(int paths) {
    Manifest manifest;
    for (int bundle = 0; bundle < paths / 10; ++bundle) {
        auto info = std::make_shared<Manifest::BundleInfo>();
        info->name = "bundle" + std::to_string(bundle) + ".ab";
        for (int path = 0; path < 10; ++path)
            info->assets.push_back("Assets/Content/Folder" + std::to_string(bundle) + "/Asset" + std::to_string(path) +
                                   ".prefab");
        manifest.bundles.push_back(std::move(info));
    }
    return manifest;
}

void manifestInstall(benchmark::State& state) {
    const Manifest manifest = manifestOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto provider = std::make_shared<Talvor::BundleAssetProvider>();
        Manifest copy = manifest;
        state.ResumeTiming();
        provider->SetManifest(std::move(copy), ManifestEntry{});
        benchmark::DoNotOptimize(provider->GetBundleInfo("bundle0.ab"));
        state.PauseTiming();
        provider.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(manifestInstall)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// From the stored manifest file, as the network mode installs it: decrypt, decompress, read the JSON, index it.
void manifestInstallFromFile(benchmark::State& state) {
    const Manifest manifest = manifestOf(static_cast<int>(state.range(0)));
    base::MemoryStream packed;
    {
        ovix::common::GZipOutputStreamWithOutTime gzip(packed);
        gzip.IsStreamOwner = false;
        gzip.write(base::asBytes(base::toJson(manifest)));
        gzip.Close();
    }
    const ManifestEntry entry{
        .name = "manifest.pkg", .rsize = static_cast<int>(packed.bytes().size()), .chunkSize = chunkSize};
    ChunkCipher cipher(ChunkCipher::Key::derive("12345678901", entry.name), ChunkCipher::Direction::Encrypt);
    base::MemoryStream stored;
    ChunkedStream::Encrypt(cipher, chunkSize, packed.bytes(), stored);
    const base::Bytes file = stored.take();
    for (auto _ : state) {
        auto provider = std::make_shared<Talvor::BundleAssetProvider>();
        provider->SetManifest(
            Helpers::ParseManifestStream(std::make_shared<base::MemoryStream>(file), entry, "12345678901"), entry);
        benchmark::DoNotOptimize(provider->GetBundleInfo("bundle0.ab"));
        state.PauseTiming();
        provider.reset();
        state.ResumeTiming();
    }
}
// Its times spread as widely as the reads', from the allocator's and the caches' state.
BENCHMARK(manifestInstallFromFile)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(readRepetitions);

void assetCacheHit(benchmark::State& state) {
    auto provider = std::make_shared<Talvor::BundleAssetProvider>();
    provider->SetManifest(manifestOf(1000), ManifestEntry{});
    const std::string path = "Assets/Content/Folder12/NotInTheManifest.prefab";
    const AssetPtr held = provider->GetAsset(path, nullptr, EAssetHints::None);
    const bench::CountAllocations count(state);
    for (auto _ : state) benchmark::DoNotOptimize(provider->GetAsset(path, nullptr, EAssetHints::None));
}
BENCHMARK(assetCacheHit);

const bench::Figures figures{
    bench::allocatesNothing("a cache hit of the bundle provider", "assetCacheHit"),
    bench::speedAtLeast("reading an encrypted bundle against a plain decrypting loop", "chunkedStreamRead",
                        "plainDecryptLoop", 0.8),
    bench::timeAtMost("installing a manifest file of 100,000 paths against 10,000", "manifestInstallFromFile/100000",
                      "manifestInstallFromFile/10000", 12),
};

}  // namespace
