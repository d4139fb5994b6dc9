// "quelvora tela": a small host that does what the ERP does with the screens. It loads
// libquelvora.so with dlopen, opens the session with DBSyncXE on an embedded database, opens the
// remittance list with Ex_F_ArquivoRemessa (modal) and ends with LibExit. With
// --servidor-nfe-demo it also runs the electronic-document server stand-in on the demo's port;
// with --servidor-plugboleto-demo the PlugBoleto stand-in on its demo port, the library's PlugBoleto
// settings pointing at it (for this process only);
// with --roteiro it plays a user's session by itself (account, list, "Novo", detail, save, back)
// and exits with 0 when every step showed what it should.
#include <dlfcn.h>

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "comandos.hpp"
#include "quelvora/erros.hpp"
#include "erp/demo.hpp"
#include "roteiro_tela.hpp"
#include "servidor_nfe.hpp"
#include "servidor_plugboleto.hpp"
#include "text/cp1252.hpp"

namespace quelvora::ferramenta {
namespace {

struct OpcoesTela {
    std::string banco, biblioteca, capturas;
    bool servidor = false, roteiro = false, plugBoleto = false;
};

OpcoesTela leOpcoes(const Argumentos& args) {
    OpcoesTela o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto valor = [&]() -> std::string {
            if (i + 1 >= args.size()) throw ErroUso("falta o valor de " + a);
            return args[++i];
        };
        if (a == "--db")
            o.banco = valor();
        else if (a == "--biblioteca")
            o.biblioteca = valor();
        else if (a == "--capturas")
            o.capturas = valor();
        else if (a == "--servidor-nfe-demo")
            o.servidor = true;
        else if (a == "--servidor-plugboleto-demo")
            o.plugBoleto = true;
        else if (a == "--roteiro")
            o.roteiro = true;
        else
            throw ErroUso("opção desconhecida: " + a);
    }
    if (o.banco.empty()) throw ErroUso("falta a opção --db");
    return o;
}

// libquelvora.so beside the tool's build (../lib), unless given.
std::string caminhoBiblioteca(const std::string& dado) {
    if (!dado.empty()) return dado;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path() / "lib" / "libquelvora.so").string();
}

}  // namespace

int tela(const Argumentos& args) {
    const OpcoesTela o = leOpcoes(args);
    if (!std::filesystem::is_regular_file(o.banco))
        throw ErroArquivo(erroArquivo("abrir o banco de dados", o.banco,
                                      std::filesystem::exists(o.banco) ? EISDIR : ENOENT));
    // Without a window system the screen would wait for one that never comes.
    const auto definida = [](const char* v) { return std::getenv(v) != nullptr && *std::getenv(v) != '\0'; };
    if (!definida("DISPLAY") && !definida("WAYLAND_DISPLAY") && !definida("QT_QPA_PLATFORM")) {
        std::cerr << "quelvora tela: não há tela disponível (DISPLAY e WAYLAND_DISPLAY vazios). Rode numa sessão "
                     "gráfica, ou sem janela com QT_QPA_PLATFORM=offscreen.\n";
        return kSaidaUso;
    }
    const std::string caminho = caminhoBiblioteca(o.biblioteca);
    if (!std::filesystem::is_regular_file(caminho))
        throw ErroArquivo(erroArquivo("carregar a biblioteca", caminho, ENOENT));
    void* lib = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) throw ErroArquivo("Não foi possível carregar a biblioteca " + caminho + " (" + dlerror() + ").");
    using FnSync = void (*)(void*, void*, const char*);
    using FnTela = void (*)(void*, unsigned char);
    using FnSair = void (*)();
    auto sync = reinterpret_cast<FnSync>(dlsym(lib, "DBSyncXE"));
    auto abre = reinterpret_cast<FnTela>(dlsym(lib, "Ex_F_ArquivoRemessa"));
    auto sair = reinterpret_cast<FnSair>(dlsym(lib, "LibExit"));
    if (!sync || !abre || !sair) throw ErroArquivo("A biblioteca " + caminho + " não exporta as rotinas de tela.");
    const std::string parametros =
        "SERVER NAME=" + o.banco + "\r\nUSER NAME=ZORFA_DEMO\r\nDEFAULT COMPANY=1\r\nDRIVER=SQLITE\r\n";
    sync(nullptr, nullptr, texto::codificaWindows1252(parametros).c_str());
    int resultado = 0;
    {
        std::unique_ptr<ServidorNfe> servidor;
        if (o.servidor) {
            servidor = std::make_unique<ServidorNfe>();
            if (!servidor->inicia(static_cast<quint16>(erp::kPortaNfeDemo)))
                std::cerr << "porta " << erp::kPortaNfeDemo << " ocupada: servidor de XML não iniciado\n";
        }
        std::unique_ptr<ServidorPlugBoleto> plugBoleto;
        if (o.plugBoleto) {
            plugBoleto = std::make_unique<ServidorPlugBoleto>();
            plugBoleto->esperaCredenciais(kCnpjPlugBoletoDemo, kTokenPlugBoletoDemo, kCnpjPlugBoletoDemo);
            plugBoleto->registraDemo();
            if (!plugBoleto->inicia(static_cast<quint16>(erp::kPortaPlugBoletoDemo)))
                std::cerr << "porta " << erp::kPortaPlugBoletoDemo << " ocupada: PlugBoleto de demonstração não iniciado\n";
            ::setenv("QUELVORA_PLUGBOLETO_ENDERECO_BASE", plugBoleto->endereco().toLatin1().constData(), 1);
            ::setenv("QUELVORA_PLUGBOLETO_TOKEN_SH", kTokenPlugBoletoDemo, 1);
            ::setenv("QUELVORA_PLUGBOLETO_CNPJ_SH", kCnpjPlugBoletoDemo, 1);
            ::setenv("QUELVORA_PLUGBOLETO_CNPJ_CEDENTE", kCnpjPlugBoletoDemo, 1);
        }
        std::unique_ptr<RoteiroTela> roteiro;
        if (o.roteiro) roteiro = std::make_unique<RoteiroTela>(QString::fromStdString(o.capturas));
        abre(nullptr, 1);
        if (roteiro) {
            resultado = roteiro->falhas().isEmpty() ? 0 : 1;
            for (const QString& f : roteiro->falhas()) std::cerr << f.toStdString() << "\n";
            for (const QString& p : roteiro->passos()) std::cout << p.toStdString() << "\n";
        }
    }
    sair();
    return resultado;
}

}  // namespace quelvora::ferramenta
