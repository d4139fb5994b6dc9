// The temporary files and folders of the tool, removed on every way out: by their owners, at exit,
// and by the signal handlers (an interrupted run, or a reader of the output that went away).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "comandos.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::ferramenta {
namespace {

// Fixed slots, so that a signal handler reads them without taking a lock or allocating.
struct Vaga {
    // Set only after caminho is fully written, and cleared with exchange before any removal, so
    // the owner, the atexit call and a signal handler race for a slot and exactly one of them
    // removes its path.
    std::atomic<bool> ocupada{false};
    // Absolute path with its terminating NUL; registraTemporario never stores a path of 4096 bytes
    // or more.
    char caminho[4096]{};
};
// Sixteen slots; when all are taken, registraTemporario leaves the path unregistered and only
// liberaTemporario's own remove_all deletes it.
std::array<Vaga, 16> g_vagas;

// Removes a file or a folder and what is inside it, with async-signal-safe calls only.
void remove(const char* caminho, int profundidade) {
    struct stat info{};
    if (::lstat(caminho, &info) != 0) return;
    // lstat sees a symbolic link itself, so a link is unlinked and never followed; below depth 8
    // folders are not walked, and rmdir then fails while they still hold entries.
    if (S_ISDIR(info.st_mode) && profundidade < 8) {
        if (DIR* d = ::opendir(caminho)) {
            while (const dirent* e = ::readdir(d)) {
                if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
                char filho[4096];
                const std::size_t n = std::strlen(caminho), m = std::strlen(e->d_name);
                // A child whose path would not fit with its slash and NUL is skipped: n = 4090 and
                // m = 5 give 4097 > 4096.
                if (n + m + 2 > sizeof filho) continue;
                std::memcpy(filho, caminho, n);
                filho[n] = '/';
                std::memcpy(filho + n + 1, e->d_name, m + 1);
                remove(filho, profundidade + 1);
            }
            ::closedir(d);
        }
        ::rmdir(caminho);
        return;
    }
    ::unlink(caminho);
}

void removeTodos() {
    for (Vaga& v : g_vagas)
        if (v.ocupada.exchange(false)) remove(v.caminho, 0);
}

// After removing the registered paths it restores the default action and raises the same signal,
// so the process still ends by that signal and its caller sees the usual status.
extern "C" void aoSinal(int sinal) {
    removeTodos();
    ::signal(sinal, SIG_DFL);
    ::raise(sinal);
}

}  // namespace

void instalaLimpeza() {
    struct sigaction acao{};
    acao.sa_handler = aoSinal;
    ::sigemptyset(&acao.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT}) ::sigaction(s, &acao, nullptr);
    // The handlers cover the five listed signals; atexit covers return from main and exit(), which
    // run no signal handler.
    std::atexit(removeTodos);
}

void registraTemporario(const std::filesystem::path& caminho) {
    const std::string c = std::filesystem::absolute(caminho).string();
    // A path that would not fit with its NUL is not registered at all.
    if (c.size() >= sizeof(Vaga::caminho)) return;
    for (Vaga& v : g_vagas) {
        if (v.ocupada.load()) continue;
        std::memcpy(v.caminho, c.c_str(), c.size() + 1);
        // The flag is raised only after the copy, so a handler never reads a half-written path.
        v.ocupada.store(true);
        return;
    }
}

void liberaTemporario(const std::filesystem::path& caminho) {
    const std::string c = std::filesystem::absolute(caminho).string();
    for (Vaga& v : g_vagas)
        if (v.ocupada.load() && c == v.caminho && v.ocupada.exchange(false)) remove(v.caminho, 0);
    std::error_code e;
    std::filesystem::remove_all(caminho, e);
}

std::filesystem::path pastaTemporaria(const std::string& prefixo) {
    std::error_code e;
    std::filesystem::path base = std::filesystem::temp_directory_path(e);
    if (e) base = "/tmp";
    // mkdtemp replaces the six X characters of modelo in place, which is why the writable data()
    // buffer is passed and modelo is returned afterwards.
    std::string modelo = (base / ("quelvora-" + prefixo + "-XXXXXX")).string();
    if (::mkdtemp(modelo.data()) == nullptr)
        throw Erro(erroArquivo("criar a pasta temporária em", base.string(), errno));
    registraTemporario(modelo);
    return modelo;
}

SaidaArquivo::SaidaArquivo(std::string nome) : m_caminho(std::move(nome)) {
    // Only "-" (standard output) gets a temporary folder; any other name is written directly and
    // conclui does nothing for it.
    if (m_caminho != "-") return;
    m_pasta = pastaTemporaria("saida");
    // The output is written to this file first; conclui copies it to standard output and the
    // destructor removes the folder.
    m_caminho = (*m_pasta / "saida").string();
}

SaidaArquivo::~SaidaArquivo() {
    if (m_pasta) liberaTemporario(*m_pasta);
}

void SaidaArquivo::conclui() {
    if (!m_pasta) return;
    std::ifstream arquivo(m_caminho, std::ios::binary);
    if (!arquivo) throw Erro(erroArquivo("ler o arquivo gerado", m_caminho, errno));
    // An empty file is not streamed, since inserting a streambuf that yields no characters sets
    // failbit on std::cout.
    if (arquivo.peek() != std::ifstream::traits_type::eof()) std::cout << arquivo.rdbuf();
    std::cout.flush();
}

}  // namespace quelvora::ferramenta
