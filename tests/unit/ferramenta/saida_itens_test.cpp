// The item formats other tools read: JSON Lines with the item's column names as keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "quelvora/retorno.hpp"
#include "saida_itens.hpp"

namespace quelvora::ferramenta {
namespace {

class Saida : public ::testing::Test {
protected:
    Saida() {
        auto col = [this](std::string_view n) { return itens.indice(n); };
        itens.Append();
        itens.define(col("LINHA"), std::int64_t{2});
        itens.define(col("SEU_NUMERO"), std::string("A\"B, ção"));
        itens.define(col("DATA_MOVIMENTO"), Data{2024, 5, 15});
        itens.define(col("VALOR_PAGO"), 1450.1);
        itens.define(col("VALOR_DESPESA"), 0.0);
        itens.define(col("EXCLUIDO"), std::int64_t{1});  // the host's own: not printed
        itens.Post();
    }
    std::string escreve(FormatoItens f) {
        std::ostringstream s;
        escreveItens(itens, f, s);
        return s.str();
    }
    ClientDataSet itens{definicaoItemRetorno()};
};

// Null columns are left out of the JSON object; the others keep the item's column order.
TEST_F(Saida, jsonLinesSemAsColunasNulas) {
    EXPECT_EQ(escreve(FormatoItens::Json),
              R"({"LINHA":2,"SEU_NUMERO":"A\"B, ção","DATA_MOVIMENTO":"2024-05-15","VALOR_PAGO":1450.1,)"
              R"("VALOR_DESPESA":0})"
              "\n");
}

TEST_F(Saida, jsonEscapaSoOQueOJsonPede) {
    itens.First();
    itens.Edit();
    itens.define(itens.indice("SEU_NUMERO"), std::string("a\\b\n\x01\tç/"));
    itens.Post();
    const std::string esperado = R"({"LINHA":2,"SEU_NUMERO":"a\\b\n\u0001\tç/",)";
    EXPECT_EQ(escreve(FormatoItens::Json).substr(0, esperado.size()), esperado);
}

// --colunas: the columns named, in the order given, whatever the format.
TEST_F(Saida, colunasEscolhidas) {
    const std::vector<std::string> colunas = colunasEscolhidas(" valor_pago ,LINHA,NOSSO_NUMERO");
    EXPECT_EQ(colunas, (std::vector<std::string>{"VALOR_PAGO", "LINHA", "NOSSO_NUMERO"}));
    std::ostringstream json, csv;
    escreveItens(itens, FormatoItens::Json, json, colunas);
    EXPECT_EQ(json.str(), "{\"VALOR_PAGO\":1450.1,\"LINHA\":2}\n");
    escreveItens(itens, FormatoItens::Csv, csv, colunas);
    EXPECT_EQ(csv.str(), "VALOR_PAGO,LINHA,NOSSO_NUMERO\n1450.1,2,\n");
    EXPECT_THROW((void)colunasEscolhidas("LINHA,EXCLUIDO"), std::invalid_argument);  // the host's own
    EXPECT_THROW((void)colunasEscolhidas("NADA"), std::invalid_argument);
}

// Items handed over one by one come out one by one; a CSV without items still has its header.
TEST_F(Saida, itemAItem) {
    std::ostringstream s;
    SaidaItens saida(itens, FormatoItens::Csv, colunasEscolhidas("LINHA"), s);
    saida.conclui();
    EXPECT_EQ(s.str(), "LINHA\n");
    std::ostringstream j;
    SaidaItens json(itens, FormatoItens::Json, {}, j);
    itens.First();
    json.item(itens);
    json.item(itens);
    json.conclui();
    const std::string linhas = j.str();
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), '\n'), 2);
}

TEST_F(Saida, csvComCabecalhoETextoEntreAspas) {
    const std::string csv = escreve(FormatoItens::Csv);
    const std::string cabecalho = csv.substr(0, csv.find('\n'));
    EXPECT_EQ(cabecalho.substr(0, 38), "LINHA,SEU_NUMERO,NOSSO_NUMERO,NOSSO_NU");
    const std::string linha = csv.substr(csv.find('\n') + 1);
    EXPECT_EQ(linha.rfind("2,\"A\"\"B, ção\",,,,,,,,,,2024-05-15,,,1450.1,0,", 0), 0u) << linha;
    EXPECT_EQ(cabecalho.find("EXCLUIDO"), std::string::npos);
}

TEST(FormatoItens, nomes) {
    EXPECT_EQ(formatoItens("json"), FormatoItens::Json);
    EXPECT_EQ(formatoItens(""), FormatoItens::Tabela);
    EXPECT_THROW((void)formatoItens("xml"), std::invalid_argument);
}

}  // namespace
}  // namespace quelvora::ferramenta

namespace quelvora::ferramenta {
namespace {

// The JSON line of an item holding only `v` in the column `coluna` (the item is edited in place).
std::string jsonDe(ClientDataSet& itens, const std::string& coluna, Valor v) {
    itens.First();
    itens.Edit();
    itens.define(itens.indice(coluna), std::move(v));
    itens.Post();
    std::ostringstream s;
    escreveItens(itens, FormatoItens::Json, s, {coluna});
    return s.str();
}

// Amounts are written as the general shortest conversion writes them ("1e+07" included), over every
// cent up to 1,000.00, a sweep of larger amounts, the edges of the fast path and values that are not
// whole cents.
TEST(SaidaValores, comoAConversaoGeral) {
    ClientDataSet itens{definicaoItemRetorno()};
    itens.Append();
    itens.Post();
    std::vector<double> valores;
    for (std::int64_t c = -100'000; c <= 100'000; ++c) valores.push_back(static_cast<double>(c) / 100.0);
    for (std::int64_t c = 100'000; c < 9'000'000'000'000'000; c = c * 3 + 7) {
        valores.push_back(static_cast<double>(c) / 100.0);
        valores.push_back(static_cast<double>(c / 100 * 100) / 100.0);
        valores.push_back(-static_cast<double>(c) / 100.0);
    }
    for (const double v : {1e5, 1e6, 1e7, 99999.0, 100000.0, 1234500.0, 9999999999999.99, 1e13, 1e13 + 0.5, 0.001,
                           0.125, 1.0 / 3.0, -0.0, 5e-324, 1e300})
        valores.push_back(v);
    std::string esperado, obtido;
    for (const double v : valores) {
        char b[64];
        const auto fim = std::to_chars(b, b + sizeof b, v).ptr;
        esperado = "{\"VALOR_PAGO\":" + std::string(b, fim) + "}\n";
        obtido = jsonDe(itens, "VALOR_PAGO", v);
        if (obtido != esperado) break;
    }
    EXPECT_EQ(obtido, esperado);
}

}  // namespace
}  // namespace quelvora::ferramenta

namespace quelvora::ferramenta {
namespace {

// What a JSON string must escape, one character at a time: the reference the output is held to.
std::string escapadoUmAUm(std::string_view t) {
    std::string r = "\"";
    for (const char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"') r += "\\\"";
        else if (c == '\\') r += "\\\\";
        else if (c == '\n') r += "\\n";
        else if (c == '\r') r += "\\r";
        else if (c == '\t') r += "\\t";
        else if (c < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            r += u;
        } else r += ch;
    }
    return r + "\"";
}

// Texts of every length up to 40 with a character that needs escaping (or one that does not, next
// to those that do) at every position: escaped as one character at a time would be.
TEST(SaidaTextos, escapaEmQualquerPosicao) {
    ClientDataSet itens{definicaoItemRetorno()};
    itens.Append();
    itens.Post();
    std::string esperado, obtido;
    for (std::size_t n = 0; n <= 40 && obtido == esperado; ++n)
        for (std::size_t k = 0; k <= n && obtido == esperado; ++k)
            for (const char c : {'"', '\\', '\n', '\x01', '\x1f', ' ', '!', '#', '[', ']', '\x7f', '\xc3'}) {
                std::string t(n, 'a');
                if (k < n) t[k] = c;
                obtido = jsonDe(itens, "SEU_NUMERO", t);
                esperado = "{\"SEU_NUMERO\":" + escapadoUmAUm(t) + "}\n";
                if (obtido != esperado) break;
            }
    EXPECT_EQ(obtido, esperado);
}

}  // namespace
}  // namespace quelvora::ferramenta
