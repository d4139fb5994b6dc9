// Reader throughput: a Bradesco CNAB 400 return of 100,000 details read into return items with no
// database behind the lookups (the parse-only rate: file, fields, motives, item dataset).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cnab/catalogo.hpp"
#include "cnab/retorno/consultas_vazias.hpp"

using namespace quelvora;

namespace {

// A 400-character line with each text at its 1-based position.
std::string linha400(std::initializer_list<std::pair<int, std::string>> campos) {
    std::string l(400, ' ');
    for (const auto& [pos, texto] : campos) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

std::string digitos(long long n, int largura) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", largura, n);
    return b;
}

// A Bradesco return: header, `detalhes` entries and settlements of titles 1..n of account 1, trailer.
std::string arquivoBradesco(int detalhes) {
    const std::string caminho = (std::filesystem::temp_directory_path() / "qv_bench_retorno.ret").string();
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << linha400({{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}, {380, "150515"}, {395, "000001"}})
      << "\r\n";
    for (int i = 0; i < detalhes; ++i)
        f << linha400({{1, "1"},
                       {21, "00090123401234567"},
                       {38, digitos(1, 10) + digitos(i + 1, 15)},
                       {71, digitos(i + 1, 11)},
                       {109, i % 3 ? "06" : "02"},
                       {111, "150515"},
                       {176, "0000000000160"},
                       {189, "0000000000000"},
                       {254, digitos(15205 + i % 100, 13)},
                       {296, "170515"},
                       {319, "00"},
                       {395, digitos(i + 2, 6)}})
          << "\r\n";
    f << linha400({{1, "9201237"}, {395, digitos(detalhes + 2, 6)}}) << "\r\n";
    return caminho;
}

void BM_LeituraSemBase(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string caminho = arquivoBradesco(n);
    const cnab::retorno::Leitor& leitor = *cnab::leitorPorNome("ex_importa_retorno_cobranca_bradesco");
    for (auto _ : state) {
        cnab::retorno::ConsultasVazias base;
        TF_ArquivoRetornoDetalhe ctx;
        ctx.CaminhoArquivo = caminho;
        ctx.rgLayout.ItemIndex = 1;
        leitor.importa(ctx, base);
        if (ctx.resumo.itens != n || !ctx.resumo.camposInvalidos.empty())
            state.SkipWithError("arquivo mal lido");
    }
    state.SetItemsProcessed(state.iterations() * (n + 2));
    state.SetBytesProcessed(state.iterations() * (n + 2) * 402);
    std::filesystem::remove(caminho);
}
BENCHMARK(BM_LeituraSemBase)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
