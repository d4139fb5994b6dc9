// The writers' field helpers, row by row.
#include <gtest/gtest.h>

#include "text/texto.hpp"

using namespace quelvora::texto;

namespace {

// One table row: the input text, the field kind, the width, whether a longer value may be cut, and
// the exact text expected back.
struct CasoFormata {
    const char* dado;
    char tipo;
    int largura;
    bool cortar;
    const char* esperado;
};

class Formata : public testing::TestWithParam<CasoFormata> {};

// Each row runs on its own, so a failure message shows which field case broke.
TEST_P(Formata, comoOCampoManda) {
    const auto& c = GetParam();
    EXPECT_EQ(FormataCampo(c.dado, c.tipo, c.largura, c.cortar), c.esperado);
}

// Rows pin the kinds: 'N' pads with zeros on the left ("12345" at width 6 gains one zero) and
// keeps the leftmost digits when cut; 'A' trims, then pads with spaces on the right. Widths count
// characters, so "ção" at 5 gains two spaces. With cortar false, "abcdef" keeps all six. An empty
// 'N' at width 3 is "000".
INSTANTIATE_TEST_SUITE_P(Casos, Formata,
                         testing::Values(CasoFormata{"12345", 'N', 4, true, "1234"},   // leftmost kept
                                         CasoFormata{"12345", 'N', 6, true, "012345"},
                                         CasoFormata{"  ab ", 'A', 4, true, "ab  "},  // trimmed, then padded
                                         CasoFormata{"abcdef", 'A', 4, false, "abcdef"},
                                         CasoFormata{"ção", 'A', 5, true, "ção  "},   // widths count characters
                                         CasoFormata{"açúcar", 'A', 3, true, "açú"},
                                         CasoFormata{" 7 ", 'X', 4, true, "7"},       // other kinds: no padding
                                         CasoFormata{"", 'N', 3, true, "000"}));

// RetZero and RetSpace only pad: a longer value comes back whole, and " 12" keeps its space behind
// the two added zeros. Espacos gives nothing for zero or a negative count.
TEST(Preenchimento, retZeroERetSpaceNaoAparamNemCortam) {
    EXPECT_EQ(RetZero("1234567", 6), "1234567");
    EXPECT_EQ(RetZero(" 12", 5), "00 12");
    EXPECT_EQ(RetSpace("ab", 4), "ab  ");
    EXPECT_EQ(RetSpace("abcdef", 4), "abcdef");
    EXPECT_EQ(Espacos(3), "   ");
    EXPECT_EQ(Espacos(0), "");
    EXPECT_EQ(Espacos(-2), "");
}

// One RemoveAcentos row: the text given and the text expected.
struct CasoAcento {
    const char* de;
    const char* para;
};

class Acentos : public testing::TestWithParam<CasoAcento> {};

TEST_P(Acentos, tabelaDaEmpresa) { EXPECT_EQ(RemoveAcentos(GetParam().de), GetParam().para); }

// Apostrophes and double quotes turn into spaces, and ordinal marks turn into 'o' and 'a'.
// Characters the mapping lacks pass unchanged, and an empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Casos, Acentos,
                         testing::Values(CasoAcento{"João", "Joao"}, CasoAcento{"AÇÚCAR ÉPICO", "ACUCAR EPICO"},
                                         CasoAcento{"Ü ü × ð", "Ü ü × ð"},  // not in the table: unchanged
                                         CasoAcento{"d'Ávila \"x\"", "d Avila  x "}, CasoAcento{"1º 2ª", "1o 2a"},
                                         CasoAcento{"ß Œ œ Š Ž ž ƒ", "b R S S Z z f"}, CasoAcento{"µ ¥ ² ³", "u y 2 3"},
                                         CasoAcento{"", ""}));

// TextoBanco maps accents before uppercasing, so lower and upper "João" both end as "JOAO".
// MaiusculasAscii alone leaves non-ASCII letters such as "ç" and "ã" as they are.
TEST(TextoBanco, acentosMapeadosEDepoisMaiusculas) {
    EXPECT_EQ(TextoBanco("João"), "JOAO");
    EXPECT_EQ(TextoBanco("JOÃO"), "JOAO");
    EXPECT_EQ(TextoBanco("rua 1º de maio"), "RUA 1O DE MAIO");
    EXPECT_EQ(MaiusculasAscii("ação"), "AçãO");
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -1.5 gives -2.
TEST(Numeros, somenteDigitosEArredondamentoPar) {
    EXPECT_EQ(SomenteNumeros("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(SomenteNumeros("abc"), "");
    EXPECT_DOUBLE_EQ(ArredondaValor(2.5, 0), 2.0);  // ties to even
    EXPECT_DOUBLE_EQ(ArredondaValor(3.5, 0), 4.0);
    EXPECT_DOUBLE_EQ(ArredondaValor(1.234, 2), 1.23);
    EXPECT_DOUBLE_EQ(ArredondaValor(-1.5, 0), -2.0);
}

// Inserted text is not searched again, so "aa" with "a" becoming "aa" ends as "aaaa" rather than
// looping. An empty pattern leaves the text unchanged.
TEST(Substitui, todasAsOcorrenciasSemReprocessar) {
    EXPECT_EQ(SubstituiTexto("a.b.c", ".", ""), "abc");
    EXPECT_EQ(SubstituiTexto("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
}

// Empty pieces are kept, including the one after a trailing separator. CR and LF are dropped,
// which joins "a\r\nb" into "ab". An empty input gives no pieces at all.
TEST(Separa, pedacosVaziosMantidosEQuebrasRemovidas) {
    EXPECT_EQ(SeparaCampos("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SeparaCampos("a\r\nb|c", '|'), (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(SeparaCampos("x|", '|'), (std::vector<std::string>{"x", ""}));
    EXPECT_TRUE(SeparaCampos("", '|').empty());
}

}  // namespace
