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

// ASCII under each text rule: the common case, one table lookup per byte.
struct TabelaAscii {
    std::array<char, 128> maiusculas{}, texto{};
    constexpr TabelaAscii() {
        for (int c = 0; c < 128; ++c) {
            maiusculas[c] = static_cast<char>(texto::maiusculaAscii(static_cast<char32_t>(c)));
            texto[c] = static_cast<char>(texto::maiusculaAscii(texto::removeAcentoAscii(static_cast<char32_t>(c))));
        }
    }
};
constexpr TabelaAscii kAscii;

// Writes at most `limite` characters of `v` at `p`, transformed and encoded; returns how many.
std::size_t copia(char* p, std::string_view v, std::size_t limite, Tx tx) {
    const char* tabela = tx == Tx::Texto ? kAscii.texto.data() : tx == Tx::Maiusculas ? kAscii.maiusculas.data() : nullptr;
    const std::size_t ate = std::min(v.size(), limite);
    std::size_t n = 0;  // the leading ASCII run: one byte per character
    if (tabela == nullptr) {
        while (n < ate && static_cast<unsigned char>(v[n]) < 0x80) ++n;
        if (n > 0) std::memcpy(p, v.data(), n);  // an empty value may have no storage at all
    } else {
        for (; n < ate && static_cast<unsigned char>(v[n]) < 0x80; ++n) p[n] = tabela[static_cast<unsigned char>(v[n])];
    }
    for (std::size_t i = n; i < v.size() && n < limite; ++n) {
        const auto b = static_cast<unsigned char>(v[i]);
        if (b < 0x80) {
            p[n] = tabela != nullptr ? tabela[b] : static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t c = texto::proximoCodigo(v, i);
        if (tx == Tx::Texto) c = texto::maiusculaAscii(texto::removeAcento(c));
        else if (tx == Tx::Maiusculas) c = texto::maiusculaAscii(c);
        const int e = texto::paraWindows1252(c);
        p[n] = e < 0 ? texto::kSubstituto : static_cast<char>(e);
    }
    return n;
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

void Montador::naoCabe(const Registro& r, const Campo& c, std::string_view valor, const Linha& linha) const {
    std::string nome;
    switch (c.fonte.tipo) {
        case Fonte::Tipo::Coluna: nome = std::string(nomeColuna(c.fonte.coluna)); break;
        default: nome = std::string(c.fonte.texto); break;
    }
    const std::string_view seuNumero = linha.valorSeHouver(Col::SEU_NUMERO);
    throw ErroCampo("O valor \"" + std::string(valor) + "\" não cabe no campo " + nome + " (posições " +
                    posicoes(c) + ", " + figura(c) + ") do registro " + std::string(r.nome) + " de " +
                    std::string(m_escritor) + ", título SEU_NUMERO \"" + std::string(texto::Apara(seuNumero)) +
                    "\". O número não foi cortado e o arquivo não foi gerado.");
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
            case Pic::Literal: copia(p, c.fonte.texto, len, Tx::Nenhuma); continue;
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
                std::size_t n = texto::comprimento(v);
                while (n > len && !v.empty() && v.front() == '0') {  // leading zeros carry no value
                    v.remove_prefix(1);
                    --n;
                }
                if (n > len) {
                    out.resize(base);
                    naoCabe(r, c, v, linha);
                }
                std::memset(p, '0', len - n);
                copia(p + (len - n), v, n, c.tx);
                break;
            }
            case Pic::Alfa:
            case Pic::Espaco: {
                if (c.pic == Pic::Alfa) v = texto::Apara(v);
                if (c.semCorte && texto::comprimento(v) > len) {
                    out.resize(base);
                    naoCabe(r, c, v, linha);
                }
                const std::size_t n = copia(p, v, len, c.tx);
                std::memset(p + n, ' ', len - n);
                break;
            }
            default: break;
        }
    }
}

}  // namespace quelvora::cnab
