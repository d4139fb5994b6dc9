// The twelve writers of the Bradesco family: each one the reference records plus what its bank or
// partner changes, and the switches for its CNAB 444 key, extra records and numbering.
#include "cnab/layouts/cnab400/bradesco.hpp"
#include "cnab/layouts/cnab400/bradesco_registros.hpp"
#include "cnab/exportados.hpp"

namespace quelvora::cnab::cnab400::bradesco {
namespace {

using namespace registros;
using N = Numeracao;
// RegraLayout flags: every member below with cnab444 set is registered with k400e444, and the
// others with k400.
constexpr std::uint8_t k400 = kCnab400;
constexpr std::uint8_t k400e444 = kCnab400 | kCnab444;

// The reference records with Consulta numbering and the 444 key for LAYOUT_REMESSA 2 rows. It is
// one of three members that declare the bank's own nosso número (kNossoNumero) in layouts().
constexpr Membro kBradesco{.header = kHeader,
                           .detalhe = kDetalhe,
                           .trailer = kTrailer,
                           .contaTipo7 = kContaTipo7,
                           .cnab444 = true,
                           .nossoNumeroBradesco = true};

// Same as the reference, but the detail carries the 40-character address at 275-314 and the
// guarantor's CPF/CNPJ and name at 335-394.
constexpr Membro kBradescoSacador{.header = kHeader,
                                  .detalhe = kDetalheSacador,
                                  .trailer = kTrailer,
                                  .contaTipo7 = kContaTipo7,
                                  .cnab444 = true,
                                  .nossoNumeroBradesco = true};

// kBradescoSacador plus a type 7 guarantor address after each detail. Numbering switches to the
// counter, as in every member here that writes type 4 or type 7, so the extras (always numbered by
// the counter) and the details share one sequence.
constexpr Membro kBradescoSacadorRegistro7{.header = kHeader,
                                           .detalhe = kDetalheSacador,
                                           .trailer = kTrailer,
                                           .contaTipo7 = kContaTipo7,
                                           .cnab444 = true,
                                           .numeracao = N::Contador,
                                           .tipo7 = true,
                                           .nossoNumeroBradesco = true};

// The nosso número comes from nossoNumeroBradesco instead of nossoNumero, and NOTA_SAIDA fills
// 095-104. NOTA_SAIDA also drives the type 4 record, written only when it is not null and
// LAYOUT_REMESSA is not 2. 275-314 takes enderecoSifra's 40 characters. nossoNumeroBradesco stays
// false here, so layouts() declares no nosso número.
constexpr Membro kSifraBradesco{
    .header = kHeader,
    .detalhe = patch(kDetalhe, {
        alfa( 71, 12, calc("nosso número", nossoNumeroBradesco), kMaiusculas),  // 071-082 nosso número
        espaco( 95, 10, col(C::NOTA_SAIDA), Tx::Nenhuma, 10),                 // 095-104 nota fiscal
        alfa(275, 40, calc("endereço", enderecoSifra), kTexto),               // 275-314 endereço, cidade, UF
    }),
    .trailer = kTrailer,
    .contaTipo7 = kContaTipo7,
    .cnab444 = true,
    .numeracao = N::Contador,
    .tipo4 = true};

// comGarantidor is applied after the inner patch, so 335-394 holds the guarantor block whatever
// kDetalheEndereco40 had there. 021-037 become zeros in place of the wallet, agency and account.
constexpr Membro kAthena{
    .header = headerBanco("000ATHENABANCO"),
    .detalhe = comGarantidor(patch(kDetalheEndereco40, {
        zeros( 21, 17),                                                       // 021-037 identificação da empresa
        alfa( 71, 12, calc("nosso número", nossoNumeroBradesco), kMaiusculas),  // 071-082 nosso número
    })),
    .trailer = kTrailer,
    .contaTipo7 = kContaTipo7,
    .cnab444 = true,
    .numeracao = N::Contador};

// Header 027-046 is written as text rather than a number, and the bank's code and name replace
// 077-094. The detail is kBradescoSacador's, followed by type 7.
constexpr Membro kQiQuata{
    .header = patch(kHeader, {
        alfa( 27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),                // 027-046 código da empresa
        alfa( 77, 18, cte("329QI SCD")),                                      // 077-094 banco
    }),
    .detalhe = kDetalheSacador,
    .trailer = kTrailer,
    .contaTipo7 = kContaTipo7,
    .cnab444 = true,
    .numeracao = N::Contador,
    .tipo7 = true};

// Unlike the other guarantor members, the detail keeps the reference's split address (street
// 275-299, city 300-312, UF 313-314) rather than the 40-character one.
constexpr Membro kUy3{.header = headerBanco("457UY3"),
                      .detalhe = comGarantidor(kDetalhe),
                      .trailer = kTrailer,
                      .contaTipo7 = kContaTipo7,
                      .cnab444 = true,
                      .numeracao = N::Contador,
                      .tipo7 = true};

// Fills 063-065 with 237 and sends aceite N. The value, discount date, discount and abatement are
// replaced with the ValeCred calculations. There is no 444 key, and numbering is Consulta.
constexpr Membro kValeCred{
    .header = kHeader,
    .detalhe = patch(kDetalheEndereco40, {
        lit( 63, "237"),                                                      // 063-065 banco a debitar
        num( 127, 13, calc("valor líquido", valorLiquidoValeCred)),           // 127-139 valor do título
        lit(150, "N"),                                                        // 150     aceite
        num( 174,  6, calc("data do desconto", dataDescontoValeCred)),        // 174-179 data do desconto
        num( 180, 13, calc("desconto", descontoValeCred)),                    // 180-192 desconto
        num( 206, 13, calc("abatimento", abatimentoValeCred)),                // 206-218 abatimento
    }),
    .trailer = kTrailer,
    .contaTipo7 = kContaTipo7};

// 335-394 come from foneSeSacador in place of the reference's sacador calculation.
constexpr Membro kSulinvest{
    .header = kHeader,
    .detalhe = patch(kDetalheEndereco40, {
        alfa(335, 60, calc("telefone do pagador", foneSeSacador), kTexto),   // 335-394 telefone
    }),
    .trailer = kTrailer,
    .contaTipo7 = kContaTipo7};

// The reference records with only the 40-character address.
constexpr Membro kBradescoFactoring{
    .header = kHeader, .detalhe = kDetalheEndereco40, .trailer = kTrailer, .contaTipo7 = kContaTipo7};

// The 002-020 zeros become one 19-digit field. The 095-106 blanks also cover 105-106, so the
// reference's "2" at 106 is gone, and 107-108 become "01". Nosso número is numeric 9(12) here, and
// contaTipo7 is patched the same way, so 383-394 of type 7 repeat it in that form.
constexpr Membro kBocomBbm{
    .header = patch(kHeader, {
        zero( 27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 20),            // 027-046 código da empresa
        alfa( 77, 18, cte("033SANTANDER")),                                   // 077-094 banco
    }),
    .detalhe = comGarantidor(patch(kDetalheEndereco40, {
        zeros(  2, 19),                                                       // 002-020 débito automático
        lit( 63, "033"),                                                      // 063-065 banco
        num(  66,  1, calc("campo de multa", flagMultaBocom)),                // 066     multa
        num(  67,  4, calc("percentual de multa", percentualMultaBocom)),     // 067-070 percentual de multa
        comLetras(num(71, 12, calc("nosso número", nossoNumero))),           // 071-082 nosso número 9(12)
        brancos( 95, 12),                                                     // 095-106
        lit(107, "01"),                                                       // 107-108
        zeros(140,  8),                                                       // 140-147
        num( 148,  2, calc("espécie do título", especieBocom)),               // 148-149 espécie
    })),
    .trailer = kTrailer,
    .contaTipo7 = patch(kContaTipo7, {comLetras(num(383, 12, calc("nosso número", nossoNumero)))}),
    .cnab444 = true,
    .numeracao = N::Contador,
    .tipo7 = true};

// The payer's phone takes 038-062, which moves SEU_NUMERO to 352-376. 066-070 zeros send no fine,
// and 093-094 become "0" and a blank. The abatement is folded into the discount at 180-192, with
// 206-218 zeroed so it is not counted twice. City and UF move to 335-351, beside the 40-character
// address.
constexpr Membro kSifraOpiniao{
    .header = kHeader,
    .detalhe = patch(kDetalheEndereco40, {
        zeros( 21, 17),                                                       // 021-037 identificação da empresa
        alfa( 38, 25, col(C::FONE_CLIENTE)),                                  // 038-062 telefone do pagador
        zeros( 66,  5),                                                       // 066-070 sem multa
        lit( 93, "0"),                                                        // 093
        brancos( 94, 1),                                                      // 094
        alfa( 95, 10, col(C::NOTA_FISCAL), Tx::Nenhuma, 10),                  // 095-104 nota fiscal
        brancos(105, 4),                                                      // 105-108
        lit(148, "01"),                                                       // 148-149 espécie
        lit(150, "N"),                                                        // 150     aceite
        num( 180, 13, calc("desconto", descontoMaisAbatimento)),              // 180-192 desconto + abatimento
        zeros(206, 13),                                                       // 206-218 abatimento
        alfa(335, 15, col(C::CIDADE_CLIENTE), kTexto, 15),                    // 335-349 cidade
        alfa(350,  2, col(C::UF_CLIENTE), kTexto, 2),                         // 350-351 UF
        alfa(352, 25, col(C::SEU_NUMERO), kMaiusculas),                       // 352-376 nº de controle
        brancos(377, 18),                                                     // 377-394
    }),
    .trailer = kTrailer,
    .contaTipo7 = kContaTipo7};

// Shared name for the seven writers registered under Bradesco's own name.
constexpr std::string_view kBradescoPalavra = "o Banco Bradesco";

}  // namespace
}  // namespace quelvora::cnab::cnab400::bradesco

namespace quelvora::cnab::exportados {
namespace {
using namespace cnab400::bradesco;
// Each writer keeps a reference to its Membro, not a copy, so the member must live as long as the
// writer; the namespace-scope constants here do. The first string names the writer, and the braces
// build its RegraLayout from the format flags and a bank name.
const EscritorBradesco kAthenaW{"ex_gera_remessa_cobranca_athena", {k400e444, "o Banco Athena"}, kAthena};
const EscritorBradesco kBocomBbmW{"ex_gera_remessa_cobranca_bocombbm", {k400e444, "o Banco Bocom BBM"}, kBocomBbm};
const EscritorBradesco kBradescoW{"ex_gera_remessa_cobranca_bradesco", {k400e444, kBradescoPalavra}, kBradesco};
const EscritorBradesco kBradescoFactoringW{"ex_gera_remessa_cobranca_bradesco_factoring",
                                               {k400, kBradescoPalavra}, kBradescoFactoring};
const EscritorBradesco kBradescoSacadorW{"ex_gera_remessa_cobranca_bradesco_sacador",
                                             {k400e444, kBradescoPalavra}, kBradescoSacador};
const EscritorBradesco kBradescoSacadorRegistro7W{"ex_gera_remessa_cobranca_bradesco_sacador_registro7",
                                                      {k400e444, kBradescoPalavra}, kBradescoSacadorRegistro7};
const EscritorBradesco kQiQuataW{"ex_gera_remessa_cobranca_qi_quata", {k400e444, "o Banco QI SCD"}, kQiQuata};
const EscritorBradesco kSifraBradescoW{"ex_gera_remessa_cobranca_sifra_bradesco",
                                           {k400e444, kBradescoPalavra}, kSifraBradesco};
const EscritorBradesco kSifraOpiniaoW{"ex_gera_remessa_cobranca_sifra_opiniao",
                                          {k400, kBradescoPalavra, "o Banco Sifra - Opiniao"}, kSifraOpiniao};
const EscritorBradesco kSulinvestW{"ex_gera_remessa_cobranca_sulinvest", {k400, kBradescoPalavra}, kSulinvest};
const EscritorBradesco kUy3W{"ex_gera_remessa_cobranca_uy3", {k400e444, "o Banco UY3"}, kUy3};
const EscritorBradesco kValeCredW{"ex_gera_remessa_cobranca_vale_cred",
                                      {k400, "a Factoring Vale Cred", "a factoring Vale Cred"}, kValeCred};
}  // namespace

// Code outside this file reaches these writers only through these Escritor references, which are
// bound to the objects above.
const Escritor& ex_gera_remessa_cobranca_athena = kAthenaW;
const Escritor& ex_gera_remessa_cobranca_bocombbm = kBocomBbmW;
const Escritor& ex_gera_remessa_cobranca_bradesco = kBradescoW;
const Escritor& ex_gera_remessa_cobranca_bradesco_factoring = kBradescoFactoringW;
const Escritor& ex_gera_remessa_cobranca_bradesco_sacador = kBradescoSacadorW;
const Escritor& ex_gera_remessa_cobranca_bradesco_sacador_registro7 = kBradescoSacadorRegistro7W;
const Escritor& ex_gera_remessa_cobranca_qi_quata = kQiQuataW;
const Escritor& ex_gera_remessa_cobranca_sifra_bradesco = kSifraBradescoW;
const Escritor& ex_gera_remessa_cobranca_sifra_opiniao = kSifraOpiniaoW;
const Escritor& ex_gera_remessa_cobranca_sulinvest = kSulinvestW;
const Escritor& ex_gera_remessa_cobranca_uy3 = kUy3W;
const Escritor& ex_gera_remessa_cobranca_vale_cred = kValeCredW;
}  // namespace quelvora::cnab::exportados
