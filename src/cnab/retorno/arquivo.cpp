// Reading return files.
#include "cnab/retorno/arquivo.hpp"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/erro_sistema.hpp"

namespace quelvora::cnab::retorno {
namespace {

// The UTF-8 byte-order mark; `proxima` looks for it only at the start of the first line.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

// A regular file is kept open so that `contaLinhas` can rewind it and a second pass can stream it.
// Standard input, anything `fstat` cannot describe, and anything that is not a regular file is
// read whole into `m_memoria`.
ArquivoRetorno::ArquivoRetorno(const std::string& caminho) : m_caminho(caminho) {
    std::FILE* f = caminho == "-" ? stdin : std::fopen(caminho.c_str(), "rb");
    // `falha` reads `errno` when it builds its message, so it must run straight after the failing
    // call, as it does here.
    if (f == nullptr) falha("abrir");
    struct stat info {};
    // "-" never takes the streaming path, even when standard input is redirected from a regular
    // file.
    if (caminho != "-" && ::fstat(::fileno(f), &info) == 0 && S_ISREG(info.st_mode)) {
        m_arquivo = f;
        return;
    }
    // A pipe, a terminal, standard input: read once, whole, and served from memory.
    m_emMemoria = true;
    char bloco[1 << 16];
    std::size_t lidos = 0;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, f)) > 0) m_memoria.append(bloco, lidos);
    const bool erro = std::ferror(f) != 0;
    // Standard input is left open; only a file this constructor opened is closed.
    if (f != stdin) std::fclose(f);
    if (erro) falha("ler");
}

ArquivoRetorno::~ArquivoRetorno() {
    if (m_arquivo != nullptr) std::fclose(m_arquivo);
}

void ArquivoRetorno::falha(const char* acao) const {
    throw ErroArquivo(std::string("Não foi possível ") + acao + " o arquivo de retorno \"" + m_caminho +
                      "\": " + texto::descreveErroSistema(errno) + ".");
}

// Counts a last line without its break, for example "a\nb" gives 1 + 1 = 2, "a\n" gives 1 and an
// empty input gives 0. It also resets the reading position and line number, so `proxima` starts
// over.
long ArquivoRetorno::contaLinhas() {
    if (m_emMemoria) {
        m_posicao = 0;
        m_numero = 0;
        const auto linhas = static_cast<long>(std::count(m_memoria.begin(), m_memoria.end(), '\n'));
        return linhas + (!m_memoria.empty() && m_memoria.back() != '\n' ? 1 : 0);
    }
    std::rewind(m_arquivo);
    char bloco[1 << 16];
    long linhas = 0;
    // Starting at '\n' makes an empty file count 0 lines rather than 1.
    char ultimo = '\n';
    std::size_t lidos = 0;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, m_arquivo)) > 0) {
        for (const char* p = bloco; (p = static_cast<const char*>(std::memchr(
                                         p, '\n', static_cast<std::size_t>(bloco + lidos - p)))) != nullptr;
             ++p)
            ++linhas;
        // Only the last byte of the last non-empty read matters, because it decides whether a
        // final unbroken line is counted.
        ultimo = bloco[lidos - 1];
    }
    if (std::ferror(m_arquivo)) falha("ler");
    if (ultimo != '\n') ++linhas;
    std::rewind(m_arquivo);
    m_numero = 0;
    // Emptying the unhanded range makes the next `linhaDoArquivo` read from the rewound file
    // instead of serving stale bytes.
    m_inicio = m_fim = 0;
    m_fimArquivo = false;
    return linhas;
}

// Returns a view into `m_bloco`, which the next call may move or reallocate.
bool ArquivoRetorno::linhaDoArquivo(std::string_view& linha) {
    constexpr std::size_t kBloco = std::size_t{1} << 20;
    for (;;) {
        const char* base = m_bloco.data();
        if (const void* q = std::memchr(base + m_inicio, '\n', m_fim - m_inicio)) {
            // `ate` is one past the '\n', so the line keeps its break and the next search starts
            // after it.
            const auto ate = static_cast<std::size_t>(static_cast<const char*>(q) - base) + 1;
            linha = std::string_view(base + m_inicio, ate - m_inicio);
            m_inicio = ate;
            return true;
        }
        if (m_fimArquivo) {  // the last line, without its break
            if (m_inicio == m_fim) return false;
            linha = std::string_view(base + m_inicio, m_fim - m_inicio);
            m_inicio = m_fim;
            return true;
        }
        // The unfinished line goes to the front; a line longer than the block makes it grow.
        const std::size_t resto = m_fim - m_inicio;
        // The partial line moves to the front so that the read below can fill the rest of the
        // block.
        if (m_inicio > 0) std::memmove(m_bloco.data(), base + m_inicio, resto);
        m_inicio = 0;
        m_fim = resto;
        // The block grows only when one unfinished line fills it. The first call finds size 0 and
        // allocates 1 MiB; after that each growth doubles it.
        if (m_fim == m_bloco.size()) m_bloco.resize(std::max(kBloco, m_bloco.size() * 2));
        const std::size_t n = std::fread(m_bloco.data() + m_fim, 1, m_bloco.size() - m_fim, m_arquivo);
        // End of file is only flagged here; the loop runs again so that the leftover bytes are
        // handed over as the last line.
        if (n == 0) {
            if (std::ferror(m_arquivo)) falha("ler");
            m_fimArquivo = true;
        }
        m_fim += n;
    }
}

bool ArquivoRetorno::proxima(std::string_view& linha) {
    std::string_view l;
    if (m_emMemoria) {
        if (m_posicao >= m_memoria.size()) return false;
        const std::size_t fim = m_memoria.find('\n', m_posicao);
        // A last line without a break runs to the end of the buffer.
        const std::size_t ate = fim == std::string::npos ? m_memoria.size() : fim + 1;
        l = std::string_view(m_memoria).substr(m_posicao, ate - m_posicao);
        m_posicao = ate;
    } else {
        if (!linhaDoArquivo(l)) return false;
    }
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.remove_suffix(1);
    if (++m_numero == 1 && l.substr(0, kBom.size()) == kBom) {
        l.remove_prefix(kBom.size());
        m_utf8 = true;
    }
    if (m_utf8) {
        // The returned view points into `m_convertida`, so the next converted line overwrites it.
        m_convertida = texto::codificaWindows1252(l);
        l = m_convertida;
    }
    linha = l;
    return true;
}

}  // namespace quelvora::cnab::retorno
