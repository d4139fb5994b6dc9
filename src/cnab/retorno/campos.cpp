// Field conversions of the return readers.
#include "cnab/retorno/campos.hpp"

#include <cstdint>
#include <cstring>

#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::retorno {
namespace {

// Eight characters read as one word (the first in the lowest byte).
std::uint64_t oito(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Whether the eight characters of the word are all digits: each byte has 3 as its high half, and
// still has it after adding 6 ('0'-'9' is 0x30-0x39; ':' to '?' become 0x40-0x45). A byte with
// another high half fails the first test whatever the carry of adding 6 does to its neighbour.
bool oitoDigitos(std::uint64_t x) {
    constexpr std::uint64_t kAlta = 0xF0F0F0F0F0F0F0F0ull, kTres = 0x3030303030303030ull;
    return (x & kAlta) == kTres && ((x + 0x0606060606060606ull) & kAlta) == kTres;
}

// The value of eight digits (checked by oitoDigitos), the first the most significant: pairs, then
// groups of four, then the eight, each step one multiplication.
std::uint32_t valorOito(std::uint64_t x) {
    x -= 0x3030303030303030ull;
    x = (x * 10) + (x >> 8);
    x = (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
        32;
    return static_cast<std::uint32_t>(x);
}

bool soDigitos(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8)
        if (!oitoDigitos(oito(s.data() + i))) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return !s.empty();
}

int valorDigitos(std::string_view s) {
    int n = 0;
    for (const char c : s) n = n * 10 + (c - '0');
    return n;
}

}  // namespace

DataLida leData(std::string_view texto, int digitos) {
    const std::string_view t = texto::Apara(texto);
    if (t.empty() || t.find_first_not_of('0') == std::string_view::npos) {
        // Blank, or the zeros that mean "no date" ("000000", "00000000")
        const bool zeros = t.empty() || t.size() == static_cast<std::size_t>(digitos);
        return {std::nullopt, !zeros};
    }
    if (t.size() != static_cast<std::size_t>(digitos) || !soDigitos(t)) return {std::nullopt, true};
    const int dia = valorDigitos(t.substr(0, 2));
    const int mes = valorDigitos(t.substr(2, 2));
    const int ano = digitos == 6 ? 2000 + valorDigitos(t.substr(4, 2)) : valorDigitos(t.substr(4, 4));
    const std::optional<Data> d = Data::de(ano, mes, dia);
    return {d, !d.has_value()};
}

std::optional<std::int64_t> leNumero(std::string_view texto) {
    return leNumeroAparado(texto::Apara(texto));
}

std::optional<std::int64_t> leNumeroAparado(std::string_view t) {
    bool negativo = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || t.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    std::size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {  // eight digits at a time, checked and read together
        const std::uint64_t x = oito(t.data() + i);
        if (!oitoDigitos(x)) return std::nullopt;
        n = n * 100'000'000 + valorOito(x);
    }
    if (const std::size_t resto = t.size() - i; resto != 0 && i != 0) {
        // The last digits of a long number: the eight characters that end it, the ones already
        // read taken as zeros.
        static constexpr std::int64_t kPotencia[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
        const std::uint64_t lidos = (std::uint64_t{1} << (8 * (8 - resto))) - 1;
        std::uint64_t x = oito(t.data() + t.size() - 8);
        x = (x & ~lidos) | (0x3030303030303030ull & lidos);
        if (!oitoDigitos(x)) return std::nullopt;
        n = n * kPotencia[resto] + valorOito(x);
        i = t.size();
    }
    for (; i < t.size(); ++i) {
        const auto d = static_cast<unsigned char>(t[i] - '0');
        if (d > 9) return std::nullopt;
        n = n * 10 + d;
    }
    return negativo ? -n : n;
}

std::string_view LinhaLida::bruto(Trecho t) const {
    if (t.vazio() || t.pos == 0 || t.pos > m_bytes.size()) return {};
    return m_bytes.substr(t.pos - 1u, t.len);
}

std::string_view LinhaLida::trecho(Trecho t) const {
    return texto::Apara(bruto(t));
}

std::string LinhaLida::texto(Trecho t) const {
    return texto::decodificaWindows1252(trecho(t));
}

std::string_view LinhaLida::texto(Trecho t, std::string& apoio) const {
    const std::string_view s = trecho(t);
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) {
            apoio = texto::decodificaWindows1252(s);
            return apoio;
        }
    return s;
}

std::int64_t LinhaLida::numero(Trecho t, std::string_view coluna) const {
    const std::string_view s = trecho(t);
    if (s.empty()) return 0;
    if (const auto n = leNumeroAparado(s)) return *n;
    if (!coluna.empty()) reporta(t, coluna, s, "não é um número; foi lido como 0");
    return 0;
}

std::int64_t LinhaLida::chaveDoControle(Trecho controle, Trecho chave) const {
    const std::string_view c = bruto(controle);
    if (c.size() != controle.len || !soDigitos(c)) return 0;
    return numero(chave);
}

std::int64_t LinhaLida::centavos(Trecho t, std::string_view coluna) const {
    return numero(t, coluna);
}

std::optional<Data> LinhaLida::data(Trecho t, std::string_view coluna) const {
    return dataDeTexto(trecho(t), t.len == 8 ? 8 : 6, coluna, t);
}

std::optional<Data> LinhaLida::dataDeTexto(std::string_view texto, int digitos, std::string_view coluna,
                                           Trecho origem) const {
    const DataLida d = leData(texto, digitos);
    if (d.invalida && !coluna.empty())
        reporta(origem, coluna, texto::Apara(texto), "não é uma data válida; a data ficou vazia");
    return d.data;
}

void LinhaLida::reporta(Trecho t, std::string_view coluna, std::string_view texto,
                        const char* problema) const {
    if (m_invalidos == nullptr) return;
    std::string m(coluna);
    m += " (posições " + std::to_string(t.pos) + "-" + std::to_string(t.pos + t.len - 1) + "): \"";
    m += texto::EscapaControles(texto::decodificaWindows1252(texto));
    m += "\" ";
    m += problema;
    m += ".";
    m_invalidos->push_back({m_numero, std::move(m)});
}

}  // namespace quelvora::cnab::retorno
