// CPF and CNPJ check digits: each is the weighted sum of the digits before it, mod 11, mod 10.
// Numbers made of one repeated digit pass, as they always have in the ERP.
#include "app/documentos.hpp"

#include <array>
#include <span>
#include <vector>

namespace quelvora::app {

namespace {

// The digits of the text, or nothing when it holds a character outside `permitidos` and digits.
bool digitos(const QString& texto, QStringView permitidos, std::vector<int>& saida) {
    for (QChar c : texto) {
        if (c >= '0' && c <= '9')
            saida.push_back(c.unicode() - '0');
        else if (!permitidos.contains(c))
            return false;
    }
    return true;
}

int digito(std::span<const int> d, std::span<const int> pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i) soma += d[i] * pesos[i];
    return soma % 11 % 10;
}

}  // namespace

bool ValidaCPF(const QString& texto) {
    std::vector<int> d;
    if (!digitos(texto, u" -.", d)) return false;
    if (d.empty()) return true;
    if (d.size() != 11) return false;
    static constexpr std::array<int, 9> kPesos1{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const int c1 = digito(d, kPesos1);
    // c2 weighs d2..d9 by 1..8 and c1 by 9.
    const std::array<int, 9> base2{d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], c1};
    const int c2 = digito(base2, kPesos1);
    return d[9] == c1 && d[10] == c2;
}

bool ValidaCNPJ(const QString& texto) {
    std::vector<int> d;
    if (!digitos(texto, u" -./", d)) return false;
    if (d.empty()) return true;
    if (d.size() != 14) return false;
    static constexpr std::array<int, 12> kPesos1{6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr std::array<int, 13> kPesos2{5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    return d[12] == digito(d, kPesos1) && d[13] == digito(d, kPesos2);
}

}  // namespace quelvora::app
