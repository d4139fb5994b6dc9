// Decimal reading and scaling for the bank rules.
#include "cnab/decimal.hpp"

#include "text/texto.hpp"

namespace quelvora::cnab {
namespace {

// Largest magnitude kept, eighteen nines: every accepted mantissa and every scaled result fits 18
// digits, and so does its negation.
constexpr std::int64_t kLimite = 999'999'999'999'999'999;

}  // namespace

// Every digit goes into the mantissa, whichever side of the separator it is on, and only the
// digits after the separator count as places: "0,033" gives mantissa 33 with 3 places, "-2.5"
// gives -25 with 1, and "5." gives 5 with 0. A lone sign has no digit and gives nothing.
std::optional<Decimal> leDecimal(std::string_view texto) {
    const std::string_view v = texto::Apara(texto);
    Decimal d;
    if (v.empty()) return d;
    std::size_t i = 0;
    const bool negativo = v[0] == '-';
    if (negativo || v[0] == '+') ++i;
    bool digito = false, separador = false;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '.' || c == ',') {
            if (separador) return std::nullopt;
            separador = true;
        } else if (c >= '0' && c <= '9') {
            // The check comes before the multiplication: at or below (kLimite - 9) / 10, mantissa
            // x 10 + 9 stays within kLimite. A nineteenth significant digit gives nothing, while
            // leading zeros cost nothing because the mantissa stays 0.
            if (d.mantissa > (kLimite - 9) / 10) return std::nullopt;
            d.mantissa = d.mantissa * 10 + (c - '0');
            digito = true;
            if (separador) ++d.casas;
        } else {
            return std::nullopt;
        }
    }
    if (!digito) return std::nullopt;
    if (negativo) d.mantissa = -d.mantissa;
    return d;
}

std::optional<std::int64_t> escala(Decimal d, std::int64_t fator, Arredondamento modo) {
    // mantissa x fator exactly, then divided by 10^casas with the rounding asked for.
    std::int64_t produto = 0;
    // More than 18 places would make 10^casas overflow int64, so such a value is refused like an
    // overflowing product.
    if (__builtin_mul_overflow(d.mantissa, fator, &produto) || d.casas > 18) return std::nullopt;
    std::int64_t divisor = 1;
    for (int i = 0; i < d.casas; ++i) divisor *= 10;
    const bool negativo = produto < 0;
    // The rounding works on the magnitude and the sign is put back at the end, so ties are judged
    // the same way on both sides of zero.
    if (negativo) produto = -produto;
    std::int64_t q = produto / divisor;
    const std::int64_t resto = produto % divisor;
    // Example: 2.5 x 1 gives produto 25, divisor 10, q 2, resto 5 and metade 5, which is a tie.
    // Ties away from zero give 3, and ties to even keep 2 because q is even (3.5 gives 4). A resto
    // of 0 makes metade equal the divisor, so it is never a tie.
    const std::int64_t metade = divisor - resto;  // resto > metade <=> 2 x resto > divisor
    if (resto > metade || (resto == metade && resto != 0 &&
                           (modo == Arredondamento::MetadeLongeDoZero || q % 2 == 1)))
        ++q;
    if (q > kLimite) return std::nullopt;
    return negativo ? -q : q;
}

}  // namespace quelvora::cnab
