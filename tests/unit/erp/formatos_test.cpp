// Oracle's format models and rounding as the embedded database gives them.
#include <gtest/gtest.h>

#include <cstdio>

#include "erp/formatos.hpp"

namespace quelvora::erp::formatos {
namespace {

// One TO_CHAR case: a value, a format model, and the exact text expected, spaces included.
// Products such as 1520.5 * 100 and 0.285 * 100 are computed in binary floating point, so these
// cases check that the formatter rounds them as their decimal value: 0.285 * 100 must give "0029".
struct Numero {
    double valor;
    const char* modelo;
    const char* esperado;
};

class FormataNumero : public ::testing::TestWithParam<Numero> {};

// A refused model fails at the assertion, so the comparison never reads an empty result.
TEST_P(FormataNumero, ComoOTO_CHARDoOracle) {
    const auto r = formataNumero(GetParam().valor, GetParam().modelo);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, GetParam().esperado);
}

// Without FM one leading place is kept for the sign: "0000" on 7 gives " 0007", and "9990D00"
// gives eight characters. V scales by ten per digit after it, so 12.34 with two digits after V
// becomes 1234, padded to 13 digits. A value too wide fills the field with '#', so 12345 in FM0000
// gives five. 99.999 rounded to two places carries into a third integer digit and gives "100,00".
INSTANTIATE_TEST_SUITE_P(Modelos, FormataNumero,
                         ::testing::Values(Numero{152050, "FM0000000000000", "0000000152050"},
                                           Numero{1520.5 * 100, "FM0000000000000", "0000000152050"},
                                           Numero{0.285 * 100, "FM0000", "0029"},
                                           Numero{12.34, "FM00000000000V00", "0000000001234"},
                                           Numero{2.5, "FM000000000V0000", "0000000025000"},
                                           Numero{1.5, "9990D00", "    1,50"},
                                           Numero{0.5, "9990D00", "    0,50"},
                                           Numero{7, "0000", " 0007"},
                                           Numero{-7, "FM0000", "-0007"},
                                           Numero{12345, "FM0000", "#####"},
                                           Numero{1, "FM00", "01"},
                                           Numero{0.05, "FM999D99", ",05"},
                                           Numero{-1.5, "9990D00", "   -1,50"},
                                           Numero{99.999, "FM990D00", "100,00"},
                                           Numero{1e18, "FM0000000000000000000", "1000000000000000000"}));

// A model made only of date elements is no number model, so the result is empty.
TEST(FormataNumero, ModeloQueNaoENumero) { EXPECT_FALSE(formataNumero(1, "DDMMYY").has_value()); }

// HH is the 12-hour clock, so 14:07 gives "02". An unknown element such as QQ empties the whole
// result. February 30 and a non-ISO layout are refused, while a "T" separator with fractional
// seconds is read.
TEST(Datas, LeIsoEFormata) {
    const auto d = leIso("2024-03-05 14:07:09");
    ASSERT_TRUE(d);
    EXPECT_EQ(formataData(*d, "DDMMYY"), "050324");
    EXPECT_EQ(formataData(*d, "DDMMYYYYHH24MISS"), "05032024140709");
    EXPECT_EQ(formataData(*d, "DD/MM/YYYY"), "05/03/2024");
    EXPECT_EQ(formataData(*d, "HH"), "02");
    EXPECT_FALSE(formataData(*d, "DDMMQQ").has_value());
    EXPECT_FALSE(leIso("2024-02-30"));
    EXPECT_FALSE(leIso("05/03/2024"));
    EXPECT_TRUE(leIso("2024-02-29T10:00:00.123"));
}

// 2000-01-01 is day 2451545. To reach 2024-02-28, add 8766 days for 24 years (six of them leap)
// plus 58, which gives 2460369. Adding one to the Julian day must cross a leap day and a year end.
TEST(Datas, DiaJulianoDoOracle) {
    const DataHora d{2000, 1, 1, 0, 0, 0};
    EXPECT_EQ(diaJuliano(d), 2451545);
    EXPECT_EQ(deDiaJuliano(2451545), d);
    EXPECT_EQ(formataData(*leIso("2024-02-28"), "J"), "2460369");
    // The day after a due date, as the title query computes it: J + 1.
    EXPECT_EQ(iso(deDiaJuliano(diaJuliano(*leIso("2024-02-28")) + 1)), "2024-02-29 00:00:00");
    EXPECT_EQ(iso(deDiaJuliano(diaJuliano(*leIso("2023-12-31")) + 1)), "2024-01-01 00:00:00");
}

// The ISO text of a date, written by hand, is what "%04d-%02d-%02d %02d:%02d:%02d" writes, for
// every day of every 37th year and times across the day, and at the edges of the fields.
TEST(Datas, IsoComoPrintf) {
    const auto printf = [](const DataHora& d) {
        char b[96];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", d.ano, d.mes, d.dia, d.hora, d.minuto, d.segundo);
        return std::string(b);
    };
    // The step is 37 * 365 + 1 = 13506 days, from year 1 through 9999. Hour, minute and second are
    // derived from j, and each stays in its range.
    for (long j = diaJuliano({1, 1, 1, 0, 0, 0}); j <= diaJuliano({9999, 12, 31, 0, 0, 0}); j += 37 * 365 + 1) {
        DataHora d = deDiaJuliano(j);
        d.hora = static_cast<int>(j % 24), d.minuto = static_cast<int>(j % 60), d.segundo = static_cast<int>(j / 7 % 60);
        ASSERT_EQ(iso(d), printf(d));
    }
    // Out-of-range fields must still match printf: %04d writes year -1 as "-001" and year 10000
    // with five digits, and %02d writes month 100 with three.
    for (const DataHora& d : {DataHora{0, 1, 1, 0, 0, 0}, DataHora{9999, 12, 31, 23, 59, 59}, DataHora{10000, 1, 1, 0, 0, 0},
                              DataHora{-1, 1, 1, 0, 0, 0}, DataHora{2024, 100, 1, 0, 0, 0}})
        EXPECT_EQ(iso(d), printf(d));
}

// The stored form read at its fixed places gives what the general reading gives: a wrong character
// anywhere or an impossible date is no date; the "T" form and shorter forms still read.
TEST(Datas, LeIsoNaFormaGuardada) {
    EXPECT_EQ(leIso("2024-02-29 23:59:59"), (DataHora{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(leIso("0001-01-01 00:00:00"), (DataHora{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(leIso("2024-02-28T10:11:12"), (DataHora{2024, 2, 28, 10, 11, 12}));
    EXPECT_EQ(leIso("2024-02-28 10:11"), (DataHora{2024, 2, 28, 10, 11, 0}));
    // Each text breaks one field. 2023 has no February 29, and hour 24, month 13, year 0, minute
    // 60 and second 60 are all out of range.
    for (const char* t : {"2023-02-29 00:00:00", "2024-02-28 24:00:00", "2024-13-01 00:00:00", "0000-01-01 00:00:00",
                          "2024-02-28 10:60:00", "2024-02-28 10:00:60"})
        EXPECT_FALSE(leIso(t)) << t;
    // Each of the 19 characters is replaced in turn, so digits and separators are both checked at
    // their fixed places.
    for (std::size_t i = 0; i < 19; ++i) {
        std::string t = "2024-02-28 10:11:12";
        t[i] = 'x';
        EXPECT_FALSE(leIso(t)) << t;
    }
}

// The J model reads a Julian day number back to its date. An impossible day and text left over
// after the model are both refused.
TEST(Datas, LeComModelo) {
    EXPECT_EQ(iso(*leData("15/03/2024", "DD/MM/YYYY")), "2024-03-15 00:00:00");
    EXPECT_EQ(iso(*leData("2460369", "J")), "2024-02-28 00:00:00");
    EXPECT_FALSE(leData("31/02/2024", "DD/MM/YYYY"));
    EXPECT_FALSE(leData("15-03-2024x", "DD-MM-YYYY"));
}

struct Arredondamento {
    double valor;
    int casas;
    double esperado;
};

class Arredonda : public ::testing::TestWithParam<Arredondamento> {};

TEST_P(Arredonda, MetadeDecimalParaLongeDoZero) {
    EXPECT_DOUBLE_EQ(arredonda(GetParam().valor, GetParam().casas), GetParam().esperado);
}

// 0.285 and 1.005 have no exact binary form, yet they must round up as their decimal text does.
// -2.5 goes to -3, away from zero, and 2.4999 stays 2.
INSTANTIATE_TEST_SUITE_P(Casos, Arredonda,
                         ::testing::Values(Arredondamento{0.285, 2, 0.29}, Arredondamento{1.005, 2, 1.01},
                                           Arredondamento{2.5, 0, 3}, Arredondamento{-2.5, 0, -3},
                                           Arredondamento{2.4999, 0, 2}, Arredondamento{1234.5678, 2, 1234.57},
                                           Arredondamento{15.0, 0, 15}));

}  // namespace
}  // namespace quelvora::erp::formatos
