#pragma once
// The program's dialog template as the platform's dialog manager reads it: one in-memory
// DLGTEMPLATE, for CreateDialogIndirectParamW.

#include <vector>

#include "framework/resources.h"

namespace win32 {

class DialogTemplateImage {
public:
    // Hidden whatever the template says: the framework shows the window once it is ready.
    explicit DialogTemplateImage(const DIALOGTEMPLATE& tmpl);
    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Word(WORD w) { m_words.push_back(w); }
    void Dword(DWORD d);
    void String(std::string_view utf8);
    void AlignDword();

    std::vector<WORD> m_words;  // the allocation is aligned for a DWORD, as the header must be
};

}  // namespace win32
