// Writing and reading field texts, ours against the C library, over what a bench session puts in
// the fields: levels of -150 to +40 dB, powers of 1e-15 to 1e4 mW, voltages of 1e-6 to 100 V, and
// texts as people type them, some of which are refused.
//
// The C library does less work here (two-digit exponents, no 31-byte limit, no zero rule), so it
// is the bar to stay under, not an equal comparison.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numtext/numtext.h"

namespace {

std::vector<float> BenchValues() {
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<double> level(-150.0, 40.0);
    std::uniform_real_distribution<double> powerDecade(-15.0, 4.0);
    std::uniform_real_distribution<double> voltDecade(-6.0, 2.0);
    std::vector<float> values;
    for (int i = 0; i < 1000; ++i) {
        // What the formulas store: single-precision results with all their digits.
        values.push_back(static_cast<float>(level(rng)));
        values.push_back(static_cast<float>(std::pow(10.0, powerDecade(rng))));
        values.push_back(static_cast<float>(std::pow(10.0, voltDecade(rng))));
        // What people type: a level to one decimal.
        values.push_back(static_cast<float>(std::round(level(rng) * 10.0) / 10.0));
    }
    values.push_back(0.0f);
    return values;
}

std::vector<std::string> BenchTexts() {
    std::vector<std::string> texts;
    // Read-all mostly meets the texts write-all left in the fields.
    for (const float v : BenchValues()) {
        texts.emplace_back(numtext::FormatNumber(v).view());
    }
    const char* typed[] = {"-30",   " 12.5\t", "1e3",     "1d-3",         "0.001", "50",
                           "0",     "-104.5 ", "2.5e-07", "3.14159265",   "1E-12", "+7",
                           "abc",   "",        "1,5",     "1.#INF",       "1e",    "-0",
                           "0.775", "1e-300",  "12 ",     "1234567890123"};
    for (int i = 0; i < 40; ++i) {
        for (const char* t : typed) {
            texts.emplace_back(t);
        }
    }
    return texts;
}

void BM_Write_Numtext(benchmark::State& state) {
    const std::vector<float> values = BenchValues();
    char buf[numtext::kMaxWritten];
    for (auto _ : state) {
        for (const float v : values) {
            benchmark::DoNotOptimize(numtext::WriteNumber(v, buf));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_Write_Numtext);

void BM_Write_Snprintf(benchmark::State& state) {
    const std::vector<float> values = BenchValues();
    char buf[32];
    for (auto _ : state) {
        for (const float v : values) {
            benchmark::DoNotOptimize(
                std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v)));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_Write_Snprintf);

void BM_Read_Numtext(benchmark::State& state) {
    const std::vector<std::string> texts = BenchTexts();
    for (auto _ : state) {
        for (const std::string& t : texts) {
            benchmark::DoNotOptimize(numtext::ReadField(t));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_Read_Numtext);

void BM_Read_Strtod(benchmark::State& state) {
    const std::vector<std::string> texts = BenchTexts();
    for (auto _ : state) {
        for (const std::string& t : texts) {
            char* end = nullptr;
            const double v = std::strtod(t.c_str(), &end);
            benchmark::DoNotOptimize(static_cast<float>(v));
            benchmark::DoNotOptimize(end);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_Read_Strtod);

}  // namespace

BENCHMARK_MAIN();
