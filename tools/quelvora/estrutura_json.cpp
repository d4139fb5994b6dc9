// The outline pass over a context file, 64 bytes at a time: a bit per byte for quotes, backslashes
// and brackets; the quotes that open or close a string (those not escaped) give, by a running
// exclusive or, the bytes inside strings; the brackets outside strings are then visited one by one.
// A context file has few of them (two a row), so the pass runs at about the speed of reading.
#include "estrutura_json.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

namespace quelvora::ferramenta {

namespace {

struct Marcas {
    std::uint64_t aspas = 0;
    std::uint64_t barras = 0;
    std::uint64_t colchetes = 0;  // { } [ ]
};

Marcas marcas(const char* p) {
    Marcas m;
#if defined(__SSE2__)
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const auto bits = [k](__m128i iguais) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(iguais))) << (16 * k);
        };
        m.aspas |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
        m.barras |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
        // '[' and ']' differ from '{' and '}' by the bit 0x20 only, and no other byte becomes one
        // of these with it set.
        const __m128i sem = _mm_or_si128(v, _mm_set1_epi8(0x20));
        m.colchetes |= bits(_mm_or_si128(_mm_cmpeq_epi8(sem, _mm_set1_epi8('{')), _mm_cmpeq_epi8(sem, _mm_set1_epi8('}'))));
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        const char c = p[i];
        if (c == '"') m.aspas |= bit;
        if (c == '\\') m.barras |= bit;
        if (c == '{' || c == '}' || c == '[' || c == ']') m.colchetes |= bit;
    }
#endif
    return m;
}

// Bit i set when an odd number of set bits lie at or below i.
std::uint64_t xorAcumulado(std::uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

bool branco(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

void ContornoJson::trecho(const char* dados, std::size_t tamanho) {
    if (!m_valido) return;
    if (m_lidos % 64 != 0 || tamanho > 0xFFFFFFFFu - m_lidos) {  // after a last piece, or over 4 GB
        m_valido = false;
        return;
    }
    const std::uint32_t inicio = m_lidos;
    const auto fim = static_cast<std::uint32_t>(inicio + tamanho);
    char resto[64];
    for (std::size_t de = 0; de < tamanho; de += 64) {
        const char* bloco = dados + de;
        if (tamanho - de < 64) {  // the text's last bytes, followed by blanks
            std::memset(resto, ' ', sizeof resto);
            std::memcpy(resto, bloco, tamanho - de);
            bloco = resto;
        }
        const Marcas m = marcas(bloco);
        // Escaped bytes: each one right after a backslash that is not itself escaped. Backslashes
        // are rare in context files; a block with any is walked byte by byte.
        std::uint64_t escapados = 0;
        if (m.barras != 0 || m_escapado) {
            for (int i = 0; i < 64; ++i) {
                if (m_escapado) {
                    escapados |= std::uint64_t{1} << i;
                    m_escapado = false;
                } else if ((m.barras >> i) & 1) {
                    m_escapado = true;
                }
            }
        }
        const std::uint64_t emTexto = xorAcumulado(m.aspas & ~escapados) ^ m_dentro;
        m_dentro = static_cast<std::uint64_t>(static_cast<std::int64_t>(emTexto) >> 63);
        for (std::uint64_t fora = m.colchetes & ~emTexto; fora != 0; fora &= fora - 1) {
            const auto pos = static_cast<std::uint32_t>(inicio + de + static_cast<std::uint32_t>(__builtin_ctzll(fora)));
            if (!colchete(dados, inicio, pos)) {
                m_valido = false;
                return;
            }
        }
    }
    if (m_noVao && !vao(dados, inicio, fim)) {
        m_valido = false;
        return;
    }
    if (!m_emLista) {
        m_estrutura.esqueleto.append(dados + (m_copiado - inicio), fim - m_copiado);
        m_copiado = fim;
    }
    m_lidos = fim;
}

bool ContornoJson::colchete(const char* trecho, std::uint32_t inicioTrecho, std::uint32_t pos) {
    const char c = trecho[pos - inicioTrecho];
    if (c == '{' || c == '[') {
        if (m_fechada || m_profundidade == kMaxima) return false;
        m_pilha[m_profundidade++] = c;
        if (m_profundidade == 1 && c != '{') return false;
        if (m_profundidade == 2 && c == '[') {  // an array member
            m_estrutura.listas.push_back({pos, 0, {}});
            m_estrutura.esqueleto.append(trecho + (m_copiado - inicioTrecho), pos + 1 - m_copiado);
            m_emLista = true;
            m_noVao = true;
            m_vaoDe = pos + 1;
            m_virgulas = 0;
        }
        if (m_profundidade == 3 && m_pilha[1] == '[') {  // an element of one: must be a row
            if (c != '{' || !vao(trecho, inicioTrecho, pos) || m_virgulas != (m_estrutura.listas.back().linhas.empty() ? 0 : 1))
                return false;
            m_noVao = false;
            m_inicioLinha = pos;
        }
        return true;
    }
    if (m_profundidade == 0 || m_pilha[m_profundidade - 1] != (c == '}' ? '{' : '[')) return false;
    if (m_profundidade == 3 && m_pilha[1] == '[') {  // a row ends
        m_estrutura.listas.back().linhas.push_back({m_inicioLinha, pos});
        m_noVao = true;
        m_vaoDe = pos + 1;
        m_virgulas = 0;
    }
    if (m_profundidade == 2 && c == ']') {  // an array member ends: no comma after its last row
        if (!vao(trecho, inicioTrecho, pos) || m_virgulas != 0) return false;
        m_estrutura.listas.back().fecha = pos;
        m_noVao = false;
        m_emLista = false;
        m_copiado = pos;
    }
    if (--m_profundidade == 0) m_fechada = true;
    return true;
}

// The bytes between rows from where they were last checked up to `ate`: blanks and at most one comma.
bool ContornoJson::vao(const char* trecho, std::uint32_t inicioTrecho, std::uint32_t ate) {
    for (std::uint32_t p = m_vaoDe; p < ate; ++p) {
        const char c = trecho[p - inicioTrecho];
        if (c == ',') ++m_virgulas;
        else if (!branco(c)) return false;
    }
    m_vaoDe = ate;
    return m_virgulas <= 1;
}

std::optional<EstruturaJson> ContornoJson::conclui() {
    if (!m_valido || !m_fechada || m_dentro != 0) return std::nullopt;
    return std::move(m_estrutura);
}

}  // namespace quelvora::ferramenta
