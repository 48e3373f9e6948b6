// Every single-precision value, written by numtext::WriteNumber and by the digit-string model in
// reference_text.cpp, must give the same text. Each positive bit pattern is checked together with
// its negative mirror, so all 2^32 patterns are covered. Stops at the first difference.
//
// Usage: numtext_exhaustive [first last]   (hexadecimal bit patterns of the positive half,
// inclusive; default 0 to 7fffffff)

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "numtext/numtext.h"
#include "tests/exhaustive/reference_text.h"

namespace {

// One disagreement, holding copies of both texts so that main can print them after the workers
// have ended.
struct Mismatch {
    std::uint32_t bits;
    std::string expected;
    std::string actual;
};

// `checked` counts bit patterns, two per fraction, while `twoStage` and `exactHalves` count
// magnitudes. A full run checks 2^32 = 4294967296 patterns, one more than a 32-bit counter can
// hold.
struct Totals {
    std::uint64_t checked = 0;
    std::uint64_t twoStage = 0;
    std::uint64_t exactHalves = 0;
    std::vector<std::uint32_t> twoStageExamples;  // at most a few per binary exponent
};

// The work is cut into slices of one binary exponent each, so that a slice's scale is built once.
struct Slice {
    std::uint32_t biased;
    // Both ends are 23-bit fraction fields and inclusive, so a whole exponent runs from 0 to
    // 0x7FFFFF.
    std::uint32_t firstFraction;
    std::uint32_t lastFraction;
};

constexpr std::size_t kExamplesPerSlice = 2;

// The string takes its length from WriteNumber's return value, so nothing here depends on a
// terminator in `buf`.
std::string Written(std::uint32_t bits) {
    char buf[numtext::kMaxWritten];
    const std::size_t n = numtext::WriteNumber(std::bit_cast<float>(bits), buf);
    return std::string(buf, n);
}

// The text of the negative mirror: "-" before a finite non-zero magnitude; zeros, infinities and
// not-a-number values have texts of their own.
std::string MirrorText(std::uint32_t negativeBits, const std::string& positiveText,
                       const reference::ExactScale& scale) {
    const std::uint32_t magnitude = negativeBits & 0x7FFFFFFFu;
    // A prefixed minus would be wrong for these: 0x80000000 reads "0", not "-0", and 0xFFC00000
    // reads "-1.#IND" while its positive twin 0x7FC00000 reads "1.#QNAN".
    if (magnitude == 0 || magnitude >= 0x7F800000u) {
        return reference::FieldText(negativeBits, scale);
    }
    // Rounding works on the magnitude alone, so the positive text is reused and the costly
    // expansion is not repeated.
    return "-" + positiveText;
}

// Shares the slices out to worker threads and gathers their results. Workers meet only at the two
// atomics and, under `mutex_`, at the totals and mismatches; `slices_` is not changed once they
// run.
class Sweep {
public:
    explicit Sweep(std::vector<Slice> slices) : slices_(std::move(slices)) {}

    // Meant for one call per object, since neither `next_` nor the totals are reset. It returns
    // after every worker has merged its counts.
    void Run(unsigned threads) {
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < threads; ++i) {
            workers.emplace_back([this] { Work(); });
        }
        for (auto& w : workers) {
            w.join();
        }
    }

    // Both accessors hand out references without taking the lock, so read them only after Run has
    // returned.
    const Totals& totals() const { return totals_; }
    const std::vector<Mismatch>& mismatches() const { return mismatches_; }

private:
    void Work() {
        Totals local;
        for (;;) {
            // The atomic increment gives each index to exactly one worker. A worker that finishes
            // a cheap slice simply takes the next, so uneven slices need no planning.
            const std::size_t index = next_.fetch_add(1);
            if (index >= slices_.size() || stop_.load()) {
                break;
            }
            CheckSlice(slices_[index], local);
        }
        // Counts are kept in `local` and merged once per worker, which keeps the lock out of the
        // per-value loop.
        const std::lock_guard<std::mutex> lock(mutex_);
        totals_.checked += local.checked;
        totals_.twoStage += local.twoStage;
        totals_.exactHalves += local.exactHalves;
        totals_.twoStageExamples.insert(totals_.twoStageExamples.end(),
                                        local.twoStageExamples.begin(),
                                        local.twoStageExamples.end());
    }

    // Compares both signs of each fraction in the slice and adds to the caller's counts. It
    // returns early on a mismatch or a stop request, leaving the counts partial; main prints no
    // totals after a mismatch.
    void CheckSlice(const Slice& slice, Totals& local) {
        const reference::ExactScale scale(slice.biased);
        std::size_t examples = 0;
        for (std::uint32_t fraction = slice.firstFraction;; ++fraction) {
            const std::uint32_t bits = (slice.biased << 23) | fraction;
            // Expand has nothing to work with for exponent 255 and needs a non-zero fraction for
            // exponent 0, so those patterns go through FieldText's fixed texts instead.
            const bool finiteNonZero = slice.biased != 0xFFu && bits != 0;
            reference::Decimal exact;
            std::string expected;
            if (finiteNonZero) {
                // FieldText's own path, with the expansion kept for the counts below.
                exact = scale.Expand(fraction);
                expected = reference::Format(reference::TwoStageSix(exact), false);
            } else {
                expected = reference::FieldText(bits, scale);
            }
            // The mirror is not checked once the positive pattern has failed, so a worker records
            // at most one mismatch before it leaves.
            if (!Check(bits, expected) ||
                !Check(bits | 0x80000000u, MirrorText(bits | 0x80000000u, expected, scale))) {
                return;
            }
            local.checked += 2;
            if (finiteNonZero) {
                if (reference::TwoStageDiffers(exact)) {
                    // Counted once per magnitude; the negative mirror differs the same way.
                    ++local.twoStage;
                    if (examples < kExamplesPerSlice) {
                        local.twoStageExamples.push_back(bits);
                        ++examples;
                    }
                }
                if (reference::IsExactHalf(exact)) {
                    ++local.exactHalves;
                }
            }
            // Polled once in 65536 fractions, 128 times in a full slice, so that another worker's
            // mismatch ends this one soon without an atomic read for each value.
            if ((fraction & 0xFFFFu) == 0 && stop_.load()) {
                return;
            }
            // Tested after the work, because the last fraction belongs to the slice; a slice with
            // equal ends still checks one value.
            if (fraction == slice.lastFraction) {
                return;
            }
        }
    }

    // Takes the lock only on a difference. Several workers can fail before they see `stop_`, which
    // is why mismatches are kept in a list.
    bool Check(std::uint32_t bits, const std::string& expected) {
        const std::string actual = Written(bits);
        if (actual == expected) {
            return true;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        mismatches_.push_back({bits, expected, actual});
        stop_.store(true);
        return false;
    }

    std::vector<Slice> slices_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    Totals totals_;
    std::vector<Mismatch> mismatches_;
};

// Cuts the inclusive range at exponent boundaries. For 0x3F7FFFFE to 0x3F800001 it gives exponent
// 126 with fractions 0x7FFFFE to 0x7FFFFF, then exponent 127 with fractions 0 to 1. The default
// range gives 256 slices.
std::vector<Slice> SlicesFor(std::uint32_t first, std::uint32_t last) {
    std::vector<Slice> slices;
    for (std::uint32_t biased = first >> 23; biased <= (last >> 23); ++biased) {
        const std::uint32_t lo = std::max(first, biased << 23);
        const std::uint32_t hi = std::min(last, (biased << 23) | 0x7FFFFFu);
        slices.push_back({biased, lo & 0x7FFFFFu, hi & 0x7FFFFFu});
    }
    return slices;
}

// Shows a value next to its two-stage text and the text one rounding would give. `bits` must be a
// finite, non-zero, positive pattern, as the collected examples are, because it is expanded
// without a check.
std::string Describe(std::uint32_t bits) {
    const reference::ExactScale scale((bits >> 23) & 0xFFu);
    const reference::Decimal exact = scale.Expand(bits & 0x7FFFFFu);
    // `digits` has no terminator, so the length is passed explicitly; 20 digits reach past the 18
    // that the two-stage rounding looks at.
    const std::string digits(exact.digits, static_cast<std::size_t>(std::min(exact.size, 20)));
    const reference::Decimal once = reference::RoundHalfUp(exact, 6);
    char line[160];
    std::snprintf(
        line, sizeof line, "  0x%08" PRIX32 "  %.9g  digits %s... e%d: written %s, one rounding %s",
        bits, static_cast<double>(std::bit_cast<float>(bits)), digits.c_str(), exact.exponent,
        reference::FieldText(bits, scale).c_str(), reference::Format(once, false).c_str());
    return line;
}

// Builds a Decimal straight from a digit string, so the rounding stages can be tried on chosen
// digits. The string must fit the 128-character buffer.
reference::Decimal Digits(const char* digits, int exponent) {
    reference::Decimal d;
    d.size = static_cast<int>(std::string_view(digits).size());
    std::copy(digits, digits + d.size, d.digits);
    d.exponent = exponent;
    return d;
}

// The model is only worth the sweep if it is right: a few values worked out by hand, and the
// rounding stages on digit strings no float need produce.
bool ModelIsSound() {
    struct Known {
        std::uint32_t bits;
        const char* text;
    };
    // 0x47C35040 is 100000.5 and 0x3FA20000 is 1.265625, two exact halves that must go up.
    // 0x497423F8 is 999999.5, whose carry reaches 10^6 and so switches to the exponential form.
    const Known known[] = {
        {0x00000001u, "1.4013e-045"}, {0x00800000u, "1.17549e-038"}, {0x7F7FFFFFu, "3.40282e+038"},
        {0x3F800000u, "1"},           {0x47C35040u, "100001"},       {0x3FA20000u, "1.26563"},
        {0x497423F8u, "1e+006"},      {0x38D1B716u, "0.0001"},       {0xB727C5ACu, "-1e-005"},
        {0x80000000u, "0"},           {0xFFC00000u, "-1.#IND"},      {0x7F800001u, "1.#QNAN"},
    };
    bool sound = true;
    for (const Known& k : known) {
        const std::string got =
            reference::FieldText(k.bits, reference::ExactScale((k.bits >> 23) & 0xFFu));
        // The loop goes on after a failure, so one run lists each known value that is wrong.
        if (got != k.text) {
            std::printf("model: 0x%08" PRIX32 " gives \"%s\", not \"%s\"\n", k.bits, got.c_str(),
                        k.text);
            sound = false;
        }
    }
    // 1.234564 9999999999 5: rounding to 17 digits carries into the seventh digit...
    const reference::Decimal carried = Digits("12345649999999999500", 0);
    // ...and with a 4 as the 18th digit it does not, whatever follows.
    const reference::Decimal cut = Digits("12345649999999999499", 0);
    // Rounding these to six digits carries out of the first one, raising the exponent from -5 to
    // -4. That crosses from the exponential to the fixed form, so the text must be "0.0001" and
    // not "1e-004".
    const reference::Decimal nines = Digits("999999500000000001", -5);
    sound = sound && reference::TwoStageDiffers(carried) && !reference::TwoStageDiffers(cut) &&
            reference::Format(reference::TwoStageSix(carried), false) == "1.23457" &&
            reference::Format(reference::TwoStageSix(nines), false) == "0.0001" &&
            reference::IsExactHalf(Digits("1265625", 0)) &&
            !reference::IsExactHalf(Digits("12656250001", 0));
    if (!sound) {
        std::printf("model: the rounding stages are wrong\n");
    }
    return sound;
}

}  // namespace

// Exits with 0 when all texts agree, 1 when the model or the sweep fails, and 2 on wrong usage.
int main(int argc, char** argv) {
    std::uint32_t first = 0;
    std::uint32_t last = 0x7FFFFFFFu;
    if (argc == 3) {
        // The mask drops the sign bit, because the sweep adds each pattern's negative itself.
        first = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 16)) & 0x7FFFFFFFu;
        last = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 16)) & 0x7FFFFFFFu;
    } else if (argc != 1 || first > last) {
        std::fprintf(stderr, "usage: %s [first last]  (hexadecimal, positive bit patterns)\n",
                     argv[0]);
        return 2;
    }
    if (!ModelIsSound()) {
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown; without at least one worker
    // nothing would be checked.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::printf("Checking 0x%08" PRIX32 "..0x%08" PRIX32 " and their negatives on %u threads\n",
                first, last, threads);
    // Flushed so that the line is visible during the long sweep even when output is buffered.
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    Sweep sweep(SlicesFor(first, last));
    sweep.Run(threads);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (!sweep.mismatches().empty()) {
        for (const Mismatch& m : sweep.mismatches()) {
            std::printf("MISMATCH at 0x%08" PRIX32 " (%.9g): expected \"%s\", written \"%s\"\n",
                        m.bits, static_cast<double>(std::bit_cast<float>(m.bits)),
                        m.expected.c_str(), m.actual.c_str());
        }
        return 1;
    }

    const Totals& totals = sweep.totals();
    std::printf("%" PRIu64 " values checked, no mismatch, %.1f s\n", totals.checked, seconds);
    std::printf("%" PRIu64
                " magnitudes get another text from the two roundings than from one "
                "rounding to six digits\n",
                totals.twoStage);
    std::printf("%" PRIu64 " magnitudes lie exactly halfway between two six-digit texts\n",
                totals.exactHalves);
    // Workers merge in no fixed order, so a sorted copy makes the listing the same on each run and
    // lets the picks below span the range.
    std::vector<std::uint32_t> examples = totals.twoStageExamples;
    std::sort(examples.begin(), examples.end());
    if (examples.empty()) {
        std::printf("  (no such value)\n");
    }
    // With 100 examples the loop picks indexes 0, 8, 16, 25 and so on up to 91. With none, `shown`
    // is 0 and the division by it is not reached.
    const std::size_t shown = std::min<std::size_t>(examples.size(), 12);
    for (std::size_t i = 0; i < shown; ++i) {
        // Spread over the whole range rather than the first few.
        std::printf("%s\n", Describe(examples[i * examples.size() / shown]).c_str());
    }
    return 0;
}
