// The computed fields of the banks with layouts of their own: the title's bank code, BIC's fine per
// day, Indusval's remittance number, Banestes's inscription type and Paulista's message lines.
#include <gtest/gtest.h>

#include "cnab/layouts/cnab400/outros_regras.hpp"
#include "cnab/layouts/cnab400/paulista_mensagem.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;
namespace outros = quelvora::cnab::cnab400::outros;

namespace {

// One row with the given columns.
struct Uma {
    // q is declared before l, so it is built first and l can bind to it. Swapping the two members
    // would hand l an unconstructed source.
    MemoryRowSource q;
    Linha l;
    Uma(std::vector<std::string> colunas, MemoryRowSource::Row valores)
        : q("qryRemessaCNAB400", [&] {
              colunas.push_back("SEU_NUMERO");
              return colunas;
          }()),
          l(q) {
        valores.emplace_back("0000000001000000000004711");
        q.addRow(std::move(valores));
        q.first();
    }
};

struct CasoBanco {
    // Both are optional so that null columns can be tested.
    std::optional<std::string> banco, remessa;
    const char* esperado;  // null: refused
};

class BancoDoTituloOutros : public testing::TestWithParam<CasoBanco> {};

TEST_P(BancoDoTituloOutros, tresDigitosDoValorOuOBancoDaRemessa) {
    const CasoBanco& c = GetParam();
    Uma u({"CODIGO_BANCO", "CODIGO_BANCO_REMESSA"}, {c.banco, c.remessa});
    std::string s;
    if (c.esperado == nullptr) {
        EXPECT_THROW(outros::bancoDoTitulo(u.l, s), ErroCampo);
        return;
    }
    EXPECT_EQ(outros::bancoDoTitulo(u.l, s), c.esperado);
}

// "0643" and "643.0" read as the number 643. "21" is not padded. A blank title bank falls back to
// the remittance's "004", giving "4". Too many digits, a letter, or both columns null are refused.
INSTANTIATE_TEST_SUITE_P(Casos, BancoDoTituloOutros,
                         testing::Values(CasoBanco{"643", "237", "643"}, CasoBanco{"21", "021", "21"},
                                         CasoBanco{"0643", "237", "643"}, CasoBanco{"643.0", "237", "643"},
                                         CasoBanco{std::nullopt, "237", "237"}, CasoBanco{" ", "004", "4"},
                                         CasoBanco{"6430", "237", nullptr}, CasoBanco{"64A", "237", nullptr},
                                         CasoBanco{std::nullopt, std::nullopt, nullptr}));

TEST(BicJuros, multaDe30ReaisDaUmRealPorDiaQualquerQueSejaOJuro) {
    std::string s;
    Uma trinta({"VALOR_MULTA", "VALOR_MORA_DIARIA"}, {"30.00", "0000000000051"});
    // 30.00 spread over 30 days is 1.00 per day, written as 100 cents, whatever the mora column
    // holds.
    EXPECT_EQ(outros::bicJuros(trinta.l, s), "100");
    Uma sem({"VALOR_MULTA", "VALOR_MORA_DIARIA"}, {"0", "0000000000051"});
    // With no fine, the mora column comes back exactly as stored, leading zeros included.
    EXPECT_EQ(outros::bicJuros(sem.l, s), "0000000000051");
    Uma empate({"VALOR_MULTA", "VALOR_MORA_DIARIA"}, {"0.15", "0"});  // 0.005 -> half to even: 0.00
    EXPECT_EQ(outros::bicJuros(empate.l, s), "0");
    Uma acima({"VALOR_MULTA", "VALOR_MORA_DIARIA"}, {"0.45", "0"});  // 0.015 -> 0.02
    EXPECT_EQ(outros::bicJuros(acima.l, s), "2");
}

TEST(IndusvalRemessa, guardaOsUltimosCincoDigitos) {
    std::string s;
    Uma u({"NUMERO_REMESSA"}, {"123456"});
    // Only the last five digits are kept, and a shorter number passes unchanged.
    EXPECT_EQ(outros::numeroRemessa5(u.l, s), "23456");
    Uma v({"NUMERO_REMESSA"}, {"37"});
    EXPECT_EQ(outros::numeroRemessa5(v.l, s), "37");
}

TEST(BanestesTipoEmpresa, eOSegundoCaractereDoTipo) {
    std::string s;
    Uma cnpj({"TIPO_INSCRICAO_EMPRESA"}, {"02"});
    // The result is the second character of the two-character type.
    EXPECT_EQ(outros::banestesTipoEmpresa(cnpj.l, s), "2");
    Uma cpf({"TIPO_INSCRICAO_EMPRESA"}, {"01"});
    EXPECT_EQ(outros::banestesTipoEmpresa(cpf.l, s), "1");
}

TEST(BanestesRegistroSacador, soComSacadorEInstrucao24) {
    Uma sim({"IMPRIME_SACADOR_AVALISTA", "CODIGO_INSTRUCAO_COBRANCA"}, {"1", "24"});
    // True only when the drawer is printed and the instruction is 24. Either condition alone gives
    // false.
    EXPECT_TRUE(outros::banestesRegistroSacador(sim.l));
    Uma outra({"IMPRIME_SACADOR_AVALISTA", "CODIGO_INSTRUCAO_COBRANCA"}, {"1", "01"});
    EXPECT_FALSE(outros::banestesRegistroSacador(outra.l));
    Uma semSacador({"IMPRIME_SACADOR_AVALISTA", "CODIGO_INSTRUCAO_COBRANCA"}, {"0", "24"});
    EXPECT_FALSE(outros::banestesRegistroSacador(semSacador.l));
}

TEST(RuralNossoNumero, primeirosOitoOuUltimosOito) {
    std::string s;
    Uma curto({"NOSSO_NUMERO"}, {"1234567"});
    EXPECT_EQ(outros::ruralNossoNumero(curto.l, s), "1234567");
    Uma longo({"NOSSO_NUMERO"}, {" 1234567890 "});
    // The value is trimmed first. The ten digits then keep their last eight.
    EXPECT_EQ(outros::ruralNossoNumero(longo.l, s), "34567890");
}

struct CasoMensagem {
    const char* texto;
    std::vector<std::string> linhas;
};

class MensagemPaulista : public testing::TestWithParam<CasoMensagem> {};

TEST_P(MensagemPaulista, linhasSeparadasPorQuebraOuAsterisco) {
    EXPECT_EQ(cnab400::paulista::linhasDaMensagem(GetParam().texto), GetParam().linhas);
}

// CRLF, LF and '*' each end a line. Blanks around a line are trimmed and empty lines dropped.
// Empty text or a lone '*' yields no lines.
INSTANTIATE_TEST_SUITE_P(
    Casos, MensagemPaulista,
    testing::Values(CasoMensagem{"Uma linha só", {"Uma linha só"}},
                    CasoMensagem{"Primeira\r\nSegunda", {"Primeira", "Segunda"}},
                    CasoMensagem{"  Primeira \r\n\r\n\r\nSegunda*Terceira*", {"Primeira", "Segunda", "Terceira"}},
                    CasoMensagem{"\nA\n", {"A"}}, CasoMensagem{"", {}}, CasoMensagem{"*", {}}));

}  // namespace
