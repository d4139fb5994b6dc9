// Writer throughput: the Bradesco writer over 100,000 titles, formatting, encoding and writing to a
// file, on one core. Reports records per second and bytes per second.
#include <benchmark/benchmark.h>

#include <filesystem>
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

}  // namespace

BENCHMARK_MAIN();
