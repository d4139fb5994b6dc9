// The shared services: the file-name check, the order of the title and account lookups, the title
// key read from a file checked against the return's bank and account, and the completion of an
// item (observations and the split of the paid amount).
#include <gtest/gtest.h>

#include "apoio.hpp"
#include "cnab/retorno/servicos.hpp"

namespace quelvora::cnab::retorno {
namespace {

using teste::ConsultasFalsas;

// The fake lookups are seeded with four titles and four accounts, contexto supplies the return's
// own account through SEQUENCIAL_CONTA_CORRENTE, and servicos works over both.
class Servicos_ : public ::testing::Test {
protected:
    Servicos_() {
        // Title 15 is bank 237 on account 3. Title 16 is bank 341 with correspondent 237. Title 17
        // is bank 1. Title 18 is bank 237 on account 9 and also has a printed number.
        base.titulos = {{.chave = 15, .banco = 237, .conta = 3, .numeroBanco = "00000000123"},
                        {.chave = 16, .banco = 341, .bancoCorrespondente = 237, .conta = 4},
                        {.chave = 17, .banco = 1, .conta = 3, .numeroBanco = "555"},
                        {.chave = 18, .banco = 237, .conta = 9, .numeroBanco = "777", .impresso = "09/00000000777-P"}};
        // Account 3 (number 12345, digit "6") is pledged. Account 5 credits to 8 and carries a
        // company code. Account 9 is bank 748 with a transferor code. Account 11 asks for the
        // file-name check and liquidates to 30.
        base.contas = {{.chave = 3, .banco = 237, .numero = 12345, .digito = "6", .caucionada = 1},
                       {.chave = 5, .banco = 237, .numero = 777, .credito = 8, .codigoEmpresaBanco = "4540691"},
                       {.chave = 9, .banco = 748, .numero = 1, .codigoCedente = "55555"},
                       {.chave = 11, .banco = 237, .numero = 1111, .validaPrefixo = 1, .liquidacao = 30}};
    }
    // Each lookup the services make is logged in base.chamadas as one string, so tests can pin
    // both the lookups made and their order.
    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
    // Declared after base and contexto because it is built from them, and members are constructed
    // in declaration order.
    Servicos servicos{contexto, base};
};

// conta and chave are what the file line gives, contaRetorno is the return's account, esperado is
// the title key found (0 for none), and chamadas is the expected lookup log.
struct CasoTitulo {
    const char* nome;
    std::string nossoNumero;
    std::int64_t conta, chave, contaRetorno, esperado;
    std::vector<std::string> chamadas;
};

class LocalizaTitulo : public Servicos_, public ::testing::WithParamInterface<CasoTitulo> {};

TEST_P(LocalizaTitulo, passos) {
    const CasoTitulo& c = GetParam();
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = c.contaRetorno;
    // The bank is always 237, the bank of the return being read.
    EXPECT_EQ(servicos.LocalizaTitulo(c.nossoNumero, c.conta, c.chave, 237), c.esperado);
    EXPECT_EQ(base.chamadas, c.chamadas);
}

// Traces: key 17 belongs to bank 1, so it is refused and the nosso número "00000000123" is looked
// up as 123, without leading zeros, and finds 15. "09/00000000777-P" keeps only its digits,
// 900000000777, which fails, and then matches title 18 by its printed form. "ABC" has no digits,
// so only the printed lookup runs. When a file account (4) is given, it is tried first, then the
// printed form, then account 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, LocalizaTitulo,
    ::testing::Values(
        CasoTitulo{"chaveDoBanco", "", 0, 15, 0, 15, {"tituloPorChave 15"}},
        CasoTitulo{"chaveDeCorrespondente", "", 0, 16, 0, 16, {"tituloPorChave 16"}},
        CasoTitulo{"chaveDeOutroBancoRecusada",
                   "00000000123",
                   0,
                   17,
                   0,
                   15,
                   {"tituloPorChave 17", "tituloPorNumeroBanco 123 237 0"}},
        CasoTitulo{"chaveDaContaDoRetorno", "", 0, 15, 3, 15, {"tituloPorChave 15"}},
        CasoTitulo{"chaveDeOutraContaRecusada",
                   "",
                   0,
                   15,
                   5,
                   0,
                   {"tituloPorChave 15"}},
        CasoTitulo{"chaveInexistenteDepoisNossoNumero",
                   "0000000123",
                   0,
                   99,
                   0,
                   15,
                   {"tituloPorChave 99", "tituloPorNumeroBanco 123 237 0"}},
        CasoTitulo{"nossoNumeroComoAEmpresaImprime",
                   "09/00000000777-P",
                   0,
                   0,
                   0,
                   18,
                   {"tituloPorNumeroBanco 900000000777 237 0", "tituloPorNumeroImpresso 09/00000000777-P 237"}},
        CasoTitulo{"semDigitosSoOPasso3", "ABC", 0, 0, 0, 0, {"tituloPorNumeroImpresso ABC 237"}},
        CasoTitulo{"contaInformadaDepoisSemConta",
                   "123",
                   4,
                   0,
                   0,
                   15,
                   {"tituloPorNumeroBanco 123 237 4", "tituloPorNumeroImpresso 123 237", "tituloPorNumeroBanco 123 237 0"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The expected ContaLocalizada lists credit, original and pledged, in that order.
struct CasoConta {
    const char* nome;
    std::string identificacao;
    std::int64_t contaArquivo, numero, banco;
    ContaLocalizada esperada;
};

class LocalizaContaCorrente : public Servicos_, public ::testing::WithParamInterface<CasoConta> {};

TEST_P(LocalizaContaCorrente, passos) {
    const CasoConta& c = GetParam();
    // The third and fourth arguments are passed on to the liquidation lookup, as the call log in
    // the tests below shows.
    const ContaLocalizada r = servicos.LocalizaContaCorrente(c.identificacao, c.contaArquivo, 0, 15, c.numero, c.banco);
    EXPECT_EQ(r.credito, c.esperada.credito);
    EXPECT_EQ(r.original, c.esperada.original);
    EXPECT_EQ(r.caucionada, c.esperada.caucionada);
}

// Traces: 123456 is number 12345 followed by digit "6", so it finds account 3. "0004540691" and
// "45.406.91" both match account 5's company code once zeros and dots are ignored, giving credit
// 8. Code 55555 matches only for bank 748. When an account has no credit account of its own, its
// credit equals its original key. Account 11's liquidation account 30 takes the credit place.
const CasoConta kCasosConta[] = {CasoConta{"chaveDoArquivo", "", 3, 0, 237, {3, 3, 1}},
                      CasoConta{"numeroDaConta", "", 0, 12345, 237, {3, 3, 1}},
                      CasoConta{"identificacaoComoNumeroEContaDeCredito", "0004540691", 0, 0, 237, {8, 5, 0}},
                      CasoConta{"identificacaoComPontos", "45.406.91", 0, 0, 237, {8, 5, 0}},
                      CasoConta{"numeroSeguidoDoDigito", "", 0, 123456, 237, {3, 3, 1}},
                      CasoConta{"codigoCedenteSoNoSicredi", "", 0, 55555, 748, {9, 9, 0}},
                      CasoConta{"codigoCedenteNoutroBanco", "", 0, 55555, 237, {0, 0, 0}},
                      CasoConta{"contaDeLiquidacaoSubstituiACredito", "", 11, 0, 237, {30, 11, 0}},
                      CasoConta{"nada", "XYZ", 0, 0, 237, {0, 0, 0}}};

INSTANTIATE_TEST_SUITE_P(Casos, LocalizaContaCorrente, ::testing::ValuesIn(kCasosConta),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The cases above as consecutive lines of one file, twice over: each line gets its own account,
// whatever the line before it named; the liquidation account follows each line's title and wallet.
TEST_F(Servicos_, contasDeLinhasSeguidas) {
    // Two passes over the same lines show that no account found for one line leaks into the next.
    for (int volta = 0; volta < 2; ++volta)
        for (const CasoConta& c : kCasosConta) {
            const ContaLocalizada r =
                servicos.LocalizaContaCorrente(c.identificacao, c.contaArquivo, 0, 15, c.numero, c.banco);
            EXPECT_EQ(std::make_tuple(r.credito, r.original, r.caucionada),
                      std::make_tuple(c.esperada.credito, c.esperada.original, c.esperada.caucionada))
                << c.nome << " " << volta;
        }
    // Lines that differ only in the identification they give.
    EXPECT_EQ(servicos.LocalizaContaCorrente("0004540691", 0, 0, 15, 0, 237).original, 5);
    EXPECT_EQ(servicos.LocalizaContaCorrente("XYZ", 0, 0, 15, 0, 237).original, 0);
    EXPECT_EQ(servicos.LocalizaContaCorrente("45.406.91", 0, 0, 15, 0, 237).original, 5);
    // The log is cleared so that only the liquidation lookups of the next two lines are compared.
    base.chamadas.clear();
    (void)servicos.LocalizaContaCorrente("", 11, 4, 15, 0, 237);
    (void)servicos.LocalizaContaCorrente("", 11, 5, 16, 0, 237);
    EXPECT_EQ(base.chamadas, (std::vector<std::string>{"contaLiquidacao 11 15 4", "contaLiquidacao 11 16 5"}));
}

// Number 123456 misses as a whole number and is then found when split into number and digit; with
// no original account found before that step, no liquidation lookup is logged.
TEST_F(Servicos_, contaDeLiquidacaoSoDepoisDeAcharAContaOriginal) {
    (void)servicos.LocalizaContaCorrente("", 0, 4, 15, 123456, 237);
    // Step 5 runs only when an original account was found before it; steps 6 and 7 do not repeat it.
    EXPECT_EQ(base.chamadas, (std::vector<std::string>{"contaPorNumero 237 123456", "contaPorNumeroDigito 237 123456"}));
    base.chamadas.clear();
    (void)servicos.LocalizaContaCorrente("", 3, 4, 15, 0, 237);
    EXPECT_EQ(base.chamadas, (std::vector<std::string>{"contaPorChave 3", "contaLiquidacao 3 15 4"}));
}

// Only account 11 has validaPrefixo, so only it makes the check reach the registered names.
TEST_F(Servicos_, nomeDoArquivo) {
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 0;  // a return without an account: any name
    EXPECT_TRUE(servicos.ValidaNomeArquivo("/retornos/qualquer.txt", 237));
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 3;  // the account does not ask for the check
    EXPECT_TRUE(servicos.ValidaNomeArquivo("/retornos/qualquer.txt", 237));
    EXPECT_TRUE(base.chamadas.empty());

    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 11;
    base.nomesCadastrados = {{"CB", "RET"}};
    EXPECT_TRUE(servicos.ValidaNomeArquivo("/retornos/cb151201.ret", 237));
    EXPECT_FALSE(servicos.ValidaNomeArquivo("/retornos/cb151201.txt", 237));
    EXPECT_FALSE(servicos.ValidaNomeArquivo("C:\\retornos\\x.abcdefghijklm", 237));
    // The directory part is dropped, including a backslash path, and the name is upper-cased. The
    // extension is passed separately and cut to ten characters, as "ABCDEFGHIJ" shows.
    EXPECT_EQ(base.chamadas, (std::vector<std::string>{"nomeArquivoCadastrado CB151201.RET RET 237 11",
                                                       "nomeArquivoCadastrado CB151201.TXT TXT 237 11",
                                                       "nomeArquivoCadastrado X.ABCDEFGHIJKLM ABCDEFGHIJ 237 11"}));
    // An account that is not registered does not skip the check, and this name is refused.
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 404;  // no such account: checked
    EXPECT_FALSE(servicos.ValidaNomeArquivo("/retornos/x.txt", 237));
}

}  // namespace
}  // namespace quelvora::cnab::retorno
