// Context files: texts as they stand or decoded from their escapes, nulls, numbers, rows that list
// their columns in another order or leave some out, lookups filtered by parameter, failing
// members, the row count handed over before any row is built, and malformed files refused with a
// message that names the problem. The reading row by row (by the file's outline) gives what the
// reading as one document gives, for well-formed and malformed files alike.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contexto_descrito.hpp"
#include "contexto_json.hpp"
#include "estrutura_json.hpp"
#include "quelvora/erros.hpp"

using quelvora::Erro;
using quelvora::RowSource;
using quelvora::ferramenta::ContextoJson;
using quelvora::ferramenta::ContornoJson;
using quelvora::ferramenta::EstruturaJson;
using quelvora::ferramenta::teste::descreveArquivo;
using quelvora::ferramenta::teste::descreveContexto;

namespace {

// The outline of `texto` given in pieces of `pedaco` bytes (a multiple of 64; 0: all at once).
std::optional<EstruturaJson> contorno(std::string_view texto, std::size_t pedaco = 0) {
    ContornoJson c;
    if (pedaco == 0) pedaco = texto.size();
    for (std::size_t de = 0; de < texto.size(); de += pedaco) c.trecho(texto.data() + de, std::min(pedaco, texto.size() - de));
    return c.conclui();
}

std::string valor(RowSource& q, const char* coluna) {
    const int i = q.columnIndex(coluna);
    return i < 0 ? "<sem coluna>" : q.isNull(i) ? "<null>" : std::string(q.value(i));
}

TEST(EscritaContextoJson, valoresDasLinhasComoOArquivoOsTraz) {
    auto c = ContextoJson::deTexto(R"({
      "rgLayout": 2,
      "qryRemessaCNAB400": [
        {"NOME": "João \"Câmara\"\\\u00e7\r\n", "VALOR": 1520.5, "QTD": 47, "NULO": null, "GRANDE": 1e20},
        {"QTD": "0047", "NOME": "Padaria", "NOVA": "só aqui"},
        {}
      ]})");
    EXPECT_EQ(c->rgLayout.ItemIndex, 2);
    RowSource& q = *c->qryRemessaCNAB400;
    ASSERT_TRUE(q.first());
    EXPECT_EQ(valor(q, "NOME"), "João \"Câmara\"\\ç\r\n");
    EXPECT_EQ(valor(q, "valor"), "1520.5");  // column names without regard to case
    EXPECT_EQ(valor(q, "QTD"), "47");
    EXPECT_EQ(valor(q, "NULO"), "<null>");
    EXPECT_EQ(valor(q, "GRANDE"), "1e+20");
    EXPECT_EQ(valor(q, "NOVA"), "<null>");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(valor(q, "NOME"), "Padaria");
    EXPECT_EQ(valor(q, "QTD"), "0047");
    EXPECT_EQ(valor(q, "VALOR"), "<null>");
    EXPECT_EQ(valor(q, "NOVA"), "só aqui");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(valor(q, "NOME"), "<null>");
    EXPECT_FALSE(q.next());
    EXPECT_EQ(q.columnIndex("NAO_EXISTE"), -1);
}

TEST(EscritaContextoJson, consultaPorParametroEConsultaQueFalha) {
    auto c = ContextoJson::deTexto(R"({"Q_NotaTitulo": [
        {"SEQUENCIAL_TITULO_RECEBER": "0047", "NUMERO_NOTA": "NF1"},
        {"SEQUENCIAL_TITULO_RECEBER": "48", "NUMERO_NOTA": "NF2"}],
      "Q_PedidoTitulo": {"erro": "ORA-00942: a tabela ou view não existe"}})");
    RowSource& q = *c->Q_NotaTitulo;
    q.setParam("sequencial_titulo_receber", "48");
    ASSERT_TRUE(q.first());
    EXPECT_EQ(valor(q, "NUMERO_NOTA"), "NF2");
    EXPECT_FALSE(q.next());
    q.close();
    q.setParam("SEQUENCIAL_TITULO_RECEBER", "47");
    ASSERT_TRUE(q.first());
    EXPECT_EQ(valor(q, "NUMERO_NOTA"), "NF1");
    q.close();
    q.setParam("SEQUENCIAL_TITULO_RECEBER", "49");
    EXPECT_FALSE(q.first());
    try {
        c->Q_PedidoTitulo->first();
        FAIL() << "a consulta deveria falhar";
    } catch (const Erro& e) {
        EXPECT_STREQ(e.what(), "ORA-00942: a tabela ou view não existe");
    }
}

TEST(EscritaContextoJson, contagemDasLinhasAntesDeMontarAsLinhas) {
    const std::string json = R"({"qryRemessaCNAB400": [{"A": "1"}, {"A": "2"}, {"A": "3"}], "rgLayout": 0,
                                 "Q_Banco": [{"B": "1"}]})";
    std::map<std::string, std::size_t> vistas;
    int layout = -9;
    auto c = ContextoJson::deTexto(json, [&](int l, const auto& linhas) {
        layout = l;
        vistas = linhas;
    });
    EXPECT_EQ(layout, 0);
    EXPECT_EQ(vistas, (std::map<std::string, std::size_t>{{"qryRemessaCNAB400", 3}, {"Q_Banco", 1}}));
    EXPECT_THROW(ContextoJson::deTexto(json, [](int, const auto&) { throw quelvora::ErroLayout("demais"); }),
                 quelvora::ErroLayout);
}

TEST(EscritaContextoJson, arquivosMalFormadosSaoRecusadosComMotivo) {
    struct Caso {
        const char* json;
        const char* motivo;
    };
    for (const Caso& c : {Caso{"", "não é um JSON válido"}, Caso{"[1]", "deveria ser um objeto"},
                          Caso{R"({"qryRemessaCNAB400": [{"A": "x}]})", "não é um JSON válido"},
                          Caso{R"({"qryRemessaCNAB400": [{"A": "x"},]})", "não é um JSON válido"},
                          Caso{"{\n\"qryRemessaCNAB400\": [{\"A\": \"x\"}]\n} lixo", "não é um JSON válido"},
                          Caso{R"({"qryRemessaCNAB400": [3]})", "cada linha de qryRemessaCNAB400 deveria ser um objeto"},
                          Caso{R"({"qryRemessaCNAB400": [{"A": true}]})", "qryRemessaCNAB400.A deveria ser texto ou null"},
                          Caso{R"({"qryRemessaCNAB400": "x"})", "qryRemessaCNAB400 deveria ser uma lista de linhas"},
                          Caso{R"({"rgLayout": "1"})", "rgLayout deveria ser um número inteiro"},
                          Caso{R"({"Q_Outra": []})", "chave desconhecida \"Q_Outra\""}}) {
        SCOPED_TRACE(c.json);
        try {
            ContextoJson::deTexto(c.json);
            ADD_FAILURE() << "deveria recusar";
        } catch (const Erro& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind("Arquivo de contexto inválido: ", 0), 0u) << m;
            EXPECT_NE(m.find(c.motivo), std::string::npos) << m;
        }
    }
    EXPECT_THROW(ContextoJson::carrega("/nao/existe/contexto.json"), Erro);
}

// Files that end just before, on and just after a page boundary (the parser reads a little past
// the end), one large enough for a buffer of its own, and an empty file read as their text says.
TEST(EscritaContextoJson, arquivoLidoDoDiscoEmQualquerTamanho) {
    const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::filesystem::path caminho =
        std::filesystem::temp_directory_path() / ("contexto_pagina_" + std::to_string(::getpid()) + ".json");
    for (const std::size_t tamanho : {pagina - 1, pagina, pagina + 1, 2 * pagina, std::size_t{5} << 20}) {
        SCOPED_TRACE(tamanho);
        const std::string inicio = R"({"qryRemessaCNAB400": [{"NOME": ")";
        const std::string fim = R"("}]})";
        const std::string json = inicio + std::string(tamanho - inicio.size() - fim.size(), 'x') + fim;
        std::ofstream(caminho, std::ios::binary) << json;
        auto c = ContextoJson::carrega(caminho.string());
        RowSource& q = *c->qryRemessaCNAB400;
        ASSERT_TRUE(q.first());
        EXPECT_EQ(valor(q, "NOME").size(), tamanho - inicio.size() - fim.size());
    }
    std::ofstream(caminho, std::ios::binary | std::ios::trunc).flush();
    EXPECT_THROW(ContextoJson::carrega(caminho.string()), Erro);

    // Many rows around the size of the pieces the file is read in (4 MB): rows cut by a piece's
    // end, in both passes, read as the whole document reads them.
    const std::size_t trecho = std::size_t{4} << 20;
    for (const std::size_t tamanho : {trecho - 1, trecho, trecho + 1}) {
        SCOPED_TRACE(tamanho);
        std::string json = "{\"rgLayout\": 1, \"qryRemessaCNAB400\": [\n";
        const std::string fim = "\n]}";
        for (int i = 0; json.size() + fim.size() < tamanho - 200; ++i)
            json += (i > 0 ? ",\n" : "") + std::string(R"({"SEQ": ")") + std::to_string(i) + R"(", "NOME": "Jo\u00e3o )" +
                    std::string(static_cast<std::size_t>(i % 97), 'x') + R"(", "VALOR": 12.5, "OBS": null})";
        json += ",\n{\"SEQ\": \"" + std::string(tamanho - json.size() - fim.size() - 13, '9') + "\"}" + fim;
        ASSERT_EQ(json.size(), tamanho);
        std::ofstream(caminho, std::ios::binary | std::ios::trunc) << json;
        EXPECT_EQ(descreveArquivo(caminho.string(), ContextoJson::Percurso::soPorLinhas),
                  descreveArquivo(caminho.string(), ContextoJson::Percurso::documentoInteiro));
    }
    std::filesystem::remove(caminho);
}

// The outline: rows and array members where the brackets are, whatever lies in strings (quotes,
// backslashes and brackets, escaped or not, at every place of a 64-byte block); texts it does not
// take as a context file's usual shape.
TEST(EscritaContextoJson, contornoDoArquivo) {
    const std::string json = R"({"rgLayout": 1, "Q_Banco": {"erro": "[x]"},
 "qryRemessaCNAB400": [ {"A": "{\"[", "B": null} ,{"C": "\\"}],
 "Q_Parametros": []})";
    const auto linha = [&](const EstruturaJson::Linha& l) { return json.substr(l.inicio, l.fim - l.inicio + 1); };
    for (const std::size_t pedaco : {std::size_t{0}, std::size_t{64}, std::size_t{128}}) {
        SCOPED_TRACE(pedaco);
        const auto e = contorno(json, pedaco);
        ASSERT_TRUE(e.has_value());
        ASSERT_EQ(e->listas.size(), 2u);
        ASSERT_EQ(e->listas[0].linhas.size(), 2u);
        EXPECT_EQ(linha(e->listas[0].linhas[0]), R"({"A": "{\"[", "B": null})");
        EXPECT_EQ(linha(e->listas[0].linhas[1]), R"({"C": "\\"})");
        EXPECT_EQ(json[e->listas[1].abre], '[');
        EXPECT_EQ(e->listas[1].fecha, e->listas[1].abre + 1);
        EXPECT_TRUE(e->listas[1].linhas.empty());
        EXPECT_EQ(e->esqueleto, R"({"rgLayout": 1, "Q_Banco": {"erro": "[x]"},
 "qryRemessaCNAB400": [],
 "Q_Parametros": []})");
    }

    for (std::size_t recuo = 0; recuo <= 70; ++recuo) {
        SCOPED_TRACE(recuo);
        const std::string texto = R"({"qryRemessaCNAB400": [{"A": ")" + std::string(recuo, 'x') +
                                  R"(\\\"}]{\\", "B": "\"", "C": "\\"}, {"A": "2"}]})";
        for (const std::size_t pedaco : {std::size_t{0}, std::size_t{64}}) {
            const auto v = contorno(texto, pedaco);
            ASSERT_TRUE(v.has_value());
            ASSERT_EQ(v->listas.size(), 1u);
            EXPECT_EQ(v->listas[0].linhas.size(), 2u);
        }
    }

    for (const char* fora : {"[1]", R"({"qryRemessaCNAB400": [1, {"A": "1"}]})", R"({"qryRemessaCNAB400": [{"A": "1"} {"A": "2"}]})",
                             R"({"qryRemessaCNAB400": [{"A": "1"},]})", R"({"qryRemessaCNAB400": [{"A": "1"},, {"A": "1"}]})",
                             R"({"qryRemessaCNAB400": [{"A": "1"}]} {})", R"({"qryRemessaCNAB400": [{"A": "1"]})", R"({"A": "x)",
                             R"({"qryRemessaCNAB400": [[]]})", R"({"qryRemessaCNAB400": [{"A": "1"}, "x"]})", ""}) {
        SCOPED_TRACE(fora);
        EXPECT_FALSE(contorno(fora).has_value());
    }
}

// The same context, or the same refusal, either way: well-formed files of every shape the outline
// takes, and files malformed inside a row, between rows or outside the arrays.
TEST(EscritaContextoJson, porLinhasComoDocumentoInteiro) {
    std::vector<std::string> casos = {
        R"({"rgLayout": 2, "qryRemessaCNAB400": [{"NOME": "João \"Câmara\"\\\u00e7\r\n", "VALOR": 1520.5, "QTD": 47, "NULO": null}, {"QTD": "0047", "NOVA": "só"}, {}]})",
        "{\"qryRemessaCNAB400\":[{\"A\":\"1\"},{\"B\":\"2\"}],\"Q_Banco\":[{\"B\":\"1\"}],\"rgLayout\":0}",
        "{\n  \"Q_NotaTitulo\": [\n    {\"SEQ\": \"1\"},\n    {\"SEQ\": \"2\"}\n  ],\n  \"Q_PedidoTitulo\": {\"erro\": \"ORA-00942\"}\n}\n",
        R"({"qryRemessaCNAB400": [{"A": "1"}], "qryRemessaCNAB400": [{"A": "2"}, {"A": "3"}]})",
        R"({"qryRemessaCNAB400": [ ], "Q_Banco": [{"A": "}{][\\"}]})",
        R"({"qryRemessaCNAB400": [{"A": true}]})",
        R"({"qryRemessaCNAB400": [{"A": {"B": "1"}}]})",
        R"({"qryRemessaCNAB400": [{"A": "1", }]})",
        R"({"qryRemessaCNAB400": [{"A": "\x"}]})",
        "{\"qryRemessaCNAB400\": [{\"A\": \"\xC3\"}]}",
        "{\"qryRemessaCNAB400\": [{\"A\": \"a\tb\"}]}",
        R"({"qryRemessaCNAB400": [{"A": nul}]})",
        R"({"qryRemessaCNAB400": [{"A": "1"}], "Q_Outra": []})",
        R"({"qryRemessaCNAB400": [{"A": "1"}], "rgLayout": "1"})",
        R"({"qryRemessaCNAB400": [{"A": "1"}], "Q_Banco": "x"})",
        R"({"qryRemessaCNAB400": [{"A": "1"}]} lixo)",
        R"({"qryRemessaCNAB400": [{"A": "1"}], x})",
        R"({"qryRemessaCNAB400": [{"A": "1"}] "Q_Banco": []})",
        R"({"qryRemessaCNAB400": [{"A": "1"}], "Q_Banco": {"erro": 1}})",
        R"({"qryRemessaCNAB400": [{"A": "1"}, 2]})",
        R"({"qryRemessaCNAB400": [{"A": "1"}]})" "\n\n",
    };
    for (const std::string& json : casos) {
        SCOPED_TRACE(json);
        const std::string inteiro = descreveContexto(json, ContextoJson::Percurso::documentoInteiro);
        EXPECT_EQ(descreveContexto(json, ContextoJson::Percurso::porLinhas), inteiro);
        // A well-formed file of these shapes is read by its outline alone, without falling back.
        if (inteiro.rfind("recusado", 0) != 0) {
            EXPECT_EQ(descreveContexto(json, ContextoJson::Percurso::soPorLinhas), inteiro);
        }
    }
}

}  // namespace

