// What a return file can hide: a detail line cut inside a field or glued to the next records, the
// same payment twice, titles of another account than the return's, every line failing, control
// bytes in the summary, and a file that comes through a pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "apoio.hpp"
#include "cnab/retorno/arquivo.hpp"

namespace quelvora::teste {
namespace {

// Bradesco-shaped CNAB 400 header: a record starting "02RETORNO01COBRANCA", with 237BRADESCO at
// column 77 and sequence 000001.
std::string header() { return linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}, {395, "000001"}}); }

// Detail for title 15. Columns 38-47 hold 0000000003 and 48-62 the key (15 by default). The nosso
// número 123 is at 71, occurrence 06 at 109, movement date at 111, amount paid at 254-266, credit
// date at 296-301, and the sequence at 395-400.
std::string detalhe(const std::string& seq = "000002", const std::string& chave = "000000000000015",
                    const std::string& pago = "0000000152050") {
    return linha(400, {{1, "1"},
                       {38, "0000000003" + chave},
                       {71, "00000000123"},
                       {109, "06"},
                       {111, "150524"},
                       {254, pago},
                       {296, "170524"},
                       {395, seq}});
}

std::string trailer(const std::string& seq) { return linha(400, {{1, "9201237"}, {395, seq}}); }

class Suspeitas : public ::testing::Test {
protected:
    // Titles 15 and 16 belong to accounts 3 and 4 and carry nosso números 123 and 124; detalhe's
    // defaults point at title 15.
    Suspeitas() {
        base.titulos = {{.chave = 15, .banco = 237, .conta = 3, .numeroBanco = "123"},
                        {.chave = 16, .banco = 237, .conta = 4, .numeroBanco = "124"}};
        base.contas = {{.chave = 3, .banco = 237, .numero = 12345}, {.chave = 4, .banco = 237, .numero = 444}};
        base.trocas = {{6, 31}};
    }
    void le(const std::vector<std::string>& linhas, const char* exportacao = "ex_importa_retorno_cobranca_bradesco",
            std::int64_t banco = 237) {
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), linhas);
        // Layout index 0 for a reader whose name contains "cnab240", and 1 otherwise.
        contexto.rgLayout.ItemIndex = std::string_view(exportacao).find("cnab240") != std::string_view::npos ? 0 : 1;
        contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = banco;
        importa(exportacao, contexto, base);
    }
    // Lists the not-imported lines as "line: message", one per row, for failure output.
    std::string falhas() const {
        std::string s;
        for (const OcorrenciaLinha& o : contexto.resumo.linhasNaoImportadas)
            s += std::to_string(o.linha) + ": " + o.mensagem + "\n";
        return s;
    }

    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
};

struct CasoLinha {
    const char* nome;
    std::function<std::string(std::string)> muda;  // the detail line as the file carries it
    const char* campoCortado;                       // null: the line is read
};

class LinhaDoDetalhe : public Suspeitas, public ::testing::WithParamInterface<CasoLinha> {};

TEST_P(LinhaDoDetalhe, cortadaOuEmendadaNuncaViraItem) {
    const CasoLinha& c = GetParam();
    le({header(), c.muda(detalhe()), trailer("000003")});
    if (c.campoCortado == nullptr) {
        EXPECT_EQ(contexto.resumo.itens, 1) << falhas();
        EXPECT_TRUE(contexto.resumo.linhasNaoImportadas.empty()) << falhas();
        return;
    }
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 0u);
    ASSERT_EQ(contexto.resumo.linhasNaoImportadas.size(), 1u);
    EXPECT_EQ(contexto.resumo.linhasNaoImportadas[0].linha, 2);
    EXPECT_NE(contexto.resumo.linhasNaoImportadas[0].mensagem.find(c.campoCortado), std::string::npos) << falhas();
}

// Each cut lands inside a field: 260 columns stop within VALOR_PAGO (254-266), 299 within
// DATA_CREDITO (296-301), and 398 keeps only four of the six sequence digits. Three glued records
// make 1200 characters, and 10u << 20 adds 10 485 760 sevens after column 400.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhaDoDetalhe,
    ::testing::Values(
        CasoLinha{"inteira", [](std::string l) { return l; }, nullptr},
        CasoLinha{"brancosAMais", [](std::string l) { return l + std::string(44, ' '); }, nullptr},
        CasoLinha{"cortadaNoValorPago", [](std::string l) { return l.substr(0, 260); }, "VALOR_PAGO (posições 254-266)"},
        CasoLinha{"cortadaNaDataDeCredito", [](std::string l) { return l.substr(0, 299); }, "DATA_CREDITO"},
        CasoLinha{"semOSequencial", [](std::string l) { return l.substr(0, 398); }, "LINHA"},
        CasoLinha{"tresRegistrosEmendados", [](std::string l) { return l + detalhe("000003") + detalhe("000004"); },
                  "1200 caracteres"},
        CasoLinha{"linhaDe10MB", [](std::string l) { return l + std::string(10u << 20, '7'); }, "depois da posição 400"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// CNAB 240: a U segment cut inside the amount paid takes back the item of its T segment.
TEST_F(Suspeitas, segmentoUCortadoRetiraOItemDoSegmentoT) {
    // Title 15 is moved to bank 341 so that the CNAB 240 reader, run for bank 341, can match it.
    base.titulos[0].banco = 341;
    // T segment: bank 341, lot 0001, record type 3, sequence 00001, segment T. It carries
    // occurrence 06, nosso número 123, 0000000003 at 106 and key 15, with 88 x's filling columns
    // 131-218 so that a cut at 218 loses only blanks.
    const std::string t = linha(240, {{1, "3410001300001T "}, {16, "06"}, {41, "000000123"}, {106, "0000000003"},
                                      {116, "000000000000015"}, {131, std::string(88, 'x')}});
    // U segment with the amount paid at 78-92 (read as 1520,50) and a date at 138-145.
    const std::string u = linha(240, {{1, "3410001300002U "}, {78, "000000000152050"}, {138, "15052024"}});
    // The first title's U is cut at 87, inside the amount. The second title's U is cut at 213,
    // past its last non-blank column 145, so it reads whole.
    le({linha(240, {{1, "34100000"}}), linha(240, {{1, "34100011"}}), t.substr(0, 218), u.substr(0, 87),
        t.substr(0, 218), u.substr(0, 213), linha(240, {{1, "34100015"}}), linha(240, {{1, "34199999"}})},
       "ex_importa_retorno_cobranca_cnab240", 341);
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u) << falhas();  // the second title, whose lines end in blanks
    EXPECT_EQ(valor(contexto, 0, "VALOR_PAGO"), Valor(1520.5));
    ASSERT_EQ(contexto.resumo.linhasNaoImportadas.size(), 1u);
    EXPECT_EQ(contexto.resumo.linhasNaoImportadas[0].linha, 4);
    EXPECT_NE(falhas().find("VALOR_PAGO (posições 78-92)"), std::string::npos) << falhas();
    EXPECT_NE(falhas().find("segmento T (linha 3) foi retirado"), std::string::npos) << falhas();
}

TEST_F(Suspeitas, pagamentoRepetidoMarcadoNoSegundoItemEAvisado) {
    le({header(), detalhe("000002"), detalhe("000003"), detalhe("000004", "000000000000015", "0000000000100"),
        trailer("000005")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 3u);
    // OBS_IMPORTACAO may hold no string, which reads as empty here.
    auto obsDe = [&](std::size_t i) {
        const Valor o = valor(contexto, i, "OBS_IMPORTACAO");
        return std::holds_alternative<std::string>(o) ? std::get<std::string>(o) : std::string();
    };
    EXPECT_EQ(obsDe(0).find("Item repetido"), std::string::npos);
    const Valor obs = valor(contexto, 1, "OBS_IMPORTACAO");
    ASSERT_TRUE(std::holds_alternative<std::string>(obs));
    EXPECT_NE(std::get<std::string>(obs).find("Item repetido no arquivo"), std::string::npos);
    EXPECT_NE(std::get<std::string>(obs).find("LINHA 2"), std::string::npos);
    EXPECT_EQ(obsDe(2).find("Item repetido"), std::string::npos);  // another amount
    EXPECT_EQ(valor(contexto, 1, "EXECUTA_MOV_BANCARIO"), Valor(std::int64_t{1}));  // both kept
    EXPECT_NE(contexto.resumo.mensagemFinal.find("1 item repete"), std::string::npos) << contexto.resumo.mensagemFinal;
}

TEST_F(Suspeitas, tituloDeOutraContaDitoNoItemEUmaVezNoResumo) {
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 4;  // the return chosen for account 4
    le({header(), detalhe("000002"), detalhe("000003", "000000000000016"), detalhe("000004", "000000000000015", "1"),
        trailer("000005")});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 3u);
    const Valor obs = valor(contexto, 0, "OBS_IMPORTACAO");
    ASSERT_TRUE(std::holds_alternative<std::string>(obs));
    EXPECT_NE(std::get<std::string>(obs).find("conta corrente de chave 3, não da conta escolhida para o retorno (chave 4)"),
              std::string::npos)
        << std::get<std::string>(obs);
    const Valor obs16 = valor(contexto, 1, "OBS_IMPORTACAO");  // title 16 is of account 4
    EXPECT_TRUE(!std::holds_alternative<std::string>(obs16) ||
                std::get<std::string>(obs16).find("outra conta") == std::string::npos);
    std::size_t avisos = 0;
    // Counts the summary warnings about another account: a single warning must cover both items.
    for (const std::string& a : contexto.resumo.avisos) avisos += a.find("outra conta corrente") != std::string::npos;
    EXPECT_EQ(avisos, 1u);
    EXPECT_NE(contexto.resumo.mensagemFinal.find("2 itens são de títulos de outra conta"), std::string::npos)
        << contexto.resumo.mensagemFinal;
}

TEST_F(Suspeitas, nadaImportadoNaoPareceSucesso) {
    // Both details are cut, to 300 and 100 columns, so no item is imported and the final message
    // must say so rather than read as success.
    le({header(), detalhe().substr(0, 300), detalhe("000003").substr(0, 100), trailer("000004")});
    EXPECT_EQ(contexto.resumo.itens, 0);
    EXPECT_NE(contexto.resumo.mensagemFinal.find("Nenhum item foi importado: todos os 2 registros de detalhe falharam"),
              std::string::npos)
        << contexto.resumo.mensagemFinal;
}

TEST_F(Suspeitas, bytesDeControleAparecemEscapadosNoResumo) {
    std::string l = detalhe();
    // Columns 111-116 (index 110, six characters) become "15", BEL, NUL, "24". The NUL is added as
    // a char because a string literal would end at it.
    l.replace(110, 6, std::string("15\x07") + '\0' + "24");  // DATA_MOVIMENTO with BEL and NUL
    le({header(), l, trailer("000003")});
    ASSERT_EQ(contexto.resumo.camposInvalidos.size(), 1u);
    // The invalid-field message must show the two bytes escaped as \x07 and \x00.
    EXPECT_NE(contexto.resumo.camposInvalidos[0].mensagem.find("\"15\\x07\\x0024\""), std::string::npos)
        << contexto.resumo.camposInvalidos[0].mensagem;
    // No byte below 0x20 may reach the final message except the carriage return.
    for (const char ch : contexto.resumo.mensagemFinal)
        EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\r') << int(ch);
}

// A pipe cannot be read twice (the line count, then the lines): it is read whole, never as empty.
TEST(ArquivoDeUmPipe, lidoInteiro) {
    // The FIFO sits next to the test's file with the extension changed to .fifo; any leftover one
    // is removed first so mkfifo can create it.
    const std::string fifo = std::filesystem::path(arquivo(nomeDoTeste(), {})).replace_extension(".fifo").string();
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on its own
    // thread while ArquivoRetorno opens the other end.
    std::thread escritor([&] {
        std::ofstream f(fifo, std::ios::binary);
        // Three CRLF-separated lines, the last with no line end.
        f << "0HEADER\r\n1DETALHE\r\n9TRAILER";
    });
    cnab::retorno::ArquivoRetorno a(fifo);
    // The count is taken before reading, and the loop below must still yield all three lines, with
    // the CR LF stripped.
    EXPECT_EQ(a.contaLinhas(), 3);
    std::string_view l;
    std::vector<std::string> lidas;
    while (a.proxima(l)) lidas.emplace_back(l);
    // Joined before the checks, so the writer has finished and closed its end.
    escritor.join();
    EXPECT_EQ(lidas, (std::vector<std::string>{"0HEADER", "1DETALHE", "9TRAILER"}));
    // After the last line, numeroLinha reports 3, the number of the line just read.
    EXPECT_EQ(a.numeroLinha(), 3);
    std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace quelvora::teste
