// The entry point of a fuzz target built without libFuzzer: it runs every file it is given, and
// every file in every directory it is given, through LLVMFuzzerTestOneInput once. The target
// aborts on the first broken property, so a clean exit means every input passed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool Run(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    const std::string bytes = std::move(read).str();
    // A copy of its own, exactly as long as the input, so AddressSanitizer sees any overread.
    const auto copy = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    LLVMFuzzerTestOneInput(copy.get(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        } else {
            files.push_back(arg);
        }
    }
    // A replay that runs nothing proves nothing: a missing or empty corpus is a failure.
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s FILE|DIR...: no input given\n", argv[0]);
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (!Run(file)) {
            return 1;
        }
    }
    std::printf("%zu inputs passed\n", files.size());
    return 0;
}
