// CPF and CNPJ check digits, including the texts the ERP's users type.
#include "app/documentos.hpp"

#include <gtest/gtest.h>

using quelvora::app::ValidaCNPJ;
using quelvora::app::ValidaCPF;

namespace {

// One input text and the result each validator must give. Every text runs through both validators,
// so each case also fixes whether the other document type refuses it.
struct Caso {
    const char* texto;
    bool cpf;
    bool cnpj;
};

class DocumentosTest : public ::testing::TestWithParam<Caso> {};

TEST_P(DocumentosTest, ChecksDigitsAndCharacters) {
    // The text is streamed after a failed expectation so that the failing case names its own
    // input. The cases show that dots and hyphens are skipped, that a letter refuses the text, and
    // that "/" is accepted only by the CNPJ check.
    EXPECT_EQ(ValidaCPF(GetParam().texto), GetParam().cpf) << GetParam().texto;
    EXPECT_EQ(ValidaCNPJ(GetParam().texto), GetParam().cnpj) << GetParam().texto;
}

// Length separates the two checks: eleven digits can pass only CPF, fourteen only CNPJ, and ten
// digits fail both.
INSTANTIATE_TEST_SUITE_P(Casos, DocumentosTest,
                         ::testing::Values(Caso{"123.456.789-09", true, false},       //
                                           Caso{"123.456.789-08", false, false},      //
                                           Caso{"12345678909", true, false},          //
                                           Caso{"", true, true},                      // empty box passes
                                           Caso{" .-", true, true},                   // no digit at all
                                           Caso{"123.456.789-0A", false, false},      // a letter
                                           Caso{"11111111111", true, false},          // repeated digits pass
                                           Caso{"11.222.333/0001-81", false, true},   // "/" refused by CPF
                                           Caso{"11.222.333/0001-82", false, false},  //
                                           Caso{"11222333000181", false, true},       //
                                           Caso{"00000000000000", false, true},       //
                                           Caso{"1234567890", false, false}));        // wrong length

}  // namespace
