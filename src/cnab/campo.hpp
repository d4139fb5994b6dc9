// A record is a table that reads like the bank's manual: one row per field with its position,
// width, picture and source. Tables are built at compile time and checked there: positions run
// from the first to the last without gap or overlap, literals have their field's width. A family
// member is its reference plus a patch of the rows that differ.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quelvora::cnab {

enum class Col : std::uint16_t {
#define QV_COLUNA(nome) nome,
#include "cnab/colunas.def"
#undef QV_COLUNA
};
inline constexpr std::size_t kNumColunas = 0
#define QV_COLUNA(nome) +1
#include "cnab/colunas.def"
#undef QV_COLUNA
    ;
std::string_view nomeColuna(Col c);

// Pictures, as the layout tables name them.
enum class Pic : std::uint8_t {
    Num,      // 9(n): trimmed, zeros on the left; not all digits, or longer than n, is an error
    Alfa,     // X(n): trimmed, cut to n, spaces on the right
    Zero,     // Z(n): not trimmed, zeros on the left; not all digits, or longer than n, is an error
    Espaco,   // S(n): not trimmed, spaces on the right; longer than n is an error unless the table
              //       declares the field "first n of" (`primeiros`), which cuts
    Literal,  // constant written as it stands (exactly n characters)
    Brancos,  // n spaces
    Zeros,    // n zeros
};

// What happens to the characters of a text field.
enum class Tx : std::uint8_t {
    Nenhuma,
    Maiusculas,  // ASCII letters upper-cased
    Texto,       // names and addresses: accents mapped, then upper-cased
};

class Linha;
// A computed field: returns its value, built in `rascunho` when it is not a column as it stands.
using Calculo = std::string_view (*)(const Linha& linha, std::string& rascunho);
// The condition of a field written only for some rows ("when ..., else blanks").
using Condicao = bool (*)(const Linha& linha);

struct Fonte {
    enum class Tipo : std::uint8_t { Nada, Coluna, Constante, Calculado, NumeroLinha };
    Tipo tipo = Tipo::Nada;
    Col coluna{};
    std::string_view texto{};  // the constant, or the computed field's name
    Calculo calculo = nullptr;
};

constexpr Fonte col(Col c) { return {Fonte::Tipo::Coluna, c, {}, nullptr}; }
constexpr Fonte cte(std::string_view t) { return {Fonte::Tipo::Constante, {}, t, nullptr}; }
constexpr Fonte calc(std::string_view nome, Calculo f) { return {Fonte::Tipo::Calculado, {}, nome, f}; }
// The record's line number, supplied by the writer (query numbering or its own counter).
inline constexpr Fonte kNumeroLinha{Fonte::Tipo::NumeroLinha, {}, "numero da linha", nullptr};

struct Campo {
    std::uint16_t pos = 0;
    std::uint16_t len = 0;
    Pic pic = Pic::Brancos;
    Fonte fonte{};
    Tx tx = Tx::Nenhuma;
    std::uint16_t primeiros = 0;  // only the first n characters of the source are used (0: all)
    Condicao condicao = nullptr;  // when set and false for the row, the field is blanks
    bool semCorte = false;        // X/S field whose value must fit: longer is an error, not cut
    bool comLetras = false;       // 9/Z field that the bank's table fills with letters too (nosso número)
    bool quebraLinha = false;     // text field allowed to carry CR and LF (a record that starts a new line)
};

inline constexpr std::size_t kMaxCampos = 96;

struct Registro {
    std::string_view nome;
    std::uint16_t inicio = 1;  // first position (401 for the CNAB 444 extension of a detail)
    std::uint16_t fim = 0;     // last position
    std::array<Campo, kMaxCampos> campos{};
    std::size_t n = 0;

    constexpr const Campo* begin() const { return campos.data(); }
    constexpr const Campo* end() const { return campos.data() + n; }
    constexpr std::size_t comprimento() const { return fim - inicio + 1u; }
};

// -- implementation details below --
namespace detalhe {

constexpr std::size_t caracteres(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Fails to compile (a throw in a constant evaluation) when a table does not tile its record.
consteval void confere(const Registro& r) {
    std::uint16_t proxima = r.inicio;
    for (const Campo& c : r) {
        if (c.len == 0) throw "campo de largura zero";
        if (c.pos != proxima) throw "lacuna ou sobreposicao entre campos";
        if (c.pic == Pic::Literal && caracteres(c.fonte.texto) != c.len) throw "literal com largura errada";
        if (c.fonte.tipo == Fonte::Tipo::Constante && caracteres(c.fonte.texto) > c.len)
            throw "constante mais larga que o campo";
        proxima = static_cast<std::uint16_t>(c.pos + c.len);
    }
    if (proxima != r.fim + 1) throw "o registro nao termina na ultima posicao";
}

}  // namespace detalhe

// A record's table, checked at compile time.
consteval Registro registro(std::string_view nome, std::uint16_t inicio, std::uint16_t fim,
                            std::initializer_list<Campo> campos) {
    Registro r{nome, inicio, fim, {}, 0};
    if (campos.size() > kMaxCampos) throw "campos demais";
    for (const Campo& c : campos) r.campos[r.n++] = c;
    detalhe::confere(r);
    return r;
}

// The reference with the rows of `mudancas` in place of the rows they cover, the record ending at
// `fim`. A reference row that a change overlaps only in part leaves a gap, which the check rejects.
consteval Registro estende(const Registro& base, std::uint16_t fim, std::initializer_list<Campo> mudancas) {
    Registro r{base.nome, base.inicio, fim, {}, 0};
    auto sobreposto = [&](const Campo& c) {
        for (const Campo& m : mudancas)
            if (c.pos < m.pos + m.len && m.pos < c.pos + c.len) return true;
        return false;
    };
    std::array<Campo, kMaxCampos * 2> todos{};
    std::size_t n = 0;
    for (const Campo& c : base)
        if (!sobreposto(c) && c.pos <= fim) todos[n++] = c;
    for (const Campo& m : mudancas) todos[n++] = m;
    for (std::size_t i = 1; i < n; ++i)  // insertion sort by position
        for (std::size_t j = i; j > 0 && todos[j].pos < todos[j - 1].pos; --j) {
            const Campo t = todos[j];
            todos[j] = todos[j - 1];
            todos[j - 1] = t;
        }
    if (n > kMaxCampos) throw "campos demais";
    for (std::size_t i = 0; i < n; ++i) r.campos[r.n++] = todos[i];
    detalhe::confere(r);
    return r;
}

// The reference with the rows of `mudancas` in place of the rows they cover.
consteval Registro patch(const Registro& base, std::initializer_list<Campo> mudancas) {
    return estende(base, base.fim, mudancas);
}

// Row builders, one per picture, so that a table reads like the manual.
constexpr Campo lit(std::uint16_t pos, std::string_view texto) {
    return {pos, static_cast<std::uint16_t>(detalhe::caracteres(texto)), Pic::Literal, {Fonte::Tipo::Nada, {}, texto, nullptr}};
}
constexpr Campo brancos(std::uint16_t pos, std::uint16_t len) { return {pos, len, Pic::Brancos}; }
constexpr Campo zeros(std::uint16_t pos, std::uint16_t len) { return {pos, len, Pic::Zeros}; }
constexpr Campo num(std::uint16_t pos, std::uint16_t len, Fonte f, std::uint16_t primeiros = 0) {
    return {pos, len, Pic::Num, f, Tx::Nenhuma, primeiros};
}
constexpr Campo alfa(std::uint16_t pos, std::uint16_t len, Fonte f, Tx tx = Tx::Nenhuma, std::uint16_t primeiros = 0) {
    return {pos, len, Pic::Alfa, f, tx, primeiros};
}
constexpr Campo zero(std::uint16_t pos, std::uint16_t len, Fonte f, std::uint16_t primeiros = 0) {
    return {pos, len, Pic::Zero, f, Tx::Nenhuma, primeiros};
}
constexpr Campo zero(std::uint16_t pos, std::uint16_t len, Fonte f, Tx tx, std::uint16_t primeiros = 0) {
    return {pos, len, Pic::Zero, f, tx, primeiros};
}
constexpr Campo espaco(std::uint16_t pos, std::uint16_t len, Fonte f, Tx tx = Tx::Nenhuma, std::uint16_t primeiros = 0) {
    return {pos, len, Pic::Espaco, f, tx, primeiros};
}

// The field only for the rows where `condicao` holds; blanks for the others.
constexpr Campo se(Condicao condicao, Campo c) {
    c.condicao = condicao;
    return c;
}

// An X or S field that carries an identifier (account, sequence, agreement): a value longer than
// the field is an error naming the title, never cut.
constexpr Campo semCortar(Campo c) {
    c.semCorte = true;
    return c;
}

// An S field the bank's table fills with "the first n of" its source: a longer value is cut to the
// field's width instead of refused.
constexpr Campo primeirosDe(Campo c) {
    c.primeiros = c.len;
    return c;
}

// A 9 or Z field whose source may carry letters by the bank's own rule (a nosso número with its
// check letter): written as it stands instead of refused.
constexpr Campo comLetras(Campo c) {
    c.comLetras = true;
    return c;
}

// A text field that carries a line break on purpose (the end of one record and the start of the
// next, as a query delivers it): CR and LF are written, every other control character becomes a
// blank as in any text field. Declare it on an S field (not trimmed), e.g.
//     quebraDeLinha(espaco(401, 3, col(Col::QUEBRA)))
// In every other text field a control character (CR, LF, TAB, NUL, 0x1A, DEL, C1) is a blank.
constexpr Campo quebraDeLinha(Campo c) {
    c.quebraLinha = true;
    return c;
}

consteval Registro renomeia(Registro r, std::string_view nome) {
    r.nome = nome;
    return r;
}

}  // namespace quelvora::cnab
