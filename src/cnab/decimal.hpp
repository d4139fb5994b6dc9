// Exact decimal numbers as the title query delivers them ("2.5", "0,033", "0000000000051"), for the
// bank rules that scale a percentage or round an amount. The value is kept as an integer and a
// count of decimal places, so no binary floating point touches money or rates.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quelvora::cnab {

struct Decimal {
    std::int64_t mantissa = 0;  // the value is mantissa / 10^casas
    int casas = 0;

    [[nodiscard]] constexpr bool positivo() const { return mantissa > 0; }
};

enum class Arredondamento : std::uint8_t {
    MetadeParaPar,       // ties to even, as ArredondaValor and the ERP's Round
    MetadeLongeDoZero,   // ties away from zero, as a number formatted with a picture
};

// The text read as a decimal number: blanks trimmed, an optional sign, digits with at most one
// "." or "," separator. Empty text reads as 0; anything else gives nothing.
[[nodiscard]] std::optional<Decimal> leDecimal(std::string_view texto);

// value x fator rounded to an integer; nothing when the result does not fit 18 digits.
[[nodiscard]] std::optional<std::int64_t> escala(Decimal d, std::int64_t fator, Arredondamento modo);

}  // namespace quelvora::cnab
