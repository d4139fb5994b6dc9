// Remittance identifiers by bank, numbering and date.
#include "remittance/identificadores.hpp"

#include <gtest/gtest.h>

using namespace quelvora::remessa;

namespace {

// One row of the table: the bank code, the remittance number, the month and day (the year is
// always 2024), the flag passed as DadosIdentificador's last member, and the two expected strings.
struct Caso {
    const char* nome;
    int banco;
    qint64 numero;
    int mes, dia;
    bool anualZero;
    const char* identificador;
    const char* semExt;
};

class IdentificadorTest : public ::testing::TestWithParam<Caso> {};

TEST_P(IdentificadorTest, ListColumns) {
    const Caso& c = GetParam();
    // Both functions get the same DadosIdentificador, built at 10:30 on the case's date.
    const DadosIdentificador d{c.banco, c.numero, QDateTime(QDate(2024, c.mes, c.dia), QTime(10, 30)),
                               c.anualZero};
    EXPECT_EQ(IdentificadorRemessa(d).toStdString(), c.identificador);
    EXPECT_EQ(IdentificadorRemessaSemExt(d).toStdString(), c.semExt);
}

// Each case's nome becomes its test name, so names must stay unique and be valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Bancos, IdentificadorTest,
    ::testing::Values(Caso{"Sicredi_outubro", 748, 3, 10, 5, true, "O05", "050003"},
                      Caso{"Sicredi_marco", 748, 3, 3, 9, true, "309", "090003"},
                      Caso{"Sicredi_dezembro_anual", 748, 3, 12, 9, false, "0003", "0003"},
                      Caso{"Daycoval_anual", 707, 12, 5, 7, false, "12", "12"},
                      Caso{"Daycoval", 707, 12, 5, 7, true, "070512", "0712"},
                      Caso{"Banco348", 348, 12, 5, 7, true, "0705", "070012"},
                      Caso{"Banco623", 623, 12, 5, 7, false, "0705.REM", "0012"},
                      Caso{"Bradesco_anual", 237, 12, 5, 7, false, "0012", "0012"},
                      Caso{"Bradesco", 237, 12, 5, 7, true, "07050012", "070012"},
                      Caso{"Numero_grande", 237, 123456, 5, 7, false, "123456", "123456"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// IdentificadorGravacao takes bank, date and counter. On 5 Oct 2024 with counter 2, bank 329 gives
// day, month, four-digit year and a three-digit counter (05 10 2024 002). Bank 237 with counter 12
// gives 0510 followed by 012.
TEST(IdentificadorGravacaoTest, CounterFollowsTheBank) {
    const QDateTime data(QDate(2024, 10, 5), QTime(9, 0));
    EXPECT_EQ(IdentificadorGravacao(748, data, 2), "O05");
    EXPECT_EQ(IdentificadorGravacao(329, data, 2), "05102024002");
    EXPECT_EQ(IdentificadorGravacao(707, data, 2), "05102");
    EXPECT_EQ(IdentificadorGravacao(237, data, 12), "0510012");
}

}  // namespace
