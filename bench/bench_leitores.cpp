// Reader throughput: a Bradesco CNAB 400 return of 100,000 details, every one the settlement of a
// title of the demo database (created with 100,000 titles on its main Bradesco account), imported
// end to end (file, fields, the title and account lookups, the item completion, the item dataset);
// the same with every statement prepared anew for each line, as the ERP's screens did; and the
// parse-only rate, with nothing behind the lookups. Reports lines per second and the memory the kept
// items take (resident set growth per item). Then every registered reader, on a file of 100,000
// details in its own shape (the control number, the nosso número and the record type where it
// reads them; CNAB 240 readers a T and a U segment per title), parse-only and with the lookups on
// the demo database, whose titles are put under the reader's bank first.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QSqlQuery>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

// Where a reader finds what the benchmark's file gives it.
struct Forma {
    char tipo = '1';    // detail record type
    int controle = 38;  // the 25-digit control number (account key and title key)
    int nossoNumero = 71;
    int nossoNumeroLen = 11;
    bool cnab240 = false;
};

Forma formaDe(std::string_view leitor) {
    static const std::map<std::string_view, Forma, std::less<>> kFormas = {
        {"ex_importa_retorno_cobranca_cnab240", {.cnab240 = true}},
        {"ex_importa_retorno_cobranca_itau_jan00", {.nossoNumero = 63, .nossoNumeroLen = 8}},
        {"ex_importa_retorno_cobranca_ubspactual", {.nossoNumero = 63, .nossoNumeroLen = 8}},
        {"ex_importa_retorno_cobranca_voiter", {.nossoNumero = 63, .nossoNumeroLen = 8}},
        {"ex_importa_retorno_cobranca_kobold", {.controle = 31, .nossoNumero = 63, .nossoNumeroLen = 10}},
        {"ex_importa_retorno_cobranca_santander", {.nossoNumero = 63, .nossoNumeroLen = 8}},
        {"ex_importa_retorno_cobranca_banespa", {.nossoNumero = 63, .nossoNumeroLen = 8}},
        {"ex_importa_retorno_cobranca_cruzeirodosul", {.nossoNumero = 63, .nossoNumeroLen = 12}},
        {"ex_importa_retorno_cobranca_banconordeste", {.nossoNumero = 63, .nossoNumeroLen = 8}},
        {"ex_importa_retorno_cobranca_brasil",
         {.tipo = '7', .controle = 39, .nossoNumero = 64, .nossoNumeroLen = 17}},
        {"ex_importa_retorno_cobranca_fidcs_exodus", {.nossoNumero = 63, .nossoNumeroLen = 15}},
        {"ex_importa_retorno_cobranca_sicoob", {.nossoNumero = 63, .nossoNumeroLen = 11}},
        {"ex_importa_retorno_cobranca_sicredi", {.nossoNumero = 48, .nossoNumeroLen = 15}},
    };
    const auto it = kFormas.find(leitor);
    return it == kFormas.end() ? Forma{} : it->second;
}

std::string linha240(std::initializer_list<std::pair<int, std::string>> campos) {
    std::string l(240, ' ');
    for (const auto& [pos, texto] : campos) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

// The settlements of titles 1..n of account 1 in the reader's shape.
std::string arquivoDoLeitor(const std::filesystem::path& pasta, std::string_view leitor, int detalhes) {
    const Forma f = formaDe(leitor);
    const std::string caminho = (pasta / (std::string(leitor.substr(28)) + ".RET")).string();
    std::ofstream s(caminho, std::ios::binary | std::ios::trunc);
    if (f.cnab240) {
        s << linha240({{1, "23700000"}}) << "\r\n"
          << linha240({{1, "23700011"}, {200, "15052015"}}) << "\r\n";
        for (int i = 0; i < detalhes; ++i) {
            s << linha240({{1, "23700013"},
                           {9, digitos(2 * i + 1, 5)},
                           {14, "T"},
                           {16, "06"},
                           {38, digitos(100001 + i, 20)},
                           {106, digitos(1, 10) + digitos(i + 1, 15)}})
              << "\r\n";
            s << linha240({{1, "23700013"},
                           {9, digitos(2 * i + 2, 5)},
                           {14, "U"},
                           {78, digitos(15205 + i % 100, 15)},
                           {108, digitos(160, 15)},
                           {138, "15052015"},
                           {146, "17052015"}})
              << "\r\n";
        }
        s << linha240({{1, "23700015"}}) << "\r\n"
          << linha240({{1, "23799999"}, {24, digitos(2 * detalhes + 4, 6)}}) << "\r\n";
        return caminho;
    }
    s << linha400({{1, "02RETORNO01COBRANCA"}, {77, "237BANCO"}, {95, "150515"}, {395, "000001"}}) << "\r\n";
    for (int i = 0; i < detalhes; ++i)
        s << linha400({{1, std::string(1, f.tipo)},
                       {f.controle, digitos(1, 10) + digitos(i + 1, 15)},
                       {f.nossoNumero, digitos(100001 + i, f.nossoNumeroLen)},
                       {109, "06"},
                       {111, "150515"},
                       {176, "0000000000160"},
                       {189, "0000000000000"},
                       {254, digitos(15205 + i % 100, 13)},
                       {296, "170515"},
                       {395, digitos(i + 2, 6)}})
          << "\r\n";
    s << linha400({{1, "9201237"}, {395, digitos(detalhes + 2, 6)}}) << "\r\n";
    return caminho;
}

// A return screen that answers yes to a reader's question (Sicredi's account check).
class TelaQueConfirma final : public TF_ArquivoRetornoDetalhe {
public:
    int ExibeMensagem(const std::string& Msg, TtipoMensagem tipoMensagem) override {
        TF_ArquivoRetornoDetalhe::ExibeMensagem(Msg, tipoMensagem);
        return tipoMensagem == TtipoMensagem::confirmacao ? kRespostaSim : 0;
    }
};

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

// One registered reader on its own file; with the database, account 1's titles are put under the
// reader's bank for the run and back under Bradesco afterwards.
void leitor(benchmark::State& state, const cnab::EntradaLeitor& e, bool comBase) {
    Ambiente& a = ambiente();
    const std::string arquivo = arquivoDoLeitor(a.pasta, e.nome, kLinhas);
    const Forma f = formaDe(e.nome);
    const std::int64_t banco = e.leitor->bancoArquivo() == 0 ? 237 : e.leitor->bancoArquivo();
    const std::int64_t bancoTitulos = e.leitor->bancoTitulo() == 0 ? 237 : e.leitor->bancoTitulo();
    auto titulosDoBanco = [&a](std::int64_t b) {
        QSqlQuery q(a.sessao->DBXConnection());
        q.prepare(QStringLiteral(
            "UPDATE ZORFA_FIN.TITULO_RECEBER SET CODIGO_BANCO = ? WHERE SEQUENCIAL_CONTA_CORRENTE = 1"));
        q.addBindValue(static_cast<qint64>(b));
        q.exec();
    };
    if (comBase) titulosDoBanco(bancoTitulos);
    for (auto _ : state) {
        TelaQueConfirma ctx;
        ctx.CaminhoArquivo = arquivo;
        ctx.rgLayout.ItemIndex = f.cnab240 ? 0 : 1;
        ctx.CodigoBancoRetorno = banco;
        ctx.F_ArquivoRetorno = {banco, 0};
        if (comBase) {
            sessao::ConsultasRetornoSql sql(a.sessao->DBXConnection());
            e.leitor->importa(ctx, sql);
        } else {
            cnab::retorno::ConsultasVazias vazia;
            e.leitor->importa(ctx, vazia);
        }
        state.PauseTiming();
        if (ctx.resumo.itens != kLinhas || !ctx.resumo.linhasNaoImportadas.empty())
            state.SkipWithError("itens a menos");
        ctx.cdsRetorno.First();
        if (comBase && ctx.cdsRetorno.inteiro(ctx.cdsRetorno.indice("SEQUENCIAL_TITULO_RECEBER")) != 1)
            state.SkipWithError("título não encontrado");
        state.ResumeTiming();
    }
    if (comBase) titulosDoBanco(237);
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

BENCHMARK(BM_LeituraSemBase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportacaoComBase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportacaoPreparandoACadaLinha)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    for (const cnab::EntradaLeitor& e : cnab::leitores()) {
        const std::string nome(e.nome.substr(std::string_view("ex_importa_retorno_").size()));
        benchmark::RegisterBenchmark(("BM_Leitor/" + nome + "/sem_base").c_str(),
                                     [&e](benchmark::State& s) { leitor(s, e, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_Leitor/" + nome + "/com_base").c_str(),
                                     [&e](benchmark::State& s) { leitor(s, e, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
