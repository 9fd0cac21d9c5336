#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// <cstdlib> above defines __GLIBC__ where the C library is glibc.
#ifdef __GLIBC__
#include <malloc.h>
#endif

// The program's own entry point is renamed so that Google Benchmark's can run.
#define main pari_dispari_main
#include "main.cpp"
#undef main

namespace {

// The built-in sentence repeated up to the requested length.
std::string sentenceOf(std::size_t length) {
    const std::string sentence = "Ciao sono Quarbo ho 18 anni";
    std::string text;
    text.reserve(length + sentence.size());
    while (text.size() < length) {
        text += sentence;
    }
    text.resize(length);
    return text;
}

// Short sentences are timed in batches that add up to about this many bytes, so that pausing
// the timer around each batch's set-up costs little next to the work measured.
constexpr std::size_t kBatchBytes = std::size_t{256} << 10;

std::size_t batchFor(std::size_t length) { return std::max<std::size_t>(1, kBatchBytes / length); }

// One split on each of a batch of fresh instances; building and destroying them is not timed.
void BM_Split(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string frase = sentenceOf(length);
    const std::size_t batch = batchFor(length);
    std::vector<classe> instances;
    for (auto _ : state) {
        state.PauseTiming();
        // Cleared first: assigning over the last batch would hand its strings' storage on.
        instances.clear();
        instances.assign(batch, classe(frase, 0, 0, static_cast<std::int32_t>(length)));
        state.ResumeTiming();
        for (classe& instanza : instances) {
            instanza.Inserimentocaratteri();
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<std::int64_t>(batch));
}

// The yardstick: the same bytes copied into a new string, as many times and timed the same way.
void BM_Copy(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string frase = sentenceOf(length);
    const std::size_t batch = batchFor(length);
    std::vector<std::string> copies;
    for (auto _ : state) {
        state.PauseTiming();
        copies.clear();
        copies.reserve(batch);
        state.ResumeTiming();
        for (std::size_t k = 0; k < batch; ++k) {
            copies.emplace_back(frase.data(), length);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<std::int64_t>(batch));
}

// N splits on one instance, each appending the same 256 bytes again. The time per split depends
// on the machine's caches once the strings outgrow them; storage_moves, how often the two strings'
// storage moved in the N splits, does not: it shows the growth exactly. A string whose capacity
// doubles moves about log2(N) times, one that grows by exactly what it needs N times.
void BM_SplitAgain(benchmark::State& state) {
    constexpr std::size_t length = 256;
    const std::string frase = sentenceOf(length);
    const auto splits = state.range(0);
    std::int64_t moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto instanza = std::make_unique<classe>(frase, 0, 0, static_cast<std::int32_t>(length));
        state.ResumeTiming();
        for (std::int64_t split = 0; split < splits; ++split) {
            const char* pari = instanza->stringPari.data();
            const char* dispari = instanza->stringDispari.data();
            instanza->Inserimentocaratteri();
            moves += (instanza->stringPari.data() != pari ? 1 : 0) +
                     (instanza->stringDispari.data() != dispari ? 1 : 0);
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        instanza.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * splits * static_cast<std::int64_t>(length));
    const auto allSplits = static_cast<double>(state.iterations() * splits);
    state.counters["time_per_split"] =
        benchmark::Counter(allSplits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["storage_moves"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}

// The built-in sentence, then sizes up to 64 MiB. Where the larger rows stop fitting in the
// caches depends on the machine: compare them with its cache sizes.
void sentenceLengths(benchmark::internal::Benchmark* b) {
    for (const std::int64_t length :
         {std::int64_t{27}, std::int64_t{1} << 10, std::int64_t{4} << 10, std::int64_t{64} << 10,
          std::int64_t{1} << 20, std::int64_t{16} << 20, std::int64_t{64} << 20}) {
        b->Arg(length);
    }
}

BENCHMARK(BM_Split)->Apply(sentenceLengths);
BENCHMARK(BM_Copy)->Apply(sentenceLengths);
BENCHMARK(BM_SplitAgain)->RangeMultiplier(4)->Range(256, 16384);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process, so that neither benchmark pays the kernel for fresh
    // pages: glibc otherwise hands the split's larger footprint (each instance's own copy of the
    // sentence as well as both strings) back to the kernel on every iteration, yet keeps
    // reusing the copy's buffer.
    // Other C libraries have no such setting, and a sanitizer's allocator refuses it; there the
    // larger sentences' split figures may include fresh pages.
#ifdef __GLIBC__
    if (mallopt(M_MMAP_THRESHOLD, 1 << 30) != 1 || mallopt(M_TRIM_THRESHOLD, 1 << 30) != 1) {
        std::fputs(
            "split_bench: the allocator would not keep freed memory in the process, so the larger "
            "sentences' split figures include fresh pages\n",
            stderr);
    }
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
