// The RF tools' speed: pelnaro-calc's jitter over a 100,000-point table from standard input, whole
// and the integration alone after reading; and one level value read, converted into every unit
// and written. Build in Release.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/rf.h"
#include "numtext/numtext.h"
#include "tools/output.h"
#include "tools/rf_commands.h"

namespace {

constexpr int kPoints = 100000;

// A measured curve as an analyser exports it: offsets from 1 Hz to 100 MHz, evenly spaced in
// lg f, levels falling from -40 to about -170 dBc/Hz in slopes of -30, -20 and 0 dB per decade,
// with a little measurement noise on every point.
std::string TableText() {
    std::mt19937 rng(18u);
    std::uniform_real_distribution<double> noise(-1.5, 1.5);
    std::string text;
    for (int i = 0; i < kPoints; ++i) {
        const double decades = 8.0 * i / (kPoints - 1);
        const double slope = decades < 3   ? -30 * decades
                             : decades < 6 ? -90 - 20 * (decades - 3)
                                           : -150.0;
        char line[64];
        std::snprintf(line, sizeof line, "%.9g,%.3f\n", std::pow(10.0, decades),
                      -40 + slope + noise(rng));
        text += line;
    }
    return text;
}

// The table in a file that is standard input to the command, read again from its start each time.
class TableInput {
public:
    TableInput() : file_(std::tmpfile()) {
        const std::string text = TableText();
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fflush(file_);
    }
    ~TableInput() { std::fclose(file_); }
    TableInput(const TableInput&) = delete;
    TableInput& operator=(const TableInput&) = delete;

    int Rewound() const {
        ::lseek(fileno(file_), 0, SEEK_SET);
        return fileno(file_);
    }

private:
    std::FILE* file_;
};

void BM_JitterCommandFromStdin(benchmark::State& state) {
    const TableInput input;
    const cli::RfCommand& jitter = *cli::FindRfCommand("jitter");
    const std::string_view args[] = {"2.4G"};
    std::string answer;
    for (auto _ : state) {
        answer.clear();
        cli::Output out(answer);
        cli::Output err(answer);
        cli::RfStreams io{input.Rewound(), out, err, {}, 0};
        benchmark::DoNotOptimize(jitter.run(std::span<const std::string_view>(args), io));
        out.Flush();
    }
    if (answer.find("dbc ") != 0) {
        state.SkipWithError(("unexpected answer: " + answer).c_str());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetLabel("per point, reading included");
}
BENCHMARK(BM_JitterCommandFromStdin)->Unit(benchmark::kMillisecond);

void BM_JitterIntegrate(benchmark::State& state) {
    std::vector<calc::rf::Point> table;
    const std::string text = TableText();
    for (std::string_view rest = text; !rest.empty();) {
        const auto comma = rest.find(',');
        const auto nl = rest.find('\n');
        calc::rf::Point p{};
        calc::rf::ReadPoint({rest.substr(0, comma), rest.substr(comma + 1, nl - comma - 1)}, 1, p);
        table.push_back(p);
        rest.remove_prefix(nl + 1);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::rf::Integrate(2.4e9, table, std::nullopt, std::nullopt));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetLabel("per point, after reading");
}
BENCHMARK(BM_JitterIntegrate)->Unit(benchmark::kMillisecond);

// What a bench session types into a level field: levels to a tenth of a dB, powers and voltages
// with three digits.
std::vector<std::string> LevelTexts() {
    std::mt19937 rng(1818u);
    std::uniform_real_distribution<double> level(-150.0, 40.0);
    std::uniform_real_distribution<double> decade(-9.0, 2.0);
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", level(rng));
        texts.emplace_back(text);
        std::snprintf(text, sizeof text, "%.3g", std::pow(10.0, decade(rng)));
        texts.emplace_back(text);
    }
    return texts;
}

// One value: read, every unit worked out, every unit written.
void BM_LevelEveryUnit(benchmark::State& state) {
    const std::vector<std::string> texts = LevelTexts();
    for (auto _ : state) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto from = i % 2 == 0 ? calc::rf::Unit::kdBm : calc::rf::Unit::kmW;
            const auto outcome = calc::rf::Level(texts[i], from, "50");
            for (const double v : outcome.values) {
                benchmark::DoNotOptimize(numtext::FormatDouble(v));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    state.SetLabel("per value, 12 units written");
}
BENCHMARK(BM_LevelEveryUnit);

// pelnaro-calc level VALUE FROM TO, short of starting the process: the arguments parsed, the
// value read, converted and its one result written.
void BM_LevelCommandOneUnit(benchmark::State& state) {
    const std::vector<std::string> texts = LevelTexts();
    const cli::RfCommand& level = *cli::FindRfCommand("level");
    std::string answer;
    for (auto _ : state) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string_view args[] = {texts[i], i % 2 == 0 ? "dBm" : "mW", "Vrms"};
            answer.clear();
            cli::Output out(answer);
            cli::Output err(answer);
            cli::RfStreams io{-1, out, err, {}, 0};
            benchmark::DoNotOptimize(level.run(std::span<const std::string_view>(args), io));
            out.Flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    state.SetLabel("per value");
}
BENCHMARK(BM_LevelCommandOneUnit);

}  // namespace

BENCHMARK_MAIN();
