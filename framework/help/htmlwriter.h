#pragma once
// The help document as HTML, for the viewers that show HTML (the Qt viewer, the page): its
// structure as the model holds it, in the look of look.h. Nothing of the file it was read from
// passes through but what the model holds, so the result holds no script, no style sheet and no
// link out of the document, and reads back (htmlreader.h) to the same document.

#include <string>

#include "framework/help/document.h"

namespace helpdoc {

std::string WriteHtml(const Document& document);

// The style sheet WriteHtml puts in the document's head.
std::string StyleSheet();

}  // namespace helpdoc
