// Throughput of every registered writer, one loop over the registry: 100,000 titles each (33,333 for a
// CNAB 240 file, the most one batch holds), formatting, encoding and writing to a file, on one core.
// Each writer gets the layout it is mostly used with (CNAB 400 where it takes it) and every query it
// reads (the guarantor, check-digit and boleto-message lookups answer from memory). The rows are
// plausible titles in every column a writer may read: names with accents, guarantors, invoices and
// correspondent-bank titles on some rows, so the extra records are written too.
//
// Reports records (lines) per second of CPU time per writer and, at the end, the slowest writer and
// the Bradesco writer with their ratio to the Bradesco writer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cnab/catalogo.hpp"
#include "cnab/layouts/cnab240/cnab240.hpp"

using namespace quelvora;

namespace {

// X-macro: each QV_COLUNA(nome) in colunas.def becomes its name as a string literal. The order of
// that file is the column order of every generated query and row below.
constexpr std::string_view kColunas[] = {
#define QV_COLUNA(nome) #nome,
#include "cnab/colunas.def"
#undef QV_COLUNA
};
constexpr int kTitulos = 100'000;
constexpr int kVariantes = 256;  // distinct rows, repeated over the titles

// Returns n random decimal digits, each from rng() % 10.
std::string digitos(std::mt19937& rng, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + rng() % 10));
    return s;
}
// Picks one option by index rng() % size. The list must not be empty, since a size of zero would
// divide by zero.
std::string umDe(std::mt19937& rng, std::initializer_list<const char*> opcoes) {
    return *(opcoes.begin() + rng() % opcoes.size());
}

using Gerador = std::function<std::optional<std::string>(std::mt19937&)>;

// Plausible values per column; a column without an entry gets "1".
const std::map<std::string_view, Gerador>& geradores() {
    // Built once, on the first call. Each generator draws from the rng it is handed, so the values
    // depend on the seed and on the order the caller visits the columns. Lambdas that return const
    // char* or std::string convert to the optional, and a nullopt makes the column null for that
    // row.
    static const std::map<std::string_view, Gerador> g{
        {"DATA_REMESSA", [](auto&) { return "151226"; }},
        {"NUMERO_REMESSA", [](auto&) { return "37"; }},
        {"CODIGO_EMPRESA_BANCO", [](auto& r) { return digitos(r, 7); }},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", [](auto& r) { return "0000" + digitos(r, 8); }},
        {"NOME_EMPRESA", [](auto&) { return "Zorfa Distribuição de Alimentos Ltda"; }},
        {"CARTEIRA_IMPRESSAO", [](auto& r) { return umDe(r, {"1", "9", "2"}); }},
        {"PREFIXO_AGENCIA", [](auto& r) { return digitos(r, 4); }},
        {"CONTA_CORRENTE", [](auto& r) { return digitos(r, 7); }},
        {"DIGITO_CONTA_CORRENTE", [](auto& r) { return digitos(r, 1); }},
        {"SEU_NUMERO", [](auto& r) { return digitos(r, 25); }},
        {"NUMERO_TITULO", [](auto& r) { return "nf" + digitos(r, 6) + "/1"; }},
        {"NOSSO_NUMERO", [](auto& r) { return umDe(r, {".", "0", "", "00000004711P"}); }},
        {"NOSSO_NUMERO_BRADESCO", [](auto& r) { return digitos(r, 11); }},
        {"PORCENTAGEM_MULTA_CHAR", [](auto& r) { return umDe(r, {"0000", "0250", "0200"}); }},
        {"PORCENTAGEM_MULTA", [](auto& r) { return umDe(r, {"0", "2.5", "2"}); }},
        {"VALOR_MULTA", [](auto& r) { return umDe(r, {"0", "3.80"}); }},
        {"DATA_EMISSAO", [](auto&) { return "101226"; }},
        {"DATA_VENCIMENTO", [](auto&) { return "150127"; }},
        {"DATA_DESCONTO", [](auto& r) { return umDe(r, {"000000", "050127"}); }},
        {"VALOR", [](auto& r) { return "0000" + digitos(r, 9); }},
        {"VALOR_MORA_DIARIA", [](auto& r) { return "00000000000" + digitos(r, 2); }},
        {"VALOR_DESCONTO", [](auto& r) { return "000000000" + digitos(r, 2) + "00"; }},
        {"VALOR_ABATIMENTO", [](auto& r) { return "000000000" + digitos(r, 2) + "00"; }},
        {"TIPO_COBRANCA", [](auto& r) { return umDe(r, {"0", "1", "2", "4"}); }},
        {"POSSUE_APENAS_INST_ABATIMENTO", [](auto& r) { return umDe(r, {"0", "1"}); }},
        {"IMPRIME_BOLETO", [](auto& r) { return umDe(r, {"0", "1"}); }},
        {"IMPRIME_SACADOR_AVALISTA", [](auto& r) { return umDe(r, {"0", "1"}); }},
        {"ESPECIE_BOLETO", [](auto& r) { return umDe(r, {"01", "02", "12", "99"}); }},
        {"ACEITE_COBRANCA", [](auto& r) { return umDe(r, {"S", "N"}); }},
        {"CODIGO_INSTRUCAO_COBRANCA", [](auto& r) { return umDe(r, {"01", "02", "04", "06"}); }},
        {"INSTRUCAO_1", [](auto& r) { return umDe(r, {"00", "06"}); }},
        {"DIAS_PROTESTO", [](auto& r) { return umDe(r, {"0", "3", "10", "35"}); }},
        {"CODIGO_BANCO_REMESSA", [](auto& r) { return umDe(r, {"1", "237", "341", "756"}); }},
        {"DATA_HORA_REMESSA_240", [](auto&) { return "15122026143000"; }},
        {"DATA_REMESSA_240", [](auto&) { return "15122026"; }},
        {"DATA_VENCIMENTO_240", [](auto&) { return "15012027"; }},
        {"DATA_EMISSAO_240", [](auto&) { return "10122026"; }},
        {"DATA_DESCONTO_240", [](auto& r) { return umDe(r, {"00000000", "05012027"}); }},
        {"DATA_MULTA_240", [](auto&) { return "16012027"; }},
        {"PORCENTAGEM_MORA_MES", [](auto& r) { return "00000000" + digitos(r, 5); }},
        {"PORCENTAGEM_MORA_DIARIA", [](auto& r) { return umDe(r, {"0", "0.033", "0.1"}); }},
        {"PORCENTAGEM_MULTA_2C", [](auto& r) { return "0000000000" + digitos(r, 5); }},
        {"TIPO_CNPJ_REMESSA", [](auto& r) { return umDe(r, {"S", "N"}); }},
        {"TIPO_INSCRICAO_EMPRESA", [](auto&) { return "02"; }},
        {"INSCRICAO_EMPRESA", [](auto& r) { return digitos(r, 14); }},
        {"INSCRICAO_EMPRESA_SACADOR", [](auto& r) { return digitos(r, 14); }},
        {"NOSSO_NUMERO_BCOCORRESPONDENTE", [](auto& r) { return umDe(r, {"", "12345678901"}); }},
        {"NUMERO_CONTA", [](auto& r) { return " " + digitos(r, 5); }},
        {"NUMERO_INSCRICAO", [](auto& r) { return " " + digitos(r, 14); }},
        {"INSTRUCAO_2", [](auto&) { return "00"; }},
        {"TIPO_INSCRICAO_CLIENTE", [](auto& r) { return umDe(r, {"01", "02"}); }},
        {"CPF_CNPJ_CLIENTE", [](auto& r) { return digitos(r, 14); }},
        {"CPF_CNPJ_AVALISTA", [](auto& r) { return digitos(r, 14); }},
        {"RAZAO_SOCIAL_CLIENTE",
         [](auto& r) { return umDe(r, {"Padaria Pão Quente Ltda", "João Câmara & Filhos Ltda", "Mercado Sol Nascente"}); }},
        {"ENDERECO_CLIENTE", [](auto&) { return "Rua Doutor José Bonifácio de Andrada e Silva, 1234 - Sala 5"; }},
        {"BAIRRO_CLIENTE", [](auto&) { return "Jardim São Dimas"; }},
        {"CIDADE_CLIENTE", [](auto&) { return "São José dos Campos"; }},
        {"UF_CLIENTE", [](auto&) { return "SP"; }},
        {"CEP_CLIENTE", [](auto& r) { return digitos(r, 8); }},
        {"FONE_CLIENTE", [](auto&) { return "(12) 3333-4444"; }},
        {"SACADOR_AVALISTA", [](auto&) { return "Fábrica Avalista S/A"; }},
        {"SACADOR_AVALISTA_PREENCHIDO", [](auto&) { return "Fábrica Avalista S/A"; }},
        {"CHAVE_ACESSO_NFE", [](auto& r) -> std::optional<std::string> {
             // About one row in three has a null NFe key, so writers run both with and without it.
             if (r() % 3 == 0) return std::nullopt;
             return digitos(r, 44);
         }},
        {"NOTA_SAIDA", [](auto& r) -> std::optional<std::string> {
             // About half the rows have no NOTA_SAIDA, again so that both paths are written.
             if (r() % 2 == 0) return std::nullopt;
             return digitos(r, 6);
         }},
        {"NOTA_FISCAL", [](auto& r) { return digitos(r, 6); }},
        {"CODIGO_BANCO", [](auto& r) { return umDe(r, {"237", "707", "224", "341", "422", "0237", ""}); }},
        {"CARTEIRA_REMESSA", [](auto& r) { return umDe(r, {"4", "3", ""}); }},
        {"PORCENTAGEM_MULTA_4C", [](auto& r) { return umDe(r, {"0000000000000", "0000000025000"}); }},
        {"VALOR_MORA_DIARIA_S_FORMATO", [](auto& r) { return umDe(r, {"0", "0.51", "12.5", "0,335"}); }},
        {"VALOR_MULTA_DIARIA", [](auto& r) { return umDe(r, {"0", "1.27"}); }},
        {"VALOR_TOTAL_TITULOS", [](auto&) { return "152050000.00"; }},
        {"LOGRADOURO_SACADOR", [](auto&) { return "Av. Eng. Luís Carlos Berrini, 1748 - Cj. 132 (14º andar)"; }},
        {"CIDADE_SACADOR", [](auto&) { return "São Paulo"; }},
        {"COBRANCA_REGISTRADA", [](auto& r) { return umDe(r, {"0", "1"}); }},
        {"PROTESTAR", [](auto& r) { return umDe(r, {"0", "1"}); }},
        {"OBSERVACAO_BOLETO", [](auto&) {
             return "NF <numero nota>, pedido <numero pedido>, cliente <codigo cliente>, agente <codigo agente>. "
                    "<Valor Abatimento> Após o vencimento cobrar multa e juros.";
         }},
        {"endereco", [](auto&) { return "RUA DAS FLORES, 100, CENTRO                  "; }},
        {"cep", [](auto&) { return "01310100"; }},
        {"cidade", [](auto&) { return "SAO PAULO           "; }},
        {"uf", [](auto&) { return "SP"; }},
        {"QUEBRA", [](auto&) { return "\r\n8"; }},
        {"MENSAGEM_COMPLETA", [](auto& r) { return umDe(r, {"", "Não receber após 30 dias\r\nJuros de 1%*ao dia"}); }},
    };
    return g;
}

using Fixos = std::map<std::string_view, std::string>;

// Values a bank's writer needs in its own form (Caixa's 6-digit beneficiary code, Sicredi's
// one-letter kinds, Santander's numeric nosso número, Rural's bank code).
Fixos fixosDe(std::string_view escritor) {
    // Exact names are checked first, then substrings, and the first match wins. A returned value
    // overrides the generator for that column and is the same on every row.
    if (escritor == "ex_gera_remessa_cobranca_caixa") return {{"CODIGO_EMPRESA_BANCO", "654321"}};
    if (escritor.find("sicredi") != std::string_view::npos) return {{"ESPECIE_BOLETO", "A"}, {"NOSSO_NUMERO", "261000017"}};
    if (escritor.find("santander") != std::string_view::npos || escritor.ends_with("banespa"))
        return {{"NOSSO_NUMERO", "12345678"}};
    if (escritor == "ex_gera_remessa_cobranca_rural") return {{"CODIGO_BANCO", "453"}};
    return {};
}

// A query of `titulos` rows over every column of the layout tables, made of a few hundred distinct
// rows repeated; the line numbers and the line total are those of each row. A title of Banco Real
// takes two lines.
class TitulosGerados final : public RowSource {
public:
    TitulosGerados(std::string nome, int titulos, const Fixos& fixos, bool duasLinhas)
        : m_nome(std::move(nome)), m_titulos(titulos), m_duasLinhas(duasLinhas) {
        // A fixed seed gives every writer and every run the same rows. One rng serves all variants
        // in turn, so the rows differ from each other.
        std::mt19937 rng(20261215);
        for (std::string_view c : kColunas) m_colunas.emplace_back(c);
        // Two more lines than data lines: 100,000 titles gives "100002", or "200002" when each
        // title takes two lines.
        const int linhas = duasLinhas ? 2 * titulos + 2 : titulos + 2;
        for (int v = 0; v < kVariantes; ++v) {
            std::vector<std::optional<std::string>> row;
            for (std::string_view c : kColunas) {
                // Precedence for each column: a fixed value for the writer, then the computed
                // totals, then the constant "1" for LAYOUT_REMESSA, then a generator, and
                // otherwise "1".
                if (auto f = fixos.find(c); f != fixos.end()) row.emplace_back(f->second);
                else if (c == "TOTAL_LINHAS") row.emplace_back(std::to_string(linhas));
                else if (c == "QTD_TITULOS") row.emplace_back(std::to_string(titulos));
                else if (c == "LAYOUT_REMESSA") row.emplace_back("1");
                else if (auto it = geradores().find(c); it != geradores().end()) row.push_back(it->second(rng));
                else row.emplace_back("1");
            }
            m_variantes.push_back(std::move(row));
        }
        // These are looked up after m_colunas is filled. If a column is absent the index stays -1,
        // which no valid column index matches in value() or isNull().
        m_seq = columnIndex("SEQUENCIAL_LINHA");
        m_seq2 = columnIndex("SEQUENCIAL_LINHA2");
    }

    std::string_view name() const override { return m_nome; }
    // Restarts at title 0 and returns false only when there are no titles.
    bool first() override { return vai(0); }
    // Past the last title m_atual stays clamped at m_titulos, so repeated calls keep returning
    // false.
    bool next() override { return vai(m_atual + 1); }
    int columnCount() const override { return static_cast<int>(m_colunas.size()); }
    std::string_view columnName(int i) const override { return m_colunas[static_cast<std::size_t>(i)]; }
    // A linear scan over the column names; it returns -1 when the name is missing.
    int columnIndex(std::string_view nome) const override {
        for (std::size_t i = 0; i < m_colunas.size(); ++i)
            if (m_colunas[i] == nome) return static_cast<int>(i);
        return -1;
    }
    // The two sequence columns are answered from the current title's numbers; every other column
    // comes from the shared variant row, and a null gives an empty view. A successful first() or
    // next() must come first, or m_linha is still null.
    std::string_view value(int i) const override {
        if (i == m_seq) return m_numero;
        if (i == m_seq2) return m_numero2;
        const auto& v = (*m_linha)[static_cast<std::size_t>(i)];
        return v ? std::string_view(*v) : std::string_view();
    }
    // The sequence columns are never null, even if the variant row holds no value for them.
    bool isNull(int i) const override { return i != m_seq && i != m_seq2 && !(*m_linha)[static_cast<std::size_t>(i)]; }

private:
    bool vai(int n) {
        // Clamping keeps m_atual from growing past m_titulos on repeated next() calls after the
        // end.
        m_atual = std::min(n, m_titulos);
        if (m_atual >= m_titulos) return false;
        // Titles cycle through the variant rows: title 300 uses variant 300 % 256 = 44.
        m_linha = &m_variantes[static_cast<std::size_t>(m_atual % kVariantes)];
        const int seq = m_duasLinhas ? 2 * m_atual + 2 : m_atual + 2;
        m_numero = std::to_string(seq);
        m_numero2 = std::to_string(seq + 1);
        return true;
    }

    std::string m_nome;
    int m_titulos;
    bool m_duasLinhas;
    std::vector<std::string> m_colunas;
    std::vector<std::vector<std::optional<std::string>>> m_variantes;
    // Points into m_variantes. That vector is not resized after the constructor, so the pointer
    // stays valid.
    const std::vector<std::optional<std::string>>* m_linha = nullptr;
    int m_atual = 0, m_seq = -1, m_seq2 = -1;
    std::string m_numero, m_numero2;
};

// A lookup query of one row, over every column.
MemoryRowSource consulta(std::string nome) {
    // One row built from its own seed, 7, with no writer-specific values, so every lookup query
    // made here returns the same content.
    std::vector<std::string> colunas(std::begin(kColunas), std::end(kColunas));
    MemoryRowSource q(std::move(nome), colunas);
    std::mt19937 rng(7);
    MemoryRowSource::Row row;
    for (std::string_view c : kColunas) {
        if (auto it = geradores().find(c); it != geradores().end()) row.push_back(it->second(rng));
        else row.emplace_back("1");
    }
    q.addRow(std::move(row));
    return q;
}

// The layout a writer is benchmarked with: CNAB 400 where it takes it, else the first it takes.
int indiceDe(const cnab::Escritor& e) {
    // Layout index 1 is tried first, then 2, 0 and 3; the first index the writer's rule accepts is
    // used, and 1 if it refuses them all.
    for (int i : {1, 2, 0, 3})
        if (!cnab::recusaLayout(e.regra(), i)) return i;
    return 1;
}

struct Medida {
    std::string escritor;
    double registrosPorSegundo = 0;
};
// Filled by Relatorio while the benchmarks run and read by main afterwards for the summary.
std::vector<Medida>& medidas() {
    static std::vector<Medida> m;
    return m;
}

void escreve(benchmark::State& state, const cnab::EntradaEscritor& entrada) {
    const cnab::Escritor& e = *entrada.escritor;
    const int indice = indiceDe(e);
    // A writer that refuses 100,000 titles in this layout gets the CNAB 240 per-batch maximum
    // instead.
    const int titulos = e.recusaQuantidade(indice, kTitulos) ? static_cast<int>(cnab::cnab240::kMaximoTitulosLote) : kTitulos;
    const Fixos fixos = fixosDe(entrada.nome);
    // One generated query serves both qryRemessaCNAB400 and Q_ArquivoItau. Q_ArquivoReal gets its
    // own query with two lines per title, so its sequence numbers are spaced by two.
    TitulosGerados q("qryRemessaCNAB400", titulos, fixos, false);
    TitulosGerados real("Q_ArquivoReal", titulos, fixos, true);
    MemoryRowSource avalista = consulta("Q_BradescoRegistro7"), digito = consulta("Q_DigitoKobold"),
                    modelo = consulta("Q_ObservacaoBoleto"), nota = consulta("Q_NotaTitulo"),
                    pedido = consulta("Q_PedidoTitulo"), clienteAgente = consulta("Q_ClienteAgenteTitulo"),
                    parametros = consulta("Q_Parametros"), mensagem = consulta("Q_MensagemBoleto");
    MemoryRowSource banco = consulta("Q_Banco");
    TF_ArquivoRemessaDetalhe ctx;
    ctx.rgLayout.ItemIndex = indice;
    ctx.qryRemessaCNAB400 = &q;
    ctx.Q_ArquivoItau = &q;
    ctx.Q_ArquivoReal = &real;
    ctx.Q_BradescoRegistro7 = &avalista;
    ctx.Q_DigitoKobold = &digito;
    ctx.Q_ObservacaoBoleto = &modelo;
    ctx.Q_NotaTitulo = &nota;
    ctx.Q_PedidoTitulo = &pedido;
    ctx.Q_ClienteAgenteTitulo = &clienteAgente;
    ctx.Q_Parametros = &parametros;
    ctx.Q_Banco = &banco;
    ctx.Q_MensagemBoleto = &mensagem;
    // A per-process file in the temp directory. Each iteration writes it again, and only the last
    // one is read back below.
    ctx.nome_arquivo = (std::filesystem::temp_directory_path() / ("qv_bench_" + std::to_string(::getpid()) + ".rem")).string();
    // Only the writing is timed; building the queries and the context happens once, before the
    // loop.
    for (auto _ : state) e.escreve(ctx);
    std::ifstream f(ctx.nome_arquivo, std::ios::binary);
    // Counts the '\n' bytes of the last output as its record count, so items_per_second is records
    // per second.
    const auto linhas = std::count(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>(), '\n');
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(ctx.nome_arquivo));
    std::filesystem::remove(ctx.nome_arquivo);
    state.SetItemsProcessed(state.iterations() * linhas);
    state.SetBytesProcessed(state.iterations() * bytes);
    // The title count and the layout index are shown next to the rate, so capped or non-CNAB 400
    // runs can be told apart.
    state.counters["titulos"] = titulos;
    state.counters["layout"] = indice;
}

// Keeps each writer's records per second (CPU time) for the summary.
class Relatorio : public benchmark::ConsoleReporter {
public:
    // Prints as the console reporter does, then keeps items_per_second only from plain iteration
    // runs without error; aggregate rows such as means are skipped.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const auto it = r.counters.find("items_per_second");
            if (it != r.counters.end()) medidas().push_back({r.benchmark_name(), it->second.value});
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // One benchmark per registry entry, named without the common prefix. The lambda holds the
    // entry by reference, so it relies on the registry's entries staying in place until the runs
    // end.
    for (const cnab::EntradaEscritor& e : cnab::escritores()) {
        const std::string nome(e.nome.substr(std::string_view("ex_gera_remessa_cobranca_").size()));
        benchmark::RegisterBenchmark(nome.c_str(), [&e](benchmark::State& s) { escreve(s, e); })
            ->Unit(benchmark::kMillisecond);
    }
    // Initialization comes after registration, so the command-line filters apply to the writers
    // just registered.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Relatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    // Nothing is summarized when no run was kept, for example when a filter matched no writer.
    if (medidas().empty()) return 0;
    // The slowest writer is the one with the fewest records per second.
    const auto lento = std::min_element(medidas().begin(), medidas().end(),
                                        [](const Medida& a, const Medida& b) { return a.registrosPorSegundo < b.registrosPorSegundo; });
    double bradesco = 0;
    // The Bradesco figure is found by its short name. If no such run exists it stays 0 and the
    // ratio lines are skipped.
    for (const Medida& m : medidas())
        if (m.escritor == "bradesco") bradesco = m.registrosPorSegundo;
    std::printf("\n%zu escritores medidos\n", medidas().size());
    std::printf("mais lento: %s, %.0f registros/s\n", lento->escritor.c_str(), lento->registrosPorSegundo);
    if (bradesco > 0) {
        std::printf("bradesco: %.0f registros/s\n", bradesco);
        // A ratio below 1 means the slowest writer writes fewer records per second than the
        // Bradesco writer: 50,000 against 200,000 prints 0.25.
        std::printf("mais lento / bradesco: %.2f\n", lento->registrosPorSegundo / bradesco);
    }
    return 0;
}
