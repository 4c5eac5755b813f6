/*
 * Checks that reading the two texts of a resource id again allocates nothing.
 */
#include "common/ids/res_id.h"
#include "support/figures.h"

namespace {

void cachedResIdTexts(benchmark::State& state) {
    // Long enough not to fit inside a std::string.
    const Game::ResId id(65535, 65535, 4'000'000'000, false);
    const auto readTexts = [&] { benchmark::DoNotOptimize(id.ToString().size() + id.assetBundleName().size()); };
    // The first read may build the texts, so it comes before counting starts.
    readTexts();
    const bench::CountAllocations count(state);
    for (auto _ : state) readTexts();
}
BENCHMARK(cachedResIdTexts);

const bench::Figures figures{bench::allocatesNothing("the cached texts of a resource id", "cachedResIdTexts")};

}  // namespace
