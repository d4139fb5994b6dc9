// Reader throughput. First a Bradesco CNAB 400 return of 100,000 details, every one the settlement
// of a title of the demo database (created with 100,000 titles on its main Bradesco account),
// imported end to end (file, fields, the title and account lookups, the item completion, the item
// dataset); the same with every statement prepared anew for each line, as the ERP's screens did; and
// the parse-only rate, with nothing behind the lookups. Reports lines per second and the memory the
// kept items take (resident set growth per item).
//
// Then every reader of the catalogue, each on a file of 100,000 details in its own shape: the lines
// are built from the reader's own description (its detail record type, the company's control number
// or the keys, the nosso número, a settlement occurrence of the reader, the movement and credit
// dates, the fee, the paid value and the record number, each at the reader's positions and
// widths); CNAB 240 readers get a T and a U segment per title. Three measures per reader:
//   base      the least any reader of the file must do: read the lines, cut the same fields and
//             convert them (numbers, amounts, dates, texts), keep them; no checks, no dataset
//   sem_base  the reader with nothing behind the lookups (parse only)
//   com_base  the reader with the lookups on the demo database, whose account-1 titles are put
//             under the reader's bank for the run; every title of the file must be found
// A summary table at the end gives each reader's details per second, the ratio to its baseline,
// the targets (parse 200,000/s, import 50,000/s) and the slowest reader of each measure.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "cnab/catalogo.hpp"
#include "linhas_em_blocos.hpp"
#include "cnab/retorno/consultas_vazias.hpp"
#include "erp/demo.hpp"
#include "returns/resposta_leitor.hpp"
#include "session/configuracao.hpp"
#include "session/consultas_retorno.hpp"
#include "session/global_library.hpp"

using namespace quelvora;
using cnab::retorno::Trecho;

namespace {

constexpr int kLinhas = 100000;
constexpr double kMetaLeitura = 200000;
constexpr double kMetaImportacao = 50000;

// A 400-character line with each text at its 1-based position.
std::string linha400(std::initializer_list<std::pair<int, std::string>> campos) {
    std::string l(400, ' ');
    for (const auto& [pos, texto] : campos) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

std::string digitos(long long n, int largura) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", largura, n);
    std::string s(b);
    return s.size() > static_cast<std::size_t>(largura) ? s.substr(s.size() - static_cast<std::size_t>(largura)) : s;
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

// ---- A reader's detail, from its description --------------------------------------------------------

using retornos::CampoResposta;
using retornos::FormaResposta;
using P = retornos::PapelResposta;

std::string linha240(std::initializer_list<std::pair<int, std::string>> campos) {
    std::string l(240, ' ');
    for (const auto& [pos, texto] : campos) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

// The settlements of titles 1..n of account 1 in the reader's shape: the control number gives
// account key 1 and title key i+1, the nosso número is title i+1's bank number (100001 + i).
std::string arquivoDoLeitor(const std::filesystem::path& pasta, std::string_view nome, const FormaResposta& f,
                            int detalhes) {
    const std::string caminho = (pasta / (std::string(nome.substr(19)) + ".RET")).string();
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
    for (int i = 0; i < detalhes; ++i) {
        const retornos::TituloRespondido titulo{digitos(1, 10) + digitos(i + 1, 15), digitos(100001 + i, 6), 0};
        retornos::DetalheRespondido d{.ocorrencia = f.liquidacao,
                                      .movimento = {2015, 5, 15},
                                      .credito = {2015, 5, 17},
                                      .despesa = 160,
                                      .pago = 15205 + i % 100};
        d.registro = static_cast<std::size_t>(i + 2);
        s << retornos::detalheResposta(f, titulo, d) << "\r\n";
    }
    s << linha400({{1, "9201237"}, {395, digitos(detalhes + 2, 6)}}) << "\r\n";
    return caminho;
}

// ---- The baseline: read the lines and cut the same fields -------------------------------------------

struct ItemBase {
    std::array<std::int64_t, 12> numeros{};
    std::string controle, nossoNumero;
};

std::int64_t numero(std::string_view t) {
    std::int64_t n = 0;
    for (const char c : t)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

std::string_view aparado(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

std::string_view cortado(std::string_view l, Trecho t) {
    return t.pos - 1u < l.size() ? l.substr(t.pos - 1u, t.len) : std::string_view();
}

// The fields of the CNAB 240 T and U segments the bench writes.
const FormaResposta& forma240T() {
    static const FormaResposta f{.cnab240 = true,
                         .campos = {{{16, 2}, P::Ocorrencia},
                                    {{38, 20}, P::NossoNumero},
                                    {{106, 25}, P::Controle}}};
    return f;
}
const FormaResposta& forma240U() {
    static const FormaResposta f{.cnab240 = true,
                         .campos = {{{78, 15}, P::Pago},
                                    {{108, 15}, P::Despesa},
                                    {{138, 8}, P::Movimento},
                                    {{146, 8}, P::Credito}}};
    return f;
}

void corta(std::string_view l, const FormaResposta& f, ItemBase& it) {
    std::size_t k = 0;
    for (const CampoResposta& c : f.campos) {
        const std::string_view t = cortado(l, c.t);
        switch (c.papel) {
            case P::Controle:
                it.controle.assign(aparado(t));
                it.numeros[k++] = numero(t.substr(0, 10));
                it.numeros[k++] = numero(t.substr(std::min<std::size_t>(10, t.size())));
                break;
            case P::NossoNumero: it.nossoNumero.assign(aparado(t)); break;
            case P::Movimento:
            case P::Credito:
            case P::CreditoAMD:
                // day, month, year as numbers
                it.numeros[k++] = numero(t.substr(0, 2)) * 10000 + numero(t.substr(2, 2)) * 100 + numero(t.substr(4));
                break;
            default: it.numeros[k++] = numero(t); break;
        }
        if (k >= it.numeros.size() - 1) k = 0;
    }
}

// Reads the file in blocks and keeps one item per detail (a T and a U segment for CNAB 240).
std::size_t base(const std::string& caminho, const FormaResposta& f, std::vector<ItemBase>& itens) {
    itens.clear();
    std::FILE* arq = std::fopen(caminho.c_str(), "rb");
    if (arq == nullptr) return 0;
    auto linha = [&](std::string_view l) {
        if (l.empty()) return;
        if (!f.cnab240) {
            if (l[0] != f.tipo) return;
            corta(l, f, itens.emplace_back());
            return;
        }
        if (l.size() < 14 || l[7] != '3') return;
        if (l[13] == 'T') corta(l, forma240T(), itens.emplace_back());
        if (l[13] == 'U' && !itens.empty()) corta(l, forma240U(), itens.back());
    };
    bench::linhasEmBlocos(arq, linha);
    std::fclose(arq);
    return itens.size();
}

// ---- The environment --------------------------------------------------------------------------------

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
        const char* erro = nullptr;
        if (ctx.resumo.itens != kLinhas || !ctx.resumo.linhasNaoImportadas.empty()) erro = "itens a menos";
        ctx.cdsRetorno.First();
        if (consultas == nullptr &&
            ctx.cdsRetorno.inteiro(ctx.cdsRetorno.indice("SEQUENCIAL_TITULO_RECEBER")) != 1)
            erro = "título não encontrado";
        state.ResumeTiming();
        if (erro != nullptr) {
            state.SkipWithError(erro);
            break;
        }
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

// ---- Every reader -----------------------------------------------------------------------------------

enum Medida { kBase, kSemBase, kComBase };

struct Resultado {
    std::array<double, 3> porSegundo{};  // details per second; 0: not measured (or failed)
    std::string erro;
};

std::map<std::string, Resultado>& resultados() {
    static std::map<std::string, Resultado> r;
    return r;
}

std::string nomeCurto(std::string_view nome) {
    return std::string(nome.substr(std::string_view("ex_importa_retorno_").size()));
}

// The reader's file, written once.
const std::string& arquivo(const cnab::EntradaLeitor& e) {
    static std::map<std::string_view, std::string> arquivos;
    auto it = arquivos.find(e.nome);
    if (it == arquivos.end())
        it = arquivos.emplace(e.nome, arquivoDoLeitor(ambiente().pasta, e.nome, retornos::formaResposta(*e.leitor), kLinhas)).first;
    return it->second;
}

void linhaBase(benchmark::State& state, const cnab::EntradaLeitor& e) {
    const std::string& caminho = arquivo(e);
    const FormaResposta f = retornos::formaResposta(*e.leitor);
    std::vector<ItemBase> itens;
    itens.reserve(kLinhas);
    double melhor = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const std::size_t n = base(caminho, f, itens);
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
        benchmark::DoNotOptimize(itens.data());
        if (n != static_cast<std::size_t>(kLinhas)) {
            state.SkipWithError("itens a menos");
            break;
        }
        melhor = std::max(melhor, kLinhas / s.count());
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
    resultados()[nomeCurto(e.nome)].porSegundo[kBase] = melhor;
}

// One registered reader on its own file; with the database, account 1's titles are put under the
// reader's bank for the run and back under Bradesco afterwards.
void leitor(benchmark::State& state, const cnab::EntradaLeitor& e, bool comBase) {
    Ambiente& a = ambiente();
    const std::string& caminho = arquivo(e);
    const FormaResposta f = retornos::formaResposta(*e.leitor);
    const std::int64_t banco = e.leitor->bancoArquivo() == 0 ? 237 : e.leitor->bancoArquivo();
    const std::int64_t bancoTitulos = e.leitor->bancoTitulo() <= 0 ? 237 : e.leitor->bancoTitulo();
    auto titulosDoBanco = [&a](std::int64_t b) {
        QSqlQuery q(a.sessao->DBXConnection());
        q.prepare(QStringLiteral(
            "UPDATE ZORFA_FIN.TITULO_RECEBER SET CODIGO_BANCO = ? WHERE SEQUENCIAL_CONTA_CORRENTE = 1"));
        q.addBindValue(static_cast<qint64>(b));
        q.exec();
    };
    if (comBase) titulosDoBanco(bancoTitulos);
    Resultado& r = resultados()[nomeCurto(e.nome)];
    std::string erro;
    double melhor = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        TelaQueConfirma ctx;
        ctx.CaminhoArquivo = caminho;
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
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
        state.PauseTiming();
        if (ctx.resumo.itens != kLinhas || !ctx.resumo.linhasNaoImportadas.empty())
            erro = "itens a menos: " + std::to_string(ctx.resumo.itens);
        else if (!ctx.resumo.camposInvalidos.empty())
            erro = "campos inválidos: " + std::to_string(ctx.resumo.camposInvalidos.size());
        if (comBase && erro.empty()) {
            // Every title of the file, each the title its key or number names.
            ClientDataSet& itens = ctx.cdsRetorno;
            const int titulo = itens.indice("SEQUENCIAL_TITULO_RECEBER");
            long encontrados = 0;
            for (bool ok = itens.First(); ok && !itens.Eof(); itens.Next())
                encontrados += itens.inteiro(titulo) == encontrados + 1 ? 1 : 0;
            if (encontrados != kLinhas) erro = "títulos encontrados: " + std::to_string(encontrados);
        }
        melhor = std::max(melhor, kLinhas / s.count());
        state.ResumeTiming();
        if (!erro.empty()) {
            state.SkipWithError(erro.c_str());
            break;
        }
    }
    if (comBase) titulosDoBanco(237);
    state.SetItemsProcessed(state.iterations() * kLinhas);
    r.porSegundo[comBase ? kComBase : kSemBase] = erro.empty() ? melhor : 0;
    if (!erro.empty()) r.erro += (comBase ? "com base: " : "sem base: ") + erro + " ";
}

// The summary: every reader, its rates, their ratio to the baseline, the targets and the slowest.
void resumo() {
    if (resultados().empty()) return;
    std::printf("\n%-36s %12s %12s %7s %12s %7s  %s\n", "leitor", "base/s", "leitura/s", "x base", "importa/s",
                "x base", "metas");
    std::string lentoLeitura, lentoImportacao;
    double minLeitura = 0, minImportacao = 0;
    for (const auto& [nome, r] : resultados()) {
        const double b = r.porSegundo[kBase], l = r.porSegundo[kSemBase], i = r.porSegundo[kComBase];
        auto razao = [b](double v) { return b > 0 && v > 0 ? v / b : 0.0; };
        std::string metas;
        if (l > 0) metas += l >= kMetaLeitura ? "leitura ok " : "LEITURA ABAIXO ";
        if (i > 0) metas += i >= kMetaImportacao ? "importação ok" : "IMPORTAÇÃO ABAIXO";
        std::printf("%-36s %12.0f %12.0f %7.3f %12.0f %7.3f  %s%s\n", nome.c_str(), b, l, razao(l), i, razao(i),
                    metas.c_str(), r.erro.c_str());
        if (l > 0 && (minLeitura == 0 || l < minLeitura)) {
            minLeitura = l;
            lentoLeitura = nome;
        }
        if (i > 0 && (minImportacao == 0 || i < minImportacao)) {
            minImportacao = i;
            lentoImportacao = nome;
        }
    }
    if (!lentoLeitura.empty())
        std::printf("leitura mais lenta: %s (%.0f detalhes/s)\n", lentoLeitura.c_str(), minLeitura);
    if (!lentoImportacao.empty())
        std::printf("importação mais lenta: %s (%.0f detalhes/s)\n", lentoImportacao.c_str(), minImportacao);
}

BENCHMARK(BM_LeituraSemBase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportacaoComBase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportacaoPreparandoACadaLinha)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    for (const cnab::EntradaLeitor& e : cnab::leitores()) {
        const std::string nome = "BM_Leitor/" + nomeCurto(e.nome);
        benchmark::RegisterBenchmark((nome + "/base").c_str(), [&e](benchmark::State& s) { linhaBase(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((nome + "/sem_base").c_str(),
                                     [&e](benchmark::State& s) { leitor(s, e, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark((nome + "/com_base").c_str(),
                                     [&e](benchmark::State& s) { leitor(s, e, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    resumo();
    return 0;
}
