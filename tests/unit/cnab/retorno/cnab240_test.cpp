// The CNAB 240 return reader on small hand-written files: T and U segments of each title, a U
// segment that completes only the item of its own T segment, other segments skipped, Itaú's
// positions and settlement codes, layout indexes, pledged accounts and the header date.
#include <gtest/gtest.h>

#include "apoio.hpp"

namespace quelvora::teste {
namespace {

// CNAB 240 reader export. Its layout index 0 is what the `le` helper passes by default.
constexpr char kCnab240[] = "ex_importa_retorno_cobranca_cnab240";

std::string arquivoHeader() { return linha(240, {{1, "23700000"}}); }
// The lot header's date at 200 is the last fallback for a pledged account's credit date in the
// Caucionada cases.
std::string loteHeader(const std::string& data = "20052024") { return linha(240, {{1, "23700011"}, {200, data}}); }
std::string loteTrailer() { return linha(240, {{1, "23700015"}}); }
// Record count at position 24 of the file trailer; every test passes the number of lines in its
// file.
std::string arquivoTrailer(const std::string& registros) { return linha(240, {{1, "23799999"}, {24, registros}}); }

// Segment T of title `chave` (account 3) with the occurrence.
std::string t(const std::string& chave, const std::string& ocorrencia = "06",
              std::initializer_list<std::pair<int, std::string>> mudancas = {}) {
    // Segment T fields: occurrence at 16, a field at 24-35 whose digits at 31-35 are read as
    // Itaú's account number, nosso número at 38-57, account key at 106-115, and title key from
    // 116. Positions 106-130 also form SEU_NUMERO.
    std::string l = linha(240, {{1, "2370001300001T "},
                                {16, ocorrencia},
                                {24, "000000012345"},
                                {38, "00000000000000000123"},
                                {106, "0000000003"},
                                {116, chave}});
    // Each change overwrites its text in place from its 1-based position, so the line stays 240
    // characters long.
    for (const auto& [pos, texto] : mudancas) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

// Segment U gives paid value (78), expense 2,50 (108), movement date (138) and credit date (146).
// `segmento` swaps the letter so the same line can stand for another segment.
std::string u(const std::string& pago, const std::string& movimento = "15052024", const std::string& credito = "17052024",
              char segmento = 'U') {
    return linha(240, {{1, std::string("2370001300002") + segmento + " "},
                       {78, pago},
                       {108, "000000000000250"},
                       {138, movimento},
                       {146, credito}});
}

// Title 20 belongs to bank 341, for the Itaú test. Account 4 is pledged and is selected by writing
// its key at 106 of the T segment.
class Cnab240 : public ::testing::Test {
protected:
    Cnab240() {
        base.titulos = {{.chave = 15, .banco = 237, .conta = 3},
                        {.chave = 16, .banco = 237, .conta = 3},
                        {.chave = 17, .banco = 237, .conta = 3},
                        {.chave = 20, .banco = 341, .conta = 3}};
        base.contas = {{.chave = 3, .banco = 237, .numero = 12345}, {.chave = 4, .banco = 237, .caucionada = 1}};
        // Occurrence 08 is paired with 31 here, yet it settles only when the bank is 341, as the
        // two tests with 08 show.
        base.trocas = {{6, 31}, {8, 31}, {2, 1}};
    }
    // The bank code goes into both the context and the return record, and layout index 0 is the
    // default.
    void le(const std::vector<std::string>& linhas, std::int64_t banco = 237, int indice = 0) {
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), linhas);
        contexto.rgLayout.ItemIndex = indice;
        contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = banco;
        importa(kCnab240, contexto, base);
    }
    Valor v(std::string_view coluna, std::size_t item = 0) { return valor(contexto, item, coluna); }

    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
};

// Three T/U pairs in one lot. The second pair has occurrence 02, a zero payment and a zero credit
// date.
TEST_F(Cnab240, cadaTituloUmItemComOsValoresDoSegmentoU) {
    le({arquivoHeader(), loteHeader(), t("000000000000015"), u("000000000010000"), t("000000000000016", "02"),
        u("000000000000000", "16052024", "00000000"), t("000000000000017"), u("000000000020050"), loteTrailer(),
        arquivoTrailer("000010")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 3u);
    EXPECT_EQ(v("LINHA", 0), Valor(std::int64_t{1}));
    EXPECT_EQ(v("LINHA", 2), Valor(std::int64_t{3}));
    EXPECT_EQ(v("SEU_NUMERO", 0), Valor(std::string("0000000003000000000000015")));
    EXPECT_EQ(v("NOSSO_NUMERO", 0), Valor(std::string("00000000000000000123")));
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER", 1), Valor(std::int64_t{16}));
    EXPECT_EQ(v("SEQUENCIAL_CONTA_CORRENTE", 0), Valor(std::int64_t{3}));
    EXPECT_EQ(v("VALOR_PAGO", 0), Valor(100.0));
    EXPECT_EQ(v("VALOR_PAGO", 2), Valor(200.5));
    EXPECT_EQ(v("VALOR_DESPESA", 0), Valor(2.5));
    EXPECT_EQ(v("DATA_MOVIMENTO", 1), Valor(Data{2024, 5, 16}));
    EXPECT_EQ(v("DATA_CREDITO", 0), Valor(Data{2024, 5, 17}));
    // An all-zero credit date in U gives no date; for this unpledged account no fallback is used.
    EXPECT_EQ(v("DATA_CREDITO", 1), Valor());
    EXPECT_EQ(v("MOTIVO_REJEICAO", 0), Valor(std::string()));
    EXPECT_EQ(v("EXECUTA_MOV_BANCARIO", 0), Valor(std::int64_t{1}));
    EXPECT_EQ(v("EXECUTA_MOV_BANCARIO", 1), Valor(std::int64_t{0}));
    EXPECT_TRUE(contexto.mensagens.empty());
}

TEST_F(Cnab240, segmentoUDeUmTQueFalhouNaoCompletaOItemAnterior) {
    base.aoProcurarChave = [](std::int64_t chave) {
        if (chave == 16) throw Erro("falha na consulta");
    };
    le({arquivoHeader(), loteHeader(), t("000000000000015"), u("000000000010000"), t("000000000000016"),
        u("000000000099999"), loteTrailer(), arquivoTrailer("000008")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    EXPECT_EQ(v("VALOR_PAGO", 0), Valor(100.0));
    const auto& nao = contexto.resumo.linhasNaoImportadas;
    ASSERT_EQ(nao.size(), 2u);
    EXPECT_EQ(nao[0].linha, 5);
    EXPECT_EQ(nao[0].mensagem, "falha na consulta");
    EXPECT_EQ(nao[1].linha, 6);
    EXPECT_EQ(nao[1].mensagem, "Segmento U do título cujo segmento T (linha 5) não foi importado; foi ignorado.");
}

TEST_F(Cnab240, outrosSegmentosSaoPuladosEUSemTEhRelatado) {
    le({arquivoHeader(), loteHeader(), u("000000000077777"), t("000000000000015"), u("000000000010000"),
        u("000000000055555", "01012030", "01012030", 'Y'), u("000000000033333"), loteTrailer(), arquivoTrailer("000009")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    EXPECT_EQ(v("VALOR_PAGO"), Valor(100.0));
    EXPECT_EQ(v("DATA_MOVIMENTO"), Valor(Data{2024, 5, 15}));
    const auto& nao = contexto.resumo.linhasNaoImportadas;
    ASSERT_EQ(nao.size(), 2u);
    EXPECT_EQ(nao[0].linha, 3);
    EXPECT_EQ(nao[0].mensagem, "Segmento U sem segmento T antes dele; foi ignorado.");
    EXPECT_EQ(nao[1].linha, 7);
    EXPECT_EQ(contexto.resumo.linhasIgnoradas, 1);  // the Y segment, counted
}

// With bank 341 the nosso número is read from 41-49 (here "987654321"). Zeroing 106 leaves no
// account key, so the account is looked up by bank and the number 12345 at 31-35.
TEST_F(Cnab240, itauLeOutrasPosicoesELiquidaNoSegmentoT) {
    le({arquivoHeader(), loteHeader(),
        t("000000000000020", "08", {{24, "0000000"}, {31, "12345"}, {38, "000987654321"}, {106, "0000000000"}}), u("000000000010000"),
        loteTrailer(), arquivoTrailer("000006")},
       341);
    EXPECT_EQ(v("NOSSO_NUMERO"), Valor(std::string("987654321")));  // 41-49
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{20}));
    // Occurrence 08 sets settlement on the T segment, and the following U leaves it set.
    EXPECT_EQ(v("EXECUTA_MOV_BANCARIO"), Valor(std::int64_t{1}));  // set by T (08), kept by U
    const auto& ch = base.chamadas;
    EXPECT_NE(std::find(ch.begin(), ch.end(), "contaPorNumero 341 12345"), ch.end());
}

// The same 08 under bank 237 gives EXECUTA_MOV_BANCARIO 0.
TEST_F(Cnab240, ocorrencia08DeOutroBancoNaoLiquida) {
    le({arquivoHeader(), loteHeader(), t("000000000000015", "08"), u("000000000010000"), loteTrailer(),
        arquivoTrailer("000006")});
    EXPECT_EQ(v("EXECUTA_MOV_BANCARIO"), Valor(std::int64_t{0}));
}

struct CasoIndice {
    int indice;
    std::size_t itens;
    std::string nossoNumero;
};

class Indices : public Cnab240, public ::testing::WithParamInterface<CasoIndice> {};

// The 20-character nosso número starts with letters, so each index shows how much of it is kept.
// No index may produce a message.
TEST_P(Indices, layout) {
    const CasoIndice& c = GetParam();
    le({arquivoHeader(), loteHeader(), t("000000000000015", "06", {{38, "ABCDEFGHI00000000123"}}), u("000000000010000"),
        loteTrailer(), arquivoTrailer("000006")},
       237, c.indice);
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), c.itens);
    EXPECT_TRUE(contexto.mensagens.empty());
    if (c.itens) {
        EXPECT_EQ(v("NOSSO_NUMERO"), Valor(c.nossoNumero));
    }
}

// Index 0 keeps all 20 characters, and index 1 keeps only the last 11 ("00000000123"). Indexes 2
// and 3 produce no item and no message.
INSTANTIATE_TEST_SUITE_P(Casos, Indices,
                         ::testing::Values(CasoIndice{0, 1, "ABCDEFGHI00000000123"}, CasoIndice{1, 1, "00000000123"},
                                           CasoIndice{2, 0, ""}, CasoIndice{3, 0, ""}),
                         [](const auto& caso) { return "indice" + std::to_string(caso.param.indice); });

struct CasoCaucionada {
    const char* nome;
    std::string movimento, credito, dataHeader;
    Valor esperado;
};

class Caucionada : public Cnab240, public ::testing::WithParamInterface<CasoCaucionada> {};

// The T segment points to pledged account 4. The U dates and the lot header date vary per case.
TEST_P(Caucionada, dataDeCredito) {
    const CasoCaucionada& c = GetParam();
    le({arquivoHeader(), loteHeader(c.dataHeader), t("000000000000015", "06", {{106, "0000000004"}}),
        u("000000000010000", c.movimento, c.credito), loteTrailer(), arquivoTrailer("000006")});
    EXPECT_EQ(v("DATA_CREDITO"), c.esperado);
}

// For a pledged account the movement date wins even when the credit date is zero. A zero movement
// falls back to the lot header, and with both zero the U's own credit date 17/05 is used.
INSTANTIATE_TEST_SUITE_P(
    Casos, Caucionada,
    ::testing::Values(CasoCaucionada{"movimento", "15052024", "00000000", "20052024", Data{2024, 5, 15}},
                      CasoCaucionada{"semMovimentoDataDoHeader", "00000000", "00000000", "20052024", Data{2024, 5, 20}},
                      CasoCaucionada{"headerZerado", "00000000", "17052024", "00000000", Data{2024, 5, 17}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Account 20 of bank 756 asks for a name check, but no name is registered and the file holds only
// a file header. The message names the bank by its code, where the Bradesco reader used the bank's
// name.
TEST_F(Cnab240, nomeForaDoPadraoComOCodigoDoBanco) {
    base.contas.push_back({.chave = 20, .banco = 756, .validaPrefixo = 1});
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 20;
    contexto.CaminhoArquivo = arquivo("nome.ret", {arquivoHeader()});
    contexto.rgLayout.ItemIndex = 0;
    contexto.CodigoBancoRetorno = 756;
    importa(kCnab240, contexto, base);
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(contexto.mensagens[0].second,
              "Nome do arquivo fora do padrão para o Banco 756.\rVerifique os prefixos e extensões de retorno, "
              "cadastrados no Banco.");
}

}  // namespace
}  // namespace quelvora::teste
