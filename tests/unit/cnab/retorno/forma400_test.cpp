// The Itaú-shaped CNAB 400 readers (Itaú and its variants, Santander-style, Banco do Brasil, Sicoob
// and Sicredi): their messages and layouts, the real bank files of these banks, the Itaú error log,
// Sicredi's question about the file's account, keys taken from a file only for the reader's own
// titles, and the motive tables. The field-by-field cases of each reader are the hand-written files
// of tests/leitores, read through the tool.
#include <gtest/gtest.h>

#include <set>

#include "apoio.hpp"
#include "cnab/catalogo.hpp"
#include "cnab/retorno/consultas_vazias.hpp"
#include "cnab/retorno/forma400.hpp"

namespace quelvora::teste {
namespace {

// Each CasoReal::arquivo names a file inside this folder, which sits under the test-data root
// QV_DADOS_TESTE.
const std::string kPasta = std::string(QV_DADOS_TESTE) + "/retorno/bancos/";

using Campos = std::vector<std::pair<int, std::string>>;

// Builds a fixed-width record: a line of blanks of the given width, with each text written over it
// from its 1-based column. For example, {395, "000001"} fills columns 395 to 400 of a 400-column
// line, which are indices 394 to 399. A later field overwrites an earlier one where they overlap.
std::string monta(std::size_t largura, const Campos& campos) {
    std::string l(largura, ' ');
    for (const auto& [pos, texto] : campos) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

// A CNAB 400 trailer that carries only the record type 9 in column 1 and the sequence in columns
// 395-400; every other column is blank.
std::string trailer(const std::string& seq) {
    return monta(400, {{1, "9"}, {395, seq}});
}

// ---- messages and layouts ----------------------------------------------------------------------------

struct CasoMensagens {
    // Name of the exported reader that importa runs.
    const char* exportacao;
    // Bank code given to the fake account, which is also expected in the first query the reader
    // makes.
    std::int64_t banco;
    std::string nome;    // the whole name-check message
    std::string layout;  // the layout-0 message; empty: index 0 is read
};

class Mensagens : public ::testing::TestWithParam<CasoMensagens> {};

// Expected name-check message for a bank name. Its two sentences are split by a carriage return,
// not a newline.
std::string nome(const char* banco) {
    return std::string("Nome do arquivo fora do padrão para o ") + banco +
           ".\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.";
}

// The test has two parts. First, with a prefix-checking account, the test file's name is refused
// with exactly one message. Then, with empty queries, layout indices 0, 2 and 3 are tried: index 0
// is either read (when the case's layout message is empty) or refused with that message, and 2 and
// 3 are refused with no message at all.
TEST_P(Mensagens, nomeRecusadoEIndicesDeLayout) {
    const CasoMensagens& c = GetParam();
    {
        ConsultasFalsas base;
        // validaPrefixo on account 20 makes the reader check the file name, and the test expects
        // the name from nomeDoTeste() to be refused.
        base.contas = {{.chave = 20, .banco = c.banco, .validaPrefixo = 1}};
        TF_ArquivoRetornoDetalhe contexto;
        contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 20;
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), {trailer("000001")});
        // Index 1 is the CNAB 400 layout these readers accept, so the name check, not the layout,
        // is what refuses the file here.
        contexto.rgLayout.ItemIndex = 1;
        importa(c.exportacao, contexto, base);
        ASSERT_EQ(contexto.mensagens.size(), 1u);
        EXPECT_EQ(contexto.mensagens[0].second, c.nome);
        // The first recorded query must carry the bank code and then the account key, separated by
        // blanks, e.g. " 341 20" for Itaú.
        EXPECT_NE(base.chamadas.at(0).find(" " + std::to_string(c.banco) + " 20"), std::string::npos)
            << base.chamadas.at(0);
    }
    for (const int indice : {0, 2, 3}) {
        cnab::retorno::ConsultasVazias base;
        TF_ArquivoRetornoDetalhe contexto;
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), {trailer("000001")});
        contexto.rgLayout.ItemIndex = indice;
        importa(c.exportacao, contexto, base);
        // Only the Sicoob case has an empty layout message, so it alone reads index 0; every other
        // case expects a refusal there.
        const bool le = indice == 0 && c.layout.empty();
        EXPECT_EQ(contexto.resumo.situacao,
                  le ? ResumoImportacao::Situacao::Lida : ResumoImportacao::Situacao::Recusada)
            << indice;
        if (indice == 0 && !le) {
            ASSERT_EQ(contexto.mensagens.size(), 1u);
            EXPECT_EQ(contexto.mensagens[0].second, c.layout);
        } else if (!le) {
            EXPECT_TRUE(contexto.mensagens.empty()) << indice;
        }
    }
}

// The texts differ in more than the bank: Kobold has a blank before the period and adds "ou na
// Conta", and the Banco Nordeste layout message has no final period. Test names drop the
// 28-character prefix "ex_importa_retorno_cobranca_", leaving e.g. "itau_jan00".
INSTANTIATE_TEST_SUITE_P(
    Leitores, Mensagens,
    ::testing::Values(
        CasoMensagens{"ex_importa_retorno_cobranca_itau_jan00", 341, nome("Banco Itaú"),
                      "Layout \"CNAB240\" não disponível para o Itaú."},
        CasoMensagens{"ex_importa_retorno_cobranca_ubspactual", 208, nome("Banco Ubs Pactual"),
                      "Layout \"CNAB240\" não disponível para o Ubs Pactual."},
        CasoMensagens{"ex_importa_retorno_cobranca_voiter", 653, nome("Banco Itaú"),
                      "Layout \"CNAB240\" não disponível para o Voiter."},
        CasoMensagens{
            "ex_importa_retorno_cobranca_kobold", 341,
            "Nome do arquivo fora do padrão para o Banco Itaú .\rVerifique os prefixos e extensões de "
            "retorno, cadastrados no Banco ou na Conta.",
            "Layout \"CNAB240\" não disponível para o Kobold."},
        CasoMensagens{"ex_importa_retorno_cobranca_sicredi", 748, nome("Banco Sicredi"),
                      "Layout \"CNAB240\" não disponível para o Sicredi."},
        CasoMensagens{"ex_importa_retorno_cobranca_sicoob", 756, nome("Banco do Sicoob"), ""},
        CasoMensagens{"ex_importa_retorno_cobranca_brasil", 1, nome("Banco do Brasil"),
                      "Layout \"CNAB240\" não disponível para o Banco do Brasil."},
        CasoMensagens{"ex_importa_retorno_cobranca_fidcs_exodus", 1, nome("Banco do Brasil"),
                      "Layout \"CNAB240\" não disponível para a Factoring FIDCS EXODUS."},
        CasoMensagens{"ex_importa_retorno_cobranca_santander", 33, nome("Banco Santander"),
                      "Layout \"CNAB240\" não disponível para o Santander."},
        CasoMensagens{"ex_importa_retorno_cobranca_banespa", 33, nome("Banco Santander Banespa"),
                      "Layout \"CNAB240\" não disponível para o Santander Banespa."},
        CasoMensagens{"ex_importa_retorno_cobranca_cruzeirodosul", 229, nome("Banco Cruzeiro do Sul"),
                      "Layout \"CNAB240\" não disponível para o Banco Cruzeiro do Sul."},
        CasoMensagens{"ex_importa_retorno_cobranca_banconordeste", 4, nome("Banco Nordeste"),
                      "Layout \"CNAB240\" não disponível para o Banco Nordeste"}),
    [](const auto& caso) { return std::string(caso.param.exportacao).substr(28); });

// ---- real bank files -----------------------------------------------------------------------------------

struct Conferido {
    // Zero-based position of the item in cdsRetorno.
    std::size_t item;
    std::string nossoNumero;
    std::int64_t ocorrencia;
    double pago, despesa;
    // Dates are Valor so that an empty Valor() can state that an item has no credit date.
    Valor movimento, credito;
};

struct CasoReal {
    const char* exportacao;
    const char* arquivo;
    // Layout index set in rgLayout, as in the Mensagens cases.
    int indice;
    // Exact number of items the file must yield; a record the reader skips, such as a fee, is not
    // counted.
    std::size_t itens;
    std::vector<Conferido> conferidos;  // read off the file by hand
};

class ArquivoReal : public ::testing::TestWithParam<CasoReal> {};

TEST_P(ArquivoReal, umItemPorDetalheComOsValoresDoArquivo) {
    const CasoReal& c = GetParam();
    cnab::retorno::ConsultasVazias base;
    TF_ArquivoRetornoDetalhe contexto;
    contexto.CaminhoArquivo = kPasta + c.arquivo;
    contexto.rgLayout.ItemIndex = c.indice;
    importa(c.exportacao, contexto, base);
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), c.itens);
    EXPECT_TRUE(contexto.resumo.linhasNaoImportadas.empty());
    // The streamed text is evaluated only when the expectation fails, which is when the list has
    // an element 0.
    EXPECT_TRUE(contexto.resumo.camposInvalidos.empty()) << contexto.resumo.camposInvalidos[0].mensagem;
    for (const Conferido& e : c.conferidos) {
        SCOPED_TRACE("item " + std::to_string(e.item));
        EXPECT_EQ(valor(contexto, e.item, "NOSSO_NUMERO"), Valor(e.nossoNumero));
        EXPECT_EQ(valor(contexto, e.item, "CODIGO_OCORRENCIA"), Valor(e.ocorrencia));
        EXPECT_EQ(valor(contexto, e.item, "VALOR_PAGO"), Valor(e.pago));
        EXPECT_EQ(valor(contexto, e.item, "VALOR_DESPESA"), Valor(e.despesa));
        EXPECT_EQ(valor(contexto, e.item, "DATA_MOVIMENTO"), e.movimento);
        EXPECT_EQ(valor(contexto, e.item, "DATA_CREDITO"), e.credito);
    }
}

// The Itaú and Santander files share nosso números and dates, but the Santander items are 2,10
// lower: 40,00 becomes 37,90 and 105,00 becomes 102,90. In both, item 51 is the write-off, whose
// paid value equals its 2,10 fee and which has no credit date.
INSTANTIATE_TEST_SUITE_P(
    Bancos, ArquivoReal,
    ::testing::Values(
        // Settlements carry the principal net of the 2,10 fee; the last line is a write-off (09),
        // whose fee is no payment.
        CasoReal{"ex_importa_retorno_cobranca_itau_jan00",
                 "kivanio__brcobranca__itau__CNAB400ITAU.RET",
                 1,
                 52,
                 {{0, "00000011", 6, 40.0, 2.1, Data{2013, 5, 20}, Data{2013, 5, 21}},
                  {8, "00000541", 6, 105.0, 2.1, Data{2013, 5, 20}, Data{2013, 5, 21}},
                  {51, "27714592", 9, 2.1, 2.1, Data{2013, 5, 20}, Valor()}}},
        CasoReal{"ex_importa_retorno_cobranca_itau_jan00",
                 "openboleto__OpenCnabPHP__itau__CN03116A.RET",
                 1,
                 1,
                 {{0, "00000029", 2, 0.0, 0.0, Data{2016, 11, 3}, Valor()}}},
        // A "2" record after the details is not read.
        CasoReal{"ex_importa_retorno_cobranca_santander",
                 "kivanio__brcobranca__santander__CNAB400SANTANDER.RET",
                 1,
                 52,
                 {{0, "00000011", 6, 37.9, 2.1, Data{2013, 5, 20}, Data{2013, 5, 21}},
                  {8, "00000541", 6, 102.9, 2.1, Data{2013, 5, 20}, Data{2013, 5, 21}},
                  {51, "27714592", 9, 2.1, 2.1, Data{2013, 5, 20}, Valor()}}},
        CasoReal{"ex_importa_retorno_cobranca_santander",
                 "eduardokum__laravel-boleto__santander__santander_pix.ret",
                 1,
                 1,
                 {{0, "00000019", 2, 100.0, 0.0, Data{2016, 10, 20}, Valor()}}},
        CasoReal{"ex_importa_retorno_cobranca_brasil",
                 "kivanio__brcobranca__banco_brasil__CBR64310.RET",
                 1,
                 26,
                 {{0, "16224200000000003", 6, 90.64, 0.0, Data{2009, 1, 20}, Data{2009, 1, 22}},
                  {1, "16224200000000030", 6, 223.52, 0.0, Data{2009, 1, 20}, Data{2009, 1, 22}},
                  {25, "16224200000000055", 6, 567.38, 0.0, Data{2009, 1, 20}, Data{2009, 1, 22}}}},
        // The fee record (occurrence 28) is not imported.
        CasoReal{"ex_importa_retorno_cobranca_sicredi",
                 "Brunomm__br_boleto__sicredi__sicredi.ret",
                 1,
                 1,
                 {{0, "162000017", 6, 5.0, 0.0, Data{2016, 12, 5}, Data{2016, 12, 7}}}},
        CasoReal{"ex_importa_retorno_cobranca_sicredi",
                 "BoletoNet__boletonet__sicredi__RetornoSicredi.txt",
                 1,
                 2,
                 {{0, "162000001", 6, 792.42, 0.0, Data{2017, 2, 2}, Data{2017, 2, 3}},
                  {1, "162000002", 6, 551.85, 0.0, Data{2017, 2, 2}, Data{2017, 2, 3}}}},
        CasoReal{"ex_importa_retorno_cobranca_sicoob",
                 "Brunomm__br_boleto__sicoob__sicoob.ret",
                 1,
                 5,
                 {{0, "00000015759", 6, 390.0, 0.0, Data{2016, 9, 5}, Data{2016, 9, 5}},
                  {1, "00000015210", 6, 59.0, 0.0, Data{2016, 9, 5}, Data{2016, 9, 5}},
                  {4, "00000015761", 6, 350.0, 0.0, Data{2016, 9, 5}, Data{2016, 9, 5}}}},
        CasoReal{"ex_importa_retorno_cobranca_sicoob",
                 "kivanio__brcobranca__sicoob__CNAB240SICOOB.RET",
                 0,
                 3,
                 {{0, "000000008301011", 6, 2.0, 0.0, Data{2015, 8, 10}, Data{2015, 8, 10}},
                  {1, "000000011601011", 6, 2.0, 0.0, Data{2015, 8, 10}, Data{2015, 8, 10}},
                  {2, "000000012301011", 6, 2.0, 0.0, Data{2015, 8, 10}, Data{2015, 8, 10}}}},
        CasoReal{"ex_importa_retorno_cobranca_sicoob",
                 "openboleto__OpenCnabPHP__sicoob__sicoob-example.ret",
                 0,
                 5,
                 {}}),
    [](const auto& caso) {
        // A reader appears in several cases, so the case index is appended to keep each name
        // unique, e.g. "itau_jan000" and "itau_jan001".
        return std::string(caso.param.exportacao).substr(28) + std::to_string(caso.index);
    });

// ---- Itaú: instructions rejected because the bank does not know the title --------------------------

std::string itau(const std::string& seq, const std::string& ocorrencia, const std::string& motivos) {
    // Itaú-shaped detail: type 1; a 25-character field at column 38 ending in the title key 42;
    // nosso número 00012345 at 63; occurrence at 109; movement date at 111; motive codes from 378;
    // and the sequence at 395.
    return monta(400, {{1, "1"},
                       {38, "0000000001000000000000042"},
                       {63, "00012345"},
                       {109, ocorrencia},
                       {111, "150524"},
                       {378, motivos},
                       {395, seq}});
}

TEST(Itau, instrucaoDeTituloNaoRegistradoVaiAoLogDeErros) {
    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
    // A log record with 77 in field 0 stands for the import's log, which every error row must
    // reference as ID_LOG_RETORNO.
    contexto.cdsLog.Append();
    contexto.cdsLog.define(0, std::int64_t{77});
    contexto.cdsLog.Post();
    // There are three details: occurrence 16 with motives 21 then 22, occurrence 16 with 22 then
    // 21, and occurrence 17 with 21. All three become items, but the log expects a single row, for
    // the first. So 21 in the second pair, or 21 under occurrence 17, is not logged.
    contexto.CaminhoArquivo =
        arquivo(nomeDoTeste(), {itau("000001", "16", "2122"), itau("000002", "16", "2221"),
                                itau("000003", "17", "21"), trailer("000004")});
    contexto.rgLayout.ItemIndex = 1;
    importa("ex_importa_retorno_cobranca_itau_jan00", contexto, base);
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 3u);
    ClientDataSet& erros = contexto.cdsErros;
    ASSERT_EQ(erros.RecordCount(), 1u);
    ASSERT_TRUE(erros.First());
    // Error rows are numbered from 1, and LINHA 1 is the first detail, since this file has no
    // header.
    EXPECT_EQ(erros.inteiro(erros.indice("ID_LOG_RETORNO_ERRO")), 1);
    EXPECT_EQ(erros.inteiro(erros.indice("ID_LOG_RETORNO")), 77);
    EXPECT_EQ(erros.inteiro(erros.indice("LINHA")), 1);
    // The expected message ends in a blank.
    EXPECT_EQ(erros.texto(erros.indice("MENSAGEM")),
              "Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso afirmativo, corrija "
              "antes de "
              "Processar! ");
}

TEST(Itau, chaveDoArquivoSoParaTituloDoBanco) {
    // The key 42 read from the file is tried against a title of bank 237 and then of bank 341.
    // Only the Itaú title (341) is linked; the other leaves SEQUENCIAL_TITULO_RECEBER at 0.
    for (const std::int64_t banco : {237, 341}) {
        ConsultasFalsas base;
        base.titulos = {{.chave = 42, .banco = banco, .conta = 1}};
        TF_ArquivoRetornoDetalhe contexto;
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), {itau("000001", "06", ""), trailer("000002")});
        contexto.rgLayout.ItemIndex = 1;
        importa("ex_importa_retorno_cobranca_itau_jan00", contexto, base);
        EXPECT_EQ(valor(contexto, 0, "SEQUENCIAL_TITULO_RECEBER"),
                  Valor(std::int64_t{banco == 341 ? 42 : 0}));
    }
}

// ---- Sicredi: the file's account --------------------------------------------------------------------

class Resposta final : public TF_ArquivoRetornoDetalhe {
public:
    // Context whose confirmation questions get a fixed answer, such as kRespostaSim or
    // kRespostaNao.
    explicit Resposta(int resposta) : m_resposta(resposta) {}
    int ExibeMensagem(const std::string& Msg, TtipoMensagem tipoMensagem) override {
        // The base call still records the message in mensagens; every other kind of message
        // returns 0.
        TF_ArquivoRetornoDetalhe::ExibeMensagem(Msg, tipoMensagem);
        return tipoMensagem == TtipoMensagem::confirmacao ? m_resposta : 0;
    }

private:
    int m_resposta;
};

std::string sicredi(const std::string& seq, const std::string& ocorrencia, const std::string& nossoNumero) {
    // Sicredi-shaped detail: nosso número at column 48, occurrence at 109, movement date at 111,
    // document number 123 at 117, amount paid at 254, and the sequence at 395.
    return monta(400, {{1, "1"},
                       {48, nossoNumero},
                       {109, ocorrencia},
                       {111, "150524"},
                       {117, "0000000123"},
                       {254, "0000000010000"},
                       {395, seq}});
}

class Sicredi : public ::testing::Test {
protected:
    Sicredi() {
        // The trailer's account number 12345 maps to this reader and to account key 30.
        base.rotinas = {{12345, {"ex_importa_retorno_cobranca_sicredi", 30}}};
        // Account 30 (number 12345) is the file's account; account 20 (number 999) plays the
        // different account chosen on screen.
        base.contas = {{.chave = 30, .banco = 748, .numero = 12345},
                       {.chave = 20, .banco = 748, .numero = 999}};
        // Title 123 has a key equal to the document number in the file. Title 500 carries
        // "16200001", the first eight characters of the nosso número 162000017ABCDEF.
        base.titulos = {{.chave = 123, .banco = 748, .conta = 30},  // its key is the document number
                        {.chave = 500, .banco = 748, .conta = 30, .numeroBanco = "16200001"}};
        // The lines are a header, a settlement (06), a fee record (28) for the same title, and a
        // trailer with the file's account 12345 at column 6.
        linhas = {monta(400, {{1, "02RETORNO"}}), sicredi("000002", "06", "162000017ABCDEF"),
                  sicredi("000003", "28", "162000017ABCDEF"),
                  monta(400, {{1, "9"}, {6, "12345"}, {395, "000004"}})};
    }
    void le(TF_ArquivoRetornoDetalhe& contexto, std::int64_t contaTela) {
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), linhas);
        contexto.rgLayout.ItemIndex = 1;
        // The screen's account is set both as ContaCorrenteRetorno and as the return's account, so
        // one number decides whether the reader asks.
        contexto.ContaCorrenteRetorno = contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = contaTela;
        importa("ex_importa_retorno_cobranca_sicredi", contexto, base);
    }
    ConsultasFalsas base;
    std::vector<std::string> linhas;
};

TEST_F(Sicredi, contaDaTelaNaoPergunta) {
    TF_ArquivoRetornoDetalhe contexto;
    // Account 30 is the one numbered 12345, as in the trailer, so no question is shown.
    le(contexto, 30);
    EXPECT_TRUE(contexto.mensagens.empty());
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);  // the fee record is not imported
    // Found by the first eight characters of the nosso número within the file's account, never by
    // the document number read as a key.
    EXPECT_EQ(valor(contexto, 0, "SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{500}));
    EXPECT_EQ(valor(contexto, 0, "SEQUENCIAL_CONTA_CORRENTE"), Valor(std::int64_t{30}));
    const auto& ch = base.chamadas;
    // The fake records each query as text. The title must be looked up by nosso número with bank
    // 748 and account 30, and no lookup by key 123 may happen.
    EXPECT_NE(std::find(ch.begin(), ch.end(), "tituloPorNumeroBanco 162000017 748 30"), ch.end());
    EXPECT_EQ(std::find(ch.begin(), ch.end(), "tituloPorChave 123"), ch.end());
}

TEST_F(Sicredi, outraContaSemRespostaNaoImporta) {
    TF_ArquivoRetornoDetalhe contexto;
    // The plain context's answer to the confirmation does not let the import go on: nothing is
    // imported, the import is refused, and the reason names 12345.
    le(contexto, 20);
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(contexto.mensagens[0].first, TtipoMensagem::confirmacao);
    EXPECT_EQ(
        contexto.mensagens[0].second,
        "Conta Corrente Selecionada na Tela diferente de Conta Corrente do Arquivo que esta: 12345! Deseja "
        "Continuar?");
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 0u);
    EXPECT_EQ(contexto.resumo.situacao, ResumoImportacao::Situacao::Recusada);
    EXPECT_NE(contexto.resumo.motivoRecusa.find("12345"), std::string::npos);
}

TEST_F(Sicredi, outraContaComNaoOuSim) {
    {
        // The inner scope ends the No context before the Yes context is built.
        Resposta contexto(kRespostaNao);
        le(contexto, 20);
        EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 0u);
    }
    Resposta contexto(kRespostaSim);
    le(contexto, 20);
    // After Yes, the item is booked to account 30, the file's account, not to the screen's account
    // 20.
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    EXPECT_EQ(valor(contexto, 0, "SEQUENCIAL_CONTA_CORRENTE"), Valor(std::int64_t{30}));
}

// ---- a short line -------------------------------------------------------------------------------------

TEST(LinhaCurta, naoPassaDespercebida) {
    // Four readers get the same Itaú-shaped detail, the first copy cut to 120 columns. Each reader
    // must either count that line as short or report it as not imported.
    for (const char* exportacao :
         {"ex_importa_retorno_cobranca_itau_jan00", "ex_importa_retorno_cobranca_santander",
          "ex_importa_retorno_cobranca_sicoob", "ex_importa_retorno_cobranca_sicredi"}) {
        cnab::retorno::ConsultasVazias base;
        TF_ArquivoRetornoDetalhe contexto;
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), {itau("000001", "06", "").substr(0, 120),
                                                          itau("000002", "06", ""), trailer("000003")});
        contexto.rgLayout.ItemIndex = 1;
        importa(exportacao, contexto, base);
        const ResumoImportacao& r = contexto.resumo;
        EXPECT_TRUE(r.linhasCurtas == 1 || !r.linhasNaoImportadas.empty()) << exportacao;
    }
}

// ---- every registered reader ---------------------------------------------------------------------------

// Layout "CNAB240 Autbank" is read by no reader: nothing is appended and nothing is shown.
TEST(TodosOsLeitores, indice3NaoLeNemMostra) {
    // Every reader in the catalog runs at layout index 3 with bank code 237; none may append an
    // item or show a message.
    for (const cnab::EntradaLeitor& e : cnab::leitores()) {
        cnab::retorno::ConsultasVazias base;
        TF_ArquivoRetornoDetalhe contexto;
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), {itau("000001", "06", ""), trailer("000002")});
        contexto.rgLayout.ItemIndex = 3;
        contexto.CodigoBancoRetorno = 237;
        importa(e.nome, contexto, base);
        EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 0u) << e.nome;
        EXPECT_TRUE(contexto.mensagens.empty()) << e.nome;
    }
}

// ---- motive tables -------------------------------------------------------------------------------------

TEST(Tabelas, bancoDoNordesteTemCadaErroUmaVez) {
    // Each code must insert as new, so a duplicate fails the expectation and names its code.
    std::set<std::string> codigos;
    for (const cnab::retorno::Motivo& m : cnab::retorno::forma400::kMotivosBancoNordeste.linhas)
        EXPECT_TRUE(codigos.insert(std::string(m.codigo)).second) << m.codigo;
    // 77 distinct codes, with 32 and 33 described separately.
    EXPECT_EQ(codigos.size(), 77u);
    EXPECT_EQ(cnab::retorno::forma400::kMotivosBancoNordeste.descricao(0, "32"), "Falta estado");
    EXPECT_EQ(cnab::retorno::forma400::kMotivosBancoNordeste.descricao(0, "33"), "Estado inválido");
}

TEST(Tabelas, linhasDeCadaTabela) {
    using namespace cnab::retorno::forma400;
    // These row counts pin each table's size, so any row added or dropped shows here.
    EXPECT_EQ(kMotivosItau.linhas.size(), 87u);
    EXPECT_EQ(kMotivosVoiter.linhas.size(), 14u);
    EXPECT_EQ(kMotivosKobold.linhas.size(), 53u);
    EXPECT_EQ(kMotivosSicredi.linhas.size(), 150u);
    EXPECT_EQ(kMotivosBrasil.linhas.size(), 101u);
}

}  // namespace
}  // namespace quelvora::teste
