// quelvora: the library's command-line tool.
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QLoggingCategory>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "ajuda.hpp"
#include "comandos.hpp"
#include "erp/sqlite.hpp"
#include "quelvora/erros.hpp"
#include "text/erro_sistema.hpp"

namespace {

using namespace quelvora::ferramenta;

// One entry per command: nome is matched against the first argument, executa gets the remaining
// arguments, and uso feeds the short error note, the full help, per-command help and the manual.
struct Comando {
    const char* nome;
    int (*executa)(const Argumentos&);
    const char* uso;
};

// The order here is the order of the command list in usoCurto, usoCompleto and the manual.
constexpr Comando kComandos[] = {
    {"escrever", escrever, "escrever --escritor <exportação> --contexto <contexto.json> --saida <arquivo>|-"},
    {"escritores", escritores,
     "escritores [--formato tabela|json|nomes]   (os escritores de remessa da biblioteca)"},
    {"leitores", leitores, "leitores [--formato tabela|json|nomes]   (os leitores de retorno)"},
    {"demo-db", demoDb, "demo-db --db <arquivo>|postgresql://usuário@host:porta/banco [--titulos N]   (cria um banco ERP de demonstração)"},
    {"demo", demo, "demo [--pasta quelvora-demo] [--titulos N]   (gera as remessas de demonstração)"},
    {"contas", contas, "contas --db <arquivo> [--formato tabela|json|csv|csv-br]   (as contas de cobrança e seus leitores e escritores)"},
    {"remessas", remessas, "remessas --db <arquivo> [--conta N] [--formato tabela|json|csv|csv-br]   (as remessas gravadas)"},
    {"remessa", remessa,
     "remessa criar --db <arquivo> --conta <número da conta>\n"
     "             remessa adicionar --db <arquivo> --remessa <chave> --modo todas|periodo|titulo|pastas|bordero\n"
     "                 [--inicio dd/mm/aaaa] [--fim dd/mm/aaaa] [--titulo N] [--bordero N] [--especie XX] [--empresa N]\n"
     "             remessa remover --db <arquivo> --remessa <chave> (--instrucoes k1,k2,... | --todas sim)\n"
     "             remessa mostrar --db <arquivo> --remessa <chave> [--formato tabela|json|csv]"},
    {"enviar-plugboleto", enviarPlugBoleto,
     "enviar-plugboleto --db <arquivo> --remessa <chave> [--pasta <pasta>] [--servidor-demo]   (envia ao PlugBoleto)"},
    {"gerar-remessa", gerarRemessa, "gerar-remessa --db <arquivo> --remessa <chave> (--saida <arquivo> | --pasta <pasta>) [--usuario U]"},
    {"ler", ler,
     "ler --leitor <exportação> --arquivo <retorno>|- [--db <base>] [--banco N] [--conta N] [--layout N]\n"
     "             [--formato tabela|json|csv] [--sim | --nao]   (--sim/--nao: resposta à pergunta do leitor)"},
    {"inspecionar", inspecionar, "inspecionar <arquivo> [--layout <exportação>] [--linha N] [--formato tabela|json]"},
    {"validar", validar, "validar <remessa> [--layout <exportação>]   (confere a remessa antes do envio ao banco)"},
    {"importar-retorno", importarRetorno,
     "importar-retorno --db <arquivo> --arquivo <retorno> --conta <número da conta> [--banco N] [--layout N]\n"
     "             [--formato tabela|json|csv] [--sim | --nao]   (identifica os títulos; não grava nada)"},
    {"tela", tela,
     "tela --db <arquivo> [--servidor-nfe-demo] [--servidor-plugboleto-demo] [--roteiro [--capturas <pasta>]] [--biblioteca <libquelvora.so>]   "
     "(abre a tela de remessas como o ERP)"},
};

void usoCurto(std::ostream& s) {
    s << "uso: quelvora <comando> [opções]\n"
         "     quelvora <comando> --help    (as opções, o que lê e grava, os códigos de saída)\n"
         "     quelvora --help | --versao\n"
         "comandos:";
    // Only the names are listed; the full usage lines are in usoCompleto.
    for (const Comando& c : kComandos) s << " " << c.nome;
    s << "\n";
}

void usoCompleto(std::ostream& s) {
    s << "quelvora " << kVersao
      << ": remessas e retornos de cobrança (CNAB) com a biblioteca libquelvora\n\nuso:\n";
    for (const Comando& c : kComandos) s << "  quelvora " << c.uso << "\n";
    s << "  quelvora <comando> --help\n  quelvora --versao\n\n" << kAjudaGeral;
}

// Any position counts, so help wins over missing or wrong options; it also fires when "--help" is
// given as an option's value.
bool pedeAjuda(const Argumentos& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h" || a == "--ajuda") return true;
    return false;
}

// Qt's notices that say nothing to a user of the tool (the platform plug-in of a screen without a
// window system, the runtime folder); everything else, warnings and errors, goes through.
QtMessageHandler g_mensagensQt = nullptr;
void filtraQt(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem) {
    static constexpr std::string_view kInofensivas[] = {
        "QStandardPaths: XDG_RUNTIME_DIR not set",
        "QStandardPaths: wrong permissions on runtime directory",
        "This plugin does not support propagateSizeHints()",
        "This plugin does not support raise()",
        "This plugin does not support grabbing the keyboard",
    };
    // Only warning, info and debug messages can be dropped; critical and fatal ones always go
    // through.
    if (tipo == QtWarningMsg || tipo == QtInfoMsg || tipo == QtDebugMsg) {
        const std::string m = mensagem.toStdString();
        for (const std::string_view k : kInofensivas)
            if (m.rfind(k, 0) == 0) return;
    }
    // Forwarded to the handler that was installed before; when that was null the message is
    // dropped.
    if (g_mensagensQt) g_mensagensQt(tipo, contexto, mensagem);
}

// A private runtime folder when the session has none (a service, a container, ssh without login).
void pastaExecucao() {
    // An existing non-empty value is kept untouched.
    if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x) return;
    std::error_code e;
    std::filesystem::path base = std::filesystem::temp_directory_path(e);
    if (e) base = "/tmp";
    // The name carries the user id, so each user gets its own folder: uid 1000 gives
    // quelvora-runtime-1000.
    const std::string pasta = (base / ("quelvora-runtime-" + std::to_string(::getuid()))).string();
    ::mkdir(pasta.c_str(), 0700);
    struct stat info{};
    // The folder is used only when it is a real directory (lstat, so not a link), owned by this
    // user and with mode exactly 0700; otherwise XDG_RUNTIME_DIR stays unset.
    if (::lstat(pasta.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
        (info.st_mode & 0777) == 0700)
        ::setenv("XDG_RUNTIME_DIR", pasta.c_str(), 1);
}

// An error the standard library raised with its own words ("stoll", "basic_string::substr"): the
// user is told that a value was not understood, never the function's name.
std::string textoPadrao(const std::exception& e) {
    const std::string m = e.what();
    // A message with no space, or with "::", is a function name: "stoll" becomes "um valor não
    // pôde ser interpretado (stoll)", while a sentence passes unchanged.
    if (m.find(' ') == std::string::npos || m.find("::") != std::string::npos)
        return "um valor não pôde ser interpretado (" + m + ")";
    return m;
}

// The category is enabled only from critical up, so the qCInfo and qCWarning below print nothing
// unless the logging rules lower that level.
Q_LOGGING_CATEGORY(registroFerramenta, "quelvora.ferramenta", QtCriticalMsg)

int executa(const Comando& c, const Argumentos& args) {
    qCInfo(registroFerramenta).noquote() << "comando" << c.nome;
    try {
        const int codigo = c.executa(args);
        // Output is flushed before the code is returned, while the command's errors are still
        // caught here.
        std::cout.flush();
        return codigo;
    } catch (const ErroUso& e) {
        std::cerr << "quelvora " << c.nome << ": " << e.what() << "\n"
                  << "uso: quelvora " << c.uso << "\n(quelvora " << c.nome << " --help mostra todas as opções)\n";
        return kSaidaUso;
    } catch (const std::invalid_argument& e) {
        std::cerr << "quelvora " << c.nome << ": " << textoPadrao(e) << "\n"
                  << "(quelvora " << c.nome << " --help mostra todas as opções)\n";
        return kSaidaUso;
    } catch (const std::out_of_range& e) {
        std::cerr << "quelvora " << c.nome << ": " << textoPadrao(e) << "\n";
        return kSaidaUso;
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << erroArquivo("usar", e.path1().string(), e.code().value()) << "\n";
        return 1;
    } catch (const std::system_error& e) {
        std::cerr << "Erro do sistema: " << quelvora::texto::descreveErroSistema(e.code().value()) << ".\n";
        return 1;
    } catch (const quelvora::Erro& e) {
        // Logged with its dynamic type name before the message goes to standard error.
        qCWarning(registroFerramenta).noquote() << c.nome << typeid(e).name() << QString::fromUtf8(e.what());
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "Memória insuficiente.\n";
        return 1;
    } catch (const std::exception& e) {
        // The last handler, after the specific standard exceptions above; anything not derived
        // from std::exception is not caught here.
        std::cerr << "Erro inesperado: " << textoPadrao(e) << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    quelvora::erp::semEstatisticasDeMemoria();
    // Installed first, so every temporary folder made later is covered by the signal handlers and
    // by atexit.
    instalaLimpeza();
    // Set before Qt is used, so Qt finds a runtime folder.
    pastaExecucao();
    // The previous handler is kept so filtraQt can forward the messages it does not drop.
    g_mensagensQt = qInstallMessageHandler(filtraQt);
    if (argc < 2) {
        usoCurto(std::cerr);
        return kSaidaUso;
    }
    const std::string_view primeiro = argv[1];
    // With a command name after it, only that command's help is printed: "quelvora ajuda ler"
    // shows the help of ler, an unknown name exits with kSaidaUso.
    if (primeiro == "--help" || primeiro == "-h" || primeiro == "help" || primeiro == "ajuda") {
        if (argc > 2) {
            for (const Comando& c : kComandos)
                if (std::strcmp(argv[2], c.nome) == 0) {
                    imprimeAjuda(std::cout, c.nome, c.uso);
                    return 0;
                }
            std::cerr << "comando desconhecido: " << argv[2] << "\n";
            usoCurto(std::cerr);
            return kSaidaUso;
        }
        usoCompleto(std::cout);
        return 0;
    }
    if (primeiro == "--manual") {  // the manual page the build installs
        std::vector<UsoComando> usos;
        for (const Comando& c : kComandos) usos.push_back({c.nome, c.uso});
        imprimeManual(std::cout, usos.data(), usos.size());
        return 0;
    }
    if (primeiro == "--versao" || primeiro == "--version" || primeiro == "-V") {
        std::cout << "quelvora " << kVersao << " (" << kBiblioteca << ")\n";
        return 0;
    }
    for (const Comando& c : kComandos) {
        if (primeiro != c.nome) continue;
        // The command sees only the arguments after its own name.
        const Argumentos args(argv + 2, argv + argc);
        if (pedeAjuda(args)) {
            imprimeAjuda(std::cout, c.nome, c.uso);
            return 0;
        }
        return executa(c, args);
    }
    std::cerr << "comando desconhecido: " << primeiro << "\n";
    usoCurto(std::cerr);
    return kSaidaUso;
}
