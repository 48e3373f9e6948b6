#pragma once
// The framework speaks UTF-8 (std::string_view); Qt speaks QString. One door between them.

#include <QString>
#include <string_view>

inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
