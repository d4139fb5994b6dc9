// CompletaItemRetorno: observations for what was not found, the split of the paid amount into the
// title's value, discount and surcharge, and the company's missing abatement parameter.
#include <gtest/gtest.h>

#include "apoio.hpp"
#include "cnab/retorno/servicos.hpp"

namespace quelvora::cnab::retorno {
namespace {

using teste::ConsultasFalsas;

// Builds the title row the fake base returns for key 15: value 100.00 due 2024-03-10, with a
// discount of 5 until 2024-03-05 and no earlier receipt.
std::map<std::string, std::string> linhaTitulo(std::map<std::string, std::string> mudancas = {}) {
    std::map<std::string, std::string> l{{"SEQUENCIAL_TITULO_RECEBER", "15"},
                                         {"CODIGO_EMPRESA", "1"},
                                         {"NUMERO_TITULO", "NF-1234/1"},
                                         {"NOSSO_NUMERO", "00000000123"},
                                         {"VALOR", "100.00"},
                                         {"DATA_VENCIMENTO", "2024-03-10 00:00:00"},
                                         {"DATA_DESCONTO", "2024-03-05"},
                                         {"DESCONTO", "5"},
                                         {"QTD_RECEBIMENTO", "0"},
                                         {"SEQUENCIAL_CONTA_CORRENTE", "3"},
                                         {"NUMERO_CONTA", "12345"},
                                         {"DIGITO_CONTA", "6"},
                                         {"CODIGO_AGENCIA", "0901"},
                                         {"DIGITO_AGENCIA", "2"},
                                         {"CODIGO_HISTORICO", "44"},
                                         {"CODIGO_TIPO_BAIXA", "2"},
                                         {"CODIGO_ESPECIE_MOVIMENTO", "7"},
                                         {"CONTA_ACRESCIMO1", "3.1.01"},
                                         {"CONTA_DESCONTO1", "3.1.02"},
                                         {"TIPO_DESCONTO_COBRANCA", "D"},
                                         {"CARTEIRA_ESP_COBRANCA", "09"}};
    // Each change overwrites a default or adds a new column; nothing is removed here, which is why
    // a test erases SEQUENCIAL_CONTA_CORRENTE afterwards.
    for (auto& [k, v] : mudancas) l[k] = v;
    return l;
}

class Completa : public ::testing::Test {
protected:
    Completa() {
        // Occurrence 6 maps to code 31, whose description is LIQUIDAÇÃO; an occurrence with no
        // entry here, such as 99, gets the observation that its instruction is not registered for
        // this bank.
        base.trocas = {{6, 31}};
        base.descricoes = {{31, "LIQUIDAÇÃO"}};
        // Account key 3 belongs to bank 237, the bank also set for the return file below.
        base.contas = {{.chave = 3, .banco = 237, .numero = 12345}};
        contexto.F_ArquivoRetorno.CODIGO_BANCO = 237;
    }
    // A new item with the occurrence, the paid value (cents) and the movement date.
    void novo(std::int64_t ocorrencia, std::int64_t pago, std::optional<Data> movimento) {
        // Appends a fresh row to cdsRetorno; item is built over that dataset, so the three values
        // set next belong to this row.
        contexto.cdsRetorno.Append();
        item.inteiro(C::CODIGO_OCORRENCIA, ocorrencia);
        // The paid amount goes in as cents: 12000 is read back as 120.00, as the split test
        // checks.
        item.centavos(C::VALOR_PAGO, pago);
        item.data(C::DATA_MOVIMENTO, movimento);
    }
    double real(C c) { return item.real(c); }
    std::string texto(C c) { return item.texto(c); }

    // Declared before servicos and item, which are built from them, so both already exist when
    // those two are initialized.
    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
    Servicos servicos{contexto, base};
    ItemRetorno item{contexto.cdsRetorno};
};

// One row of the split: paid cents, movement date, the earlier-receipt count written into the
// title row, then the expected discount, surcharge and gross.
struct CasoValores {
    const char* nome;
    std::int64_t pago;
    std::optional<Data> movimento;
    std::string qtdRecebimento;
    double desconto, acrescimo, bruto;
};

class Valores : public Completa, public ::testing::WithParamInterface<CasoValores> {};

// In every case gross equals paid plus discount minus surcharge. 120 paid gives surcharge 20 and
// gross 100. 90 paid by the discount date gives the title's 5 and gross 95. After that date, with
// an earlier receipt or with no movement date, the whole shortfall of 10 is discount and gross is
// 100. 98 paid by the date gives only 2.
TEST_P(Valores, divisaoDoValorPago) {
    const CasoValores& c = GetParam();
    base.linhasTitulo[15] = linhaTitulo({{"QTD_RECEBIMENTO", c.qtdRecebimento}});
    novo(6, c.pago, c.movimento);
    EXPECT_TRUE(servicos.CompletaItemRetorno(item, 15, 3, 3));
    // The title's value comes from the title row's 100.00, whatever was paid.
    EXPECT_DOUBLE_EQ(real(C::VALOR_TITULO), 100.0);
    EXPECT_DOUBLE_EQ(real(C::VALOR_PAGO), static_cast<double>(c.pago) / 100.0);
    EXPECT_DOUBLE_EQ(real(C::VALOR_DESCONTO), c.desconto);
    EXPECT_DOUBLE_EQ(real(C::VALOR_ACRESCIMO), c.acrescimo);
    EXPECT_DOUBLE_EQ(real(C::VALOR_BRUTO), c.bruto);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Valores,
    ::testing::Values(CasoValores{"pagoAcimaDoValor", 12000, Data{2024, 3, 20}, "0", 0, 20, 100},
                      CasoValores{"noPrazoDoDesconto", 9000, Data{2024, 3, 5}, "0", 5, 0, 95},
                      CasoValores{"depoisDoPrazoDoDesconto", 9000, Data{2024, 3, 6}, "0", 10, 0, 100},
                      CasoValores{"noPrazoComRecebimentoAnterior", 9000, Data{2024, 3, 1}, "1", 10, 0, 100},
                      CasoValores{"pagoIgualAoValorForaDoPrazo", 10000, Data{2024, 3, 20}, "0", 0, 0, 100},
                      CasoValores{"nadaPago", 0, Data{2024, 3, 20}, "0", 0, 0, 0},
                      // Paid in full by the discount date: no discount, gross never above the title.
                      CasoValores{"pagoIntegralNoPrazoDoDesconto", 10000, Data{2024, 3, 5}, "0", 0, 0, 100},
                      CasoValores{"nadaPagoNoPrazoDoDesconto", 0, Data{2024, 3, 5}, "0", 0, 0, 0},
                      CasoValores{"descontoLimitadoAoQueFaltou", 9800, Data{2024, 3, 5}, "0", 2, 0, 100},
                      CasoValores{"semDataDeMovimentoNaoHaPrazo", 9000, std::nullopt, "0", 10, 0, 100}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Movement on 2024-03-20 falls after the 2024-03-10 due date, hence VENCIDO 1. The title row has a
// nosso número, so ATUALIZA_NOSSO_NUMERO stays 0. With title and account both found, no
// observation is written.
TEST_F(Completa, colunasDoTituloEDaConta) {
    base.linhasTitulo[15] = linhaTitulo();
    novo(6, 10000, Data{2024, 3, 20});
    EXPECT_TRUE(servicos.CompletaItemRetorno(item, 15, 3, 3));
    EXPECT_EQ(item.inteiro(C::VENCIDO), 1);
    EXPECT_EQ(item.data(C::DATA_VENCIMENTO), (Data{2024, 3, 10}));
    EXPECT_EQ(texto(C::CARTEIRA_TITULO), "09");
    EXPECT_EQ(texto(C::DESCRICAO_OCORRENCIA), "LIQUIDAÇÃO");
    EXPECT_EQ(texto(C::NUMERO_TITULO), "NF-1234/1");
    EXPECT_EQ(item.inteiro(C::CODIGO_HISTORICO), 44);
    EXPECT_EQ(texto(C::CONTA_DESCONTO1), "3.1.02");
    EXPECT_EQ(item.inteiro(C::ATUALIZA_NOSSO_NUMERO), 0);
    EXPECT_EQ(texto(C::NUMERO_CONTA_CORRENTE), "12345");
    EXPECT_EQ(texto(C::NUMERO_AGENCIA), "0901");
    EXPECT_TRUE(item.isNull(C::OBS_IMPORTACAO));
}

// The same item row is completed three times, and each call rewrites OBS_IMPORTACAO: neither key
// found, only the account found, then a title row lacking its account column.
TEST_F(Completa, observacoes) {
    novo(6, 10000, Data{2024, 3, 20});
    EXPECT_FALSE(servicos.CompletaItemRetorno(item, 0, 0, 0));
    EXPECT_EQ(texto(C::OBS_IMPORTACAO), "Chave Tít(0) Chave Conta Corrente(0) não encontrados!");

    EXPECT_FALSE(servicos.CompletaItemRetorno(item, 0, 3, 3));  // only the account exists
    EXPECT_EQ(texto(C::OBS_IMPORTACAO), "Chave Tít(0) não encontrado!");
    EXPECT_EQ(item.inteiro(C::ATUALIZA_NOSSO_NUMERO), 1);  // the account-only row has nosso número "."

    base.linhasTitulo[15] = linhaTitulo({{"SEQUENCIAL_CONTA_CORRENTE", ""}});
    base.linhasTitulo[15].erase("SEQUENCIAL_CONTA_CORRENTE");
    // With SEQUENCIAL_CONTA_CORRENTE gone from the title row, account 3 is reported not found
    // although the fake base holds it.
    EXPECT_FALSE(servicos.CompletaItemRetorno(item, 15, 3, 3));
    EXPECT_EQ(texto(C::OBS_IMPORTACAO), "Chave Conta Corrente(3) não encontrados!");
    EXPECT_DOUBLE_EQ(real(C::VALOR_TITULO), 100.0);  // the values are still worked out
}

TEST_F(Completa, ocorrenciaSemInstrucaoDoBancoNaoCalculaValores) {
    // A fifteen-digit key, beyond the 32-bit range, which the observation prints in full.
    base.linhasTitulo[123456789012345] = linhaTitulo({{"SEQUENCIAL_TITULO_RECEBER", "123456789012345"}});
    novo(99, 10000, Data{2024, 3, 20});
    EXPECT_FALSE(servicos.CompletaItemRetorno(item, 123456789012345, 3, 3));
    EXPECT_EQ(texto(C::OBS_IMPORTACAO),
              "Chave Tít(123456789012345) - Código Instrução (99) Não Cadastrado para esse Banco. Por favor "
              "Verifique "
              "no cadasro de Instrução Cobrança, Grade Instrução Banco !");
    // Occurrence 99 has no mapping, so the split is not worked out and VALOR_TITULO stays null.
    EXPECT_TRUE(item.isNull(C::VALOR_TITULO));
}

TEST_F(Completa, parametroDeAbatimentoFaltandoAvisaUmaVezEAbandonaCadaLinha) {
    base.linhasTitulo[15] = linhaTitulo({{"TIPO_DESCONTO_COBRANCA", "I"}});
    for (int i = 0; i < 2; ++i) {
        novo(6, 10000, Data{2024, 3, 20});
        // Each item is abandoned with AbortoSilencioso; Cancel then drops the appended row before
        // the next one is added.
        EXPECT_THROW(servicos.CompletaItemRetorno(item, 15, 3, 3), AbortoSilencioso);
        contexto.cdsRetorno.Cancel();
    }
    // Two items failed, yet the warning is shown only once.
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(
        contexto.mensagens[0].second,
        "Nos parametros financeiros foi informado que quando houver desconto terá que gerar uma instrução de "
        "abatimento porém a mesma não foi configurada, por favor, informe-a na aba \"Cobrança, quadro "
        "Arquivos "
        "Remessa/Retorno, campo Forma de Desconto");
    // Supplying the instruction, here 4, lets the same title complete normally.
    base.linhasTitulo[15] =
        linhaTitulo({{"TIPO_DESCONTO_COBRANCA", "I"}, {"INSTRUCAO_ABATIMENTO_COBRANCA", "4"}});
    novo(6, 10000, Data{2024, 3, 20});
    EXPECT_TRUE(servicos.CompletaItemRetorno(item, 15, 3, 3));
}

}  // namespace
}  // namespace quelvora::cnab::retorno
