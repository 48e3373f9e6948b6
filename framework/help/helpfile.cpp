#include "framework/help/helpfile.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "framework/help/utf8.h"

namespace helpdoc {
namespace {

std::filesystem::path PathOf(std::string_view utf8) {
#if defined(_WIN32)
    // Windows paths are UTF-16: the UTF-8 text is converted, not taken as the ANSI code page.
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
#else
    return std::filesystem::path(std::string(utf8));  // bytes, as the system takes them
#endif
}

Node Paragraph(std::vector<Node> children) {
    return MakeNode(Kind::kParagraph, std::move(children));
}

}  // namespace

HelpFile ReadHelpFile(std::string_view path) {
    if (path.empty()) {
        return {ReadStatus::kMissing, {}};
    }
    const std::filesystem::path file = PathOf(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return {ReadStatus::kMissing, {}};
    }
    if (error) {
        return {ReadStatus::kUnreadable, {}};
    }
    // A folder, a device or a pipe: nothing to read, or a read that might never end.
    if (status.type() != std::filesystem::file_type::regular) {
        return {ReadStatus::kNotHelp, {}};
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > kMaxHelpFileBytes) {
        return {ReadStatus::kTooLarge, {}};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {ReadStatus::kUnreadable, {}};
    }
    std::string bytes;
    bytes.reserve(error ? 0 : static_cast<std::size_t>(size));
    std::string chunk(64 * 1024, '\0');
    for (;;) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        bytes.append(chunk, 0, static_cast<std::size_t>(in.gcount()));
        // A file that grew since it was measured is stopped at the cap all the same.
        if (bytes.size() > kMaxHelpFileBytes) {
            return {ReadStatus::kTooLarge, {}};
        }
        if (!in) {
            break;
        }
    }
    if (in.bad()) {
        return {ReadStatus::kUnreadable, {}};
    }
    return CheckHelpBytes(std::move(bytes));
}

HelpFile CheckHelpBytes(std::string bytes) {
    if (bytes.size() > kMaxHelpFileBytes) {
        return {ReadStatus::kTooLarge, {}};
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
    }
    // Empty, or binary: a help file of another format, or UTF-16 text, would show as garbage.
    if (bytes.empty() || bytes.find('\0') != std::string::npos) {
        return {ReadStatus::kNotHelp, {}};
    }
    return {ReadStatus::kRead, std::move(bytes)};
}

Document ProblemDocument(ReadStatus status, std::string_view path) {
    const char* heading = "找不到帮助文件";
    const char* why = "帮助文件应与程序放在同一目录下，文件名与程序相同、扩展名为 .HLP。";
    switch (status) {
        case ReadStatus::kRead:
        case ReadStatus::kMissing:
            break;
        case ReadStatus::kUnreadable:
            heading = "无法读取帮助文件";
            why = "这个文件存在，但无法读取：可能没有读取它的权限，或者它正被其他程序独占。";
            break;
        case ReadStatus::kTooLarge:
            heading = "帮助文件太大";
            why = "这个文件超过 8 MiB，不是帮助文件。";
            break;
        case ReadStatus::kNotHelp:
            heading = "这不是帮助文件";
            why =
                "这个位置上的不是 HTML 帮助文档：它是一个文件夹、一个空文件，或者其他格式的文件。";
            break;
    }
    Document document;
    document.title = "帮助";
    document.blocks.push_back(MakeHeading(1, {MakeText(heading)}));
    document.blocks.push_back(Paragraph({MakeText("帮助窗口在以下位置查找帮助文件：")}));
    // The path is the user's data: text in the model, which every writer escapes.
    document.blocks.push_back(Paragraph({MakeNode(Kind::kCode, {MakeText(utf8::Valid(path))})}));
    document.blocks.push_back(Paragraph({MakeText(why)}));
    document.blocks.push_back(Paragraph({MakeText("程序的其他功能不受影响。")}));
    return document;
}

LoadedHelp LoadHelpDocument(std::string_view path, Platform platform) {
    return LoadHelpDocument(ReadHelpFile(path), path, platform);
}

LoadedHelp LoadHelpDocument(const HelpFile& file, std::string_view path, Platform platform) {
    if (file.status != ReadStatus::kRead) {
        return {file.status, ProblemDocument(file.status, path)};
    }
    return {ReadStatus::kRead, ReadHtml(file.html, platform)};
}

}  // namespace helpdoc
