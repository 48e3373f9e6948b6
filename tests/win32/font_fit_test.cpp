// The main window and the RF toolbox beside it on the Win32 window system with whatever face stands
// for the templates' "宋体":
// none (a Windows without SimSun, where the font mapper picks some other face) and each face of
// the framework's list of Chinese faces (AfxChineseFaces) that this system has, at scale 1 and 2
// (96 and 192 dots per inch). The platform reads the font substitutes and the scale when a process
// starts, so each configuration is set in the registry and this program runs again as its child,
// which opens the window and checks it:
//   - the ink of every text lies inside its control: drawn at the control's own size, the text
//     leaves as many pixels changed as drawn with room to spare (nothing cut off, the "mW" that
//     shows as "mV"), and none on a push button's frame or a group box's right edge; a drop-down
//     list shows each of its items whole (the fields, a drop-down combo's edit among them, scroll
//     their text and are left out);
//   - no control comes to overlap one it did not overlap in the template.
// Each child also saves the windows as it checked them (font-fit/FACE-DPI.bmp and
// font-fit/toolbox-FACE-DPI.bmp beside the program), to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Pelnaro.h"
#include "dialogs/PelnaroDlg.h"
#include "framework/dialogtemplate.h"
#include "framework/win32/win32windowsystem.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"
#include "tests/win32/run_self.h"

namespace {

constexpr wchar_t kFaceVariable[] = L"PELNARO_FIT_FACE";
constexpr wchar_t kDpiVariable[] = L"PELNARO_FIT_DPI";
constexpr wchar_t kSubstitutes[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
constexpr wchar_t kDesktop[] = L"Control Panel\\Desktop";

std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring Variable(const wchar_t* name) {
    wchar_t value[256] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 256);
    return n > 0 && n < 256 ? std::wstring(value, n) : std::wstring();
}

// The family of the face the font mapper gives for `face` in this process.
std::wstring FamilyOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    std::wstring family;
    if (const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr); size > 0) {
        std::vector<unsigned char> buffer(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        if (GetOutlineTextMetricsW(dc, size, metrics) != 0) {
            family = reinterpret_cast<const wchar_t*>(
                buffer.data() + reinterpret_cast<std::uintptr_t>(metrics->otmpFamilyName));
        }
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return family;
}

std::wstring FamilyFor(const std::wstring& face) {
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfCharSet = DEFAULT_CHARSET;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    std::wstring family = FamilyOf(font);
    DeleteObject(font);
    return family;
}

// --- The configurations, set in the registry --------------------------------------------------

// A registry value as it was, put back when this goes.
class SavedValue {
public:
    SavedValue(HKEY root, const wchar_t* key, std::wstring name)
        : m_root(root), m_key(key), m_name(std::move(name)) {
        DWORD size = 0;
        if (RegGetValueW(m_root, m_key, m_name.c_str(), RRF_RT_ANY, &m_type, nullptr, &size) ==
            ERROR_SUCCESS) {
            m_data.resize(size);
            m_had = RegGetValueW(m_root, m_key, m_name.c_str(), RRF_RT_ANY, &m_type, m_data.data(),
                                 &size) == ERROR_SUCCESS;
        }
    }
    ~SavedValue() {
        if (m_had) {
            RegSetKeyValueW(m_root, m_key, m_name.c_str(), m_type, m_data.data(),
                            static_cast<DWORD>(m_data.size()));
        } else {
            RegDeleteKeyValueW(m_root, m_key, m_name.c_str());
        }
    }
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

private:
    HKEY m_root;
    const wchar_t* m_key;
    std::wstring m_name;
    DWORD m_type = 0;
    std::vector<unsigned char> m_data;
    bool m_had = false;
};

// The names under which the template's face is looked up: its own and its Latin one.
std::vector<std::wstring> SongNames() {
    const DIALOGTEMPLATE* tmpl = AfxFindDialogTemplate(IDD_PELNARO_DIALOG);
    return {Wide(tmpl->faceName), Wide(AfxChineseFaces().front())};
}

void SetSubstitute(const std::wstring& face) {
    for (const std::wstring& name : SongNames()) {
        if (face.empty()) {
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSubstitutes, name.c_str());
        } else {
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSubstitutes, name.c_str(), REG_SZ, face.c_str(),
                            static_cast<DWORD>((face.size() + 1) * sizeof(wchar_t)));
        }
    }
}

void SetDpi(DWORD dpi) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
}

// Runs this program again with the configuration in its environment; its exit code.
DWORD RunChild(const std::wstring& face, DWORD dpi) {
    SetEnvironmentVariableW(kFaceVariable, face.empty() ? L"-" : face.c_str());
    SetEnvironmentVariableW(kDpiVariable, std::to_wstring(dpi).c_str());
    const DWORD code = RunSelf(L"FontFitChild.*");
    SetEnvironmentVariableW(kFaceVariable, nullptr);
    SetEnvironmentVariableW(kDpiVariable, nullptr);
    return code;
}

// The faces of the framework's list that this system has, but the template's own (which the
// substitutes make stand for another).
std::vector<std::wstring> InstalledChineseFaces() {
    const std::vector<std::wstring> song = SongNames();
    std::vector<std::wstring> faces;
    HDC dc = GetDC(nullptr);
    for (const std::string_view face : AfxChineseFaces()) {
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        const std::wstring wide = Wide(face);
        wide.copy(lf.lfFaceName, LF_FACESIZE - 1);
        bool found = false;
        EnumFontFamiliesExW(
            dc, &lf,
            [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM out) {
                *reinterpret_cast<bool*>(out) = true;
                return 0;
            },
            reinterpret_cast<LPARAM>(&found), 0);
        if (found && std::find(song.begin(), song.end(), wide) == song.end()) {
            faces.push_back(wide);
        }
    }
    ReleaseDC(nullptr, dc);
    return faces;
}

TEST(FontFit, EveryConfigurationInItsOwnProcess) {
    if (!Variable(kFaceVariable).empty()) {
        GTEST_SKIP() << "a child runs FontFitChild only";
    }
    AfxSetResourceTable(&PelnaroResources());
    std::vector<std::wstring> faces = InstalledChineseFaces();
    EXPECT_FALSE(faces.empty()) << "no face of the framework's Chinese faces is installed";
    faces.insert(faces.begin(), std::wstring());  // no face for the template's at all
    std::vector<std::unique_ptr<SavedValue>> saved;
    for (const std::wstring& name : SongNames()) {
        saved.push_back(std::make_unique<SavedValue>(HKEY_LOCAL_MACHINE, kSubstitutes, name));
    }
    saved.push_back(std::make_unique<SavedValue>(HKEY_CURRENT_USER, kDesktop, L"LogPixels"));
    for (const std::wstring& face : faces) {
        for (const DWORD dpi : {DWORD{96}, DWORD{192}}) {
            const std::string name = (face.empty() ? "no face for 宋体" : Utf8(face)) + " at " +
                                     std::to_string(dpi) + " dpi";
            SCOPED_TRACE(name);
            std::printf("--- %s\n", name.c_str());
            SetSubstitute(face);
            SetDpi(dpi);
            EXPECT_EQ(RunChild(face, dpi), 0u) << "the child found faults (above)";
        }
    }
}

// --- The child: one configuration -------------------------------------------------------------

// A control drawn into memory as it draws itself (WM_PRINTCLIENT), at its size now.
class Picture {
public:
    Picture(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<const DWORD*>(bits);
        m_old = SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, width, height};
        FillRect(m_dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    }
    ~Picture() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC dc() const { return m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    DWORD At(int x, int y) const {
        GdiFlush();
        return m_bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                      static_cast<std::size_t>(x)] &
               0xFFFFFF;
    }

    bool SaveBmp(const std::wstring& path) const {
        GdiFlush();
        const DWORD imageBytes = static_cast<DWORD>(m_width * m_height * 4);
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        file.bfType = 0x4D42;  // "BM"
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + imageBytes;
        info.biSize = sizeof info;
        info.biWidth = m_width;
        info.biHeight = -m_height;
        info.biPlanes = 1;
        info.biBitCount = 32;
        info.biCompression = BI_RGB;
        FILE* out = _wfopen(path.c_str(), L"wb");
        if (out == nullptr) {
            return false;
        }
        const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                             std::fwrite(&info, sizeof info, 1, out) == 1 &&
                             std::fwrite(m_bits, imageBytes, 1, out) == 1;
        return std::fclose(out) == 0 && written;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    const DWORD* m_bits = nullptr;
};

void Draw(HWND control, const Picture& picture) {
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.dc()), PRF_CLIENT);
}

std::wstring TextOf(HWND wnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsDropDownList(HWND control) {
    wchar_t cls[16] = {};
    GetClassNameW(control, cls, 16);
    return lstrcmpiW(cls, L"ComboBox") == 0 &&
           (GetWindowLongW(control, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
}

// The pixels a control's text changes in its picture: how many, and where.
struct Ink {
    long pixels = 0;
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
};

// Drawn at the control's size grown by `grow` (its top-left corner kept).
Ink InkOf(HWND control, SIZE grow) {
    RECT client{};
    GetClientRect(control, &client);
    const int width = client.right + grow.cx;
    const int height = client.bottom + grow.cy;
    const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    RECT frame{};
    GetWindowRect(control, &frame);
    SetWindowPos(control, nullptr, 0, 0, frame.right - frame.left + grow.cx,
                 frame.bottom - frame.top + grow.cy, keep);
    const Picture with(width, height);
    Draw(control, with);
    const Picture without(width, height);
    if (IsDropDownList(control)) {
        // A drop-down list's text is its selected item's.
        const LRESULT selected = SendMessageW(control, CB_GETCURSEL, 0, 0);
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        Draw(control, without);
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    } else {
        const std::wstring text = TextOf(control);
        SetWindowTextW(control, L"");
        Draw(control, without);
        SetWindowTextW(control, text.c_str());
    }
    SetWindowPos(control, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, keep);
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (with.At(x, y) != without.At(x, y)) {
                ++ink.pixels;
                ink.box.left = std::min<LONG>(ink.box.left, x);
                ink.box.top = std::min<LONG>(ink.box.top, y);
                ink.box.right = std::max<LONG>(ink.box.right, x + 1);
                ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
            }
        }
    }
    return ink;
}

std::string Describe(const DIALOGITEMTEMPLATE& item, std::size_t index) {
    return "item " + std::to_string(index + 1) + " \"" + std::string(item.text) + "\"";
}

// The widest text the clock shows, in its own font.
std::wstring WidestClock(HWND clock) {
    HDC dc = GetDC(clock);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(clock, WM_GETFONT, 0, 0)));
    std::wstring widest;
    LONG widestCx = -1;
    for (int h = 0; h < 24; ++h) {
        for (int m = 0; m < 60; ++m) {
            const std::wstring text =
                std::to_wstring(h) + L":" + std::to_wstring(m) + L":" + std::to_wstring(m);
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            if (size.cx > widestCx) {
                widestCx = size.cx;
                widest = text;
            }
        }
    }
    SelectObject(dc, old);
    ReleaseDC(clock, dc);
    return widest;
}

// The texts a window shows that vary: the widest clock and a date with wide digits in the main
// window. The focus where no push button has it, and with it a focus rectangle.
void ShowWidestTexts(WindowSystem& ws, HWND dialog, int templateId) {
    if (templateId != IDD_PELNARO_DIALOG) {
        SetFocus(ws.GetDlgItem(dialog, IDC_LEVEL_VALUE));
        return;
    }
    HWND clock = ws.GetDlgItem(dialog, IDC_TIME);
    SetWindowTextW(clock, WidestClock(clock).c_str());
    SYSTEMTIME date{};
    date.wYear = 2028;
    date.wMonth = 12;
    date.wDay = 28;
    SendMessageW(ws.GetDlgItem(dialog, IDC_DATE), DTM_SETSYSTEMTIME, GDT_VALID,
                 reinterpret_cast<LPARAM>(&date));
    SetFocus(ws.GetDlgItem(dialog, IDC_EDIT_DB1));
}

// `texts`: how many labels, buttons, group boxes, drop-down lists and date pickers show a text.
void CheckWindow(WindowSystem& ws, HWND dialog, int templateId, const std::wstring& face, DWORD dpi,
                 int texts) {
    const DIALOGTEMPLATE& tmpl = *AfxFindDialogTemplate(static_cast<UINT>(templateId));
    const std::wstring family =
        FamilyOf(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    std::printf("%s is set in %s at %u dpi\n", std::string(tmpl.caption).c_str(),
                Utf8(family).c_str(), GetDpiForWindow(dialog));
    EXPECT_EQ(GetDpiForWindow(dialog), dpi);
    if (!face.empty()) {
        EXPECT_EQ(Utf8(family), Utf8(FamilyFor(face))) << "the face is not the one under test";
    }
    ShowWidestTexts(ws, dialog, templateId);

    const SIZE roomToSpare{400, 200};
    const int frameX = GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXEDGE);
    const int frameY = GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYEDGE);
    int checked = 0;
    for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
        const DIALOGITEMTEMPLATE& item = tmpl.items[i];
        const ControlStyle style = AfxControlStyle(item);
        HWND control = ws.GetDlgItemAt(dialog, i);
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(Describe(item, i));
        RECT client{};
        GetClientRect(control, &client);
        if (style.kind == ControlKind::DatePicker) {
            SIZE ideal{};
            ASSERT_NE(SendMessageW(control, DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)),
                      0);
            EXPECT_LE(ideal.cx, client.right) << "the date needs more room";
            ++checked;
            continue;
        }
        if (style.kind == ControlKind::DropDownList) {
            // Each item as it shows when chosen.
            const LRESULT selected = SendMessageW(control, CB_GETCURSEL, 0, 0);
            const auto count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
            EXPECT_GT(count, 0) << "an empty list";
            for (int k = 0; k < count; ++k) {
                SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(k), 0);
                SCOPED_TRACE("its item \"" + Utf8(TextOf(control)) + "\"");
                const Ink drawn = InkOf(control, {0, 0});
                const Ink whole = InkOf(control, roomToSpare);
                EXPECT_GT(whole.pixels, 0) << "no text drawn";
                EXPECT_EQ(drawn.pixels, whole.pixels)
                    << "the item is cut off: " << drawn.pixels << " pixels of " << whole.pixels;
            }
            SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
            ++checked;
            continue;
        }
        if (!style.IsPushButton() && style.kind != ControlKind::StaticText &&
            style.kind != ControlKind::GroupBox) {
            continue;
        }
        if (style.kind == ControlKind::StaticText && TextOf(control).empty()) {
            continue;  // a status line, empty while nothing is refused
        }
        ++checked;
        const Ink drawn = InkOf(control, {0, 0});
        const Ink whole = InkOf(control, roomToSpare);
        EXPECT_GT(whole.pixels, 0) << "no text drawn";
        EXPECT_EQ(drawn.pixels, whole.pixels)
            << "the text is cut off: " << drawn.pixels << " pixels of " << whole.pixels
            << " in a control " << client.right << " x " << client.bottom;
        if (drawn.pixels == 0) {
            continue;
        }
        if (style.IsPushButton()) {
            EXPECT_GE(drawn.box.left, frameX) << "over the button's frame";
            EXPECT_GE(drawn.box.top, frameY) << "over the button's frame";
            EXPECT_LE(drawn.box.right, client.right - frameX) << "over the button's frame";
            EXPECT_LE(drawn.box.bottom, client.bottom - frameY) << "over the button's frame";
        } else if (style.kind == ControlKind::GroupBox) {
            EXPECT_LE(drawn.box.right, client.right - 2 * GetSystemMetrics(SM_CXEDGE))
                << "over the box's right edge";
        }
    }
    EXPECT_EQ(checked, texts);

    // A control grown for its text takes only free space.
    // Where the dialog manager puts each control: its corner and its size each in pixels, so
    // that neighbours may already touch, which is the template's doing.
    // A combo box's template height is its height dropped down; closed, it is the platform's.
    const auto placed = [&ws, dialog](const DIALOGITEMTEMPLATE& item, HWND control) {
        RECT r{item.x, item.y, item.cx, item.cy};
        MapDialogRect(dialog, &r);
        if (AfxIsClassName(item.cls, "ComboBox")) {
            const RECT closed = ws.GetChildRect(control);
            r.bottom = closed.bottom - closed.top;
        }
        return RECT{r.left, r.top, r.left + r.right, r.top + r.bottom};
    };
    // The whole client area the template makes, of which a window bigger than the screen shows
    // part (it scrolls).
    RECT window{0, 0, tmpl.cx, tmpl.cy};
    MapDialogRect(dialog, &window);
    for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
        const RECT a = ws.GetChildRect(ws.GetDlgItemAt(dialog, i));
        SCOPED_TRACE(Describe(tmpl.items[i], i));
        RECT inside{};
        IntersectRect(&inside, &a, &window);
        EXPECT_TRUE(EqualRect(&inside, &a)) << "outside the window";
        for (std::size_t j = 0; j < tmpl.items.size(); ++j) {
            if (j == i) {
                continue;
            }
            SCOPED_TRACE("against " + Describe(tmpl.items[j], j));
            const RECT b = ws.GetChildRect(ws.GetDlgItemAt(dialog, j));
            const RECT ta = placed(tmpl.items[i], ws.GetDlgItemAt(dialog, i));
            const RECT tb = placed(tmpl.items[j], ws.GetDlgItemAt(dialog, j));
            RECT common{};
            if (!IntersectRect(&common, &ta, &tb)) {
                EXPECT_FALSE(IntersectRect(&common, &a, &b)) << "they came to overlap";
            } else if (IntersectRect(&common, &ta, &tb) && EqualRect(&common, &ta)) {
                IntersectRect(&common, &a, &b);
                EXPECT_TRUE(EqualRect(&common, &a)) << "out of the box that holds it";
            }
        }
    }
}

// The window's client area as its controls draw themselves, bottom of the z-order first (the
// fields' frames, which the platform draws outside their client areas, are left out).
void SaveWindow(HWND dialog, const std::wstring& path) {
    RECT client{};
    GetClientRect(dialog, &client);
    const Picture picture(client.right, client.bottom);
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        // Each in a picture of its own (a control clips its drawing to its size at the origin),
        // laid on the others as the window shows it: a group box shows what lies inside it.
        RECT r{};
        GetWindowRect(*it, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        const Picture control(r.right - r.left, r.bottom - r.top);
        Draw(*it, control);
        TransparentBlt(picture.dc(), r.left, r.top, control.width(), control.height(), control.dc(),
                       0, 0, control.width(), control.height(), GetSysColor(COLOR_BTNFACE));
    }
    EXPECT_TRUE(picture.SaveBmp(path)) << Utf8(path);
}

std::wstring PicturePath(const std::wstring& prefix, const std::wstring& face, DWORD dpi) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    folder.resize(folder.rfind(L'\\') + 1);
    folder += L"font-fit";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring name = face.empty() ? L"none" : face;
    for (wchar_t& c : name) {
        c = c == L' ' ? L'-' : c;
    }
    return folder + L"\\" + prefix + name + L"-" + std::to_wstring(dpi) + L".bmp";
}

TEST(FontFitChild, EveryTextFitsInsideItsControl) {
    const std::wstring variable = Variable(kFaceVariable);
    if (variable.empty()) {
        GTEST_SKIP() << "run by FontFit for one configuration";
    }
    const std::wstring face = variable == L"-" ? std::wstring() : variable;
    const auto dpi = static_cast<DWORD>(std::wcstoul(Variable(kDpiVariable).c_str(), nullptr, 10));
    Win32WindowSystem ws;
    AfxSetResourceTable(&PelnaroResources());
    theApp.SetNamesFromPath(Win32WindowSystem::ExecutablePath());
    CPelnaroDlg dlg;
    dlg.m_bOpenToolbox = TRUE;
    theApp.m_pMainWnd = &dlg;
    static std::function<void()> check;
    static std::function<bool()> shown;
    shown = [&] {
        return dlg.m_hWnd != nullptr && IsWindowVisible(dlg.m_hWnd) &&
               dlg.m_toolbox.m_hWnd != nullptr && IsWindowVisible(dlg.m_toolbox.m_hWnd);
    };
    check = [&] {
        {
            SCOPED_TRACE("the main window");
            // Every label, button, group box and the date picker.
            CheckWindow(ws, dlg.m_hWnd, IDD_PELNARO_DIALOG, face, dpi, 39);
            SaveWindow(dlg.m_hWnd, PicturePath(L"", face, dpi));
        }
        {
            SCOPED_TRACE("the RF toolbox");
            // Every label, group box and drop-down list, and its button; the status lines are
            // empty.
            CheckWindow(ws, dlg.m_toolbox.m_hWnd, IDD_RFTOOLBOX, face, dpi, 58);
            SaveWindow(dlg.m_toolbox.m_hWnd, PicturePath(L"toolbox-", face, dpi));
        }
        dlg.EndDialog(IDCANCEL);
    };
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        if (!shown()) {
            return;
        }
        KillTimer(nullptr, id);
        check();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    theApp.m_pMainWnd = nullptr;
}

}  // namespace
