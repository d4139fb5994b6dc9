// Properties every registered writer keeps, over generated remittances: CR LF after every line,
// records of the layout's length, only bytes Windows-1252 defines, consecutive line numbers and a
// trailer that counts the lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "cnab/catalogo.hpp"

using namespace quelvora;
using namespace quelvora::cnab;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kColunas[] = {
#define QV_COLUNA(nome) #nome,
#include "cnab/colunas.def"
#undef QV_COLUNA
};

using Gerador = std::function<std::optional<std::string>(int linha, std::mt19937& rng)>;

std::string digitos(std::mt19937& rng, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + rng() % 10));
    return s;
}

std::string umDe(std::mt19937& rng, std::initializer_list<const char*> opcoes) {
    return *(opcoes.begin() + rng() % opcoes.size());
}

// Plausible values per column; a column without an entry gets "1".
const std::map<std::string_view, Gerador>& geradores() {
    static const std::map<std::string_view, Gerador> g{
        {"SEQUENCIAL_LINHA", [](int l, auto&) { return std::to_string(l + 2); }},
        {"DATA_REMESSA", [](int, auto&) { return "151226"; }},
        {"NUMERO_REMESSA", [](int, auto& r) { return std::to_string(1 + r() % 9999); }},
        {"CODIGO_EMPRESA_BANCO", [](int, auto& r) { return digitos(r, 7); }},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", [](int, auto& r) { return digitos(r, 17); }},
        {"NOME_EMPRESA", [](int, auto& r) { return umDe(r, {"Zorfa Distribuição Ltda", "Ção & Cia"}); }},
        {"CARTEIRA_IMPRESSAO", [](int, auto& r) { return umDe(r, {"09", "9", "2"}); }},
        {"PREFIXO_AGENCIA", [](int, auto& r) { return digitos(r, 4); }},
        {"CONTA_CORRENTE", [](int, auto& r) { return digitos(r, 7); }},
        {"DIGITO_CONTA_CORRENTE", [](int, auto& r) { return digitos(r, 1); }},
        {"SEU_NUMERO", [](int, auto& r) { return digitos(r, 25); }},
        {"NUMERO_TITULO", [](int, auto& r) { return "nf" + digitos(r, 6) + "/1"; }},
        {"NOSSO_NUMERO", [](int, auto& r) { return umDe(r, {".", "0", "", "00000004711P"}); }},
        {"NOSSO_NUMERO_BRADESCO", [](int, auto& r) { return digitos(r, 11); }},
        {"PORCENTAGEM_MULTA_CHAR", [](int, auto& r) { return umDe(r, {"0000", "0250", "0200"}); }},
        {"PORCENTAGEM_MULTA", [](int, auto& r) { return umDe(r, {"0", "2.5", "2"}); }},
        {"VALOR_MULTA", [](int, auto& r) { return umDe(r, {"0", "3.80"}); }},
        {"DATA_EMISSAO", [](int, auto&) { return "101226"; }},
        {"DATA_VENCIMENTO", [](int, auto&) { return "150127"; }},
        {"DATA_DESCONTO", [](int, auto& r) { return umDe(r, {"000000", "050127"}); }},
        {"VALOR", [](int, auto& r) { return "0000" + digitos(r, 9); }},
        {"VALOR_MORA_DIARIA", [](int, auto& r) { return "00000000000" + digitos(r, 2); }},
        {"VALOR_DESCONTO", [](int, auto& r) { return "000000000" + digitos(r, 2) + "00"; }},
        {"VALOR_ABATIMENTO", [](int, auto& r) { return "000000000" + digitos(r, 2) + "00"; }},
        {"TIPO_COBRANCA", [](int, auto& r) { return umDe(r, {"0", "1", "2", "4"}); }},
        {"POSSUE_APENAS_INST_ABATIMENTO", [](int, auto& r) { return umDe(r, {"0", "1"}); }},
        {"IMPRIME_BOLETO", [](int, auto& r) { return umDe(r, {"0", "1"}); }},
        {"IMPRIME_SACADOR_AVALISTA", [](int, auto& r) { return umDe(r, {"0", "1"}); }},
        {"ESPECIE_BOLETO", [](int, auto& r) { return umDe(r, {"DM", "NP", "DS", "RC"}); }},
        {"ACEITE_COBRANCA", [](int, auto& r) { return umDe(r, {"S", "N"}); }},
        {"CODIGO_INSTRUCAO_COBRANCA", [](int, auto& r) { return umDe(r, {"01", "02", "04", "06"}); }},
        {"INSTRUCAO_1", [](int, auto&) { return "00"; }},
        {"INSTRUCAO_2", [](int, auto&) { return "00"; }},
        {"TIPO_INSCRICAO_CLIENTE", [](int, auto& r) { return umDe(r, {"01", "02"}); }},
        {"CPF_CNPJ_CLIENTE", [](int, auto& r) { return digitos(r, 14); }},
        {"CPF_CNPJ_AVALISTA", [](int, auto& r) { return digitos(r, 14); }},
        {"RAZAO_SOCIAL_CLIENTE",
         [](int, auto& r) { return umDe(r, {"João Câmara", "Œuvre Ünica × Ltda → Filial", "d'Ávila € 1º"}); }},
        {"ENDERECO_CLIENTE", [](int, auto&) { return "Rua Doutor José Bonifácio de Andrada e Silva, 1234 - Sala 5"; }},
        {"BAIRRO_CLIENTE", [](int, auto&) { return "Jardim São Dimas"; }},
        {"CIDADE_CLIENTE", [](int, auto&) { return "São José dos Campos"; }},
        {"UF_CLIENTE", [](int, auto&) { return "SP"; }},
        {"CEP_CLIENTE", [](int, auto& r) { return digitos(r, 8); }},
        {"FONE_CLIENTE", [](int, auto&) { return "(12) 3333-4444"; }},
        {"SACADOR_AVALISTA", [](int, auto&) { return "Fábrica Avalista S/A"; }},
        {"SACADOR_AVALISTA_PREENCHIDO", [](int, auto&) { return "Fábrica Avalista S/A"; }},
        {"CHAVE_ACESSO_NFE", [](int, auto& r) -> std::optional<std::string> {
             if (r() % 3 == 0) return std::nullopt;
             return digitos(r, 44);
         }},
        {"NOTA_SAIDA", [](int, auto& r) -> std::optional<std::string> {
             if (r() % 2 == 0) return std::nullopt;
             return digitos(r, 6);
         }},
        {"NOTA_FISCAL", [](int, auto& r) { return digitos(r, 6); }},
        {"endereco", [](int, auto&) { return "RUA DAS FLORES, 100, CENTRO                  "; }},
        {"cep", [](int, auto&) { return "01310100"; }},
        {"cidade", [](int, auto&) { return "SAO PAULO           "; }},
        {"uf", [](int, auto&) { return "SP"; }},
    };
    return g;
}

MemoryRowSource geraConsulta(std::string nome, int linhas, unsigned semente, int layoutRemessa) {
    std::vector<std::string> colunas(std::begin(kColunas), std::end(kColunas));
    MemoryRowSource q(std::move(nome), colunas);
    std::mt19937 rng(semente);
    for (int l = 0; l < linhas; ++l) {
        MemoryRowSource::Row row;
        for (std::string_view c : kColunas) {
            if (c == "TOTAL_LINHAS") row.emplace_back(std::to_string(linhas + 2));
            else if (c == "LAYOUT_REMESSA") row.emplace_back(std::to_string(layoutRemessa == 2 && rng() % 2 ? 2 : 1));
            else if (auto it = geradores().find(c); it != geradores().end()) row.push_back(it->second(l, rng));
            else row.emplace_back("1");
        }
        q.addRow(std::move(row));
    }
    return q;
}

struct Caso {
    const EntradaEscritor* escritor;
    int indice;
};

std::vector<Caso> casos() {
    std::vector<Caso> c;
    for (const EntradaEscritor& e : escritores())
        for (int indice = 0; indice < 4; ++indice)
            if (!recusaLayout(e.escritor->regra(), indice)) c.push_back({&e, indice});
    return c;
}

class Propriedades : public testing::TestWithParam<Caso> {};

TEST_P(Propriedades, arquivoBemFormado) {
    const Caso& caso = GetParam();
    const fs::path alvo = fs::temp_directory_path() / ("qv_prop_" + std::to_string(::getpid()) + ".rem");
    for (unsigned semente : {1u, 2u, 3u}) {
        const int n = 1 + static_cast<int>(semente * 7 % 23);
        MemoryRowSource titulos = geraConsulta("qryRemessaCNAB400", n, semente, caso.indice);
        MemoryRowSource avalista = geraConsulta("Q_BradescoRegistro7", 1, semente, 1);
        TF_ArquivoRemessaDetalhe ctx;
        ctx.nome_arquivo = alvo.string();
        ctx.rgLayout.ItemIndex = caso.indice;
        ctx.qryRemessaCNAB400 = &titulos;
        ctx.Q_BradescoRegistro7 = &avalista;
        caso.escritor->escritor->escreve(ctx);

        std::ifstream f(alvo, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 2u);
        ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "a última linha também termina em CR LF";

        std::vector<std::string> linhas;
        for (std::size_t de = 0; de < bytes.size();) {
            const std::size_t fim = bytes.find("\r\n", de);
            linhas.push_back(bytes.substr(de, fim - de));
            de = fim + 2;
        }
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const std::string& l = linhas[i];
            SCOPED_TRACE("linha " + std::to_string(i + 1));
            EXPECT_TRUE(l.size() == 400 || l.size() == 444 || l.size() == 240) << l.size();
            if (caso.indice == 1) {
                EXPECT_EQ(l.size(), 400u);
            }
            for (const char ch : l) {
                const auto b = static_cast<unsigned char>(ch);
                const bool indefinido = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
                EXPECT_TRUE(b >= 0x20 && b != 0x7F && !indefinido) << "byte " << int(b);
            }
            if (l.size() >= 400) {
                EXPECT_EQ(std::stoi(l.substr(394, 6)), static_cast<int>(i + 1));
            }
        }
        EXPECT_EQ(linhas.front().front(), '0');
        EXPECT_EQ(linhas.back().front(), '9');
    }
    fs::remove(alvo);
}

INSTANTIATE_TEST_SUITE_P(Escritores, Propriedades, testing::ValuesIn(casos()), [](const auto& p) {
    return std::string(p.param.escritor->nome.substr(std::string_view("ex_gera_remessa_cobranca_").size())) +
           "_layout" + std::to_string(p.param.indice);
});

}  // namespace
