// The bank rules of the correspondent-bank writers: the title's bank in three digits (the
// remittance's bank when the title names none), refused when it is not a number or does not fit,
// and Credit Partners' nosso número with the Itaú digit.
#include <gtest/gtest.h>

#include <optional>

#include "cnab/layouts/cnab400/correspondentes_regras.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;

namespace {

// titulo is optional so that a null column (nullopt) can be told apart from an empty string.
// esperado null marks a refused case.
struct CasoBanco {
    std::optional<std::string> titulo;
    const char* remessa;
    const char* esperado;  // null: refused
};

class BancoDoTitulo : public testing::TestWithParam<CasoBanco> {};

TEST_P(BancoDoTitulo, tresDigitosOuErroComOTitulo) {
    const CasoBanco& c = GetParam();
    MemoryRowSource q("qryRemessaCNAB400", {"CODIGO_BANCO", "CODIGO_BANCO_REMESSA", "SEU_NUMERO"});
    // SEU_NUMERO is the title's identifier. A refusal must quote it so that the failing title can
    // be found.
    q.addRow({c.titulo, c.remessa, "0000000001000000000004711"});
    q.first();
    const Linha l(q);
    std::string s;
    if (c.esperado == nullptr) {
        try {
            (void)cnab400::correspondentes::codigoBancoTitulo(l, s);
            ADD_FAILURE() << "deveria recusar";
        } catch (const ErroCampo& e) {
            // Only the presence of the identifier in the text is checked, not the exact wording of
            // the message.
            EXPECT_NE(std::string(e.what()).find("0000000001000000000004711"), std::string::npos) << e.what();
        }
        return;
    }
    EXPECT_EQ(cnab400::correspondentes::codigoBancoTitulo(l, s), c.esperado);
}

// The title's bank is padded to three digits ("1" to "001") and trimmed (" 33 " to "033"). A null
// or empty title bank falls back to the remittance's bank. A four-digit code, a non-digit, or no
// bank at all on either side is refused.
INSTANTIATE_TEST_SUITE_P(Casos, BancoDoTitulo,
                         testing::Values(CasoBanco{"237", "246", "237"}, CasoBanco{"1", "246", "001"},
                                         CasoBanco{" 33 ", "246", "033"}, CasoBanco{std::nullopt, "246", "246"},
                                         CasoBanco{"", "212", "212"}, CasoBanco{"1237", "246", nullptr},
                                         CasoBanco{"23X", "246", nullptr}, CasoBanco{std::nullopt, "", nullptr}));

struct CasoNossoNumero {
    const char* imprime;
    const char* nossoNumero;
    // A null itau column means the title has no Credit Partners number.
    std::optional<std::string> itau;
    const char* esperado;
};

class NossoNumeroCreditPartners : public testing::TestWithParam<CasoNossoNumero> {};

TEST_P(NossoNumeroCreditPartners, noveDigitosEODigitoDoItau) {
    const CasoNossoNumero& c = GetParam();
    MemoryRowSource q("qryRemessaCNAB400", {"IMPRIME_BOLETO", "NOSSO_NUMERO", "NOSSO_NUMERO_CREDIT_PARTNERS"});
    q.addRow({c.imprime, c.nossoNumero, c.itau});
    q.first();
    const Linha l(q);
    std::string s;
    EXPECT_EQ(cnab400::correspondentes::cpNossoNumero(l, s), c.esperado);
}

// IMPRIME_BOLETO "0" yields "00". With "1" and no Credit Partners number, the nosso número is only
// padded to nine digits ("000004711"). With one, a tenth character, the check digit, follows.
INSTANTIATE_TEST_SUITE_P(Casos, NossoNumeroCreditPartners,
                         testing::Values(CasoNossoNumero{"0", "4711", "12345678", "00"},
                                         CasoNossoNumero{"1", "4711", "12345678", "0000047118"},
                                         CasoNossoNumero{"1", "0900004711p", "47110000123", "0900004713"},
                                         CasoNossoNumero{"1", "4711", std::nullopt, "000004711"}));

}  // namespace
