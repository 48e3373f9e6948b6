#pragma once
// Debian's emscripten (3.1.6) ships a libc++ from before std::bit_cast; its clang has the builtin
// that std::bit_cast is made of. Included ahead of every source of the browser build only.

#include <bit>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From)) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
