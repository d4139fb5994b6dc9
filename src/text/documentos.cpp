// CPF and CNPJ check digits.
#include "text/documentos.hpp"

#include <array>
#include <span>

namespace quelvora::texto {
namespace {

// Fills `d` only when the text has exactly N characters, all 0-9; any other length or character
// gives false.
template <std::size_t N>
bool digitos(std::string_view texto, std::array<int, N>& d) {
    if (texto.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (texto[i] < '0' || texto[i] > '9') return false;
        d[i] = texto[i] - '0';
    }
    return true;
}

// Uses only the first pesos.size() digits; the second modulo turns remainder 10 into 0.
int digito(std::span<const int> d, std::span<const int> pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i) soma += d[i] * pesos[i];
    return soma % 11 % 10;
}

}  // namespace

bool cpfValido(std::string_view texto) {
    std::array<int, 11> d{};
    if (!digitos(texto, d)) return false;
    static constexpr std::array<int, 9> kPesos1{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // For 12345678909: 1x1 + 2x2 + ... + 9x9 = 285, remainder 10, so c1 = 0; then 2..9 and 0
    // weighed 1..9 give 240, remainder 9, matching the final 09.
    const int c1 = digito(d, kPesos1);
    // c2 weighs d2..d9 by 1..8 and c1 by 9.
    const std::array<int, 9> base2{d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], c1};
    const int c2 = digito(base2, kPesos1);
    return d[9] == c1 && d[10] == c2;
}

bool cnpjValido(std::string_view texto) {
    std::array<int, 14> d{};
    if (!digitos(texto, d)) return false;
    static constexpr std::array<int, 12> kPesos1{6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr std::array<int, 13> kPesos2{5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    // kPesos2 covers d0..d12, the first check digit included; 11222333000181 sums to 96 (digit 8)
    // and 166 (digit 1).
    return d[12] == digito(d, kPesos1) && d[13] == digito(d, kPesos2);
}

std::string formataCpf(std::string_view d) {
    // Any other length comes back as given; the characters are not checked to be digits.
    if (d.size() != 11) return std::string(d);
    return std::string(d.substr(0, 3)) + "." + std::string(d.substr(3, 3)) + "." + std::string(d.substr(6, 3)) + "-" +
           std::string(d.substr(9, 2));
}

std::string formataCnpj(std::string_view d) {
    if (d.size() != 14) return std::string(d);
    return std::string(d.substr(0, 2)) + "." + std::string(d.substr(2, 3)) + "." + std::string(d.substr(5, 3)) + "/" +
           std::string(d.substr(8, 4)) + "-" + std::string(d.substr(12, 2));
}

}  // namespace quelvora::texto
