// Windows-1252 at the file boundary.
#include <gtest/gtest.h>

#include "text/cp1252.hpp"

using namespace quelvora::texto;

// A character outside the code page and a broken UTF-8 sequence each become a single '?'.
TEST(Windows1252, codificaOQueOCodigoTemESubstituiOResto) {
    EXPECT_EQ(codificaWindows1252("COBRANÇA"), "COBRAN\xC7" "A");
    EXPECT_EQ(codificaWindows1252("€ Œ ‰"), "\x80 \x8C \x89");
    EXPECT_EQ(codificaWindows1252("→ 日"), "? ?");  // not in the code page
    EXPECT_EQ(codificaWindows1252(std::string("a\xC3", 2)), "a?");  // truncated UTF-8
    EXPECT_EQ(codificaWindows1252(std::string("\xFF", 1)), "?");
}

// Each defined byte, decoded to UTF-8 and encoded again, must give back that same byte.
TEST(Windows1252, idaEVoltaDeTodoByteDefinido) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;  // undefined in the code page
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(codificaWindows1252(decodificaWindows1252(byte)), byte) << "byte " << b;
    }
}

// comprimento counts characters, not UTF-8 bytes, so "São" is 3 even though the ã takes two bytes.
TEST(Windows1252, comprimentoEmCaracteres) {
    EXPECT_EQ(comprimento("São"), 3u);
    EXPECT_EQ(comprimento(""), 0u);
}
