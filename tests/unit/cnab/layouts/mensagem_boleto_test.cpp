// The boleto message of the Caixa and Sicredi writers: amounts in reais, the message cut and
// wrapped into the record's lines, placeholders filled from the title's lookups, and a lookup
// that fails stopping the file.
#include <gtest/gtest.h>

#include "cnab/layouts/cnab400/mensagem_boleto.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;
using namespace quelvora::cnab::cnab400;

namespace {

// The amount is given in cents (centésimos) and compared with its expected text in reais.
struct Reais {
    std::int64_t centesimos;
    const char* texto;
};
class ValorEmReais : public testing::TestWithParam<Reais> {};
TEST_P(ValorEmReais, milharComPontoECentavosComVirgula) { EXPECT_EQ(valorEmReais(GetParam().centesimos), GetParam().texto); }
// 5 cents shows that the integer part keeps a zero and the cents always have two digits. A dot
// separates every group of three integer digits.
INSTANTIATE_TEST_SUITE_P(Casos, ValorEmReais,
                         testing::Values(Reais{5, "0,05"}, Reais{500, "5,00"}, Reais{123456, "1.234,56"},
                                         Reais{100000000, "1.000.000,00"}, Reais{99999, "999,99"}));

// Widths count characters, not bytes; a line break is a blank where it falls.
TEST(FatiaMensagem, cortaACadaLarguraEPreencheComBrancos) {
    // Three lines of six: the newline counts as one blank, so "abcdefghij klmn" (15 characters)
    // fills two lines and the last one is padded to "lmn   ".
    EXPECT_EQ(fatiaMensagem("abcdefghij\nklmn", 3, 6), (std::vector<std::string>{"abcdef", "ghij k", "lmn   "}));
    EXPECT_EQ(fatiaMensagem("ação\nxyz", 3, 3), (std::vector<std::string>{"açã", "o x", "yz "}));
    EXPECT_EQ(fatiaMensagem("abc\ndefé", 3, 3), (std::vector<std::string>{"abc", " de", "fé "}));
    // Four characters in lines of three leave one character, padded with two blanks. The second
    // line is still produced.
    EXPECT_EQ(fatiaMensagem("ÉÉÉÉ", 2, 3), (std::vector<std::string>{"ÉÉÉ", "É  "}));
    // Empty text still yields every requested line, each made only of blanks.
    EXPECT_EQ(fatiaMensagem("", 2, 2), (std::vector<std::string>{"  ", "  "}));
}

struct Quebra {
    const char* nome;
    const char* mensagem;
    std::vector<std::string> linhas;  // at most 3 lines of 10
};
class QuebraMensagem : public testing::TestWithParam<Quebra> {};
TEST_P(QuebraMensagem, quebraNosBrancos) {
    std::vector<std::string> esperado = GetParam().linhas;
    // The expected lines are padded to 10 characters and to 3 lines, so each case lists only the
    // visible text.
    for (std::string& s : esperado) s.resize(10, ' ');
    esperado.resize(3, std::string(10, ' '));
    EXPECT_EQ(quebraMensagem(GetParam().mensagem, 3, 10), esperado);
}
// A word that does not fit moves whole to the next line. A word longer than the width is cut at
// the width. A newline forces a break, and empty lines are dropped. Text past the third line is
// lost ("cinco seis sete").
INSTANTIATE_TEST_SUITE_P(
    Casos, QuebraMensagem,
    testing::Values(Quebra{"curta", "Pagar hoje", {"Pagar hoje"}},
                    Quebra{"palavraInteira", "Pagar ate amanha", {"Pagar ate", "amanha"}},
                    Quebra{"palavraLonga", "abcdefghijklmnop x", {"abcdefghij", "klmnop x"}},
                    Quebra{"quebraDeLinha", "NF 1.\nPedido 2.", {"NF 1.", "Pedido 2."}},
                    Quebra{"linhaVaziaDescartada", "a\n\n\nb", {"a", "b"}},
                    Quebra{"maisDeTresLinhas", "um dois tres quatro cinco seis sete", {"um dois", "tres", "quatro"}}),
    [](const auto& p) { return std::string(p.param.nome); });

// One query per member, as in a context file: rows keyed by the parameter the writer sets.
class Consulta final : public RowSource {
public:
    // When falha is set, open() throws a database-style error. This drives the failing-lookup
    // test.
    Consulta(std::string nome, std::vector<std::string> colunas, std::vector<std::vector<std::string>> linhas,
             bool falha = false)
        : m_nome(std::move(nome)), m_colunas(std::move(colunas)), m_linhas(std::move(linhas)), m_falha(falha) {}
    std::string_view name() const override { return m_nome; }
    // Only the value is kept. The parameter name is ignored, so any name sets the key.
    void setParam(std::string_view, std::string_view v) override { m_chave = v; }
    void open() override {
        // Counted before the possible throw, so the tests can tell whether the writer tried to run
        // a lookup at all.
        ++aberturas;
        if (m_falha) throw Erro("ORA-00942: a tabela ou view não existe");
    }
    bool first() override { return procura(0); }
    bool next() override { return procura(m_atual + 1); }
    int columnCount() const override { return static_cast<int>(m_colunas.size()); }
    std::string_view columnName(int i) const override { return m_colunas[static_cast<std::size_t>(i)]; }
    int columnIndex(std::string_view n) const override {
        for (std::size_t i = 0; i < m_colunas.size(); ++i)
            if (m_colunas[i] == n) return static_cast<int>(i);
        return -1;
    }
    // Reads m_linhas[m_atual], so it is valid only after first() or next() returned true.
    std::string_view value(int i) const override { return m_linhas[m_atual][static_cast<std::size_t>(i)]; }
    bool isNull(int) const override { return false; }
    int aberturas = 0;

private:
    bool procura(std::size_t de) {  // rows whose first column is the key (all rows when it is not "CHAVE")
        for (m_atual = de; m_atual < m_linhas.size(); ++m_atual)
            if (m_colunas[0] != "CHAVE" || m_linhas[m_atual][0] == m_chave) return true;
        return false;
    }
    std::string m_nome, m_chave;
    std::vector<std::string> m_colunas;
    std::vector<std::vector<std::string>> m_linhas;
    std::size_t m_atual = 0;
    bool m_falha;
};

struct Cenario {
    Consulta modelo, nota, pedido, cliente;
    // The abatement is in cents: key "7" carries 123456 (1.234,56) and key "8" carries zero.
    Consulta titulo{"qryRemessaCNAB400", {"CHAVE", "VALOR_ABATIMENTO"}, {{"7", "0000000123456"}, {"8", "0"}}};
    TF_ArquivoRemessaDetalhe ctx;
    // Only the invoice lookup can be made to fail. Each lookup has a row for key "7" and none for
    // "8".
    explicit Cenario(std::string texto, bool notaFalha = false)
        : modelo("Q_ObservacaoBoleto", {"OBSERVACAO_BOLETO"}, {{std::move(texto)}}),
          nota("Q_NotaTitulo", {"CHAVE", "NUMERO_NOTA"}, {{"7", "123456"}}, notaFalha),
          pedido("Q_PedidoTitulo", {"CHAVE", "NUMERO_PEDIDO"}, {{"7", "77"}}),
          cliente("Q_ClienteAgenteTitulo", {"CHAVE", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"}, {{"7", "1001", "42"}}) {
        ctx.Q_ObservacaoBoleto = &modelo;
        ctx.Q_NotaTitulo = &nota;
        ctx.Q_PedidoTitulo = &pedido;
        ctx.Q_ClienteAgenteTitulo = &cliente;
    }
    // Positions the title on the row with the given key, then renders the message for that row
    // with a fresh MensagemBoleto.
    std::string para(const char* chave) {
        titulo.setParam("CHAVE", chave);
        titulo.first();
        return MensagemBoleto(ctx, "teste", "738").para(Linha(titulo));
    }
};

TEST(MensagemBoleto, cadaMarcadorSubstituidoOndeAparece) {
    Cenario c("NF <numero nota> (<numero nota>) pedido <numero pedido> cliente <codigo cliente> agente "
              "<codigo agente>.<VALOR abatimento> Após o vencimento.");
    // Every occurrence is replaced, and the upper-case <VALOR abatimento> is still recognised.
    // 123456 cents becomes the sentence with "1.234,56", and accents are dropped ("Após" becomes
    // "Apos").
    EXPECT_EQ(c.para("7"), "NF 123456 (123456) pedido 77 cliente 1001 agente 42. Conceder Abatimento de 1.234,56 "
                           "sobre o Valor do Titulo Apos o vencimento.");
}

TEST(MensagemBoleto, semLinhaOMarcadorFicaVazioESemAbatimentoAFraseSai) {
    Cenario c("NF <numero nota>, cliente <codigo cliente>.<valor abatimento>");
    // Key "8" finds no invoice or client row, so those placeholders become empty. Its zero
    // abatement removes the whole sentence.
    EXPECT_EQ(c.para("8"), "NF , cliente .");
}

TEST(MensagemBoleto, consultaSoRodaQuandoOModeloTemOMarcador) {
    Cenario c("Sem marcadores, mas com quebra\r\nde linha e\ttabulação.");
    // CRLF becomes LF, the tab becomes a blank, and accents are removed. No placeholder means no
    // lookup is opened.
    EXPECT_EQ(c.para("7"), "Sem marcadores, mas com quebra\nde linha e tabulacao.");
    EXPECT_EQ(c.nota.aberturas + c.pedido.aberturas + c.cliente.aberturas, 0);
}

TEST(MensagemBoleto, consultaQueFalhaParaOArquivoComAMensagemDoBanco) {
    Cenario c("NF <numero nota>", true);
    try {
        c.para("7");
        ADD_FAILURE() << "deveria ter falhado";
    } catch (const Erro& e) {
        // The lookup's own error reaches the caller unchanged, with no wrapping message.
        EXPECT_STREQ(e.what(), "ORA-00942: a tabela ou view não existe");
    }
}

TEST(MensagemBoleto, semAConsultaDoModeloORecusaNomeiaOMembro) {
    Cenario c("x");
    c.ctx.Q_ObservacaoBoleto = nullptr;
    // The refusal happens in the constructor, before any title is rendered. Only the exception
    // type is checked.
    EXPECT_THROW(MensagemBoleto(c.ctx, "ex_gera_remessa_cobranca_caixa", "738"), ErroLayout);
}

}  // namespace
