// Reader throughput: a Bradesco CNAB 400 return of 100,000 details, every one the settlement of a
// title of the demo database (created with 100,000 titles on its main Bradesco account), imported
// end to end (file, fields, the title and account lookups, the item completion, the item dataset);
// the same with every statement prepared anew for each line, as the ERP's screens did; and the
// parse-only rate, with nothing behind the lookups. Reports lines per second and the memory the kept
// items take (resident set growth per item). Then every reader of the catalogue, parse-only and with
// the demo database behind the lookups, on a file of its layout whose details settle the demo's
// titles by their control number (readers of other banks then search the nosso número as well).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <QSqlQuery>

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
        // The bank's identifier of each title (CreditPartners finds titles by it).
        QSqlQuery q(sessao->DBXConnection());
        q.exec(QStringLiteral(
            "UPDATE ZORFA_FIN.TITULO_RECEBER SET IDENTIFICADOR_TITULO_BANCO = SEQUENCIAL_TITULO_RECEBER"));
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

// ---- every reader ------------------------------------------------------------------------------

constexpr int kLinhasSemBase = 20000;
constexpr int kLinhasComBase = 5000;

bool le240(const cnab::retorno::Leitor& l) {
    return (l.indices() & cnab::retorno::kIndice240) != 0 && l.bancoArquivo() == 0;
}

// The bank the reader looks titles up under, where it is not the bank of its file-name check.
std::int64_t bancoTitulo(std::string_view nome, const cnab::retorno::Leitor& l) {
    static const std::map<std::string_view, std::int64_t> kOutros{
        {"ex_importa_retorno_cobranca_bocombbm", 33},  {"ex_importa_retorno_cobranca_qi_quata", 237},
        {"ex_importa_retorno_cobranca_indusval", 246}, {"ex_importa_retorno_cobranca_banestes", 604},
        {"ex_importa_retorno_cobranca_paulista", 604}, {"ex_importa_retorno_cobranca_creditpartners", 341}};
    const auto it = kOutros.find(nome);
    return it != kOutros.end() ? it->second : l.bancoArquivo() == 0 ? 237 : l.bancoArquivo();
}

// Detail i: the settlement of demo title i of account 1, found by the company's control number
// (account 1, title i) where the reader reads one, else by its nosso número 100001 + i.
std::string detalhe400(std::string_view nome, int i) {
    const std::string controle = digitos(1, 10) + digitos(i + 1, 15);
    if (nome == "ex_importa_retorno_cobranca_trend_bank")
        return linha400({{1, "1"},
                         {31, controle},
                         {63, digitos(100001 + i, 10)},
                         {109, "06"},
                         {111, "150515"},
                         {253, digitos(15205 + i % 100, 13)},
                         {279, "170515"},
                         {395, digitos(i + 2, 6)}});
    if (nome == "ex_importa_retorno_cobranca_caixa" || nome == "ex_importa_retorno_cobranca_caixav2")
        return linha400({{1, "1"},
                         {57, digitos(100001 + i, 17)},
                         {109, "21"},
                         {111, "150515"},
                         {254, digitos(15205 + i % 100, 13)},
                         {294, "170515"},
                         {395, digitos(i + 2, 6)}});
    return linha400(
        {{1, "1"},
         {18, "00000000000004567890"},
         {38, nome == "ex_importa_retorno_cobranca_paulista" ? digitos(1, 8) + digitos(i + 1, 13) : controle},
         {63, digitos(100001 + i, nome == "ex_importa_retorno_cobranca_creditpartners" ? 17 : 8)},
         {71, digitos(100001 + i, 11)},
         {95, digitos(100001 + i, 13)},
         {101, "06"},
         {189, digitos(i + 1, 9)},  // CreditPartners: the title's identifier at the bank
         {109, "06"},
         {111, "150515"},
         {176, "0000000000160"},
         {254, digitos(15205 + i % 100, 13)},
         {296, "170515"},
         {378, "00"},
         {395, digitos(i + 2, 6)}});
}

std::string arquivo400(const std::filesystem::path& pasta, std::string_view nome, int detalhes) {
    const std::string caminho = (pasta / "GERAL400.RET").string();
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << linha400({{1, "02RETORNO01COBRANCA"}, {395, "000001"}}) << "\r\n";
    for (int i = 0; i < detalhes; ++i) f << detalhe400(nome, i) << "\r\n";
    f << linha400({{1, "9"}, {395, digitos(detalhes + 2, 6)}}) << "\r\n";
    return caminho;
}

// One title per T and U segment pair.
std::string arquivo240(const std::filesystem::path& pasta, int detalhes) {
    auto l240 = [](std::initializer_list<std::pair<int, std::string>> campos) {
        std::string l(240, ' ');
        for (const auto& [pos, texto] : campos)
            l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
        return l;
    };
    const std::string caminho = (pasta / "GERAL240.RET").string();
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << l240({{1, "23700000"}}) << "\r\n" << l240({{1, "23700011"}, {200, "15052015"}}) << "\r\n";
    for (int i = 0; i < detalhes; ++i)
        f << l240({{1, "2370001300001T 06"},
                   {38, digitos(100001 + i, 20)},
                   {106, digitos(1, 10) + digitos(i + 1, 15)}})
          << "\r\n"
          << l240({{1, "2370001300002U 06"}, {78, digitos(15205 + i % 100, 15)}, {138, "15052015"}})
          << "\r\n";
    f << l240({{1, "23700015"}}) << "\r\n"
      << l240({{1, "23799999"}, {24, digitos(2 * detalhes + 4, 6)}}) << "\r\n";
    return caminho;
}

void titulosDoBanco(Ambiente& a, std::int64_t banco) {
    QSqlQuery q(a.sessao->DBXConnection());
    q.prepare(QStringLiteral(
        "UPDATE ZORFA_FIN.TITULO_RECEBER SET CODIGO_BANCO = ? WHERE SEQUENCIAL_CONTA_CORRENTE = 1"));
    q.addBindValue(static_cast<qlonglong>(banco));
    q.exec();
}

void porLeitor(benchmark::State& state, const cnab::EntradaLeitor* e, bool comBase) {
    Ambiente& a = ambiente();
    const cnab::retorno::Leitor& leitor = *e->leitor;
    const bool cnab240 = le240(leitor);
    // Caixa finds its titles by the nosso número alone, a search over all the titles of the bank.
    const bool soNossoNumero = e->nome.starts_with("ex_importa_retorno_cobranca_caixa");
    const int linhas = !comBase ? kLinhasSemBase : soNossoNumero ? 200 : kLinhasComBase;
    const std::string caminho = cnab240 ? arquivo240(a.pasta, linhas) : arquivo400(a.pasta, e->nome, linhas);
    const std::int64_t banco = bancoTitulo(e->nome, leitor);
    if (comBase) titulosDoBanco(a, banco);
    cnab::retorno::ConsultasVazias vazia;
    long encontrados = 0;
    for (auto _ : state) {
        TF_ArquivoRetornoDetalhe ctx;
        ctx.CaminhoArquivo = caminho;
        ctx.rgLayout.ItemIndex = cnab240 ? 0 : 1;
        ctx.CodigoBancoRetorno = banco;
        ctx.F_ArquivoRetorno = {leitor.bancoArquivo() == 0 ? banco : leitor.bancoArquivo(), 0};
        if (comBase) {
            sessao::ConsultasRetornoSql sql(a.sessao->DBXConnection(), false);
            leitor.importa(ctx, sql);
        } else {
            leitor.importa(ctx, vazia);
        }
        state.PauseTiming();
        if (ctx.resumo.itens != linhas || !ctx.resumo.linhasNaoImportadas.empty())
            state.SkipWithError("itens a menos");
        encontrados = 0;
        const int titulo = ctx.cdsRetorno.indice("SEQUENCIAL_TITULO_RECEBER");
        for (bool ok = ctx.cdsRetorno.First(); ok; ok = ctx.cdsRetorno.Next())
            if (!ctx.cdsRetorno.IsNull(titulo) && ctx.cdsRetorno.inteiro(titulo) != 0) ++encontrados;
        state.ResumeTiming();
    }
    if (comBase) titulosDoBanco(a, 237);
    // Lines of the file: a CNAB 240 title takes two (segments T and U).
    state.SetItemsProcessed(state.iterations() * linhas * (cnab240 ? 2 : 1));
    state.counters["titulos_encontrados"] = static_cast<double>(encontrados);
}

}  // namespace

int main(int argc, char** argv) {
    for (const cnab::EntradaLeitor& e : cnab::leitores()) {
        const std::string nome(e.nome);
        benchmark::RegisterBenchmark(("BM_LeitorSemBase/" + nome).c_str(), porLeitor, &e, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("BM_LeitorComBase/" + nome).c_str(), porLeitor, &e, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
