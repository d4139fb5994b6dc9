// Throughput of the writers of the banks with CNAB 400 layouts of their own (Banco do Nordeste, BIC,
// Citibank, HSBC, Indusval, INTERCAP, Paulista, Pine, Unibanco, Votorantim, Banestes, Rural,
// Prosper, Cruzeiro do Sul and Banco Real) over 100,000 titles on one core, including their extra
// records (Pine's invoice, BIC's second record, Paulista's message, Banestes's guarantor, Real's
// message). Reports records per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "cnab/catalogo.hpp"

using namespace quelvora;

namespace {

// The columns these writers read, the same values on every row but the line numbers and the keys.
// `somente`, when given, keeps only the columns the writer reads (as a query would deliver them).
MemoryRowSource titulos(const char* nome, int n, bool duasLinhasPorTitulo, const std::set<std::string>* somente = nullptr) {
    // One fixed value per column name; every generated row repeats these values except for the
    // five computed columns listed below. The map sorts by key, so after the five computed names
    // the columns come in alphabetical order.
    static const std::map<std::string_view, std::string> valores{
        {"DATA_REMESSA", "151226"}, {"NUMERO_REMESSA", "37"}, {"CODIGO_EMPRESA_BANCO", "1234567"},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", "00012345"}, {"NOME_EMPRESA", "Zorfa Distribuição de Alimentos Ltda"},
        {"INSCRICAO_EMPRESA", "12345678000195"}, {"TIPO_INSCRICAO_EMPRESA", "02"}, {"PREFIXO_AGENCIA", "1234"},
        {"CONTA_CORRENTE", "12345"}, {"DIGITO_CONTA_CORRENTE", "6"}, {"CARTEIRA_IMPRESSAO", "09"},
        {"NUMERO_TITULO", "NF4711/1"}, {"NOSSO_NUMERO", "00000004711P"}, {"CODIGO_INSTRUCAO_COBRANCA", "24"},
        {"DATA_EMISSAO", "101226"}, {"DATA_VENCIMENTO", "150127"}, {"DATA_DESCONTO", "050127"},
        {"VALOR", "0000000152050"}, {"VALOR_MORA_DIARIA", "0000000000051"}, {"VALOR_DESCONTO", "0000000001000"},
        {"VALOR_ABATIMENTO", "0000000000500"}, {"PORCENTAGEM_MULTA_CHAR", "0250"}, {"PORCENTAGEM_MULTA", "2.5"},
        {"PORCENTAGEM_MULTA_4C", "0000000025000"}, {"VALOR_MULTA", "38.01"}, {"VALOR_MULTA_FORMATADO", "0000003801"},
        {"PORCENTAGEM_MORA_DIARIA", "0.033"}, {"ESPECIE_BOLETO", "DM"}, {"ACEITE_COBRANCA", "S"},
        {"TIPO_INSCRICAO_CLIENTE", "02"}, {"CPF_CNPJ_CLIENTE", "11222333000181"},
        {"RAZAO_SOCIAL_CLIENTE", "João Câmara & Filhos Comércio de Peças Ltda"},
        {"ENDERECO_CLIENTE", "Rua Doutor José Bonifácio de Andrada e Silva, 1234"},
        {"BAIRRO_CLIENTE", "Jardim São Dimas"}, {"CIDADE_CLIENTE", "São José dos Campos"}, {"UF_CLIENTE", "SP"},
        {"CEP_CLIENTE", "12245000"}, {"IMPRIME_SACADOR_AVALISTA", "1"}, {"SACADOR_AVALISTA", "Fábrica Avalista S/A"},
        {"IMPRIME_BOLETO", "1"}, {"NOTA_SAIDA", "4711"}, {"CHAVE_ACESSO_NFE", "35261211222333000181550010000047111000047116"},
        {"VALOR_TOTAL_NOTA_FORMATADO", "0000000152050"}, {"DATA_EMISSAO_NOTA", "10122026"}, {"CODIGO_BANCO", "643"},
        {"TIPO_CNPJ_REMESSA", "E"}, {"NOME_BANCO", "Banco Pine S.A."}, {"MOEDA", "9"}, {"DIAS_PROTESTO", "10"},
        {"OBSERVACAO", "Não receber após 30 dias"}, {"RAZAO_SOCIAL", "Zorfa Distribuição de Alimentos Ltda"},
        {"AGENCIA", "0504"}, {"CONTA", "1234567"}, {"CNPJ_EMPRESA", "12345678000195"}, {"CARTEIRA", "1"},
        {"NUMERO_TITULO_BANCO", "  12345"}, {"MORA_DIARIA", "000000000051"}, {"DESCONTO", "0000000001000"},
        {"ABATIMENTO", "0000000000500"}, {"TIPO_INSCRICAO", "02"}, {"CNPJ", "11222333000181"},
        {"ENDERECO", "RUA DOUTOR JOSE BONIFACIO, 1234"}, {"QUEBRA", "\r\n8"},
        {"MENSAGEM1", "JUROS POR UM DIA: *  R$     0,51"}, {"MENSAGEM2", "PROTESTO NO 03. DIA APOS VENCIMENTO"},
        {"MENSAGEM_COMPLETA", "Não receber após 30 dias\r\nJuros de 1% ao mês"}, {"CARTEIRA_REMESSA", "1"},
        {"TIPO_COBRANCA", "1"}, {"INSTRUCAO_1", "06"}, {"INSTRUCAO_2", "00"}, {"TIPO_INSCRICAO_SACADOR", "02"},
        {"TIPO_INSCRICAO_AGENCIA", "02"}, {"INSCRICAO_AGENCIA", "28127603000178"}, {"NOSSO_NUMERO_BRADESCO", "000000047115"},
        {"USO_BANCO_COBRANCA", "07"}, {"LOGRADOURO_SACADOR", "Avenida Engenheiro Luís Carlos Berrini, 1748"},
        {"BAIRRO_SACADOR", "Cidade Monções"}, {"CEP_SACADOR", "04571000"}, {"CIDADE_SACADOR", "São Paulo"},
        {"ESTADO_SACADOR", "SP"}, {"BAIRRO", "JARDIM SAO D"}, {"CEP", "12245000"}, {"CIDADE", "SAO JOSE DOS CA"},
        {"UF", "SP"}, {"QUANTIDADE_TITULOS", "100000"}, {"VALOR_TOTAL", "0015205000000"}, {"CODIGO_BANCO_REMESSA", "237"},
        {"POSSUE_APENAS_INST_ABATIMENTO", "0"}, {"LAYOUT_REMESSA", "1"}};
    // These five columns change per row, so they get their values in the loop below and not from
    // the map.
    std::vector<std::string> colunas{"SEQUENCIAL_LINHA", "SEQUENCIAL_LINHA2", "TOTAL_LINHAS", "SEU_NUMERO",
                                     "SEQUENCIAL_TITULO_RECEBER"};
    for (const auto& [c, v] : valores) colunas.emplace_back(c);
    // Narrows the columns to those in `somente`, the five computed ones included, so a row is
    // exactly as wide as what the writer reads.
    if (somente != nullptr) std::erase_if(colunas, [&](const std::string& c) { return !somente->contains(c); });
    MemoryRowSource q(nome, colunas);
    // Counts the header and trailer as two extra lines: with n = 100000 this is "100002", or
    // "200002" when each title takes two lines.
    const std::string total = std::to_string(duasLinhasPorTitulo ? 2 * n + 2 : n + 2);
    for (int i = 0; i < n; ++i) {
        MemoryRowSource::Row row;
        row.reserve(colunas.size());
        for (std::string_view c : colunas) {
            if (c == "SEQUENCIAL_LINHA") row.emplace_back(std::to_string(duasLinhasPorTitulo ? 2 * i + 2 : i + 2));
            else if (c == "SEQUENCIAL_LINHA2") row.emplace_back(std::to_string(2 * i + 3));
            else if (c == "TOTAL_LINHAS") row.emplace_back(total);
            else if (c == "SEU_NUMERO") row.emplace_back("0000000001" + std::string(15 - std::to_string(i + 1).size(), '0') + std::to_string(i + 1));
            else if (c == "SEQUENCIAL_TITULO_RECEBER") row.emplace_back(std::to_string(i + 1));
            else row.emplace_back(valores.at(c));
        }
        q.addRow(std::move(row));
    }
    return q;
}

// A query that notes the columns a writer asks for.
class Sonda final : public MemoryRowSource {
public:
    using MemoryRowSource::MemoryRowSource;
    // Records each requested name before the lookup, so a name is noted whether or not the column
    // exists. The method is const, which is why the set is mutable.
    int columnIndex(std::string_view nome) const override {
        m_usadas.emplace(nome);
        return MemoryRowSource::columnIndex(nome);
    }
    [[nodiscard]] const std::set<std::string>& usadas() const { return m_usadas; }

private:
    mutable std::set<std::string> m_usadas;
};

struct Caso {
    const char* escritor;
    // Only used to count items per iteration, together with the header and trailer.
    int registrosPorTitulo;
};
constexpr Caso kCasos[] = {
    {"ex_gera_remessa_cobranca_banconordeste", 1}, {"ex_gera_remessa_cobranca_bic", 2},
    {"ex_gera_remessa_cobranca_citibank", 1},      {"ex_gera_remessa_cobranca_hsbc", 1},
    {"ex_gera_remessa_cobranca_indusval", 1},      {"ex_gera_remessa_cobranca_intercap", 1},
    {"ex_gera_remessa_cobranca_paulista", 2},      {"ex_gera_remessa_cobranca_pine", 2},
    {"ex_gera_remessa_cobranca_unibanco", 1},      {"ex_gera_remessa_cobranca_votorantim", 1},
    {"ex_gera_remessa_cobranca_banestes", 2},      {"ex_gera_remessa_cobranca_rural", 1},
    {"ex_gera_remessa_cobranca_prosper", 1},       {"ex_gera_remessa_cobranca_cruzeirodosul", 1},
    {"ex_gera_remessa_cobranca_real", 2}, {"ex_gera_remessa_cobranca_fibra", 1}, {"ex_gera_remessa_cobranca_bradesco", 1},
};

void escreve(benchmark::State& state, const Caso& caso) {
    // The number of titles, taken from the benchmark argument (100000 as registered).
    const int n = static_cast<int>(state.range(0));
    const cnab::Escritor& e = *cnab::escritorPorNome(caso.escritor);
    // A writer that reads Q_ArquivoReal gets its rows under that name and also gets two lines per
    // title in the generated numbering. Every other writer reads qryRemessaCNAB400 with one line
    // per title.
    const bool real = e.fonte() == cnab::FonteDados::Q_ArquivoReal;
    const char* nome = real ? "Q_ArquivoReal" : "qryRemessaCNAB400";
    MemoryRowSource banco("Q_Banco", {"CODIGO_BANCO"});
    banco.addRow({"453"});
    MemoryRowSource parametros("Q_Parametros", {"RAZAO_SOCIAL"});
    parametros.addRow({"Zorfa Distribuição de Alimentos Ltda"});
    // A one-row query built from the same value table, holding the boleto message columns.
    MemoryRowSource mensagem = titulos("Q_MensagemBoleto", 1, false);
    TF_ArquivoRemessaDetalhe ctx;
    // Index 1 selects the "CNAB 400" layout of the radio group.
    ctx.rgLayout.ItemIndex = 1;
    ctx.Q_Banco = &banco;
    ctx.Q_Parametros = &parametros;
    ctx.Q_MensagemBoleto = &mensagem;
    // Every iteration overwrites this one file in the temporary directory, and the file is removed
    // after the timed loop.
    ctx.nome_arquivo = (std::filesystem::temp_directory_path() / "qv_bench_outros.rem").string();
    // One title first, to learn which columns the writer reads; then the titles with only those.
    const MemoryRowSource um = titulos(nome, 1, real);
    std::vector<std::string> colunas;
    // Copies the full column list of the one-title query, so the probe starts out exposing every
    // column.
    for (int i = 0; i < um.columnCount(); ++i) colunas.emplace_back(um.columnName(i));
    Sonda sonda(nome, colunas);
    MemoryRowSource::Row linha;
    // first() is not const, hence the cast. It positions `um` on its only row; if there were no
    // row, the probe would get empty strings.
    for (int i = 0; i < um.columnCount(); ++i) linha.emplace_back(std::string(const_cast<MemoryRowSource&>(um).first() ? um.value(i) : ""));
    sonda.addRow(std::move(linha));
    (real ? ctx.Q_ArquivoReal : ctx.qryRemessaCNAB400) = &sonda;
    // One untimed write over the probe, made only to collect the columns the writer looks up.
    e.escreve(ctx);
    // The header and the trailer read the first row through a copy, which the probe does not see.
    std::set<std::string> usadas = sonda.usadas();
    // These header and trailer names must be kept explicitly; otherwise the narrowing in titulos
    // would drop them.
    usadas.insert({"NOME_EMPRESA", "DATA_REMESSA", "NUMERO_REMESSA", "TOTAL_LINHAS", "TIPO_CNPJ_REMESSA", "NOME_BANCO",
                   "USO_BANCO_COBRANCA", "QUANTIDADE_TITULOS", "VALOR_TOTAL", "CODIGO_EMPRESA_BANCO",
                   "IDENTIFICACAO_EMPRESA_COBRANCA", "PREFIXO_AGENCIA", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE",
                   "CARTEIRA_IMPRESSAO", "AGENCIA", "CONTA"});
    // The measured query holds only the columns the writer reads, so row width does not inflate
    // the timing.
    MemoryRowSource q = titulos(nome, n, real, &usadas);
    (real ? ctx.Q_ArquivoReal : ctx.qryRemessaCNAB400) = &q;
    // Each iteration writes the whole remittance file again from the start.
    for (auto _ : state) e.escreve(ctx);
    // Records per iteration are n × records per title plus header and trailer: with 100000 titles
    // and 2 records each this is 200002.
    state.SetItemsProcessed(state.iterations() * (static_cast<std::int64_t>(n) * caso.registrosPorTitulo + 2));
    std::filesystem::remove(ctx.nome_arquivo);
}

// Runs at static initialisation, so the benchmarks are registered before the benchmark main runs.
[[maybe_unused]] const bool kRegistrados = [] {
    // Each name is "BM_" plus the writer name with the common prefix cut off, for example
    // "BM_pine". The lambda keeps a reference to an element of kCasos, which has static storage.
    for (const Caso& c : kCasos)
        benchmark::RegisterBenchmark(std::string("BM_").append(c.escritor + std::string_view("ex_gera_remessa_cobranca_").size()).c_str(),
                                     [&c](benchmark::State& s) { escreve(s, c); })
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
