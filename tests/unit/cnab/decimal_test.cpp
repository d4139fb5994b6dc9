// Exact decimals for the rate and amount rules.
#include <gtest/gtest.h>

#include "cnab/decimal.hpp"

using namespace quelvora::cnab;

namespace {

struct CasoEscala {
    const char* texto;
    std::int64_t fator;
    Arredondamento modo;
    std::optional<std::int64_t> esperado;
};

class Escala : public testing::TestWithParam<CasoEscala> {};

TEST_P(Escala, arredondaOValorExato) {
    const CasoEscala& c = GetParam();
    const auto d = leDecimal(c.texto);
    const auto r = d ? escala(*d, c.fator, c.modo) : std::nullopt;
    EXPECT_EQ(r, c.esperado) << c.texto;
}

constexpr auto kPar = Arredondamento::MetadeParaPar;
constexpr auto kLonge = Arredondamento::MetadeLongeDoZero;

INSTANTIATE_TEST_SUITE_P(
    Casos, Escala,
    testing::Values(CasoEscala{"0.033", 300000, kPar, 9900},       // 0,033 % a day is 0,99 % a month
                    CasoEscala{"2", 10000, kPar, 20000},           // 2 % fine, four places
                    CasoEscala{"2.00005", 10000, kPar, 20000},     // tie to even (down)
                    CasoEscala{"2.00015", 10000, kPar, 20002},     // tie to even (up)
                    CasoEscala{"2.00005", 10000, kLonge, 20001},   // tie away from zero
                    CasoEscala{"-1,5", 1, kLonge, -2},
                    CasoEscala{" 0000000000051 ", 1, kLonge, 51},  // blanks around, leading zeros
                    CasoEscala{"", 1, kPar, 0},                    // empty reads as 0
                    CasoEscala{"1.2.3", 1, kPar, std::nullopt},    // not a number
                    CasoEscala{"12a", 1, kPar, std::nullopt},
                    CasoEscala{"999999999999999999", 10, kPar, std::nullopt}));  // does not fit

}  // namespace
