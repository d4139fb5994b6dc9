// Windows-1252 codec. The 0x80-0x9F block is the only part that differs from Latin-1; the five
// positions the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to themselves.
#include "text/cp1252.hpp"

#include <array>

namespace quelvora::texto {
namespace {

// Code points of bytes 0x80-0x9F; 0 marks the positions the code page does not define.
constexpr std::array<char32_t, 32> kBloco80{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

}  // namespace

// Reads the lead byte to learn the length (C0-DF two bytes, E0-EF three, F0-F7 four), keeps its
// payload bits and folds in six bits per continuation byte. Every failure returns U+FFFD after
// advancing exactly one byte, so a loop on `i` always progresses.
char32_t proximoCodigo(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes only its lead byte; the bytes after it
    // are read again as starts of their own.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // A byte that is not 10xxxxxx ends the attempt; only the lead byte is consumed, so this
        // byte is decoded next.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // For C3 A9, c starts as 0x03 and (0x03 << 6) | 0x29 gives U+00E9.
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

int paraWindows1252(char32_t c) {
    // ASCII and A0-FF keep their Latin-1 values; 80-9F and everything above FF go to the table
    // search, so U+20AC gives 0x80 and a code point absent from the table gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t k = 0; k < kBloco80.size(); ++k)
        if (kBloco80[k] == c && c != 0) return static_cast<int>(0x80 + k);
    return -1;
}

// Picks the shortest form by range; for U+20AC the three-byte branch writes E2 82 AC.
void acrescentaUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Each code point yields one byte and consumes at least one, so the reserve always suffices; each
// malformed byte becomes one '?'.
std::string codificaWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const int b = paraWindows1252(proximoCodigo(utf8, i));
        out.push_back(b < 0 ? kSubstituto : static_cast<char>(b));
    }
    return out;
}

std::string decodificaWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    acrescentaDecodificado(out, bytes);
    return out;
}

// Copies the leading ASCII run in one append, then maps 80-9F through kBloco80 and keeps every
// other byte as the same code point. Byte 0x80 becomes three bytes, so the output can outgrow the
// input.
void acrescentaDecodificado(std::string& out, std::string_view bytes) {
    std::size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    out.append(bytes.substr(0, ascii));
    for (const char ch : bytes.substr(ascii)) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0 && kBloco80[b - 0x80] != 0) c = kBloco80[b - 0x80];
        acrescentaUtf8(out, c);
    }
}

}  // namespace quelvora::texto
