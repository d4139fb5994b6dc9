// Windows-1252, the 8-bit code page every file of the library is written in (and the banks' return
// files are read in). Text inside the library is UTF-8; it becomes Windows-1252 only at the file
// boundary. A character the code page cannot hold becomes "?", the platform's replacement rule.
#pragma once

#include <string>
#include <string_view>

namespace quelvora::texto {

inline constexpr char kSubstituto = '?';

// Decodes one UTF-8 sequence starting at `i` and advances `i` past it. A malformed sequence gives
// U+FFFD and advances one byte, so that every byte of the input is consumed exactly once.
char32_t proximoCodigo(std::string_view utf8, std::size_t& i);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int paraWindows1252(char32_t c);

// Whole-text conversions.
std::string codificaWindows1252(std::string_view utf8);
std::string decodificaWindows1252(std::string_view bytes);
// Appends the decoded bytes to `out` (no allocation once `out` has room).
void acrescentaDecodificado(std::string& out, std::string_view bytes);

// Number of characters (code points) of a UTF-8 text.
inline std::size_t comprimento(std::string_view utf8) {
    std::size_t n = 0;
    for (const char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

// -- implementation details below --
void acrescentaUtf8(std::string& out, char32_t c);

}  // namespace quelvora::texto
