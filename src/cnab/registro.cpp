// The field engine shared by every writer.
#include "cnab/registro.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab {
namespace {

// ASCII under each text rule: the common case, one table lookup per byte. Control characters
// become blanks under every rule: a CR, LF or NUL inside a name would split or forge a record.
struct TabelaAscii {
    std::array<char, 128> nenhuma{}, maiusculas{}, texto{};
    constexpr TabelaAscii() {
        for (int c = 0; c < 128; ++c) {
            const auto ch = static_cast<char32_t>(c);
            const bool ctl = texto::controle(ch);
            nenhuma[c] = ctl ? ' ' : static_cast<char>(c);
            maiusculas[c] = ctl ? ' ' : static_cast<char>(texto::maiusculaAscii(ch));
            texto[c] = ctl ? ' ' : static_cast<char>(texto::maiusculaAscii(texto::removeAcentoAscii(ch)));
        }
    }
};
constexpr TabelaAscii kAscii;

// How control characters of a value are written.
enum class Controles : std::uint8_t {
    Brancos,  // every control character becomes a blank (every field fed from data)
    Quebras,  // CR and LF pass, the others become blanks (a field declared to carry a line break)
    Crus,     // written as they stand (the table's own literals)
};

// The byte each two-byte UTF-8 character (U+0080 to U+07FF, and the overlong forms of ASCII) is
// written as under each text rule in a field fed from data: the accented letters of names and
// addresses, one lookup instead of decoding, mapping and encoding each time. Built with the same
// steps as the general path below, so both write the same byte.
struct TabelaDoisBytes {
    std::array<std::array<char, 0x800>, 3> porRegra{};
    TabelaDoisBytes() {
        for (std::size_t r = 0; r < 3; ++r)
            for (char32_t c0 = 0; c0 < 0x800; ++c0) {
                char32_t c = c0;
                if (r == static_cast<std::size_t>(Tx::Texto)) c = texto::maiusculaAscii(texto::removeAcento(c));
                else if (r == static_cast<std::size_t>(Tx::Maiusculas)) c = texto::maiusculaAscii(c);
                if (texto::controle(c)) c = U' ';
                const int e = texto::paraWindows1252(c);
                porRegra[r][c0] = e < 0 ? texto::kSubstituto : static_cast<char>(e);
            }
    }
};
const TabelaDoisBytes& doisBytes() {
    static const TabelaDoisBytes t;
    return t;
}

// Writes at most `limite` characters of `v` at `p`, transformed and encoded; returns how many.
std::size_t copia(char* p, std::string_view v, std::size_t limite, Tx tx, Controles controles = Controles::Brancos) {
    const char* tabela = controles == Controles::Crus ? nullptr
                         : tx == Tx::Texto            ? kAscii.texto.data()
                         : tx == Tx::Maiusculas       ? kAscii.maiusculas.data()
                                                      : kAscii.nenhuma.data();
    const bool quebras = controles == Controles::Quebras;
    const std::size_t ate = std::min(v.size(), limite);
    std::size_t n = 0;  // the leading ASCII run: one byte per character
    if (tabela == nullptr) {
        while (n < ate && static_cast<unsigned char>(v[n]) < 0x80) ++n;
        if (n > 0) std::memcpy(p, v.data(), n);  // an empty value may have no storage at all
    } else if (!quebras) {
        for (; n < ate && static_cast<unsigned char>(v[n]) < 0x80; ++n) p[n] = tabela[static_cast<unsigned char>(v[n])];
    }
    if (n == v.size() || n == limite) return n;
    const char* dois = tabela == nullptr ? nullptr : doisBytes().porRegra[static_cast<std::size_t>(tx)].data();
    for (std::size_t i = n; i < v.size() && n < limite; ++n) {
        const auto b = static_cast<unsigned char>(v[i]);
        if (b < 0x80) {
            p[n] = tabela == nullptr || (quebras && (b == '\r' || b == '\n')) ? static_cast<char>(b) : tabela[b];
            ++i;
            continue;
        }
        if (dois != nullptr && (b & 0xE0) == 0xC0 && i + 1 < v.size() &&
            (static_cast<unsigned char>(v[i + 1]) & 0xC0) == 0x80) {
            p[n] = dois[((b & 0x1Fu) << 6) | (static_cast<unsigned char>(v[i + 1]) & 0x3Fu)];
            i += 2;
            continue;
        }
        char32_t c = texto::proximoCodigo(v, i);
        if (tx == Tx::Texto) c = texto::maiusculaAscii(texto::removeAcento(c));
        else if (tx == Tx::Maiusculas) c = texto::maiusculaAscii(c);
        if (tabela != nullptr && texto::controle(c)) c = U' ';
        const int e = texto::paraWindows1252(c);
        p[n] = e < 0 ? texto::kSubstituto : static_cast<char>(e);
    }
    return n;
}

bool soDigitos(std::string_view v) {
    for (const char ch : v)
        if (ch < '0' || ch > '9') return false;
    return true;
}

std::string figura(const Campo& c) {
    const char* p = "";
    switch (c.pic) {
        case Pic::Num: p = "9"; break;
        case Pic::Alfa: p = "X"; break;
        case Pic::Zero: p = "Z"; break;
        case Pic::Espaco: p = "S"; break;
        default: p = "?"; break;
    }
    return std::string(p) + "(" + std::to_string(c.len) + ")";
}

std::string posicoes(const Campo& c) {
    auto tres = [](int n) {
        std::string s = std::to_string(n);
        return s.size() < 3 ? std::string(3 - s.size(), '0') + s : s;
    };
    return tres(c.pos) + "-" + tres(c.pos + c.len - 1);
}

}  // namespace

void Montador::recusa(const Registro& r, const Campo& c, std::string_view valor, const Linha& linha,
                      Motivo motivo) const {
    std::string nome;
    switch (c.fonte.tipo) {
        case Fonte::Tipo::Coluna: nome = std::string(nomeColuna(c.fonte.coluna)); break;
        default: nome = std::string(c.fonte.texto); break;
    }
    const std::string onde = "campo " + nome + " (posições " + posicoes(c) + ", " + figura(c) + ") do registro " +
                             std::string(r.nome) + " de " + std::string(m_escritor) + ", " + linha.titulo();
    const std::string v = "\"" + texto::EscapaControles(valor) + "\"";
    switch (motivo) {
        case Motivo::NaoCabe:
            throw ErroCampo("O valor " + v + " não cabe no " + onde + ". O " +
                            (c.pic == Pic::Num || c.pic == Pic::Zero ? "número" : "valor") +
                            " não foi cortado e o arquivo não foi gerado.");
        case Motivo::NaoNumerico:
            throw ErroCampo("O valor " + v + " não é um número e não pode ir no " + onde +
                            ". O arquivo não foi gerado.");
    }
    throw ErroCampo("O valor " + v + " foi recusado no " + onde + ".");
}

void Montador::monta(const Registro& r, const Linha& linha, std::string_view numeroLinha, std::string& out) {
    const std::size_t base = out.size();
    out.resize(base + r.comprimento());
    char* const registro = out.data() + base - r.inicio;  // registro[pos] is the byte of position pos
    for (const Campo& c : r) {
        char* const p = registro + c.pos;
        const std::size_t len = c.len;
        if (c.condicao != nullptr && !c.condicao(linha)) {
            std::memset(p, ' ', len);
            continue;
        }
        switch (c.pic) {
            case Pic::Literal: copia(p, c.fonte.texto, len, Tx::Nenhuma, Controles::Crus); continue;
            case Pic::Brancos: std::memset(p, ' ', len); continue;
            case Pic::Zeros: std::memset(p, '0', len); continue;
            default: break;
        }
        std::string_view v;
        switch (c.fonte.tipo) {
            case Fonte::Tipo::Coluna: v = linha[c.fonte.coluna]; break;
            case Fonte::Tipo::Constante: v = c.fonte.texto; break;
            case Fonte::Tipo::Calculado: v = c.fonte.calculo(linha, m_rascunho); break;
            case Fonte::Tipo::NumeroLinha: v = numeroLinha; break;
            case Fonte::Tipo::Nada: break;
        }
        if (c.primeiros != 0) v = texto::Primeiros(v, c.primeiros);
        switch (c.pic) {
            case Pic::Num:
            case Pic::Zero: {
                if (c.pic == Pic::Num) v = texto::Apara(v);
                if (!c.comLetras) {
                    // Digits only: one byte each, written as they stand.
                    if (!soDigitos(v)) {
                        out.resize(base);
                        recusa(r, c, v, linha, Motivo::NaoNumerico);
                    }
                    while (v.size() > len && v.front() == '0') v.remove_prefix(1);  // leading zeros carry no value
                    if (v.size() > len) {
                        out.resize(base);
                        recusa(r, c, v, linha, Motivo::NaoCabe);
                    }
                    std::memset(p, '0', len - v.size());
                    if (!v.empty()) std::memcpy(p + (len - v.size()), v.data(), v.size());
                    break;
                }
                std::size_t n = texto::comprimento(v);
                while (n > len && !v.empty() && v.front() == '0') {  // leading zeros carry no value
                    v.remove_prefix(1);
                    --n;
                }
                if (n > len) {
                    out.resize(base);
                    recusa(r, c, v, linha, Motivo::NaoCabe);
                }
                std::memset(p, '0', len - n);
                copia(p + (len - n), v, n, c.tx);
                break;
            }
            case Pic::Alfa:
            case Pic::Espaco: {
                if (c.pic == Pic::Alfa) v = texto::Apara(v);
                // X fields (names, addresses, messages) are cut; an S field only where the table
                // says "first n of".
                const bool corta = c.pic == Pic::Alfa ? !c.semCorte : !c.semCorte && c.primeiros != 0;
                if (!corta && v.size() > len && texto::comprimento(v) > len) {
                    out.resize(base);
                    recusa(r, c, v, linha, Motivo::NaoCabe);
                }
                const std::size_t n = copia(p, v, len, c.tx, c.quebraLinha ? Controles::Quebras : Controles::Brancos);
                std::memset(p + n, ' ', len - n);
                break;
            }
            default: break;
        }
    }
}

}  // namespace quelvora::cnab
