#pragma once
// The framework's texts are UTF-8, the platform's W functions take UTF-16.

#include <string>
#include <string_view>

namespace win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// Every line end a "\r\n": a lone "\n" gains its "\r", a "\r\n" stays as it is.
std::wstring WithCrLf(std::wstring_view text);

}  // namespace win32
