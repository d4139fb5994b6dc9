// Banco do Brasil protest days: one rule decides the coded instruction (157-158), the protest days
// field (392-393) and whether the registration is accepted at all.
#include <gtest/gtest.h>

#include "cnab/layouts/cnab400/brasil_regras.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;

namespace {

struct CasoProtesto {
    const char* ocorrencia;
    const char* dias;
    const char* instrucao1;
    const char* primeiraInstrucao;  // null: refused
    const char* diasNoArquivo;
};

class Protesto : public testing::TestWithParam<CasoProtesto> {};

TEST_P(Protesto, umaRegraParaInstrucaoDiasEValidacao) {
    const CasoProtesto& c = GetParam();
    MemoryRowSource q("qryRemessaCNAB400", {"CODIGO_INSTRUCAO_COBRANCA", "DIAS_PROTESTO", "INSTRUCAO_1", "NUMERO_TITULO"});
    q.addRow({c.ocorrencia, c.dias, c.instrucao1, "nf4711/1"});
    q.first();
    const Linha l(q);
    std::string s;
    if (c.primeiraInstrucao == nullptr) {
        EXPECT_THROW(cnab400::brasil::verificaProtesto(l), ErroLayout);
        return;
    }
    EXPECT_NO_THROW(cnab400::brasil::verificaProtesto(l));
    EXPECT_EQ(cnab400::brasil::primeiraInstrucao(l, s), c.primeiraInstrucao);
    EXPECT_EQ(cnab400::brasil::diasProtesto(l, s), c.diasNoArquivo);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Protesto,
    testing::Values(CasoProtesto{"01", "0", "06", "07", ""},     // do not protest
                    CasoProtesto{"01", "3", "06", "03", ""},     // days of the coded instruction
                    CasoProtesto{"01", "10", "06", "10", "10"},  // ... also in the days field
                    CasoProtesto{"01", "10", "00", "10", ""},
                    CasoProtesto{"01", "30", "06", "30", ""},
                    CasoProtesto{"01", "45", "06", "45", ""},
                    CasoProtesto{"01", "7", "06", "06", "07"},   // instruction 06 with the days
                    CasoProtesto{"01", "35", "06", "06", "35"},
                    CasoProtesto{"01", "40", "00", "00", ""},    // accepted; no protest asked
                    CasoProtesto{"1", "29", "6", "06", "29"},    // codes compared as numbers
                    CasoProtesto{"01", "31", "06", nullptr, nullptr},
                    CasoProtesto{"01", "2", "00", "00", ""},     // days checked only when protest
                    CasoProtesto{"01", "31", "00", "00", ""},    // is asked for (instruction 06)
                    CasoProtesto{"01", "60", "01", "00", ""},
                    CasoProtesto{"01", "2", "06", nullptr, nullptr},
                    CasoProtesto{"01", "50", "06", nullptr, nullptr},
                    CasoProtesto{"02", "31", "06", "00", ""}));  // only registrations carry protest

TEST(Protesto, mensagemListaExatamenteOsValoresAceitos) {
    MemoryRowSource q("qryRemessaCNAB400", {"CODIGO_INSTRUCAO_COBRANCA", "DIAS_PROTESTO", "INSTRUCAO_1", "NUMERO_TITULO"});
    q.addRow({"01", "31", "06", "nf4711/1"});
    q.first();
    try {
        cnab400::brasil::verificaProtesto(Linha(q));
        FAIL();
    } catch (const ErroLayout& e) {
        EXPECT_STREQ(e.what(),
                     "Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\rTítulo: NF4711/1  \r"
                     "Dias Protesto informado: 31\rDias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45");
    }
    // Every value the message lists is accepted, and no other from 0 to 60.
    for (int dias = 0; dias <= 60; ++dias) {
        const bool listado = dias == 0 || (dias >= 3 && dias <= 30) || dias == 35 || dias == 40 || dias == 45;
        MemoryRowSource r("qryRemessaCNAB400", {"CODIGO_INSTRUCAO_COBRANCA", "DIAS_PROTESTO", "INSTRUCAO_1", "NUMERO_TITULO"});
        r.addRow({"01", std::to_string(dias), "06", "X"});
        r.first();
        if (listado) EXPECT_NO_THROW(cnab400::brasil::verificaProtesto(Linha(r))) << dias;
        else EXPECT_THROW(cnab400::brasil::verificaProtesto(Linha(r)), ErroLayout) << dias;
    }
}

}  // namespace
