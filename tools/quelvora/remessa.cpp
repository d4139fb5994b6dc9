// "quelvora remessa criar|adicionar|remover|mostrar": a remittance handled without a display, through
// the same use cases as the detail screen and its adding dialog, on the library's session. With
// "gerar-remessa" a script goes list -> new -> add -> generate.
#include <QDate>

#include <algorithm>
#include <iomanip>
#include <memory>
#include <iostream>
#include <sstream>

#include "comandos.hpp"
#include "leitura.hpp"
#include "remittance/detalhe_remessa.hpp"
#include "session/global_library.hpp"

namespace quelvora::ferramenta {
namespace {

using remessa::DetalheRemessa;
using remessa::ModoAdicao;

// Every use case in this file is built on the connection name the library's session declares, not
// on a connection of its own.
QString nomeConexao() {
    return QString::fromLatin1(sessao::TGlobal_Library::kNomeConexao);
}

// Parses strictly as dd/MM/yyyy; a day out of range or another field order gives an invalid date,
// and the error names the option that carried the text.
QDate data(const std::string& texto, const char* opcao) {
    const QDate d = QDate::fromString(QString::fromStdString(texto), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw std::invalid_argument(std::string(opcao) + " deveria ser uma data dd/mm/aaaa: " + texto);
    return d;
}

// Exact, case-sensitive lookup in a table of five names, so "Todas" is rejected and the error
// lists the accepted ones.
ModoAdicao modo(const std::string& nome) {
    static const std::pair<const char*, ModoAdicao> kModos[] = {{"todas", ModoAdicao::Todas},
                                                               {"periodo", ModoAdicao::Periodo},
                                                               {"titulo", ModoAdicao::Titulo},
                                                               {"pastas", ModoAdicao::Pastas},
                                                               {"bordero", ModoAdicao::Bordero}};
    for (const auto& [n, m] : kModos)
        if (nome == n) return m;
    throw std::invalid_argument("modo desconhecido: " + nome + " (todas, periodo, titulo, pastas ou bordero)");
}

// Reads --remessa with 0 as default, so an absent option and any key of zero or below both fail;
// the key goes on as a double, the type the detail use case takes for keys.
double chaveRemessa(const Opcoes& o) {
    const std::int64_t k = inteiroOpcao(o, "--remessa", 0);
    if (k <= 0) throw std::invalid_argument("falta --remessa <chave>");
    return static_cast<double>(k);
}

// Fixed notation with no decimals prints a double key such as 1234 as "1234", never in exponent
// form, so a script can pass it straight to --remessa.
int criar(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--conta"});
    const SessaoErp sessao(o.obrigatoria("--db"));
    const DetalheRemessa uso(nomeConexao());
    std::cout << std::fixed << std::setprecision(0) << uso.criaRemessa(QString::fromStdString(o.obrigatoria("--conta")))
              << "\n";
    return 0;
}

int adicionar(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--remessa", "--modo", "--inicio", "--fim", "--titulo", "--bordero", "--especie",
                          "--empresa"});
    const SessaoErp sessao(o.obrigatoria("--db"));
    const DetalheRemessa uso(nomeConexao());
    // The request starts from the remittance's own defaults for the chosen mode; the options given
    // overwrite them, except --titulo and --bordero, which are always set (empty when absent).
    remessa::PedidoAdicao p = uso.pedidoDaRemessa(chaveRemessa(o), modo(o.obrigatoria("--modo")));
    if (!o.valor("--inicio").empty()) p.inicial = data(o.valor("--inicio"), "--inicio");
    if (!o.valor("--fim").empty()) p.final = data(o.valor("--fim"), "--fim");
    p.numeroTitulo = QString::fromStdString(o.valor("--titulo"));
    p.bordero = QString::fromStdString(o.valor("--bordero"));
    if (!o.valor("--especie").empty()) p.especie = QString::fromStdString(o.valor("--especie"));
    if (!o.valor("--empresa").empty())
        p.empresaSelecionada = static_cast<double>(inteiroOpcao(o, "--empresa", 0));
    const remessa::ResultadoAdicao r = uso.adiciona(p);
    // Any failure other than Nenhuma prints the use case's message and exits with 1, without a
    // count.
    if (r.falha != remessa::FalhaAdicao::Nenhuma) {
        std::cerr << r.mensagem.toStdString() << "\n";
        return 1;
    }
    // Only exactly one takes the singular; zero takes the plural.
    std::cout << r.adicionadas << (r.adicionadas == 1 ? " instrução adicionada\n" : " instruções adicionadas\n");
    return 0;
}

int remover(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--remessa", "--instrucoes", "--todas"});
    const SessaoErp sessao(o.obrigatoria("--db"));
    const DetalheRemessa uso(nomeConexao());
    const double chave = chaveRemessa(o);
    // Without --instrucoes, removing everything needs the explicit "--todas sim", so a forgotten
    // list does not empty the remittance.
    if (o.valor("--instrucoes").empty()) {
        if (o.valor("--todas") != "sim") throw std::invalid_argument("informe --instrucoes k1,k2,... ou --todas sim");
        uso.removeTodas(chave);
        return 0;
    }
    QVector<double> chaves;
    // Comma-separated keys; empty pieces are skipped and each piece is trimmed, so "12, 15,,20"
    // gives 12, 15 and 20. A piece that is not a number stops the command before anything is
    // removed.
    for (const QString& k : QString::fromStdString(o.valor("--instrucoes")).split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        chaves << k.trimmed().toDouble(&ok);
        if (!ok) throw std::invalid_argument("instrução inválida em --instrucoes: " + k.toStdString());
    }
    const remessa::ResultadoRemocao r = uso.removeSelecionadas(chave, chaves);
    // The message separates its lines with CR; they become LF for the terminal. A message may come
    // even when the removal goes ahead, so only cancelada decides the exit code.
    if (!r.mensagem.isEmpty()) std::cerr << QString(r.mensagem).replace('\r', '\n').toStdString() << "\n";
    if (r.cancelada) return 1;
    std::cout << r.removidas << (r.removidas == 1 ? " instrução removida\n" : " instruções removidas\n");
    return 0;
}

// Works on the UTF-8 bytes, so characters of several bytes pass unchanged; quote and backslash get
// a backslash, LF and CR become \n and \r.
std::string escapaJson(const QString& s) {
    std::string r;
    for (const char c : s.toStdString()) {
        if (c == '"' || c == '\\') r += '\\';
        if (c == '\n' || c == '\r') { r += c == '\n' ? "\\n" : "\\r"; continue; }
        r += c;
    }
    return r;
}

// The visible columns of a dataset as the screen's grid shows them.
void escreve(dataset::ClientDataSet& ds, const std::string& formato, std::ostream& s) {
    // Only visible fields are written, in field order; cols holds their indexes so captions,
    // widths and values all use the same columns.
    QVector<int> cols;
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (ds.fields()[i].visible) cols << i;
    const auto texto = [&](int linha, int col) {
        const dataset::Field& f = ds.fields()[col];
        return dataset::formataValor(ds.valueAt(linha, col), f);
    };
    // JSON: an array with one object per record, keyed by field name, every value a string
    // formatted as the grid shows it.
    if (formato == "json") {
        s << "[";
        for (int l = 0; l < ds.recordCount(); ++l) {
            s << (l ? ",\n " : "\n ") << "{";
            for (int k = 0; k < cols.size(); ++k)
                s << (k ? ", " : "") << '"' << ds.fields()[cols[k]].name.toStdString() << "\": \""
                  << escapaJson(texto(l, cols[k])) << '"';
            s << "}";
        }
        s << "\n]\n";
        return;
    }
    const bool csv = formato == "csv";
    if (!csv && formato != "tabela") throw std::invalid_argument("formato desconhecido: " + formato);
    // Each column's width is the longest of its caption and all its formatted values, e.g. caption
    // "Valor" (5) and a value "1.234,56" (8) give 8.
    QVector<int> larguras;
    for (int c : cols) {
        int w = static_cast<int>(ds.fields()[c].caption().size());
        for (int l = 0; l < ds.recordCount(); ++l) w = std::max(w, static_cast<int>(texto(l, c).size()));
        larguras << w;
    }
    const auto linha = [&](const QStringList& v) {
        for (int k = 0; k < v.size(); ++k) {
            if (csv) {
                QString x = v[k];
                // CSV: fields separated by semicolons, every value in quotes with inner quotes
                // doubled.
                s << (k ? ";" : "") << '"' << x.replace('"', "\"\"").toStdString() << '"';
            } else {
                // Table: each value is padded to its column width and columns are separated by two
                // spaces; leftJustified pads but does not cut.
                s << (k ? "  " : "") << v[k].leftJustified(larguras[k]).toStdString();
            }
        }
        s << "\n";
    };
    QStringList cab;
    for (int c : cols) cab << ds.fields()[c].caption();
    // The captions form the first line in both csv and table output.
    linha(cab);
    for (int l = 0; l < ds.recordCount(); ++l) {
        QStringList v;
        for (int c : cols) v << texto(l, c);
        linha(v);
    }
}

int mostrar(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--remessa", "--formato"});
    const SessaoErp sessao(o.obrigatoria("--db"));
    const DetalheRemessa uso(nomeConexao());
    const double chave = chaveRemessa(o);
    const std::string formato = o.valor("--formato").empty() ? "tabela" : o.valor("--formato");
    // Both datasets are held by unique_ptr, which deletes them when mostrar returns or throws.
    std::unique_ptr<dataset::ClientDataSet> linhas(uso.criaInstrucoes(nullptr));
    std::unique_ptr<dataset::ClientDataSet> resumo(uso.criaResumo(nullptr));
    DetalheRemessa::abre(*linhas, chave);
    DetalheRemessa::abre(*resumo, chave);
    escreve(*linhas, formato, std::cout);
    if (formato == "tabela") std::cout << "\nResumo\n";
    // In table format the summary follows the instructions on standard output under a heading; in
    // csv and json it goes to standard error, so standard output holds only the instructions in
    // one format.
    escreve(*resumo, formato, formato == "tabela" ? std::cout : std::cerr);
    return 0;
}

}  // namespace

int remessa(const Argumentos& args) {
    if (args.empty()) throw std::invalid_argument("falta a ação: criar, adicionar, remover ou mostrar");
    // The action word is dropped, so each action parses only its own options.
    const Argumentos resto(args.begin() + 1, args.end());
    if (args[0] == "criar") return criar(resto);
    if (args[0] == "adicionar") return adicionar(resto);
    if (args[0] == "remover") return remover(resto);
    if (args[0] == "mostrar") return mostrar(resto);
    throw std::invalid_argument("ação desconhecida: " + args[0] + " (criar, adicionar, remover ou mostrar)");
}

}  // namespace quelvora::ferramenta
