// Adding instructions to a remittance: the "Todas instruções não enviadas" UPDATE of the adding dialog
// over the demo database's main Bradesco account with 100,000 open titles, each with one pending
// instruction that the remittance may take. Each iteration stamps all of them in one statement
// (timed) and then releases them again (not timed). Reports instructions per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/banco.hpp"
#include "erp/demo.hpp"
#include "remittance/detalhe_remessa.hpp"
#include "session/configuracao.hpp"
#include "session/global_library.hpp"

using namespace quelvora;

namespace {

constexpr int kTitulos = 100000;

struct Ambiente {
    std::filesystem::path pasta;
    sessao::TGlobal_Library* sessao = nullptr;

    Ambiente() {
        pasta = std::filesystem::temp_directory_path() / ("qv_bench_adicao_" + std::to_string(::getpid()));
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        const std::string banco = (pasta / "erp.db").string();
        erp::criaDemo(banco, {kTitulos, sessao::senhaPapel()});
        sessao = new sessao::TGlobal_Library(QStringLiteral("bench.adicao"));
        sessao->DBSyncXE("SERVER NAME=" + banco + "\r\nUSER NAME=ZORFA_DEMO\r\nDRIVER=SQLITE\r\n");
    }
    ~Ambiente() {
        delete sessao;
        std::filesystem::remove_all(pasta);
    }
};

void BM_AdicionaTodasNaoEnviadas(benchmark::State& state) {
    static Ambiente a;
    const QString c = a.sessao->nomeConexao();
    const remessa::DetalheRemessa uso(c);
    const double chave = uso.criaRemessa(QStringLiteral("0012345"));
    const remessa::PedidoAdicao pedido = uso.pedidoDaRemessa(chave, remessa::ModoAdicao::Todas);
    std::int64_t total = 0;
    for (auto _ : state) {
        const int n = uso.adiciona(pedido).adicionadas;
        total += n;
        state.PauseTiming();
        if (n < kTitulos) state.SkipWithError("a remessa não recebeu todas as instruções pendentes");
        data::executaComando(c, QStringLiteral("UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL "
                                               "WHERE SEQUENCIAL_REMESSA = :R"),
                             {{"R", chave}});
        state.ResumeTiming();
    }
    state.counters["instrucoes/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AdicionaTodasNaoEnviadas)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
