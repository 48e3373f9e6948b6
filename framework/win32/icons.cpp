/*
 * Makes platform icons from the bytes of .ico files. IconFromFile checks the directory of images,
 * picks the one closest to the system's large icon size and hands its bytes to the platform; the
 * caller owns the result. SharedIcon keeps such icons in a static list and lends out their
 * handles.
 */
#include "framework/win32/icons.h"

#include <cstdlib>
#include <vector>

namespace win32 {

ScopedIcon IconFromFile(std::span<const unsigned char> ico) {
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    // Little-endian reads without a bounds check: the size tests must come first.
    auto word = [&](std::size_t at) { return static_cast<unsigned>(ico[at] | (ico[at + 1] << 8)); };
    auto dword = [&](std::size_t at) { return word(at) | (word(at + 2) << 16); };
    // The header (reserved 0, type 1 for icons, the count), then 16 bytes for each image.
    if (ico.size() < 6 || word(0) != 0 || word(2) != 1) {
        return nullptr;
    }
    const unsigned count = word(4);
    if (ico.size() < 6 + 16u * count) {
        return nullptr;
    }
    int best = -1;
    int bestScore = 0;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16u * i;
        // A byte cannot hold 256, so the format writes it as 0.
        const int w = ico[e] == 0 ? 256 : ico[e];
        const int h = ico[e + 1] == 0 ? 256 : ico[e + 1];
        const unsigned size = dword(e + 8);
        const unsigned offset = dword(e + 12);
        // Subtracting instead of adding offset and size avoids overflow. An entry that reaches
        // past the end is skipped, and the others still count.
        if (offset > ico.size() || size > ico.size() - offset) {
            continue;
        }
        const int score = std::abs(w - cx) + std::abs(h - cy);
        // The first of equals wins: for a 32 by 32 target, images of 16 and 48 both score 32.
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    if (best < 0) {
        return nullptr;
    }
    const std::size_t e = 6 + 16u * static_cast<unsigned>(best);
    const unsigned size = dword(e + 8);
    const unsigned offset = dword(e + 12);
    // The bytes are only read, whatever the signature says.
    auto* bits = const_cast<BYTE*>(ico.data() + offset);
    return ScopedIcon(
        CreateIconFromResourceEx(bits, size, TRUE, 0x00030000, cx, cy, LR_DEFAULTCOLOR));
}

HICON SharedIcon(std::span<const unsigned char> ico) {
    struct Made {
        const unsigned char* source;
        ScopedIcon icon;
    };
    static std::vector<Made> made;
    for (const Made& m : made) {
        // The address of the bytes is the key, not their content, so they must stay in place and
        // unchanged.
        if (m.source == ico.data()) {
            return m.icon.get();
        }
    }
    ScopedIcon icon = IconFromFile(ico);
    // Failures are not remembered; the next call tries again.
    if (icon == nullptr) {
        return nullptr;
    }
    return made.emplace_back(Made{ico.data(), std::move(icon)}).icon.get();
}

}  // namespace win32
