// Rules of the Daycoval, Fibra, Sofisa and Safra writers that the golden files reach only in part:
// the Sofisa character filter, the title's bank code, and the Safra amounts and fine block.
#include <gtest/gtest.h>

#include "cnab/layouts/cnab400/correspondente_regras.hpp"
#include "cnab/layouts/cnab400/safra_regras.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"

using namespace quelvora;
using namespace quelvora::cnab;

namespace {

struct CasoFiltro {
    const char* entrada;
    const char* saida;
};

class SomenteAlfanumericos : public testing::TestWithParam<CasoFiltro> {};

// Every character that is not a letter or a digit becomes one space in its own place.
TEST_P(SomenteAlfanumericos, trocaCadaSinalPorUmEspaco) {
    const CasoFiltro& c = GetParam();
    std::string s;
    const std::string r(cnab400::correspondente::somenteAlfanumericos(c.entrada, s));
    EXPECT_EQ(r, c.saida);
    EXPECT_EQ(texto::comprimento(r), texto::comprimento(c.entrada));
}

INSTANTIATE_TEST_SUITE_P(Casos, SomenteAlfanumericos,
                         testing::Values(CasoFiltro{"Rua Dr. José, 1.234 - Sala 5/B", "RUA DR  JOSE  1 234   SALA 5 B"},
                                         CasoFiltro{"Av. 1º de Maio × 2", "AV  1O DE MAIO   2"},
                                         CasoFiltro{"Ação & Cia (filial)", "ACAO   CIA  FILIAL "},
                                         CasoFiltro{"", ""}));

struct CasoBanco {
    const char* banco;
    const char* remessa;
    const char* codigo;
};

class BancoDoTituloComoNumero : public testing::TestWithParam<CasoBanco> {};

// The title's bank as three digits; the remittance's bank when the title has none.
TEST_P(BancoDoTituloComoNumero, codigoComoNumero) {
    const CasoBanco& c = GetParam();
    MemoryRowSource q("qryRemessaCNAB400", {"CODIGO_BANCO", "CODIGO_BANCO_REMESSA"});
    q.addRow({c.banco ? std::optional<std::string>(c.banco) : std::nullopt, c.remessa});
    q.first();
    const Linha l(q);
    std::string s;
    EXPECT_EQ(cnab400::correspondente::codigoBancoTitulo(l, s), c.codigo);
    EXPECT_EQ(cnab400::correspondente::bancoDoTitulo(l, 237), std::string_view(c.codigo) == "237");
}

INSTANTIATE_TEST_SUITE_P(Casos, BancoDoTituloComoNumero,
                         testing::Values(CasoBanco{"237", "707", "237"}, CasoBanco{"0237", "707", "237"},
                                         CasoBanco{" 237 ", "707", "237"}, CasoBanco{nullptr, "422", "422"},
                                         CasoBanco{"", "0422", "422"}, CasoBanco{"1", "224", "001"}));

MemoryRowSource safra(const char* mora, const char* multaDiaria, const char* percentual, const char* instrucao,
                      const char* abatimento) {
    MemoryRowSource q("qryRemessaCNAB400", {"VALOR_MORA_DIARIA_S_FORMATO", "VALOR_MULTA_DIARIA", "PORCENTAGEM_MULTA",
                                            "CODIGO_INSTRUCAO_COBRANCA", "VALOR_ABATIMENTO", "DATA_MULTA", "SEU_NUMERO"});
    q.addRow({mora, multaDiaria, percentual, instrucao, abatimento, "160127", "0000000001000000000004711"});
    q.first();
    return q;
}

// Amounts are added as exact decimals; the reference rounds half away from zero (a picture), the
// versions round half to even to the cent first.
TEST(Safra, jurosPorDiaEmCentavos) {
    std::string s;
    {
        MemoryRowSource q = safra("12.5", "0", "0", "01", "0");
        const Linha l(q);
        EXPECT_EQ(cnab400::safra::jurosMaisMulta(l, s), "1250");
    }
    {
        MemoryRowSource q = safra("0.105", "0.02", "0", "01", "0");
        const Linha l(q);
        EXPECT_EQ(cnab400::safra::jurosMaisMulta(l, s), "13");              // 0.125 -> 0.13
        EXPECT_EQ(cnab400::safra::jurosMaisMultaArredondados(l, s), "12");  // 0.125 -> 0.12
        EXPECT_EQ(cnab400::safra::jurosArredondados(l, s), "10");           // 0.105 -> 0.10
    }
    {
        MemoryRowSource q = safra("-1", "0", "0", "01", "0");
        const Linha l(q);
        EXPECT_THROW(cnab400::safra::jurosMaisMulta(l, s), ErroCampo);
    }
}

// The fine block of version 3: the fine's date, the percentage in four digits, "000"; a
// percentage that does not fit four digits is refused, never cut.
TEST(Safra, blocoDeMulta) {
    std::string s;
    {
        MemoryRowSource q = safra("0", "0", "10.5", "1", "0");
        const Linha l(q);
        EXPECT_EQ(cnab400::safra::abatimentoOuMulta(l, s), "1601271050000");
    }
    {
        MemoryRowSource q = safra("0", "0", "2", "02", "1500");
        const Linha l(q);
        EXPECT_EQ(cnab400::safra::abatimentoOuMulta(l, s), "1500");
        EXPECT_FALSE(cnab400::safra::abatimentoEmRegistroProprio(l));
    }
    {
        MemoryRowSource q = safra("0", "0", "100", "01", "0");
        const Linha l(q);
        EXPECT_THROW(cnab400::safra::abatimentoOuMulta(l, s), ErroCampo);
    }
}

}  // namespace
