// Writer throughput over 100,000 titles (33,333 for CNAB 240, the most one batch holds): the
// Bradesco writer, the Banco do Brasil writer (its pre-pass over every row before the file is
// created and a fine record per registration) and the generic CNAB 240 writer (three segments per
// title), formatting, encoding and writing to a file, on one core. Reports records per second and
// bytes per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cnab/catalogo.hpp"

using namespace quelvora;

namespace {

MemoryRowSource titulos(int n) {
    const std::vector<std::string> colunas{
        "SEQUENCIAL_LINHA", "TOTAL_LINHAS", "DATA_REMESSA", "NUMERO_REMESSA", "CODIGO_EMPRESA_BANCO", "NOME_EMPRESA",
        "CARTEIRA_IMPRESSAO", "PREFIXO_AGENCIA", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "SEU_NUMERO",
        "PORCENTAGEM_MULTA_CHAR", "NOSSO_NUMERO", "IMPRIME_BOLETO", "CODIGO_INSTRUCAO_COBRANCA", "NUMERO_TITULO",
        "DATA_VENCIMENTO", "VALOR", "ESPECIE_BOLETO", "ACEITE_COBRANCA", "DATA_EMISSAO", "INSTRUCAO_1",
        "INSTRUCAO_2", "VALOR_MORA_DIARIA", "DATA_DESCONTO", "VALOR_DESCONTO", "VALOR_ABATIMENTO",
        "POSSUE_APENAS_INST_ABATIMENTO", "TIPO_COBRANCA", "TIPO_INSCRICAO_CLIENTE", "CPF_CNPJ_CLIENTE",
        "RAZAO_SOCIAL_CLIENTE", "ENDERECO_CLIENTE", "CIDADE_CLIENTE", "UF_CLIENTE", "CEP_CLIENTE",
        "IMPRIME_SACADOR_AVALISTA", "SACADOR_AVALISTA", "LAYOUT_REMESSA", "CHAVE_ACESSO_NFE"};
    MemoryRowSource q("qryRemessaCNAB400", colunas);
    for (int i = 0; i < n; ++i) {
        char seq[16], seu[48];
        std::snprintf(seq, sizeof seq, "%06d", i + 2);
        std::snprintf(seu, sizeof seu, "0000000001%015d", i + 1);
        q.addRow({seq, std::to_string(n + 2), "151226", "37", "4567890", "Zorfa Distribuição de Alimentos Ltda",
                  "09", "1234", "12345", "6", seu, i % 2 ? "0250" : "0000", i % 3 ? "00000004711P" : ".",
                  "1", "01", "NF" + std::to_string(i), "150127", "0000000152050", "DM", "S", "101226", "00", "00",
                  "0000000000051", "000000", "0000000001000", "0000000000500", "0", i % 4 ? "0" : "2", "02",
                  "11222333000181", i % 5 ? "Padaria Pão Quente Ltda" : "João Câmara & Filhos Ltda",
                  "Rua Doutor José Bonifácio de Andrada e Silva, 1234", "São José dos Campos", "SP", "12245000",
                  "0", std::nullopt, "1", std::nullopt});
    }
    return q;
}

void BM_Bradesco(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MemoryRowSource q = titulos(n);
    TF_ArquivoRemessaDetalhe ctx;
    ctx.rgLayout.ItemIndex = 1;
    ctx.qryRemessaCNAB400 = &q;
    ctx.nome_arquivo = (std::filesystem::temp_directory_path() / "qv_bench_bradesco.rem").string();
    const cnab::Escritor& e = *cnab::escritorPorNome("ex_gera_remessa_cobranca_bradesco");
    for (auto _ : state) e.escreve(ctx);
    state.SetItemsProcessed(state.iterations() * (n + 2));
    state.SetBytesProcessed(state.iterations() * (n + 2) * 402);
    std::filesystem::remove(ctx.nome_arquivo);
}
BENCHMARK(BM_Bradesco)->Arg(100000)->Unit(benchmark::kMillisecond);

// The Bradesco rows plus the columns of the Banco do Brasil and CNAB 240 writers, the same on
// every row.
MemoryRowSource titulosComColunasExtras(int n) {
    MemoryRowSource base = titulos(n);
    const std::vector<std::pair<std::string, std::string>> extras{
        {"TIPO_INSCRICAO_EMPRESA", "02"}, {"INSCRICAO_EMPRESA", "12345678000195"}, {"DIGITO_AGENCIA", "X"},
        {"VARIACAO_CARTEIRA", "019"}, {"DIAS_PROTESTO", "10"}, {"OBSERVACAO", "Não receber após 30 dias"},
        {"PORCENTAGEM_MULTA", "2"}, {"DATA_MULTA", "160127"}, {"DIAS_RECEB_APOS_VENCIMENTO", "30"},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", "012340123456"}, {"CODIGO_BANCO_REMESSA", "237"},
        {"NOME_BANCO_REMESSA", "Banco Bradesco S.A."}, {"VERSAO_LEIAUTE_ARQUIVO", "84"},
        {"VERSAO_LEIAUTE_LOTE", "42"}, {"DENSIDADE_GRAVACAO", "1600"}, {"DATA_HORA_REMESSA_240", "15122026093015"},
        {"DATA_REMESSA_240", "15122026"}, {"DATA_VENCIMENTO_240", "15012027"}, {"DATA_EMISSAO_240", "10122026"},
        {"DATA_DESCONTO_240", "00000000"}, {"PORCENTAGEM_MORA_MES", "0000000000099"},
        {"PORCENTAGEM_MORA_DIARIA", "0.033"}, {"PORCENTAGEM_MULTA_2C", "000000000000200"},
        {"BAIRRO_CLIENTE", "Jardim São Dimas"}, {"TIPO_INSCRICAO_SAC_AVAL_240", "02"}, {"CPF_CNPJ_AVALISTA", ""},
        {"BANCO_CORRESPONDENTE", ""}, {"NOSSO_NUMERO_BCOCORRESPONDENTE", ""}, {"MOEDA", "9"},
        {"QTDE_COBRANCA_SIMPLES", "099999"}, {"VALOR_COBRANCA_SIMPLES", "00000005068514650"},
        {"QTDE_COBRANCA_VINCULADA", "0"}, {"VALOR_COBRANCA_VINCULADA", "0"}, {"QTDE_COBRANCA_CAUCIONADA", "0"},
        {"VALOR_COBRANCA_CAUCIONADA", "0"}, {"QTDE_COBRANCA_DESCONTADA", "0"}, {"VALOR_COBRANCA_DESCONTADA", "0"}};
    std::vector<std::string> colunas;
    for (int i = 0; i < base.columnCount(); ++i) colunas.emplace_back(base.columnName(i));
    for (const auto& [c, v] : extras) colunas.push_back(c);
    MemoryRowSource q("qryRemessaCNAB400", colunas);
    for (bool tem = base.first(); tem; tem = base.next()) {
        MemoryRowSource::Row row;
        for (int i = 0; i < base.columnCount(); ++i)
            row.push_back(base.isNull(i) ? std::nullopt : std::optional<std::string>(base.value(i)));
        row[static_cast<std::size_t>(base.columnIndex("CODIGO_EMPRESA_BANCO"))] = "1234567";
        for (const auto& [c, v] : extras) row.emplace_back(v);
        q.addRow(std::move(row));
    }
    return q;
}

void escreveVarias(benchmark::State& state, const char* escritor, int indice, int registrosPorTitulo, int largura) {
    const int n = static_cast<int>(state.range(0));
    MemoryRowSource q = titulosComColunasExtras(n);
    TF_ArquivoRemessaDetalhe ctx;
    ctx.rgLayout.ItemIndex = indice;
    ctx.qryRemessaCNAB400 = &q;
    ctx.nome_arquivo = (std::filesystem::temp_directory_path() / "qv_bench_escritor.rem").string();
    const cnab::Escritor& e = *cnab::escritorPorNome(escritor);
    for (auto _ : state) e.escreve(ctx);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * n * registrosPorTitulo * (largura + 2));
    std::filesystem::remove(ctx.nome_arquivo);
}

void BM_Brasil(benchmark::State& state) { escreveVarias(state, "ex_gera_remessa_cobranca_brasil", 1, 2, 400); }
BENCHMARK(BM_Brasil)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Cnab240(benchmark::State& state) { escreveVarias(state, "ex_gera_remessa_cobranca_cnab240", 0, 3, 240); }
BENCHMARK(BM_Cnab240)->Arg(33333)->Unit(benchmark::kMillisecond);

// The Bradesco rows plus the columns of the correspondent-bank and factoring writers (and no CNAB
// 240 column, so that a row is as wide as what these writers read): half the titles with a
// guarantor, an invoice and a fine, so the type 5, type 4 and type 3 records are written too.
MemoryRowSource titulosCorrespondentes(int n) {
    MemoryRowSource base = titulos(n);
    const std::vector<std::pair<std::string, std::string>> extras{
        {"TIPO_INSCRICAO_EMPRESA", "02"}, {"INSCRICAO_EMPRESA", "12345678000195"}, {"DIAS_PROTESTO", "10"},
        {"PORCENTAGEM_MULTA", "2"}, {"IDENTIFICACAO_EMPRESA_COBRANCA", "012340123456"}, {"CODIGO_BANCO_REMESSA", "237"},
        {"BAIRRO_CLIENTE", "Jardim São Dimas"}, {"CPF_CNPJ_AVALISTA", "11444777000161"},
        {"NOSSO_NUMERO_BCOCORRESPONDENTE", "47110000123"}, {"MOEDA", "9"},
        {"CODIGO_BANCO", "237"}, {"NOME_BANCO", "Banco Bradesco S.A."}, {"DESC_BANCO", "237 BANCO BRADESCO"},
        {"DESC_BANCO_CORRESPONDENTE", "237 BANCO BRADESCO"}, {"TIPO_INSCRICAO_AGENCIA", "02"},
        {"INSCRICAO_AGENCIA", "60746948000112"}, {"TIPO_INSCRICAO_SACADOR", "02"}, {"TIPO_INSCRICAO_SACADOR2", "02"},
        {"INSCRICAO_EMPRESA_SACADOR", "11444777000161"},
        {"TIPO_INSCRICAO_SAC_AVALISTA", "01"}, {"TIPO_INSCRICAO_CLIENTE_NA", "01"}, {"TIPO_CNPJ_REMESSA", "E"},
        {"PORCENTAGEM_MULTA_4C", "0000000020000"}, {"LOGRADOURO_SACADOR", "Avenida Engenheiro Luís Carlos Berrini, 1748"},
        {"BAIRRO_SACADOR", "Cidade Monções"}, {"CEP_SACADOR", "04571000"}, {"CIDADE_SACADOR", "São Paulo"},
        {"ESTADO_SACADOR", "SP"}, {"VALOR_ABERTO", "0000000152050"}, {"CODIGO_CARTEIRA", "KOB1"},
        {"NOSSO_NUMERO_CREDIT_PARTNERS", "47110000123"}, {"IDENTIFICADOR_TITULO_BANCO", "000004711"}, {"SERIE", "1"},
        {"DATA_EMISSAO_NS", "101226"}, {"NOTA_FISCAL", "4711"}, {"FONE_CLIENTE", "1239214455"},
        {"VALOR_TOTAL_NOTA_FORMATADO", "0000000152050"}, {"DATA_EMISSAO_NOTA", "10122026"}};
    std::vector<std::string> colunas;
    for (int i = 0; i < base.columnCount(); ++i) colunas.emplace_back(base.columnName(i));
    for (const auto& [c, v] : extras) colunas.push_back(c);
    colunas.emplace_back("NOTA_SAIDA");
    MemoryRowSource q("qryRemessaCNAB400", colunas);
    const auto indice = [&q](const char* c) { return static_cast<std::size_t>(q.columnIndex(c)); };
    const std::size_t sacador = indice("IMPRIME_SACADOR_AVALISTA"), multa = indice("PORCENTAGEM_MULTA");
    const std::size_t chave = indice("CHAVE_ACESSO_NFE"), nosso = indice("NOSSO_NUMERO");
    int i = 0;
    for (bool tem = base.first(); tem; tem = base.next(), ++i) {
        MemoryRowSource::Row row;
        for (int c = 0; c < base.columnCount(); ++c)
            row.push_back(base.isNull(c) ? std::nullopt : std::optional<std::string>(base.value(c)));
        const bool completo = i % 2 == 0;
        for (const auto& [c, v] : extras) row.emplace_back(v);
        row.push_back(completo ? std::optional<std::string>("4711") : std::nullopt);
        row[sacador] = completo ? "1" : "0";
        row[multa] = completo ? "2" : "0";
        row[nosso] = i % 3 ? "4711001" : "0";
        if (completo) row[chave] = "35261211222333000181550010000047111000047116";
        q.addRow(std::move(row));
    }
    return q;
}

// The Bradesco rows plus the columns the Daycoval, Fibra, Sofisa and Safra writers read: a
// correspondent title (bank 237, wallet "4"/"6") with a guarantor on every other row, an invoice on
// every third and a fine.
MemoryRowSource titulosDaycoval(int n) {
    MemoryRowSource base = titulos(n);
    const std::vector<std::pair<std::string, std::string>> extras{
        {"TIPO_INSCRICAO_EMPRESA", "02"}, {"INSCRICAO_EMPRESA", "12345678000195"},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", "00123456780001"}, {"DIAS_PROTESTO", "10"}, {"PORCENTAGEM_MULTA", "2"},
        {"DATA_MULTA", "160127"}, {"CODIGO_BANCO_REMESSA", "707"}, {"BAIRRO_CLIENTE", "Jardim São Dimas"},
        {"CPF_CNPJ_AVALISTA", "11444777000161"}, {"NOSSO_NUMERO_BCOCORRESPONDENTE", "12345678901"}, {"MOEDA", "0"},
        {"CODIGO_BANCO", "237"}, {"CARTEIRA_REMESSA", "4"}, {"USO_BANCO_COBRANCA", "ZORFA COBRANCA"},
        {"NOSSO_NUMERO_BRADESCO", "09000009999"}, {"NUMERO_TITULO_BANCO", "4711"},
        {"TIPO_INSCRICAO_SACADOR", "04"}, {"TIPO_INSCRICAO_SACADOR2", "04"}, {"INSCRICAO_EMPRESA_SACADOR", "11444777000161"},
        {"SACADOR_AVALISTA_PREENCHIDO", "Fábrica de Móveis Avalista S/A"}, {"TIPO_INSCRICAO_SAC_AVALISTA637", "02"},
        {"LOGRADOURO_SACADOR", "Av. Eng. Luís Carlos Berrini, 1748 - Cj. 132"}, {"BAIRRO_SACADOR", "Cidade Monções"},
        {"CEP_SACADOR", "04571000"}, {"CIDADE_SACADOR", "São Paulo"}, {"ESTADO_SACADOR", "SP"},
        {"PORCENTAGEM_MULTA_4C", "0000000020000"}, {"VALOR_MORA_DIARIA_S_FORMATO", "0.51"},
        {"VALOR_MULTA_DIARIA", "1.27"}, {"QTD_TITULOS", std::to_string(n)}, {"VALOR_TOTAL_TITULOS", "152050000.00"},
        {"NOTA_SAIDA", "4711"}, {"VALOR_TOTAL_NOTA_FORMATADO", "0000000152050"}, {"DATA_EMISSAO_NOTA", "10122026"}};
    std::vector<std::string> colunas;
    for (int i = 0; i < base.columnCount(); ++i) colunas.emplace_back(base.columnName(i));
    for (const auto& [c, v] : extras) colunas.push_back(c);
    MemoryRowSource q("qryRemessaCNAB400", colunas);
    int linha = 0;
    for (bool tem = base.first(); tem; tem = base.next(), ++linha) {
        MemoryRowSource::Row row;
        row.reserve(colunas.size());
        for (int i = 0; i < base.columnCount(); ++i)
            row.push_back(base.isNull(i) ? std::nullopt : std::optional<std::string>(base.value(i)));
        row[static_cast<std::size_t>(base.columnIndex("IMPRIME_SACADOR_AVALISTA"))] = linha % 2 ? "1" : "0";
        row[static_cast<std::size_t>(base.columnIndex("SACADOR_AVALISTA"))] = "Fábrica de Móveis Avalista S/A";
        row[static_cast<std::size_t>(base.columnIndex("CHAVE_ACESSO_NFE"))] = "35261211222333000181550010000047111000047116";
        for (const auto& [c, v] : extras) row.emplace_back(v);
        if (linha % 3 != 0) row[row.size() - 3] = std::nullopt;  // NOTA_SAIDA: an invoice on every third title
        q.addRow(std::move(row));
    }
    return q;
}

// Records per title of a correspondent or factoring writer, over 100,000 titles; the check-digit
// query of Kobold answers from memory.
void correspondente(benchmark::State& state, const char* escritor) {
    const int n = static_cast<int>(state.range(0));
    MemoryRowSource q = titulosCorrespondentes(n);
    MemoryRowSource digito("Q_DigitoKobold", {"DIGITO"});
    digito.addRow({"7"});
    TF_ArquivoRemessaDetalhe ctx;
    ctx.rgLayout.ItemIndex = 1;
    ctx.qryRemessaCNAB400 = &q;
    ctx.Q_DigitoKobold = &digito;
    ctx.nome_arquivo = (std::filesystem::temp_directory_path() / "qv_bench_correspondente.rem").string();
    const cnab::Escritor& e = *cnab::escritorPorNome(escritor);
    for (auto _ : state) e.escreve(ctx);
    std::uintmax_t bytes = std::filesystem::file_size(ctx.nome_arquivo);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bytes / 402));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    std::filesystem::remove(ctx.nome_arquivo);
}
#define QV_CORRESPONDENTE(nome) \
    BENCHMARK_CAPTURE(correspondente, nome, "ex_gera_remessa_cobranca_" #nome)->Arg(100000)->Unit(benchmark::kMillisecond);
QV_CORRESPONDENTE(abc_brasil)
QV_CORRESPONDENTE(abc_brasilv2)
QV_CORRESPONDENTE(industrial_brasil)
QV_CORRESPONDENTE(industrial_brasilv2)
QV_CORRESPONDENTE(industrial_brasilv3)
QV_CORRESPONDENTE(rendimento)
QV_CORRESPONDENTE(rendimento_v2)
QV_CORRESPONDENTE(correspondente_autbank)
QV_CORRESPONDENTE(creditpartners)
QV_CORRESPONDENTE(factoring_na)
QV_CORRESPONDENTE(kobold)
QV_CORRESPONDENTE(trend_bank)
QV_CORRESPONDENTE(zfac)
#undef QV_CORRESPONDENTE

// Records per second of one writer of the family (header, details, extra records and trailer).
void BM_Correspondente(benchmark::State& state, const char* escritor, int indice) {
    const int n = static_cast<int>(state.range(0));
    MemoryRowSource q = titulosDaycoval(n);
    TF_ArquivoRemessaDetalhe ctx;
    ctx.rgLayout.ItemIndex = indice;
    ctx.qryRemessaCNAB400 = &q;
    ctx.nome_arquivo = (std::filesystem::temp_directory_path() / "qv_bench_correspondente.rem").string();
    const cnab::Escritor& e = *cnab::escritorPorNome(escritor);
    std::int64_t registros = 0;
    for (auto _ : state) {
        e.escreve(ctx);
        state.PauseTiming();
        std::ifstream f(ctx.nome_arquivo, std::ios::binary);
        registros += std::count(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>(), '\n');
        state.ResumeTiming();
    }
    state.SetItemsProcessed(registros);
    std::filesystem::remove(ctx.nome_arquivo);
}
#define QV_BENCH_CORRESPONDENTE(nome, indice) \
    BENCHMARK_CAPTURE(BM_Correspondente, nome, "ex_gera_remessa_cobranca_" #nome, indice)->Arg(100000)->Unit(benchmark::kMillisecond)
QV_BENCH_CORRESPONDENTE(fibra, 1);  // the shape itself, for comparison
QV_BENCH_CORRESPONDENTE(daycoval, 1);
QV_BENCH_CORRESPONDENTE(daycovalv1, 1);
QV_BENCH_CORRESPONDENTE(daycoval_102018, 1);
QV_BENCH_CORRESPONDENTE(daycovalv2, 1);
QV_BENCH_CORRESPONDENTE(fibra_v3, 1);
QV_BENCH_CORRESPONDENTE(fibra_v4, 1);
QV_BENCH_CORRESPONDENTE(fibra_v5, 1);
QV_BENCH_CORRESPONDENTE(sofisa, 2);
QV_BENCH_CORRESPONDENTE(sofisav2, 2);
QV_BENCH_CORRESPONDENTE(sofisav2_sacador, 2);
QV_BENCH_CORRESPONDENTE(safra, 1);
QV_BENCH_CORRESPONDENTE(safrav1, 1);
QV_BENCH_CORRESPONDENTE(safrav2, 1);
QV_BENCH_CORRESPONDENTE(safrav3, 1);

}  // namespace

BENCHMARK_MAIN();
