// Writing a remittance file. The records go to an unnamed file in the target's folder (Linux
// O_TMPFILE), which is linked under the target's name only when the whole file is written: a
// crash or a kill leaves nothing behind, and the target's name never needs room for a suffix.
// Where the file system has no unnamed files, a short hidden temporary name is used instead.
// New files take the process's umask; a replaced file keeps its mode, so customer data never
// becomes readable by more users than before.
#include "cnab/saida.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "quelvora/erros.hpp"
#include "text/erro_sistema.hpp"

namespace quelvora::cnab {
namespace {

constexpr std::size_t kBuffer = 1 << 20;

[[noreturn]] void falha(const std::string& acao, const std::string& caminho, int codigo) {
    throw ErroArquivo("Não foi possível " + acao + " o arquivo \"" + caminho + "\": " +
                      texto::descreveErroSistema(codigo) + ".");
}

mode_t umaskAtual() {
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

// A short hidden name in `pasta` that does not exist yet ("<pasta>/.qv" + 8 random characters).
std::string nomeTemporario(const std::string& pasta) {
    static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 gerador{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> d(0, sizeof kLetras - 2);
    std::string nome = pasta + "/.qv";
    for (int i = 0; i < 8; ++i) nome += kLetras[d(gerador)];
    return nome;
}

}  // namespace

ArquivoSaida::ArquivoSaida(std::string caminho) : m_caminho(std::move(caminho)) {
    struct stat st {};
    if (::stat(m_caminho.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw ErroArquivo("Não foi possível gravar o arquivo \"" + m_caminho +
                              "\": o destino existe e não é um arquivo comum.");
        m_modo = st.st_mode & 07777;
    } else {
        m_modo = 0666 & ~umaskAtual();
    }
    const auto barra = m_caminho.find_last_of('/');
    m_pasta = barra == std::string::npos ? std::string(".") : barra == 0 ? std::string("/") : m_caminho.substr(0, barra);
    m_fd = ::open(m_pasta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files on this file system: a hidden name of our own, created exclusively.
        for (int tentativa = 0; tentativa < 16 && m_fd < 0; ++tentativa) {
            m_temporario = nomeTemporario(m_pasta);
            m_fd = ::open(m_temporario.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (m_fd < 0 && errno != EEXIST) break;
        }
    }
    if (m_fd < 0) falha("criar", m_caminho, errno);
    m_buffer.reserve(kBuffer + 1024);
}

ArquivoSaida::~ArquivoSaida() {
    if (m_fd >= 0) {
        ::close(m_fd);
        if (!m_temporario.empty()) ::unlink(m_temporario.c_str());
    }
}

void ArquivoSaida::linha(std::string_view bytes) {
    m_buffer.append(bytes).append("\r\n");
    if (m_buffer.size() >= kBuffer) descarrega();
}

void ArquivoSaida::descarrega() {
    std::size_t feito = 0;
    while (feito < m_buffer.size()) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + feito, m_buffer.size() - feito);
        if (n < 0) {
            if (errno == EINTR) continue;
            falha("gravar", m_caminho, errno);
        }
        feito += static_cast<std::size_t>(n);
    }
    m_buffer.clear();
}

// Gives the unnamed file a name: the target's when it is free, else a hidden one renamed over it.
void ArquivoSaida::vinculaSemNome() {
    const std::string proprio = "/proc/self/fd/" + std::to_string(m_fd);
    auto vincula = [&](const std::string& nome) {
        if (::linkat(AT_FDCWD, proprio.c_str(), AT_FDCWD, nome.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno == ENOENT && ::linkat(m_fd, "", AT_FDCWD, nome.c_str(), AT_EMPTY_PATH) == 0) return 0;
        return errno;
    };
    int e = vincula(m_caminho);
    if (e == 0) return;
    if (e != EEXIST) falha("gravar", m_caminho, e);
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        const std::string temporario = nomeTemporario(m_pasta);
        e = vincula(temporario);
        if (e == EEXIST) continue;
        if (e != 0) falha("gravar", m_caminho, e);
        if (::rename(temporario.c_str(), m_caminho.c_str()) == 0) return;
        e = errno;
        ::unlink(temporario.c_str());
        falha("gravar", m_caminho, e);
    }
    falha("gravar", m_caminho, EEXIST);
}

void ArquivoSaida::conclui() {
    descarrega();
    if (::fchmod(m_fd, m_modo) != 0 || ::fdatasync(m_fd) != 0) falha("gravar", m_caminho, errno);
    if (m_temporario.empty()) {
        vinculaSemNome();
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    const int fechou = ::close(m_fd);
    const int e = errno;
    m_fd = -1;
    if (fechou != 0 || ::rename(m_temporario.c_str(), m_caminho.c_str()) != 0) {
        const int codigo = fechou != 0 ? e : errno;
        ::unlink(m_temporario.c_str());
        falha("gravar", m_caminho, codigo);
    }
}

}  // namespace quelvora::cnab
