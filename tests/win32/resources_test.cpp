// What Windows reads from Pelnaro.exe without running it: the icon the Explorer and the Start menu
// show, the version record of the file's properties, and the manifest that asks for the common
// controls 6, per-monitor DPI awareness and UTF-8 as the code page.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef PELNARO_EXE
#error "PELNARO_EXE must name the built Pelnaro.exe"
#endif

namespace {

// Converts in two passes: the first call, without a buffer, returns the byte count, and the second
// fills a string of that size. The explicit length keeps a terminator out of the result; a length
// of 0 makes the call return 0 and gives an empty string.
std::string Utf8(const wchar_t* text, std::size_t length) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr,
                        nullptr);
    return out;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mapped as data, the program's entry point does not run and its imports are not resolved,
        // yet the resource functions accept the handle.
        module = LoadLibraryExW(PELNARO_EXE, nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << "cannot open Pelnaro.exe, error " << GetLastError();
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, and then there is no module
        // to free.
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
    // Takes the type before the name, the reverse of FindResourceW. A missing resource comes back
    // as an empty string, which the tests catch by checking the size.
    std::string Resource(LPCWSTR type, LPCWSTR name) const {
        HRSRC found = FindResourceW(module, name, type);
        if (found == nullptr) {
            return {};
        }
        // The pointer leads into the mapped module and is valid only until FreeLibrary, so the
        // bytes are copied out. The handle from LoadResource needs no release.
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
        return std::string(data, SizeofResource(module, found));
    }
    HMODULE module = nullptr;
};

// The icon group 128 holds the 32- and 16-pixel images in 16 colours, as the .ico does.
TEST_F(ResourcesTest, TheIconHasItsTwoSizesInSixteenColours) {
    const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(128));
    ASSERT_GE(group.size(), 6u);
    // Without the cast, a byte above 127 would turn negative where char is signed and spoil the
    // count.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(group[i]); };
    const unsigned count = byte(4) | (byte(5) << 8);
    std::vector<std::pair<int, int>> images;  // size, colours
    // A 6-byte header, with the count in bytes 4 and 5, low byte first, precedes entries of 14
    // bytes. Two entries need 6 + 14 * 2 = 34 bytes; the second condition stops at the last whole
    // entry if the count claims more.
    for (unsigned i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
        const std::size_t e = 6 + 14 * i;
        // Byte 0 of an entry is the width and byte 2 the number of colours; the height in byte 1
        // is not compared.
        images.emplace_back(byte(e), byte(e + 2));
    }
    EXPECT_NE(std::find(images.begin(), images.end(), std::pair(32, 16)), images.end());
    EXPECT_NE(std::find(images.begin(), images.end(), std::pair(16, 16)), images.end());
}

TEST_F(ResourcesTest, TheVersionRecordIs1001WithItsStrings) {
    wchar_t path[] = PELNARO_EXE;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, info.data()));
    // VerQueryValueW hands back pointers into the info buffer, so they are not freed and the
    // buffer must outlive them.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each half packs two numbers into 16 bits apiece: 0x00010000 is 1.0 and 0x00000001 is 0.1,
    // together version 1.0.0.1.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const std::vector<std::pair<const wchar_t*, std::string>> strings = {
        {L"FileDescription", "Pelnaro Microsoft 基础类应用程序"},
        {L"FileVersion", "1, 0, 0, 1"},
        {L"InternalName", "Pelnaro"},
        {L"OriginalFilename", "Pelnaro.exe"},
        {L"ProductName", "Pelnaro 应用程序"},
        {L"ProductVersion", "1, 0, 0, 1"},
    };
    for (const auto& [key, expected] : strings) {
        // The block is named by language and code page in hex: 0804 is simplified Chinese, and
        // 04B0 is 1200, Unicode. Strings stored under another pair would not be found.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\080404B0\\") + key;
        wchar_t* value = nullptr;
        length = 0;
        ASSERT_TRUE(
            VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << Utf8(key, wcslen(key));
        EXPECT_EQ(Utf8(value, wcslen(value)), expected);
    }
}

TEST_F(ResourcesTest, TheManifestAsksForControls6PerMonitorDpiAndUtf8) {
    // Type 24 is RT_MANIFEST, and 1 is the name under which Windows looks for an executable's
    // manifest when it creates the process.
    const std::string manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    // These are plain substring searches, so quotes and attribute order must match exactly. The
    // code page element is checked in two pieces, leaving room for attributes in its start tag.
    for (const char* part : {"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                             "PerMonitorV2", "<activeCodePage", ">UTF-8</activeCodePage>"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

}  // namespace
