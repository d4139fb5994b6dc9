// Field conversions of the readers: dates, numbers, money, short lines, and the reports of text
// that is not what its field holds.
#include <gtest/gtest.h>

#include <string>

#include "cnab/retorno/campos.hpp"

namespace quelvora::cnab::retorno {
namespace {

// Numbers of every length up to 18 digits, a byte that is not a digit in any position (the digits'
// neighbours '/' and ':' among them), signs and blanks.
TEST(LeNumero, ateDezoitoDigitos) {
    const std::string digitos = "918273645546372819";
    for (std::size_t n = 1; n <= 18; ++n) {
        const std::string t = digitos.substr(0, n);
        EXPECT_EQ(leNumero(t), std::stoll(t)) << t;
        EXPECT_EQ(leNumero("-" + t), -std::stoll(t)) << t;
        for (std::size_t k = 0; k < n; ++k)
            for (const char c : {'/', ':', '?', ' ', 'a', '\xFA', '\xFF', '\0'}) {
                std::string errado = "0" + t;  // so that the wrong byte is never the one trimmed
                errado[k + 1] = c;
                EXPECT_EQ(leNumero(errado + "1"), std::nullopt) << n << " " << k << " " << static_cast<int>(c);
            }
    }
    EXPECT_EQ(leNumero("  000000000000012345  "), 12345);
    EXPECT_EQ(leNumero("+99999999"), 99999999);
    EXPECT_EQ(leNumero("999999999999999999"), 999999999999999999);
    EXPECT_EQ(leNumero("1000000000000000000"), std::nullopt);  // 19 digits
    EXPECT_EQ(leNumero(""), std::nullopt);
    EXPECT_EQ(leNumero("-"), std::nullopt);
    // Every digit in every place of an eight-digit group, and groups of eight followed by fewer.
    for (char d = '0'; d <= '9'; ++d)
        for (std::size_t k = 0; k < 18; ++k) {
            std::string t(18, '0');
            t[k] = d;
            EXPECT_EQ(leNumero(t), std::stoll(t)) << t;
            EXPECT_EQ(leNumero(t.substr(0, 9 + k % 9)), std::stoll(t.substr(0, 9 + k % 9))) << t;
        }
}

struct CasoData {
    const char* nome;
    std::string texto;
    int digitos;
    std::optional<Data> esperada;
    bool invalida;
};

class LeData : public ::testing::TestWithParam<CasoData> {};

TEST_P(LeData, regra) {
    const CasoData& c = GetParam();
    const DataLida d = leData(c.texto, c.digitos);
    EXPECT_EQ(d.data, c.esperada);
    EXPECT_EQ(d.invalida, c.invalida);
}

INSTANTIATE_TEST_SUITE_P(
    Datas, LeData,
    ::testing::Values(CasoData{"ddmmaa", "150515", 6, Data{2015, 5, 15}, false},
                      CasoData{"zeros", "000000", 6, std::nullopt, false},
                      CasoData{"brancos", "      ", 6, std::nullopt, false},
                      CasoData{"trintaEUmDeFevereiro", "310224", 6, std::nullopt, true},
                      CasoData{"bissexto", "290224", 6, Data{2024, 2, 29}, false},
                      CasoData{"letras", "15O515", 6, std::nullopt, true},
                      CasoData{"curta", "1505", 6, std::nullopt, true},
                      CasoData{"ddmmaaaa", "05072012", 8, Data{2012, 7, 5}, false},
                      CasoData{"zerosOito", "00000000", 8, std::nullopt, false},
                      CasoData{"mes13", "01132012", 8, std::nullopt, true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(LinhaLida, camposPorPosicaoAparadosELinhaCurtaDaCampoVazio) {
    std::vector<OcorrenciaLinha> invalidos;
    const std::string bytes = "1  ABC  0000012345";  // 18 characters
    const LinhaLida l(bytes, 7, &invalidos);
    EXPECT_EQ(l.trecho({2, 7}), "ABC");
    EXPECT_EQ(l.numero({9, 10}, "VALOR_PAGO"), 12345);  // positions 9-18
    EXPECT_EQ(l.centavos({9, 20}, "VALOR_PAGO"), 12345);  // runs past the end: the shorter field
    EXPECT_EQ(l.trecho({30, 5}), "");                     // past the end: empty
    EXPECT_EQ(l.numero({30, 5}, "VALOR_PAGO"), 0);
    EXPECT_EQ(l.data({30, 6}, "DATA_CREDITO"), std::nullopt);
    EXPECT_TRUE(invalidos.empty());
}

TEST(LinhaLida, textoQueNaoEhNumeroOuDataValeZeroOuVazioEEhRelatado) {
    std::vector<OcorrenciaLinha> invalidos;
    const std::string bytes = "000000012A4 310299 XY";
    const LinhaLida l(bytes, 12, &invalidos);
    EXPECT_EQ(l.centavos({1, 11}, "VALOR_PAGO"), 0);
    EXPECT_EQ(l.data({13, 6}, "DATA_MOVIMENTO"), std::nullopt);
    EXPECT_EQ(l.numero({20, 2}), 0);  // a key inside the company's text: not reported
    ASSERT_EQ(invalidos.size(), 2u);
    EXPECT_EQ(invalidos[0].linha, 12);
    EXPECT_EQ(invalidos[0].mensagem, "VALOR_PAGO (posições 1-11): \"000000012A4\" não é um número; foi lido como 0.");
    EXPECT_EQ(invalidos[1].mensagem,
              "DATA_MOVIMENTO (posições 13-18): \"310299\" não é uma data válida; a data ficou vazia.");
}

TEST(LinhaLida, textoDaLinhaEmWindows1252ViraUtf8) {
    const std::string bytes = "NOME \xC7\xC3O";  // "NOME ÇÃO" in Windows-1252
    const LinhaLida l(bytes, 1, nullptr);
    EXPECT_EQ(l.texto({1, 8}), "NOME ÇÃO");
}

}  // namespace
}  // namespace quelvora::cnab::retorno
