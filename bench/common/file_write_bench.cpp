#include "base/files.h"
#include "base/stream.h"
#include "support/figures.h"
#include "support/paths.h"

namespace {

/// A small file written again and again in a folder that already holds `state.range(0)` others, as the side files of
/// downloaded bundles are.
void writeFileBeside(benchmark::State& state) {
    const support::TempFolder folder;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        base::FileStream(folder / (std::to_string(i) + ".u.meta"), base::FileMode::Create);
    const base::Path file = folder / "state.json";
    for (auto _ : state) base::writeFile(file, R"({"checksum": "0a1b", "size": 1024})");
}
BENCHMARK(writeFileBeside)->Arg(0)->Arg(10'000);

const bench::Figures figures{
    bench::timeAtMost("a write beside 10,000 files against one alone", "writeFileBeside/10000", "writeFileBeside/0", 2),
};

}  // namespace
