// The banks' nosso número check digits against the examples of the banks' own documents and of
// public boleto libraries (Bradesco base 7 with "P"; Itaú modulo 10 over agency, account, wallet
// and number; Banco do Brasil modulo 11 9..2 with "X"; Caixa SIGCB; Santander; Sicredi with agency,
// post and beneficiary; Sicoob's 3-1-9-7 weights; Safra), and the date and beneficiary formats.
#include <gtest/gtest.h>

#include <array>

#include "text/digitos.hpp"

namespace quelvora::texto::digitos {
namespace {

struct Caso {
    const char* nome;
    std::string (*calcula)();
    const char* esperado;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class NossoNumero : public ::testing::TestWithParam<Caso> {};

TEST_P(NossoNumero, DaOsDigitosDoBanco) { EXPECT_EQ(GetParam().calcula(), GetParam().esperado); }

INSTANTIATE_TEST_SUITE_P(
    Bancos, NossoNumero,
    ::testing::Values(
        Caso{"bradesco_carteira06_resto1_P", [] { return bradesco("06", "00000000525"); }, "00000000525P"},
        Caso{"bradesco_carteira09", [] { return bradesco("09", "1"); }, "000000000011"},
        Caso{"bradesco_carteira19", [] { return bradesco("19", "2"); }, "000000000028"},
        Caso{"bradesco_resto0_da_0", [] { return bradesco("19", "6"); }, "000000000060"},
        Caso{"bradesco_carteira19_P", [] { return bradesco("19", "1"); }, "00000000001P"},
        Caso{"itau_175_completo", [] { return itau("0810", "53678", "175", "12345678"); }, "123456784"},
        Caso{"itau_175_zeros_a_esquerda", [] { return itau("0810", "53678", "175", "15448"); }, "000154486"},
        Caso{"itau_175_curto", [] { return itau("0810", "53678", "175", "34230"); }, "000342305"},
        Caso{"itau_175_258281", [] { return itau("0810", "53678", "175", "258281"); }, "002582817"},
        // Wallet 168: the DAC over wallet and number only (1+6+8+...: sum 40, DAC 0).
        Caso{"itau_168_so_carteira", [] { return itau("0810", "53678", "168", "258281"); }, "002582810"},
        Caso{"bb_convenio7_sem_digito", [] { return bancoDoBrasil("1238798777770016", 7); }, "01238798777770016"},
        Caso{"bb_17_digitos_4042", [] { return bancoDoBrasil("12387989000004042", 8); }, "123879890000040424"},
        Caso{"bb_17_digitos_61900", [] { return bancoDoBrasil("12387989000061900", 8); }, "123879890000619007"},
        Caso{"bb_17_digitos_719", [] { return bancoDoBrasil("12387989000000719", 8); }, "123879890000007192"},
        Caso{"bb_convenio6_11_digitos", [] { return bancoDoBrasil("85068014982", 6); }, "850680149829"},
        Caso{"bb_convenio4_11_digitos", [] { return bancoDoBrasil("05009401448", 4); }, "050094014481"},
        Caso{"caixa_sigcb_14", [] { return caixa("14", "1"); }, "0000000000000014"},
        Caso{"caixa_carteira_1_emissao_4", [] { return caixa("1", "000000000000001"); }, "0000000000000014"},
        // The whole 17-digit nosso número brings its modality: the same sequence under "24" has digit 2.
        Caso{"caixa_17_digitos", [] { return caixa("14", "24000000000000001"); }, "0000000000000012"},
        Caso{"santander_12_digitos", [] { return santander("566612457800"); }, "5666124578002"},
        Caso{"santander_curto", [] { return santander("90002720"); }, "0000900027207"},
        Caso{"santander_resto_da_0", [] { return santander("1961005"); }, "0000019610050"},
        Caso{"sicredi_ano_byte_sequencia", [] { return sicredi("1234", "18", "12345", "12213871"); }, "122138715"},
        Caso{"sicoob_3069_225", [] { return sicoob("3069", "225", "3"); }, "00000035"},
        Caso{"safra_resto10", [] { return safra("94550200"); }, "945502001"},
        Caso{"safra_resto6", [] { return safra("93199999"); }, "931999995"},
        Caso{"safra_resto0_da_1", [] { return safra("26173001"); }, "261730011"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Modulos, Modulo10EModulo11) {
    EXPECT_EQ(modulo10("08105367817512345678"), 4);  // Itaú: agency, account, wallet and number
    EXPECT_EQ(modulo11("566612457800"), 2);
    EXPECT_EQ(somaPonderadaDireita("4042", std::array<int, 2>{2, 1}), 12);
}

TEST(FormataDataRemessa, DDMMYYSalvoSicredi) {
    EXPECT_EQ(formataDataRemessa(237, "2024-03-05 10:11:12"), "050324");
    EXPECT_EQ(formataDataRemessa(1, "2024-12-31"), "311224");
    EXPECT_EQ(formataDataRemessa(748, "2024-03-05 00:00:00"), "20240305");
    EXPECT_EQ(formataDataRemessa(237, "05/03/2024"), "");
}

TEST(FormataCodigoCedente, NaFormaDeCadaBanco) {
    EXPECT_EQ(formataCodigoCedente(748, "12345", ""), "12345");
    EXPECT_EQ(formataCodigoCedente(748, "987", "1"), "00987");
    EXPECT_EQ(formataCodigoCedente(104, "245274", "0"), "2452740");
    EXPECT_EQ(formataCodigoCedente(1, "1238798", ""), "1238798");
    EXPECT_EQ(formataCodigoCedente(237, "4567-890", "1"), "45678901");
}

}  // namespace
}  // namespace quelvora::texto::digitos
