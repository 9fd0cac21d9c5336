#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

constexpr std::int64_t kSentence = 27;
constexpr std::int64_t kLargest = std::int64_t{16} << 20;

BENCHMARK(BM_Split)->Arg(kSentence)->RangeMultiplier(16)->Range(1 << 10, kLargest);
BENCHMARK(BM_Copy)->Arg(kSentence)->RangeMultiplier(16)->Range(1 << 10, kLargest);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process, so that neither benchmark pays the kernel for fresh
    // pages: glibc otherwise hands the split's larger footprint (each instance's own copy of the
    // sentence as well as both strings) back to the kernel on every iteration, yet keeps
    // reusing the copy's buffer.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
