// Writing a remittance file: buffered, via a temporary file renamed into place.
#include "cnab/saida.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "quelvora/erros.hpp"

namespace quelvora::cnab {
namespace {

constexpr std::size_t kBuffer = 1 << 20;

[[noreturn]] void falha(const std::string& acao, const std::string& caminho) {
    throw ErroArquivo("Não foi possível " + acao + " o arquivo \"" + caminho + "\": " + std::strerror(errno) + ".");
}

}  // namespace

ArquivoSaida::ArquivoSaida(std::string caminho) : m_caminho(std::move(caminho)) {
    const auto barra = m_caminho.find_last_of('/');
    const std::string pasta = barra == std::string::npos ? std::string() : m_caminho.substr(0, barra + 1);
    const std::string base = barra == std::string::npos ? m_caminho : m_caminho.substr(barra + 1);
    m_temporario = pasta + "." + base + ".XXXXXX";
    m_fd = ::mkstemp(m_temporario.data());
    if (m_fd < 0) falha("criar", m_caminho);
    ::fchmod(m_fd, 0644);
    m_buffer.reserve(kBuffer + 1024);
}

ArquivoSaida::~ArquivoSaida() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporario.c_str());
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
            falha("gravar", m_caminho);
        }
        feito += static_cast<std::size_t>(n);
    }
    m_buffer.clear();
}

void ArquivoSaida::conclui() {
    descarrega();
    if (::close(m_fd) != 0) {
        m_fd = -1;
        ::unlink(m_temporario.c_str());
        falha("gravar", m_caminho);
    }
    m_fd = -1;
    if (::rename(m_temporario.c_str(), m_caminho.c_str()) != 0) {
        const int e = errno;
        ::unlink(m_temporario.c_str());
        errno = e;
        falha("gravar", m_caminho);
    }
}

}  // namespace quelvora::cnab
