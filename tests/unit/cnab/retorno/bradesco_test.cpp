// The Bradesco CNAB 400 return reader on small hand-written files: the detail's fields, the credit
// date rules, motives under their own occurrence, the settlement rule, layout indexes and their
// messages, the file-name check, and what happens to bad lines and incomplete files.
#include <gtest/gtest.h>

#include "apoio.hpp"

namespace quelvora::teste {
namespace {

// Export name that importa runs. The Layout and ArquivoIncompleto tests reach the same reader
// through the fixture's default.
constexpr char kBradesco[] = "ex_importa_retorno_cobranca_bradesco";

// The header's date at 380 is the fallback credit date in the Credito cases. Passing blanks
// removes that fallback.
std::string header(const std::string& credito = "200524") {
    return linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}, {380, credito}, {395, "000001"}});
}

// A detail of title 15 (account 3) paid with occurrence 06; `mudancas` replaces fields.
std::string detalhe(std::initializer_list<std::pair<int, std::string>> mudancas = {}, const std::string& seq = "000002") {
    // Fields of the base detail: account key 3 at 38-47 and title key 15 at 48-62 (tests overwrite
    // 48 to pick another title), nosso número at 71, occurrence at 109, movement date at 111, two
    // expenses (1,60 and 0,40) at 176 and 189, paid 100,00 at 254, credit date at 296, motive
    // codes at 319, and sequence at 395.
    std::string l = linha(400, {{1, "1"},
                                {21, "00090123401234567"},
                                {38, "0000000003000000000000015"},
                                {71, "00000000123"},
                                {109, "06"},
                                {111, "150524"},
                                {176, "0000000000160"},
                                {189, "0000000000040"},
                                {254, "0000000010000"},
                                {296, "170524"},
                                {319, "00"},
                                {395, seq}});
    // Each change overwrites its text in place from its 1-based position, so the line keeps 400
    // characters as long as the text fits.
    for (const auto& [pos, texto] : mudancas) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

// The sequence given here is the record count that the contagemDiferente case compares with the
// number of lines up to the trailer.
std::string trailer(const std::string& seq) { return linha(400, {{1, "9201237"}, {395, seq}}); }

class Bradesco : public ::testing::Test {
protected:
    Bradesco() {
        // Title 15 also carries the bank number "123", which is how
        // controleQueNaoEhONossoNaoDaChave still finds it when positions 38-62 hold no key.
        base.titulos = {{.chave = 15, .banco = 237, .conta = 3, .numeroBanco = "123"}};
        // Account 4 is pledged; the Credito cases select it through the account key at 38-47.
        base.contas = {{.chave = 3, .banco = 237, .numero = 12345}, {.chave = 4, .banco = 237, .numero = 444, .caucionada = 1}};
        // Pairs keyed by occurrence. Occurrences 06, 15 and 17, paired here with 31, are the ones
        // the Liquidacao cases expect to settle; 02 and 09 are not.
        base.trocas = {{2, 1}, {6, 31}, {9, 2}, {15, 31}, {17, 31}};
    }
    // Each call writes the lines to a file named after the running test and sets bank 237 before
    // importing. Tests that need other accounts or names must change `base` and `contexto` before
    // calling it.
    void le(const std::vector<std::string>& linhas, int indice = 1, const char* exportacao = kBradesco) {
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), linhas);
        contexto.rgLayout.ItemIndex = indice;
        contexto.F_ArquivoRetorno.CODIGO_BANCO = 237;
        importa(exportacao, contexto, base);
    }
    // Reads column `coluna` of item `item`; the items are counted from 0 in the order they were
    // imported.
    Valor v(std::string_view coluna, std::size_t item = 0) { return valor(contexto, item, coluna); }

    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
};

TEST_F(Bradesco, camposDoDetalhe) {
    le({header(), detalhe(), trailer("000003")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    EXPECT_EQ(v("SEU_NUMERO"), Valor(std::string("0000000003000000000000015")));
    EXPECT_EQ(v("NOSSO_NUMERO"), Valor(std::string("00000000123")));
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{15}));
    EXPECT_EQ(v("SEQUENCIAL_CONTA_CORRENTE"), Valor(std::int64_t{3}));
    EXPECT_EQ(v("SEQUENCIAL_CONTA_ORIGINAL"), Valor(std::int64_t{3}));
    EXPECT_EQ(v("CODIGO_OCORRENCIA"), Valor(std::int64_t{6}));
    EXPECT_EQ(v("DATA_MOVIMENTO"), Valor(Data{2024, 5, 15}));
    EXPECT_EQ(v("DATA_OPERACAO"), Valor(Data{2024, 5, 15}));
    // The two expense fields are added: 160 + 40 cents gives 2,00.
    EXPECT_EQ(v("VALOR_DESPESA"), Valor(2.0));  // 1,60 + 0,40
    EXPECT_EQ(v("VALOR_PAGO"), Valor(100.0));
    EXPECT_EQ(v("DATA_CREDITO"), Valor(Data{2024, 5, 17}));
    EXPECT_EQ(v("LINHA"), Valor(std::int64_t{2}));
    EXPECT_EQ(v("EXECUTA_RET_INSTRUCAO"), Valor(std::int64_t{1}));
    EXPECT_EQ(v("EXECUTA_MOV_BANCARIO"), Valor(std::int64_t{1}));
    EXPECT_EQ(v("CODIGO_EMPRESA_BANCO"), Valor());
    // With no message, no warning and one item, the summary's status is Lida.
    EXPECT_EQ(contexto.resumo.situacao, ResumoImportacao::Situacao::Lida);
    EXPECT_EQ(contexto.resumo.itens, 1);
    EXPECT_TRUE(contexto.mensagens.empty());
}

// One credit-date case: the texts go into the base detail and header, and `esperado` is either a
// date or the empty Valor.
struct CasoCredito {
    const char* nome;
    std::string credito;  // positions 296-301
    std::string conta;    // account key at 38-47 (account 4 is pledged)
    std::string movimento;
    std::string dataHeader;
    Valor esperado;
};

class Credito : public Bradesco, public ::testing::WithParamInterface<CasoCredito> {};

TEST_P(Credito, dataDeCredito) {
    const CasoCredito& c = GetParam();
    le({header(c.dataHeader), detalhe({{296, c.credito}, {38, c.conta}, {111, c.movimento}}), trailer("000003")});
    EXPECT_EQ(v("DATA_CREDITO"), c.esperado);
}

// Case order traces the rule. A date at 296 is used as is. Zeros give no date and do not fall back
// to the header. Blanks fall back to the header's 20/05, and give nothing when the header is blank
// too. A pledged account takes the movement date even though 296 holds one, or the header date
// when the movement is blank. An impossible 31/02 gives no date instead of the header's.
INSTANTIATE_TEST_SUITE_P(
    Casos, Credito,
    ::testing::Values(CasoCredito{"daPosicao", "170524", "0000000003", "150524", "200524", Data{2024, 5, 17}},
                      CasoCredito{"zerosNaoUsamOHeader", "000000", "0000000003", "150524", "200524", Valor()},
                      CasoCredito{"brancosUsamOHeader", "      ", "0000000003", "150524", "200524", Data{2024, 5, 20}},
                      CasoCredito{"brancosSemHeader", "      ", "0000000003", "150524", "      ", Valor()},
                      CasoCredito{"caucionadaUsaOMovimento", "170524", "0000000004", "150524", "200524",
                                  Data{2024, 5, 15}},
                      CasoCredito{"caucionadaSemMovimentoUsaOHeader", "170524", "0000000004", "      ", "200524",
                                  Data{2024, 5, 20}},
                      CasoCredito{"dataImpossivel", "310224", "0000000003", "150524", "200524", Valor()}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Position 319 holds two-digit codes, here 00 and 17. Under occurrence 02, code 00 adds
// "Ocorrência aceita" and 17 its description. Under 06 the same 00 adds nothing and 17 is unknown.
// Under 02, code 99 has no text either.
TEST_F(Bradesco, motivosSobASuaOcorrencia) {
    le({header(), detalhe({{109, "02"}, {319, "0017"}}), detalhe({{109, "06"}, {319, "0017"}}, "000003"),
        detalhe({{109, "02"}, {319, "0099"}}, "000004"), trailer("000005")});
    EXPECT_EQ(v("MOTIVO_REJEICAO", 0), Valor(std::string("Ocorrência aceita, Data de vencimento anterior a data de emissão")));
    EXPECT_EQ(v("MOTIVO_REJEICAO", 1), Valor(std::string("17 - motivo não cadastrado")));
    EXPECT_EQ(v("MOTIVO_REJEICAO", 2), Valor(std::string("Ocorrência aceita, 99 - motivo não cadastrado")));
}

// The occurrence goes to position 109, and `executa` is the EXECUTA_MOV_BANCARIO expected for it.
struct CasoLiquidacao {
    std::string ocorrencia;
    std::int64_t executa;
};

class Liquidacao : public Bradesco, public ::testing::WithParamInterface<CasoLiquidacao> {};

TEST_P(Liquidacao, ocorrenciasQueLiquidam) {
    le({header(), detalhe({{109, GetParam().ocorrencia}}), trailer("000003")});
    EXPECT_EQ(v("EXECUTA_MOV_BANCARIO"), Valor(GetParam().executa));
}

INSTANTIATE_TEST_SUITE_P(Casos, Liquidacao,
                         ::testing::Values(CasoLiquidacao{"02", 0}, CasoLiquidacao{"06", 1}, CasoLiquidacao{"09", 0},
                                           CasoLiquidacao{"15", 1}, CasoLiquidacao{"17", 1}),
                         [](const auto& caso) { return "ocorrencia" + caso.param.ocorrencia; });

// Layout index, expected item count and the texts of all messages shown to the user, in order.
struct CasoLayout {
    int indice;
    std::size_t itens;
    std::vector<std::string> mensagens;
};

class Layout : public Bradesco, public ::testing::WithParamInterface<CasoLayout> {};

TEST_P(Layout, indices) {
    const CasoLayout& c = GetParam();
    le({header(), detalhe(), trailer("000003")}, c.indice);
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), c.itens);
    std::vector<std::string> mensagens;
    for (const auto& m : contexto.mensagens) mensagens.push_back(m.second);
    EXPECT_EQ(mensagens, c.mensagens);
    EXPECT_EQ(contexto.resumo.situacao,
              c.itens ? ResumoImportacao::Situacao::Lida : ResumoImportacao::Situacao::Recusada);
}

// Index 0 is refused with a message naming CNAB240, and indexes 1 and 2 both read the CNAB 400
// detail. Index 3 reads nothing and shows no message, yet the summary still turns Recusada because
// there are no items.
INSTANTIATE_TEST_SUITE_P(Indices, Layout,
                         ::testing::Values(CasoLayout{0, 0, {"Layout \"CNAB240\" não disponível para o Bradesco."}},
                                           CasoLayout{1, 1, {}}, CasoLayout{2, 1, {}}, CasoLayout{3, 0, {}}),
                         [](const auto& caso) { return "indice" + std::to_string(caso.param.indice); });

// Account 20 asks for the file name to be checked, and the only registered pair is {"CB", "RET"}.
// The file named after this test does not match it, so nothing is read and one message is shown.
TEST_F(Bradesco, nomeForaDoPadraoNaoLeNada) {
    base.contas.push_back({.chave = 20, .banco = 237, .validaPrefixo = 1});
    base.nomesCadastrados = {{"CB", "RET"}};
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 20;
    le({header(), detalhe(), trailer("000003")});
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 0u);
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(contexto.mensagens[0].second,
              "Nome do arquivo fora do padrão para o Banco Bradesco.\rVerifique os prefixos e extensões de retorno, "
              "cadastrados no Banco.");
    EXPECT_EQ(contexto.resumo.situacao, ResumoImportacao::Situacao::Recusada);
}

TEST_F(Bradesco, linhaQueFalhaFicaNoResumoEAsOutrasSeguem) {
    base.titulos.push_back({.chave = 16, .banco = 237, .conta = 3});
    base.aoProcurarChave = [](std::int64_t chave) {
        if (chave == 16) throw Erro("ORA-03113: fim de arquivo no canal de comunicação");
    };
    le({header(), detalhe(), detalhe({{48, "000000000000016"}}, "000003"), detalhe({{254, "0000000020000"}}, "000004"),
        trailer("000005")});
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 2u);
    ASSERT_EQ(contexto.resumo.linhasNaoImportadas.size(), 1u);
    EXPECT_EQ(contexto.resumo.linhasNaoImportadas[0].linha, 3);
    EXPECT_EQ(contexto.resumo.linhasNaoImportadas[0].mensagem, "ORA-03113: fim de arquivo no canal de comunicação");
    // Line failures are gathered and shown once at the end as a single message that counts them,
    // not one message per line.
    ASSERT_EQ(contexto.mensagens.size(), 1u);  // once, at the end
    EXPECT_EQ(contexto.mensagens[0].second,
              "1 linha não importada:\rLinha 3: ORA-03113: fim de arquivo no canal de comunicação");
    // After a failed line the dataset must be back in navigation, so no half-written record is
    // left open.
    EXPECT_EQ(contexto.cdsRetorno.State(), ClientDataSet::Estado::Navegacao);
}

TEST_F(Bradesco, linhaCurtaEValorIlegivel) {
    std::string curta = detalhe();
    curta.resize(301);  // a cut line: motives and sequence are gone, so the line is not read
    // The second detail has a letter O in its paid value. The line is still imported, and the
    // field is reported and read as 0.
    le({header(), curta, detalhe({{254, "00000001O0000"}}, "000003"), trailer("000004")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    ASSERT_EQ(contexto.resumo.linhasNaoImportadas.size(), 1u);
    EXPECT_EQ(contexto.resumo.linhasNaoImportadas[0].linha, 2);
    EXPECT_NE(contexto.resumo.linhasNaoImportadas[0].mensagem.find("MOTIVO_REJEICAO"), std::string::npos);
    EXPECT_EQ(v("VALOR_PAGO", 0), Valor(0.0));
    // The cut line is counted as short, separately from the lines that were not imported.
    EXPECT_EQ(contexto.resumo.linhasCurtas, 1);
    ASSERT_EQ(contexto.resumo.camposInvalidos.size(), 1u);
    EXPECT_EQ(contexto.resumo.camposInvalidos[0].linha, 3);
    EXPECT_EQ(contexto.resumo.camposInvalidos[0].mensagem,
              "VALOR_PAGO (posições 254-266): \"00000001O0000\" não é um número; foi lido como 0.");
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_NE(contexto.mensagens[0].second.find("1 campo com conteúdo inválido:\rLinha 3: " +
                                                contexto.resumo.camposInvalidos[0].mensagem),
              std::string::npos);
}

// `nome` names the case, `linhas` is the whole file, and `aviso` is the one warning text expected
// both in the summary and as the only message.
struct CasoArquivo {
    const char* nome;
    std::vector<std::string> linhas;
    std::string aviso;
};

class ArquivoIncompleto : public Bradesco, public ::testing::WithParamInterface<CasoArquivo> {};

TEST_P(ArquivoIncompleto, aviso) {
    le(GetParam().linhas);
    ASSERT_EQ(contexto.resumo.avisos.size(), 1u);
    EXPECT_EQ(contexto.resumo.avisos[0], GetParam().aviso);
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(contexto.mensagens[0].second, GetParam().aviso);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoIncompleto,
    ::testing::Values(
        CasoArquivo{"semDetalhe", {header(), trailer("000002")},
                    "Nenhum registro de detalhe foi reconhecido no arquivo; confira se o banco e o layout escolhidos "
                    "são os do arquivo."},
        CasoArquivo{"semTrailer", {header(), detalhe()}, "O arquivo não tem registro trailer; ele pode estar incompleto."},
        CasoArquivo{"contagemDiferente", {header(), detalhe(), trailer("000005")},
                    "O trailer (linha 3) informa 5 registros, mas o arquivo tem 3 linhas até ele; confira se o "
                    "arquivo está completo."}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The trailer's 5 counts the blank line as well, and no warning is checked, but only the type 3
// record is added to the ignored lines.
TEST_F(Bradesco, registrosDeOutrosTiposSaoContados) {
    le({header(), linha(400, {{1, "3"}, {395, "000002"}}), detalhe({}, "000003"), "", trailer("000005")});
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    EXPECT_EQ(contexto.resumo.linhasIgnoradas, 1);  // the type 3 record; the blank line is not counted
}

TEST_F(Bradesco, arquivoSoComLfEComMarcaUtf8) {
    // The BOM is put before the header only, and lines end in LF alone. The same item and credit
    // date must come out as in the CRLF files.
    contexto.CaminhoArquivo = arquivo("lf.ret", {"\xEF\xBB\xBF" + header(), detalhe(), trailer("000003")}, "\n", false);
    contexto.rgLayout.ItemIndex = 1;
    importa(kBradesco, contexto, base);
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    EXPECT_EQ(v("DATA_CREDITO"), Valor(Data{2024, 5, 17}));
    // No warning means the header was still recognised and the trailer count still matched.
    EXPECT_TRUE(contexto.resumo.avisos.empty());
}

TEST_F(Bradesco, controleQueNaoEhONossoNaoDaChave) {
    // Writers that put a phone at 038-062 get it back from the bank: "7" is no title key.
    base.titulos.push_back({.chave = 7, .banco = 237, .conta = 3});
    // Positions 38-62 get non-numeric text, so neither an account key nor a title key can be read
    // there.
    le({header(), detalhe({{38, "18 31074007              "}}), trailer("000003")});
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{15}));  // by its nosso número
    // The fake base records every query it receives; no lookup by key 7 may appear among them.
    EXPECT_EQ(std::count(base.chamadas.begin(), base.chamadas.end(), "tituloPorChave 7"), 0);
}

TEST_F(Bradesco, tituloNaoEncontradoAindaViraItem) {
    // Neither the key 99 nor the nosso número 99999999999 matches a title in `base`.
    le({header(), detalhe({{48, "000000000000099"}, {71, "99999999999"}}), trailer("000003")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    // The item is kept with title 0, and the miss is recorded in OBS_IMPORTACAO rather than in the
    // summary's failed lines.
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{0}));
    EXPECT_EQ(v("OBS_IMPORTACAO"), Valor(std::string("Chave Tít(0) não encontrado!")));
}

}  // namespace
}  // namespace quelvora::teste
