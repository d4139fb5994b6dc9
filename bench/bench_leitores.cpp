// Reader throughput: a Bradesco CNAB 400 return of 100,000 details, every one the settlement of a
// title of the demo database (created with 100,000 titles on its main Bradesco account), imported
// end to end (file, fields, the title and account lookups, the item completion, the item dataset);
// the same with every statement prepared anew for each line, as the ERP's screens did; and the
// parse-only rate, with nothing behind the lookups. Reports lines per second and the memory the kept
// items take (resident set growth per item).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cnab/catalogo.hpp"
#include "cnab/retorno/consultas_vazias.hpp"
#include "erp/demo.hpp"
#include "session/configuracao.hpp"
#include "session/consultas_retorno.hpp"
#include "session/global_library.hpp"

using namespace quelvora;

namespace {

constexpr int kLinhas = 100000;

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

// The settlements of titles 1..n of the demo's main Bradesco account (account 1), numbers 100001...
std::string arquivoBradesco(const std::filesystem::path& pasta, int detalhes) {
    const std::string caminho = (pasta / "CB151201.RET").string();
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << linha400({{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}, {380, "150515"}, {395, "000001"}})
      << "\r\n";
    for (int i = 0; i < detalhes; ++i)
        f << linha400({{1, "1"},
                       {21, "00090123401234567"},
                       {38, digitos(1, 10) + digitos(i + 1, 15)},
                       {71, digitos(100001 + i, 11)},
                       {109, "06"},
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

struct Ambiente {
    std::filesystem::path pasta;
    std::string retorno;
    sessao::TGlobal_Library* sessao = nullptr;

    Ambiente() {
        pasta = std::filesystem::temp_directory_path() / ("qv_bench_leitores_" + std::to_string(::getpid()));
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        const std::string banco = (pasta / "erp.db").string();
        erp::criaDemo(banco, {kLinhas, sessao::senhaPapel()});
        sessao = new sessao::TGlobal_Library(QStringLiteral("bench.leitores"));
        sessao->DBSyncXE("SERVER NAME=" + banco + "\r\nUSER NAME=ZORFA_DEMO\r\nDRIVER=SQLITE\r\n");
        retorno = arquivoBradesco(pasta, kLinhas);
    }
    ~Ambiente() {
        delete sessao;
        std::filesystem::remove_all(pasta);
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

long residenteKb() {
    long paginas = 0, residentes = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return residentes * 4;
}

void importa(benchmark::State& state, ConsultasRetorno* consultas, bool preparaACadaLinha) {
    Ambiente& a = ambiente();
    const cnab::retorno::Leitor& leitor = *cnab::leitorPorNome("ex_importa_retorno_cobranca_bradesco");
    double bytesPorItem = 0;
    for (auto _ : state) {
        const long antes = residenteKb();
        TF_ArquivoRetornoDetalhe ctx;
        ctx.CaminhoArquivo = a.retorno;
        ctx.rgLayout.ItemIndex = 1;
        ctx.F_ArquivoRetorno = {237, 1};
        if (consultas != nullptr) {
            leitor.importa(ctx, *consultas);
        } else {
            sessao::ConsultasRetornoSql sql(a.sessao->DBXConnection(), preparaACadaLinha);
            leitor.importa(ctx, sql);
        }
        state.PauseTiming();
        bytesPorItem = static_cast<double>(residenteKb() - antes) * 1024.0 / kLinhas;
        if (ctx.resumo.itens != kLinhas || !ctx.resumo.linhasNaoImportadas.empty())
            state.SkipWithError("itens a menos");
        ctx.cdsRetorno.First();
        if (consultas == nullptr &&
            ctx.cdsRetorno.inteiro(ctx.cdsRetorno.indice("SEQUENCIAL_TITULO_RECEBER")) != 1)
            state.SkipWithError("título não encontrado");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
    state.counters["bytes_por_item"] = bytesPorItem;
}

void BM_ImportacaoComBase(benchmark::State& state) {
    importa(state, nullptr, false);
}
void BM_ImportacaoPreparandoACadaLinha(benchmark::State& state) {
    importa(state, nullptr, true);
}
void BM_LeituraSemBase(benchmark::State& state) {
    cnab::retorno::ConsultasVazias vazia;
    importa(state, &vazia, false);
}

BENCHMARK(BM_LeituraSemBase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportacaoComBase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportacaoPreparandoACadaLinha)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
