#include "framework/win32/templateimage.h"

#include "framework/dialogtemplate.h"
#include "framework/win32/utf16.h"

namespace win32 {

// The header, the caption and the font, then each item on a DWORD boundary: its style, place,
// number, class and text, with no creation data.
DialogTemplateImage::DialogTemplateImage(const DIALOGTEMPLATE& tmpl) {
    Dword((tmpl.style & ~static_cast<DWORD>(WS_VISIBLE)) | DS_SETFONT);
    Dword(tmpl.exStyle);
    Word(static_cast<WORD>(tmpl.items.size()));
    Word(static_cast<WORD>(tmpl.x));
    Word(static_cast<WORD>(tmpl.y));
    Word(static_cast<WORD>(tmpl.cx));
    Word(static_cast<WORD>(tmpl.cy));
    Word(0);  // no menu
    Word(0);  // the dialog class
    String(tmpl.caption);
    Word(static_cast<WORD>(tmpl.pointSize));
    String(tmpl.faceName);
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        AlignDword();
        Dword(item.style);
        Dword(0);
        Word(static_cast<WORD>(item.x));
        Word(static_cast<WORD>(item.y));
        Word(static_cast<WORD>(item.cx));
        Word(static_cast<WORD>(item.cy));
        Word(static_cast<WORD>(item.id));
        String(item.cls);
        // An icon static's text is its icon's number, which the platform would look up among the
        // executable's own resources.
        String(AfxControlStyle(item).kind == ControlKind::IconStatic ? std::string_view()
                                                                     : item.text);
        Word(0);
    }
}

void DialogTemplateImage::Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
}

void DialogTemplateImage::String(std::string_view utf8) {
    for (const wchar_t c : Wide(utf8)) {
        Word(static_cast<WORD>(c));
    }
    Word(0);
}

void DialogTemplateImage::AlignDword() {
    if (m_words.size() % 2 != 0) {
        Word(0);
    }
}

}  // namespace win32
