// Properties every registered writer keeps, over generated remittances: CR LF after every line,
// records of the layout's length, only bytes Windows-1252 defines, consecutive line numbers and a
// trailer that counts the lines (in a CNAB 240 file: consecutive record numbers in the batch and
// trailers that count the batch's and the file's records).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "cnab/catalogo.hpp"
#include "cnab/inspecao.hpp"
#include "quelvora/erros.hpp"
#include "text/texto.hpp"

using namespace quelvora;
using namespace quelvora::cnab;
namespace fs = std::filesystem;

namespace {

// Expands colunas.def into the list of every column name. Each generated query carries all of
// these columns in this order, so any query can answer any column a writer reads.
constexpr std::string_view kColunas[] = {
#define QV_COLUNA(nome) #nome,
#include "cnab/colunas.def"
#undef QV_COLUNA
};

using Gerador = std::function<std::optional<std::string>(int linha, std::mt19937& rng)>;

// Builds n random decimal digits from the shared engine, so the same seed gives the same string.
// An n of 0 yields an empty string.
std::string digitos(std::mt19937& rng, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + rng() % 10));
    return s;
}

// Picks one option by rng() modulo the list size. The list must not be empty, and each call
// advances the engine once.
std::string umDe(std::mt19937& rng, std::initializer_list<const char*> opcoes) {
    return *(opcoes.begin() + rng() % opcoes.size());
}

// Plausible values per column; a column without an entry gets "1".
const std::map<std::string_view, Gerador>& geradores() {
    static const std::map<std::string_view, Gerador> g{
        {"SEQUENCIAL_LINHA", [](int l, auto&) { return std::to_string(l + 2); }},
        {"DATA_REMESSA", [](int, auto&) { return "151226"; }},
        {"NUMERO_REMESSA", [](int, auto& r) { return std::to_string(1 + r() % 999); }},
        {"CODIGO_EMPRESA_BANCO", [](int, auto& r) { return digitos(r, 7); }},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", [](int, auto& r) { return "0000" + digitos(r, 8); }},
        {"NOME_EMPRESA", [](int, auto& r) { return umDe(r, {"Zorfa Distribuição Ltda", "Ção & Cia"}); }},
        {"CARTEIRA_IMPRESSAO", [](int, auto& r) { return umDe(r, {"1", "9", "2"}); }},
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
        {"ESPECIE_BOLETO", [](int, auto& r) { return umDe(r, {"01", "02", "12", "99"}); }},
        {"ACEITE_COBRANCA", [](int, auto& r) { return umDe(r, {"S", "N"}); }},
        {"CODIGO_INSTRUCAO_COBRANCA", [](int, auto& r) { return umDe(r, {"01", "02", "04", "06"}); }},
        {"INSTRUCAO_1", [](int, auto& r) { return umDe(r, {"00", "06"}); }},
        {"DIAS_PROTESTO", [](int, auto& r) { return umDe(r, {"0", "3", "10", "35"}); }},
        {"CODIGO_BANCO_REMESSA", [](int, auto& r) { return umDe(r, {"1", "237", "341", "756"}); }},
        {"DATA_HORA_REMESSA_240", [](int, auto&) { return "15122026143000"; }},
        {"DATA_REMESSA_240", [](int, auto&) { return "15122026"; }},
        {"DATA_VENCIMENTO_240", [](int, auto&) { return "15012027"; }},
        {"DATA_EMISSAO_240", [](int, auto&) { return "10122026"; }},
        {"DATA_DESCONTO_240", [](int, auto& r) { return umDe(r, {"00000000", "05012027"}); }},
        {"DATA_MULTA_240", [](int, auto&) { return "16012027"; }},
        {"PORCENTAGEM_MORA_MES", [](int, auto& r) { return "00000000" + digitos(r, 5); }},
        {"PORCENTAGEM_MORA_DIARIA", [](int, auto& r) { return umDe(r, {"0", "0.033", "0.1"}); }},
        {"PORCENTAGEM_MULTA_2C", [](int, auto& r) { return "0000000000" + digitos(r, 5); }},
        {"TIPO_CNPJ_REMESSA", [](int, auto& r) { return umDe(r, {"S", "N"}); }},
        {"TIPO_INSCRICAO_EMPRESA", [](int, auto&) { return "02"; }},
        {"INSCRICAO_EMPRESA", [](int, auto& r) { return digitos(r, 14); }},
        {"INSCRICAO_EMPRESA_SACADOR", [](int, auto& r) { return digitos(r, 14); }},
        {"NOSSO_NUMERO_BCOCORRESPONDENTE", [](int, auto& r) { return umDe(r, {"", "12345678901"}); }},
        {"NUMERO_CONTA", [](int, auto& r) { return " " + digitos(r, 5); }},
        {"NUMERO_INSCRICAO", [](int, auto& r) { return " " + digitos(r, 14); }},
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
             // About one row in three has a null access key, so writers meet both the absent and
             // the present key. The draw happens before the digits are drawn.
             if (r() % 3 == 0) return std::nullopt;
             return digitos(r, 44);
         }},
        {"NOTA_SAIDA", [](int, auto& r) -> std::optional<std::string> {
             // Half the rows have no exit note, which exercises the writers' null handling.
             if (r() % 2 == 0) return std::nullopt;
             return digitos(r, 6);
         }},
        {"NOTA_FISCAL", [](int, auto& r) { return digitos(r, 6); }},
        {"CODIGO_BANCO", [](int, auto& r) { return umDe(r, {"237", "707", "224", "341", "422", "0237", ""}); }},
        {"CARTEIRA_REMESSA", [](int, auto& r) { return umDe(r, {"4", "3", ""}); }},
        {"PORCENTAGEM_MULTA_4C", [](int, auto& r) { return umDe(r, {"0000000000000", "0000000025000"}); }},
        {"VALOR_MORA_DIARIA_S_FORMATO", [](int, auto& r) { return umDe(r, {"0", "0.51", "12.5", "0,335"}); }},
        {"VALOR_MULTA_DIARIA", [](int, auto& r) { return umDe(r, {"0", "1.27"}); }},
        {"VALOR_TOTAL_TITULOS", [](int, auto& r) { return umDe(r, {"0", "2620.4", "150000.99"}); }},
        {"LOGRADOURO_SACADOR", [](int, auto&) { return "Av. Eng. Luís Carlos Berrini, 1748 - Cj. 132 (14º andar)"; }},
        {"CIDADE_SACADOR", [](int, auto&) { return "São Paulo"; }},
        {"COBRANCA_REGISTRADA", [](int, auto& r) { return umDe(r, {"0", "1"}); }},
        {"PROTESTAR", [](int, auto& r) { return umDe(r, {"0", "1"}); }},
        {"OBSERVACAO_BOLETO", [](int, auto& r) {
             // The long alternative holds an embedded CR LF and runs well past 240 characters, so
             // writers that split or clean messages meet both. The empty alternative covers titles
             // with no message.
             return umDe(r, {"NF <numero nota>, pedido <numero pedido>, cliente <codigo cliente>, agente <codigo agente>."
                             "<Valor Abatimento> Após o vencimento cobrar multa e juros.\r\nNão receber após 30 dias do "
                             "vencimento; protestar após 10 dias. Mensagem longa que passa de duzentos e quarenta "
                             "caracteres para que o corte das linhas da mensagem seja exercitado também.",
                             ""});
         }},
        {"endereco", [](int, auto&) { return "RUA DAS FLORES, 100, CENTRO                  "; }},
        {"cep", [](int, auto&) { return "01310100"; }},
        {"cidade", [](int, auto&) { return "SAO PAULO           "; }},
        {"uf", [](int, auto&) { return "SP"; }},
        {"QUEBRA", [](int, auto&) { return "\r\n8"; }},
        {"MENSAGEM_COMPLETA", [](int, auto& r) { return umDe(r, {"", "Não receber após 30 dias\r\nJuros de 1%*ao dia"}); }},
    };
    // Returns the static map, which lives for the whole run, so callers may keep references to its
    // generators.
    return g;
}

using Forcados = std::map<std::string_view, std::string>;

// Values a bank's writer needs in its own form (Caixa's 6-digit beneficiary code, Sicredi's
// one-letter kinds, Santander's numeric nosso número).
Forcados fixosDe(std::string_view escritor) {
    // Exact name match. Checks run in order and the first match wins: a name matching several
    // tests gets only the first one's values.
    if (escritor == "ex_gera_remessa_cobranca_caixa") return {{"CODIGO_EMPRESA_BANCO", "654321"}};
    // Substring match, so every writer whose name contains "sicredi" gets these kinds.
    if (escritor.find("sicredi") != std::string_view::npos)
        return {{"ESPECIE_BOLETO", "A"}, {"NOSSO_NUMERO", "261000017"}};
    if (escritor.find("santander") != std::string_view::npos || escritor.ends_with("banespa"))
        return {{"NOSSO_NUMERO", "12345678"}};
    // An empty map below means the generators and the "1" default decide every column.
    if (escritor == "ex_gera_remessa_cobranca_rural") return {{"CODIGO_BANCO", "453"}};
    return {};
}

// Builds an in-memory query with `linhas` rows holding every column. Each call seeds its own
// engine with `semente`, so queries built with the same seed draw identical streams regardless of
// build order. Only `layoutRemessa` 2 varies LAYOUT_REMESSA.
MemoryRowSource geraConsulta(std::string nome, int linhas, unsigned semente, int layoutRemessa,
                             const Forcados& forcados = {}) {
    std::vector<std::string> colunas(std::begin(kColunas), std::end(kColunas));
    MemoryRowSource q(std::move(nome), colunas);
    std::mt19937 rng(semente);
    // Only the query named Q_ArquivoReal has two lines per title, which doubles its line numbering
    // and totals.
    const bool duasPorTitulo = q.name() == "Q_ArquivoReal";  // Banco Real: a detail and a message per title
    for (int l = 0; l < linhas; ++l) {
        MemoryRowSource::Row row;
        // Per column, the first rule that applies wins: a forced value, the total line count, the
        // two-lines-per-title numbering, the layout flag, a generator, and otherwise "1". A forced
        // value therefore also overrides TOTAL_LINHAS.
        for (std::string_view c : kColunas) {
            // Worked numbers for linhas = 3. TOTAL_LINHAS is 5 (header, three details, trailer),
            // or 8 with two lines per title. There, row 0 gets SEQUENCIAL_LINHA 2 and
            // SEQUENCIAL_LINHA2 3, and row 1 gets 4 and 5. With layout 2, LAYOUT_REMESSA is drawn
            // per row as 1 or 2.
            if (auto f = forcados.find(c); f != forcados.end()) row.emplace_back(f->second);
            else if (c == "TOTAL_LINHAS") row.emplace_back(std::to_string(duasPorTitulo ? 2 * linhas + 2 : linhas + 2));
            else if (duasPorTitulo && c == "SEQUENCIAL_LINHA") row.emplace_back(std::to_string(2 * l + 2));
            else if (duasPorTitulo && c == "SEQUENCIAL_LINHA2") row.emplace_back(std::to_string(2 * l + 3));
            else if (c == "LAYOUT_REMESSA") row.emplace_back(std::to_string(layoutRemessa == 2 && rng() % 2 ? 2 : 1));
            else if (auto it = geradores().find(c); it != geradores().end()) row.push_back(it->second(l, rng));
            else row.emplace_back("1");
        }
        // Rows are appended in index order, so row l is the l-th detail the writer reads.
        q.addRow(std::move(row));
    }
    return q;
}

// One test parameter: a catalogue entry and a layout index from 0 to 3. The pointer refers into
// escritores(), which must outlive the parameter.
struct Caso {
    const EntradaEscritor* escritor;
    int indice;
};

// A writer's context over generated rows: every query a writer of the catalogue may read. The
// context points at its own rows, so it stays where it was built.
struct DadosGerados {
    // Number of title rows. It drives the details and the line totals of the titles and
    // Q_ArquivoReal queries.
    int linhas = 1;
    unsigned semente = 1;
    // Forced values per query: titulos feeds qryRemessaCNAB400 (also served as Q_ArquivoItau),
    // avalista feeds Q_BradescoRegistro7, real feeds Q_ArquivoReal, parametros feeds Q_Parametros
    // and banco feeds Q_Banco. The other queries are never forced.
    Forcados titulos{}, avalista{}, real{}, parametros{}, banco{};
    // Rows of Q_PedidoTitulo. A value of 0 lets writers meet a title with no order.
    int pedidos = 1;
};

// Owns every query and the writer context that points at them. The queries are declared before
// ctx, so they exist when the constructor body wires the pointers.
struct ContextoGerado {
    // Every query shares the seed, but only the titles query gets the layout index as its layout
    // flag. With index 2, its LAYOUT_REMESSA therefore varies per row.
    ContextoGerado(const Caso& caso, const fs::path& alvo, const DadosGerados& d)
        : titulos(geraConsulta("qryRemessaCNAB400", d.linhas, d.semente, caso.indice, d.titulos)),
          avalista(geraConsulta("Q_BradescoRegistro7", 1, d.semente, 1, d.avalista)),
          digitoKobold(geraConsulta("Q_DigitoKobold", 1, d.semente, 1)),
          modelo(geraConsulta("Q_ObservacaoBoleto", 1, d.semente, 1)),
          nota(geraConsulta("Q_NotaTitulo", 1, d.semente, 1)),
          pedido(geraConsulta("Q_PedidoTitulo", d.pedidos, d.semente, 1)),
          clienteAgente(geraConsulta("Q_ClienteAgenteTitulo", 1, d.semente, 1)),
          real(geraConsulta("Q_ArquivoReal", d.linhas, d.semente, 1, d.real)),
          parametros(geraConsulta("Q_Parametros", 1, d.semente, 1, d.parametros)),
          banco(geraConsulta("Q_Banco", 1, d.semente, 1, d.banco)),
          mensagem(geraConsulta("Q_MensagemBoleto", 1, d.semente, 1)) {
        // The writer writes to this path. The tests read it back from here.
        ctx.nome_arquivo = alvo.string();
        // The layout index chooses which of the writer's layouts is produced.
        ctx.rgLayout.ItemIndex = caso.indice;
        ctx.qryRemessaCNAB400 = &titulos;
        // The same rows answer both query names, so a writer reading either one sees the same
        // titles.
        ctx.Q_ArquivoItau = &titulos;
        ctx.Q_BradescoRegistro7 = &avalista;
        ctx.Q_DigitoKobold = &digitoKobold;
        ctx.Q_ObservacaoBoleto = &modelo;
        ctx.Q_NotaTitulo = &nota;
        ctx.Q_PedidoTitulo = &pedido;
        ctx.Q_ClienteAgenteTitulo = &clienteAgente;
        ctx.Q_ArquivoReal = &real;
        ctx.Q_Parametros = &parametros;
        ctx.Q_Banco = &banco;
        ctx.Q_MensagemBoleto = &mensagem;
    }
    // Copying is deleted because ctx holds raw pointers to this object's members. A copy would
    // still read the original's rows.
    ContextoGerado(const ContextoGerado&) = delete;
    ContextoGerado& operator=(const ContextoGerado&) = delete;

    MemoryRowSource titulos, avalista, digitoKobold, modelo, nota, pedido, clienteAgente, real, parametros, banco,
        mensagem;
    TF_ArquivoRemessaDetalhe ctx;
};

// Every registered writer crossed with layout indices 0 to 3, minus those the writer's rule
// refuses. This list feeds both parameterised suites.
std::vector<Caso> casos() {
    std::vector<Caso> c;
    for (const EntradaEscritor& e : escritores())
        for (int indice = 0; indice < 4; ++indice)
            if (!recusaLayout(e.escritor->regra(), indice)) c.push_back({&e, indice});
    return c;
}

// A byte passes only if it is at least 0x20, is not DEL, and is not one of the five code points
// Windows-1252 leaves undefined. Accented letters above 0xA0 pass, while any stray CR, LF or other
// control byte left inside a line fails.
void confereBytes(const std::string& l) {
    for (const char ch : l) {
        const auto b = static_cast<unsigned char>(ch);
        const bool indefinido = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_TRUE(b >= 0x20 && b != 0x7F && !indefinido) << "byte " << int(b);
    }
}

// The factoring partners whose detail carries the last five digits of its line number at 396-400.
bool detalheCincoDigitos(std::string_view escritor) {
    // Exact names only. Every other CNAB 400 writer is checked for the six-digit number.
    return escritor == "ex_gera_remessa_cobranca_kobold" || escritor == "ex_gera_remessa_cobranca_zfac" ||
           escritor == "ex_gera_remessa_cobranca_trend_bank";
}

// CNAB 400/444: the line number at 395-400 (439-444 when the whole file is 444 characters).
void confereCnab400(const std::vector<std::string>& linhas, int indice, bool cincoDigitos) {
    // Zero-based offset of position 395, or 439 in a 444-character file. The first line alone
    // decides the width for every line.
    const std::size_t numero = linhas.front().size() == 444 ? 438 : 394;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string& l = linhas[i];
        SCOPED_TRACE("linha " + std::to_string(i + 1));
        EXPECT_TRUE(l.size() == 400 || l.size() == 444) << l.size();
        // Layout index 1 must produce 400-character lines even for writers that can write 444.
        if (indice == 1) {
            EXPECT_EQ(l.size(), 400u);
        }
        confereBytes(l);
        // The header (first line) and trailer (last line) always keep the six-digit number.
        const bool detalhe = i > 0 && i + 1 < linhas.size();
        // For the third line (i = 2), a detail of a five-digit writer must hold "00003" at
        // 396-400. Any other line must hold "000003" at 395-400.
        if (cincoDigitos && detalhe) EXPECT_EQ(l.substr(numero + 1, 5), quelvora::texto::RetZero(std::to_string(i + 1), 5));
        else EXPECT_EQ(l.substr(numero, 6), quelvora::texto::RetZero(std::to_string(i + 1), 6));
    }
    // Record type in the first column: '0' for the header and '9' for the trailer.
    EXPECT_EQ(linhas.front().front(), '0');
    EXPECT_EQ(linhas.back().front(), '9');
}

// CNAB 240: file header, batch header, segments numbered 1, 2, ... in the batch, batch trailer with
// the batch's record count and file trailer with the file's.
void confereCnab240(const std::vector<std::string>& linhas) {
    const std::size_t n = linhas.size();
    // The minimum is file header, batch header, one P/Q/R triple, batch trailer and file trailer.
    // On failure, ASSERT returns from this function at once.
    ASSERT_GE(n, 7u);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("linha " + std::to_string(i + 1));
        EXPECT_EQ(linhas[i].size(), 240u);
        confereBytes(linhas[i]);
    }
    // Record type at position 8: '0' for the file header and '1' for the batch header.
    EXPECT_EQ(linhas[0][7], '0');
    EXPECT_EQ(linhas[1][7], '1');
    // Lines between the batch header and batch trailer are segments.
    for (std::size_t i = 2; i + 2 < n; ++i) {
        EXPECT_EQ(linhas[i][7], '3');
        // The record number in the batch sits at positions 9-13 and starts at 1: the line at index
        // 2 must read "00001".
        EXPECT_EQ(linhas[i].substr(8, 5), quelvora::texto::RetZero(std::to_string(i - 1), 5));
        // The segment letter at position 14 cycles P, Q, R: indices 2, 3, 4 and 5 expect P, Q, R
        // and P.
        EXPECT_EQ(linhas[i][13], "PQR"[(i - 2) % 3]);
    }
    EXPECT_EQ(linhas[n - 2][7], '5');
    // The batch's record count at positions 18-23 covers everything but the two file records. With
    // two titles, n = 10 gives "000008".
    EXPECT_EQ(linhas[n - 2].substr(17, 6), quelvora::texto::RetZero(std::to_string(n - 2), 6));
    EXPECT_EQ(linhas[n - 1][7], '9');
    // The file's record count at positions 24-29 counts all n lines.
    EXPECT_EQ(linhas[n - 1].substr(23, 6), quelvora::texto::RetZero(std::to_string(n), 6));
}

class Propriedades : public testing::TestWithParam<Caso> {};

TEST_P(Propriedades, arquivoBemFormado) {
    const Caso& caso = GetParam();
    // The process id keeps concurrent test processes from sharing a file. Each seed overwrites the
    // same path.
    const fs::path alvo = fs::temp_directory_path() / ("qv_prop_" + std::to_string(::getpid()) + ".rem");
    for (unsigned semente : {1u, 2u, 3u}) {
        // Seeds 1, 2 and 3 give 8, 15 and 22 titles.
        const int n = 1 + static_cast<int>(semente * 7 % 23);
        // The bank's fixed values go to both the titles and Q_Banco. Seeds 1 and 3 give one order
        // row and seed 2 gives none.
        ContextoGerado g(caso, alvo,
                         {.linhas = n, .semente = semente, .titulos = fixosDe(caso.escritor->nome),
                          .banco = fixosDe(caso.escritor->nome), .pedidos = static_cast<int>(semente % 2)});
        auto& ctx = g.ctx;
        caso.escritor->escritor->escreve(ctx);

        std::ifstream f(alvo, std::ios::binary);
        // Read in binary so CR LF bytes reach the checks untouched.
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 2u);
        ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "a última linha também termina em CR LF";

        std::vector<std::string> linhas;
        // Because the file ends in CR LF, each search finds a terminator and the loop stops
        // exactly at the end. A lone LF or CR stays inside its line and fails the byte check.
        for (std::size_t de = 0; de < bytes.size();) {
            const std::size_t fim = bytes.find("\r\n", de);
            linhas.push_back(bytes.substr(de, fim - de));
            de = fim + 2;
        }
        // A 240-character first line selects the CNAB 240 checks, and anything else is checked as
        // CNAB 400/444.
        if (linhas.front().size() == 240) confereCnab240(linhas);
        else confereCnab400(linhas, caso.indice, detalheCincoDigitos(caso.escritor->nome));
    }
    fs::remove(alvo);
}

// Data that must never reach a file as it stands: control characters in names and addresses come
// out as blanks (the file stays well formed), and a number that is not one, or a code longer than
// its field, stops the writer with a message naming the title before any file exists.
TEST_P(Propriedades, dadosRuinsNuncaChegamAoArquivo) {
    const Caso& caso = GetParam();
    const fs::path alvo = fs::temp_directory_path() / ("qv_prop_ruim_" + std::to_string(::getpid()) + ".rem");
    // Starts from the bank's fixed values and lets each given value win over them. Titles and
    // Q_ArquivoReal get the merged map, avalista and parametros get only the given values, and
    // Q_Banco gets only the fixed ones.
    auto escreve = [&](const Forcados& forcados) {
        Forcados valores = fixosDe(caso.escritor->nome);
        for (const auto& [coluna, valor] : forcados) valores[coluna] = valor;
        ContextoGerado g(caso, alvo,
                         {.linhas = 3, .semente = 5u, .titulos = valores, .avalista = forcados, .real = valores,
                          .parametros = forcados, .banco = fixosDe(caso.escritor->nome)});
        auto& ctx = g.ctx;
        caso.escritor->escritor->escreve(ctx);
    };
    // Holds CR LF, tab, SUB, DEL and a NUL. The NUL is appended separately because a string
    // literal would end at it.
    const std::string controles = std::string("Rua A\r\n1Rua B\t\x1A\x7F fim") + '\0' + "x";
    // Removing first means the file read below can only be the one this call writes.
    fs::remove(alvo);
    // The control string goes into every name and address column a writer might read. This call
    // must not throw, and its file must pass the same checks as a sound one.
    escreve({{"RAZAO_SOCIAL_CLIENTE", controles}, {"ENDERECO_CLIENTE", controles}, {"BAIRRO_CLIENTE", controles},
             {"CIDADE_CLIENTE", controles}, {"NOME_EMPRESA", controles}, {"SACADOR_AVALISTA", controles},
             {"RAZAO_SOCIAL", controles}, {"ENDERECO", controles}, {"endereco", controles}});
    std::ifstream f(alvo, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> linhas;
    for (std::size_t de = 0; de < bytes.size();) {
        const std::size_t fim = bytes.find("\r\n", de);
        // Unlike the first test, every line, not only the last, must be followed by CR LF.
        ASSERT_NE(fim, std::string::npos);
        linhas.push_back(bytes.substr(de, fim - de));
        de = fim + 2;
    }
    ASSERT_FALSE(linhas.empty());
    if (linhas.front().size() == 240) confereCnab240(linhas);
    else confereCnab400(linhas, caso.indice, detalheCincoDigitos(caso.escritor->nome));

    // The title's value, also where a partner sends the open value (VALOR_ABERTO) instead.
    for (const Forcados& ruim : {Forcados{{"VALOR", "12a"}, {"VALOR_ABERTO", "12a"}},
                                 Forcados{{"VALOR", "-152050"}, {"VALOR_ABERTO", "-152050"}},
                                 Forcados{{"VALOR", "1520.5"}, {"VALOR_ABERTO", "1520.5"}},
                                 Forcados{{"VALOR", "1e300"}, {"VALOR_ABERTO", "1e300"}},
                                 Forcados{{"CARTEIRA_IMPRESSAO", "109X"}, {"ESPECIE_BOLETO", "DMIX"},
                                          {"TIPO_CARTEIRA", "IX"}, {"CARTEIRA", "1091"}}}) {
        // std::map sorts its keys, so the trace shows "VALOR" for the value cases and "CARTEIRA"
        // for the code case.
        SCOPED_TRACE(ruim.begin()->first);
        // Removed before each case so the existence check below sees only a file this case wrote.
        fs::remove(alvo);
        // The four value cases must throw. The code case may also write a file, for writers that
        // never read those columns.
        const bool valor = ruim.begin()->first == "VALOR";
        try {
            escreve(ruim);
            EXPECT_FALSE(valor) << "um valor que não é número foi escrito";
        } catch (const Erro& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("título"), std::string::npos) << m;
            EXPECT_FALSE(fs::exists(alvo)) << m;
        }
    }
    fs::remove(alvo);
}

// The test name is the writer name without the common prefix's length of characters, plus the
// layout. For example, "ex_gera_remessa_cobranca_kobold" with index 0 becomes "kobold_layout0".
INSTANTIATE_TEST_SUITE_P(Escritores, Propriedades, testing::ValuesIn(casos()), [](const auto& p) {
    return std::string(p.param.escritor->nome.substr(std::string_view("ex_gera_remessa_cobranca_").size())) +
           "_layout" + std::to_string(p.param.indice);
});

}  // namespace

// Every file a registered writer writes from sound data (valid CPF/CNPJ, trailer totals that agree
// with the titles) passes the validation a user runs before sending it, with the tables that wrote it.
namespace {

class InspecaoPropriedades : public testing::TestWithParam<Caso> {};

TEST_P(InspecaoPropriedades, arquivoDoEscritorPassaNaValidacao) {
    const Caso& caso = GetParam();
    const fs::path alvo = fs::temp_directory_path() / ("qv_prop_valida_" + std::to_string(::getpid()) + ".rem");
    for (unsigned semente : {1u, 2u, 3u}) {
        const int n = 1 + static_cast<int>(semente * 7 % 23);
        // Starts from the bank's fixed values, then overwrites the columns the validator checks.
        Forcados sao = fixosDe(caso.escritor->nome);
        // The same valid CNPJ goes into each document column, so check-digit validation passes
        // whichever column a layout reads.
        for (const char* documento : {"CPF_CNPJ_CLIENTE", "INSCRICAO_EMPRESA", "INSCRICAO_AGENCIA", "CNPJ",
                                      "CNPJ_EMPRESA", "NUMERO_INSCRICAO"})
            sao[documento] = "11222333000181";
        // The chained assignment gives both guarantor columns a second CNPJ, distinct from the
        // company's.
        sao["CPF_CNPJ_AVALISTA"] = sao["INSCRICAO_EMPRESA_SACADOR"] = "11444777000161";
        // These dates take the six-digit form and DATA_INSTRUCAO the eight-digit form.
        for (const char* data : {"DATA_MORA", "DATA_MULTA", "DATA_EMISSAO_NS"}) sao[data] = "160127";
        sao["DATA_INSTRUCAO"] = "16012027";
        if (caso.escritor->nome.find("sicredi") != std::string_view::npos) sao["DATA_REMESSA"] = "20261215";  // AAAAMMDD
        // Fixed rather than drawn, so every title's kind of inscription is the same on every row.
        sao["TIPO_INSCRICAO_CLIENTE"] = "02";
        // Nosso números with the digit of their bank's rule (the banks' published examples).
        const std::string_view nome = caso.escritor->nome;
        // The carteira and nosso número are set as a pair, matching the example the digit check is
        // run against.
        if (nome == "ex_gera_remessa_cobranca_bradesco" || nome.starts_with("ex_gera_remessa_cobranca_bradesco_sacador")) {
            sao["CARTEIRA_IMPRESSAO"] = "9";
            sao["NOSSO_NUMERO"] = "000000000011";
        }
        if (nome.starts_with("ex_gera_remessa_cobranca_safra")) sao["NOSSO_NUMERO"] = "945502001";
        // A fixed title value, so the totals below can be computed from n alone.
        sao["VALOR"] = "000000012345";
        sao["QTD_TITULOS"] = sao["QUANTIDADE_TITULOS"] = std::to_string(n);
        // The total as integer cents: 12345 × n, e.g. 98760 for n = 8.
        sao["VALOR_TOTAL"] = std::to_string(12345 * n);
        // The same total written as a decimal. For n = 8: 45 × 8 = 360, the integer part is 984 +
        // 3 = 987, and the cents are "6" and "0", giving "987.60". That equals 98760 cents.
        sao["VALOR_TOTAL_TITULOS"] = std::to_string(123 * n + 45 * n / 100) + "." + std::to_string(45 * n % 100 / 10) +
                                     std::to_string(45 * n % 10);
        ContextoGerado g(caso, alvo,
                         {.linhas = n, .semente = semente, .titulos = sao, .real = sao, .parametros = sao,
                          .banco = fixosDe(caso.escritor->nome), .pedidos = static_cast<int>(semente % 2)});
        auto& ctx = g.ctx;
        caso.escritor->escritor->escreve(ctx);

        // The writer's own layouts, as "validar --layout <writer>" takes them.
        const inspecao::Reconhecimento r =
            inspecao::reconhece(inspecao::linhasDeAmostra(alvo.string()), caso.escritor->nome);
        ASSERT_FALSE(r.candidatos.empty()) << "o escritor não declara os registros que escreve";
        std::vector<std::string> problemas;
        // The first candidate layout drives the validator, which reports each problem through the
        // callback as a formatted string.
        inspecao::Validador v(*r.candidatos.front(),
                              [&](const inspecao::Problema& p) { problemas.push_back(inspecao::formata(p)); });
        inspecao::LinhasArquivo arquivo(alvo.string());
        std::string linha;
        bool crlf = false;
        while (arquivo.proxima(linha, crlf)) v.linha(linha, crlf);
        v.conclui();
        std::string todos;
        for (const std::string& p : problemas) todos += p + "\n";
        // On failure, the message shows the seed, the layout used and every problem, one per line.
        EXPECT_TRUE(problemas.empty()) << "semente " << semente << ", " << r.candidatos.front()->nome() << ":\n" << todos;
    }
    fs::remove(alvo);
}

// Uses the same naming as the first suite, so matching cases line up across both.
INSTANTIATE_TEST_SUITE_P(Escritores, InspecaoPropriedades, testing::ValuesIn(casos()), [](const auto& p) {
    return std::string(p.param.escritor->nome.substr(std::string_view("ex_gera_remessa_cobranca_").size())) +
           "_layout" + std::to_string(p.param.indice);
});

}  // namespace
