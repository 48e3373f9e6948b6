#pragma once
// Reading the help file, once for every platform: what counts as a help document, the size cap,
// how a failure is classified, and what the viewer shows instead of a file it cannot show.
//
// A missing or unreadable help file is the help viewer's to tell, in its own window: the viewer
// starts all the same and shows ProblemDocument, which says what is wrong and where it looked.
// "启动帮助失败。" is left for a viewer that cannot start at all.

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/help/document.h"
#include "framework/help/htmlreader.h"

namespace helpdoc {

// Far beyond any help document; a device, or a runaway file put in its place, is refused instead
// of stalling the program while it is read.
inline constexpr std::size_t kMaxHelpFileBytes = 8 * 1024 * 1024;

enum class ReadStatus {
    kRead,
    kMissing,     // nothing at that path
    kUnreadable,  // something there that cannot be read (no permission, locked, a read error)
    kTooLarge,    // more than kMaxHelpFileBytes
    kNotHelp,     // not a help document: a folder or a device, an empty file, or binary data
};

struct HelpFile {
    ReadStatus status = ReadStatus::kMissing;
    std::string html;  // kRead: the file's text, without a UTF-8 byte order mark
};

// Reads the file at `path` (UTF-8). A help document is text: UTF-8 HTML with no NUL byte.
HelpFile ReadHelpFile(std::string_view path);

// The bytes of a help file the program already holds (the page carries its own copy), judged as
// ReadHelpFile judges a file's: too large, not a help document, or read.
HelpFile CheckHelpBytes(std::string bytes);

// The page the viewer shows for a help file it cannot show: what is wrong and the path it looked
// at, as text (never as markup), and where the help file belongs.
Document ProblemDocument(ReadStatus status, std::string_view path);

// The help file at `path` as it shows on `platform`, or its problem page.
struct LoadedHelp {
    ReadStatus status = ReadStatus::kMissing;
    Document document;
};
LoadedHelp LoadHelpDocument(std::string_view path, Platform platform);
// The same for a help file already read (ReadHelpFile, CheckHelpBytes) from `path`.
LoadedHelp LoadHelpDocument(const HelpFile& file, std::string_view path, Platform platform);

}  // namespace helpdoc
