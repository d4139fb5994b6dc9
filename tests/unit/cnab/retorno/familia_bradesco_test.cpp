// The ten members of the Bradesco return family against the reference: their bank codes and
// messages, the positions each one reads differently, and their settlement rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "apoio.hpp"

namespace quelvora::teste {
namespace {

using Campos = std::vector<std::pair<int, std::string>>;

// Overlays each field on a 400-column line that starts with inicio, taking positions as 1-based;
// replace swaps exactly texto.size() characters, so the line keeps its length. Fields are applied
// in order, so a later entry at the same position wins, e.g. {296, "      "} followed by {296,
// "170524"} leaves 170524.
std::string monta(const std::string& inicio, const Campos& campos) {
    std::string l = linha(400, {{1, inicio}});
    for (const auto& [pos, texto] : campos) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

// Trailer record: "9" in column 1 and the given sequence at 395-400; every test ends its file with
// one.
std::string trailer(const std::string& seq) { return linha(400, {{1, "9"}, {395, seq}}); }

class Membro : public ::testing::Test {
protected:
    // Defaults shared by every test; a test needing a different account or titles overwrites these
    // fields before calling le.
    Membro() {
        base.trocas = {{3, 5}, {6, 31}};
        base.liquidam = {{6, 1}};
        base.contas = {{.chave = 20, .banco = 237, .validaPrefixo = 1}};
    }
    // Writes the lines to a file named after the running test, selects the layout index (1 unless
    // given) and imports into contexto. All imports in one test use the same base, so its recorded
    // calls accumulate across them.
    void le(const char* exportacao, const std::vector<std::string>& linhas, int indice = 1) {
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), linhas);
        contexto.rgLayout.ItemIndex = indice;
        importa(exportacao, contexto, base);
    }
    // Reads a column from the first imported record.
    Valor v(std::string_view coluna) { return valor(contexto, 0, coluna); }

    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
};

// ---- bank codes and messages ----------------------------------------------------------------------

struct CasoBanco {
    const char* exportacao;
    // Codes the member is expected to pass to, in turn, the file-name check, the title lookup and
    // the account lookup.
    std::int64_t bancoNome, bancoTitulo, bancoConta;
    int nossoNumero;  // where the member reads it
    // When true, layout index 2 must yield one record; when false, none.
    bool le444;
    // Bank name that must appear in the file-name message.
    const char* nomeBanco;
    // Tail of the message for the unavailable CNAB240 layout.
    const char* layout;
};

class Bancos : public Membro, public ::testing::WithParamInterface<CasoBanco> {};

TEST_P(Bancos, codigosDosBancosNasConsultas) {
    const CasoBanco& c = GetParam();
    // The account number 012345 at column 31 and the nosso número 0000000123 at the member's own
    // position must reach the queries as 12345 and 123, leading zeros dropped.
    le(c.exportacao, {monta("1", {{31, "012345"}, {c.nossoNumero, "0000000123"}, {109, "03"}}), trailer("000002")});
    const auto& ch = base.chamadas;
    const std::string titulo = "tituloPorNumeroBanco 123 " + std::to_string(c.bancoTitulo) + " 0";
    const std::string conta = "contaPorNumero " + std::to_string(c.bancoConta) + " 12345";
    EXPECT_NE(std::find(ch.begin(), ch.end(), titulo), ch.end()) << titulo;
    EXPECT_NE(std::find(ch.begin(), ch.end(), conta), ch.end()) << conta;
}

TEST_P(Bancos, mensagemDoNome) {
    const CasoBanco& c = GetParam();
    // Account 20 is the fixture's account with validaPrefixo set, and the test-named file matches
    // no registered prefix, so the import must emit exactly one message.
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 20;
    le(c.exportacao, {trailer("000001")});
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(contexto.mensagens[0].second, "Nome do arquivo fora do padrão para o " + std::string(c.nomeBanco) +
                                                ".\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
    std::string nome = std::filesystem::path(contexto.CaminhoArquivo).filename().string();
    // The recorded call carries the file name in upper case; the cast to unsigned char keeps
    // toupper defined for bytes above 127.
    for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(base.chamadas.at(0), "nomeArquivoCadastrado " + nome + " RET " + std::to_string(c.bancoNome) + " 20");
}

TEST_P(Bancos, indicesDeLayout) {
    const CasoBanco& c = GetParam();
    const std::vector<std::string> linhas{monta("1", {{109, "03"}}), trailer("000002")};
    // Index 0 selects CNAB240, which every member rejects with one message.
    le(c.exportacao, linhas, 0);
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(contexto.mensagens[0].second, "Layout \"CNAB240\" não disponível " + std::string(c.layout));
    for (const int indice : {2, 3}) {
        // A fresh context per index keeps the index-0 message and records out of the checks, while
        // reusing the same file and the same base.
        TF_ArquivoRetornoDetalhe outro;
        outro.CaminhoArquivo = contexto.CaminhoArquivo;
        outro.rgLayout.ItemIndex = indice;
        importa(c.exportacao, outro, base);
        EXPECT_EQ(outro.cdsRetorno.RecordCount(), indice == 2 && c.le444 ? 1u : 0u) << "índice " << indice;
        EXPECT_TRUE(outro.mensagens.empty()) << "índice " << indice;
    }
}

// Bocom BBM shows why three codes are needed: the name check uses 107 while titles and accounts
// use 33. The name generator strips the common prefix, so cases are named bradesco, RedFactoring
// and so on.
INSTANTIATE_TEST_SUITE_P(
    Membros, Bancos,
    ::testing::Values(
        CasoBanco{"ex_importa_retorno_cobranca_bradesco", 237, 237, 237, 71, true, "Banco Bradesco", "para o Bradesco."},
        CasoBanco{"ex_importa_retorno_cobranca_athena", 237, 237, 237, 71, true, "Banco Athena", "para o Athena."},
        CasoBanco{"ex_importa_retorno_cobranca_qi_quata", 329, 237, 329, 71, true, "Banco QI SCD", "para o Bradesco."},
        CasoBanco{"ex_importa_retorno_cobranca_uy3", 457, 457, 457, 71, true, "Banco UY3", "para o UY3."},
        CasoBanco{"ex_importa_retorno_cobranca_bocombbm", 107, 33, 33, 71, true, "Banco Bocom BBM", "para o Bocom BBM."},
        CasoBanco{"ex_importa_retorno_cobranca_sulinvest", 237, 237, 237, 71, false, "Banco Bradesco", "para o Bradesco."},
        CasoBanco{"ex_importa_retorno_cobranca_vale_cred", 237, 237, 237, 71, false, "Factoring ValeCred",
                  "para a ValeCred."},
        CasoBanco{"ex_importa_retorno_RedFactoring", 237, 237, 237, 71, false, "Banco Bradesco", "para o Bradesco."},
        CasoBanco{"ex_importa_retorno_cobranca_factoring_na", 237, 237, 237, 63, false, "Banco Bradesco",
                  "para o Factoring NA."},
        CasoBanco{"ex_importa_retorno_cobranca_sifra_opiniao", 348, 348, 348, 127, false, "Banco Sifra/Opinião",
                  "para o Bradesco."},
        CasoBanco{"ex_importa_retorno_cobranca_rendimento", 633, 633, 633, 95, false, "Banco Rendimento",
                  "para o Rendimento."}),
    [](const auto& caso) { return std::string(caso.param.exportacao).substr(std::string("ex_importa_retorno_").size()); });

// Sifra/Opinião: 38-62 carries the payer's phone, never a key, even when it is all digits and
// its last fifteen read as another title's key: that title is not even looked up.
TEST_F(Membro, sifraNaoLeChaveDoTelefone) {
    // Title 55 has numeroBanco 123, which matches the nosso número read from 127-141.
    base.titulos = {{.chave = 11998887777, .banco = 348, .conta = 20, .numeroBanco = "999"},
                    {.chave = 55, .banco = 348, .conta = 20, .numeroBanco = "123"}};
    // Account 12345 under bank 348 matches the 012345 written at column 31.
    base.contas = {{.chave = 20, .banco = 348, .numero = 12345, .validaPrefixo = 1}};
    le("ex_importa_retorno_cobranca_sifra_opiniao",
       {monta("1", {{31, "012345"}, {38, "0000000000000011998887777"}, {127, "000000000000123"}, {109, "06"}}),
        trailer("000002")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{55}));
    // rfind with position 0 is a prefix test: no recorded call may start with tituloPorChave.
    for (const std::string& chamada : base.chamadas) EXPECT_EQ(chamada.rfind("tituloPorChave", 0), std::string::npos) << chamada;
}

// ---- positions ---------------------------------------------------------------------------------------

struct CasoPosicoes {
    const char* exportacao;
    Campos header;
    Campos detalhe;
    std::string nossoNumero;
    Valor despesa, operacao, credito;
    std::string motivo;
};

class Posicoes : public Membro, public ::testing::WithParamInterface<CasoPosicoes> {};

TEST_P(Posicoes, camposDoMembro) {
    const CasoPosicoes& c = GetParam();
    le(c.exportacao, {monta("02", c.header), monta("1", c.detalhe), trailer("000003")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    EXPECT_EQ(v("NOSSO_NUMERO"), Valor(c.nossoNumero));
    EXPECT_EQ(v("VALOR_DESPESA"), c.despesa);
    EXPECT_EQ(v("DATA_OPERACAO"), c.operacao);
    EXPECT_EQ(v("DATA_CREDITO"), c.credito);
    EXPECT_EQ(v("MOTIVO_REJEICAO"), Valor(c.motivo));
    EXPECT_EQ(v("LINHA"), Valor(std::int64_t{2}));
    // Every case keeps 254-266 at 0000000010000, read as 100.00.
    EXPECT_EQ(v("VALOR_PAGO"), Valor(100.0));
}

const Campos kReferencia{{71, "00000000123"}, {109, "03"},  {111, "150524"},       {176, "0000000000160"},
                         {189, "0000000000040"}, {254, "0000000010000"}, {296, "      "}, {319, "0810"}, {395, "000002"}};
// Header credit date 200524, expected back as k20.
const Campos kHeaderReferencia{{380, "200524"}};
const char kMotivoReferencia[] = "Nosso número inválido, Carteira inválida";
const Data k15{2024, 5, 15}, k20{2024, 5, 20};

// Takes base by value and appends the changes after it; because monta applies fields in order,
// each change overrides the reference field at the same position.
Campos com(Campos base, const Campos& mudancas) {
    base.insert(base.end(), mudancas.begin(), mudancas.end());
    return base;
}

INSTANTIATE_TEST_SUITE_P(
    Membros, Posicoes,
    ::testing::Values(
        CasoPosicoes{"ex_importa_retorno_cobranca_bradesco", kHeaderReferencia, kReferencia, "00000000123", 2.0, k15,
                     k20, kMotivoReferencia},
        CasoPosicoes{"ex_importa_retorno_cobranca_athena", kHeaderReferencia, kReferencia, "00000000123", 2.0, k15, k20,
                     kMotivoReferencia},
        CasoPosicoes{"ex_importa_retorno_cobranca_qi_quata", kHeaderReferencia, kReferencia, "00000000123", 2.0, k15,
                     k20, kMotivoReferencia},
        CasoPosicoes{"ex_importa_retorno_cobranca_uy3", kHeaderReferencia, kReferencia, "00000000123", 2.0, k15, k20,
                     kMotivoReferencia},
        CasoPosicoes{"ex_importa_retorno_cobranca_bocombbm", kHeaderReferencia, com(kReferencia, {{82, "7"}}),
                     "000000001237", 2.0, k15, k20, kMotivoReferencia},
        CasoPosicoes{"ex_importa_retorno_cobranca_sulinvest", kHeaderReferencia, kReferencia, "00000000123", 2.0,
                     Valor(), k20, kMotivoReferencia},
        CasoPosicoes{"ex_importa_retorno_cobranca_vale_cred", kHeaderReferencia, kReferencia, "00000000123", 2.0,
                     Valor(), k20, kMotivoReferencia},
        // The credit date is always the movement date's field.
        CasoPosicoes{"ex_importa_retorno_RedFactoring", kHeaderReferencia, com(kReferencia, {{296, "170524"}}),
                     "00000000123", 2.0, Valor(), k15, kMotivoReferencia},
        // Nosso número 63-79, expenses 176-188 only, zeros in the credit field fall back to the movement date.
        CasoPosicoes{"ex_importa_retorno_cobranca_factoring_na", {{296, "210524"}},
                     com(kReferencia, {{63, "00000000000001234"}, {296, "000000"}, {319, "0626"}}),
                     "00000000000001234", 1.6, Valor(), k15,
                     "Nosso Número Inválido, Título não Aceito para a Operação"},
        // Header credit date at 126-131, nosso número 127-141, no expenses, credit from the movement field.
        CasoPosicoes{"ex_importa_retorno_cobranca_sifra_opiniao", {{126, "220524"}},
                     com(kReferencia, {{111, "      "}, {127, "000000000001234"}}), "000000000001234", Valor(), Valor(),
                     Data{2024, 5, 22}, kMotivoReferencia},
        // No header; nosso número 95-107; credit 386-391 only; four motive codes at 378-385.
        CasoPosicoes{"ex_importa_retorno_cobranca_rendimento", kHeaderReferencia,
                     com(kReferencia, {{95, "0000000001234"}, {296, "170524"}, {378, "AEAG"}}), "0000000001234", 2.0,
                     Valor(), Valor(),
                     "Título não possui abatimento, Movimento não permitido - Título à vista ou contra apresentação"}),
    [](const auto& caso) { return std::string(caso.param.exportacao).substr(std::string("ex_importa_retorno_").size()); });

// Without a change at 296 the detail keeps the reference's six blanks there, so the credit date
// comes from the header's 210524. By contrast, the Factoring NA case in the table above writes
// zeros there and gets the movement date.
TEST_F(Membro, factoringNaCreditoEmBrancoUsaOHeader) {
    le("ex_importa_retorno_cobranca_factoring_na",
       {monta("02", {{296, "210524"}}), monta("1", com(kReferencia, {{63, "00000000000001234"}})), trailer("000003")});
    EXPECT_EQ(v("DATA_CREDITO"), Valor(Data{2024, 5, 21}));
}

// ---- settlement --------------------------------------------------------------------------------------

struct CasoLiquida {
    const char* exportacao;
    std::string ocorrencia;
    // Value EXECUTA_MOV_BANCARIO must take for that occurrence.
    std::int64_t executa;
};

class Liquida : public Membro, public ::testing::WithParamInterface<CasoLiquida> {};

TEST_P(Liquida, executaMovimentoBancario) {
    const CasoLiquida& c = GetParam();
    // Only the occurrence at 109 is set; the rest of the detail is the line's default filler.
    le(c.exportacao, {monta("1", {{109, c.ocorrencia}}), trailer("000002")});
    EXPECT_EQ(v("EXECUTA_MOV_BANCARIO"), Valor(c.executa));
}

// The same occurrence can differ by member: 90 gives 0 for Bradesco but 1 for Sulinvest, and 06
// gives 1 for UY3 and Bocom BBM but 0 for Factoring NA.
INSTANTIATE_TEST_SUITE_P(
    Membros, Liquida,
    ::testing::Values(CasoLiquida{"ex_importa_retorno_cobranca_bradesco", "90", 0},
                      CasoLiquida{"ex_importa_retorno_cobranca_sulinvest", "90", 1},
                      CasoLiquida{"ex_importa_retorno_cobranca_sulinvest", "92", 1},
                      CasoLiquida{"ex_importa_retorno_cobranca_sifra_opiniao", "02", 1},
                      CasoLiquida{"ex_importa_retorno_cobranca_sifra_opiniao", "15", 0},
                      CasoLiquida{"ex_importa_retorno_cobranca_factoring_na", "36", 1},
                      CasoLiquida{"ex_importa_retorno_cobranca_factoring_na", "06", 0},
                      CasoLiquida{"ex_importa_retorno_cobranca_uy3", "06", 1},  // the ERP's table says so
                      CasoLiquida{"ex_importa_retorno_cobranca_uy3", "15", 0},
                      CasoLiquida{"ex_importa_retorno_cobranca_bocombbm", "06", 1},
                      CasoLiquida{"ex_importa_retorno_cobranca_bocombbm", "17", 0},
                      CasoLiquida{"ex_importa_retorno_cobranca_rendimento", "17", 1},
                      CasoLiquida{"ex_importa_retorno_RedFactoring", "15", 1},
                      CasoLiquida{"ex_importa_retorno_cobranca_vale_cred", "02", 0}));

// Both imports share base, so its calls hold the questions of both members in import order. Each
// question carries occurrence 6, read from "06", and the member's name-check code (457, 107), not
// the 33 Bocom BBM uses for titles.
TEST_F(Membro, uy3EBocomPerguntamAoErpComOProprioBanco) {
    le("ex_importa_retorno_cobranca_uy3", {monta("1", {{109, "06"}}), trailer("000002")});
    le("ex_importa_retorno_cobranca_bocombbm", {monta("1", {{109, "06"}}), trailer("000002")});
    std::vector<std::string> perguntas;
    for (const std::string& c : base.chamadas)
        if (c.rfind("ocorrenciaLiquidaTitulo", 0) == 0) perguntas.push_back(c);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(perguntas, (std::vector<std::string>{"ocorrenciaLiquidaTitulo 6 457", "ocorrenciaLiquidaTitulo 6 107"}));
}

}  // namespace
}  // namespace quelvora::teste
