// Banco Industrial do Brasil CNAB 400, three versions of the Itaú-style shape. Every version numbers
// its lines itself and writes the issuing company's address (type 5) after the detail of a title
// whose account prints a guarantor; the second and third identify the remittance by the agency's
// CNPJ unless the account asks for the company's, name the correspondent bank in the header, carry
// the correspondent's nosso número and the fine, and add the invoice record (type 4).
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/com_extras.hpp"
#include "cnab/layouts/cnab400/correspondentes_registros.hpp"
#include "cnab/layouts/cnab400/correspondentes_regras.hpp"
#include "cnab/layouts/cnab400/forma_fibra_v4_registros.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"

namespace quelvora::cnab::cnab400::industrial {
namespace {

using namespace forma_itau;
using namespace correspondentes;

constexpr Registro kHeader = patch(forma_itau::kHeader, {
    zero(  27, 14, col(C::CODIGO_EMPRESA_BANCO), 14),                   // 027-040 código da empresa
    brancos( 41,  6),                                                   // 041-046
    lit( 77, "604BCO INDUSTRIAL "),                                     // 077-094 número e nome do banco
});

// From the second version on, the correspondent bank's name unless the company identifies itself.
constexpr Registro kHeaderV2 = patch(kHeader, {
    espaco( 47, 30, calc("nome", industrialNome), kTexto, 30),          // 047-076 nome da empresa
});

constexpr Registro kDetalhe = patch(forma_itau::kDetalhe, {
    zero(   2,  2, col(C::TIPO_INSCRICAO_SACADOR), 2),                  // 002-003 tipo de inscrição
    zero(   4, 14, col(C::INSCRICAO_EMPRESA), 14),                      // 004-017 CNPJ/CPF da empresa
    zero(  18, 14, col(C::CODIGO_EMPRESA_BANCO), 14),                   // 018-031 código da empresa
    brancos( 32,  6),                                                   // 032-037
    comLetras(zero(63, 8, col(C::NOSSO_NUMERO), kMaiusculas, 8)),       // 063-070 nosso número
    brancos( 71, 37),                                                   // 071-107
    alfa( 108,  1, col(C::CARTEIRA_IMPRESSAO)),                         // 108     carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA), 2),               // 109-110 código de ocorrência
    comLetras(zero(111, 10, col(C::NUMERO_TITULO))),                    // 111-120 nº do documento, zero-filled text
    lit(140, "604"),                                                    // 140-142 código do banco
    lit(148, "01"),                                                     // 148-149 espécie
    alfa(150,  1, calc("aceite", regras::aceitePrimeiraLetra)),         // 150     aceite
    zero( 157,  2, col(C::INSTRUCAO_1)),                                // 157-158 instrução 1
    zero( 159,  2, col(C::INSTRUCAO_2)),                                // 159-160 instrução 2
});

constexpr Registro kDetalheV2 = patch(kDetalhe, {
    zero(   2,  2, calc("tipo de inscrição", industrialV2Tipo)),        // 002-003 tipo de inscrição
    zero(   4, 14, calc("inscrição", industrialInscricao)),             // 004-017 CNPJ da empresa ou da agência
    comLetras(zero(63, 11, calc("nosso número do correspondente", nossoNumeroCarteira6), kMaiusculas)),  // 063-073
    se(tituloDo237, comLetras(zero(74, 13, col(C::NOSSO_NUMERO), kMaiusculas, 13))),  // 074-086 nosso número
    brancos( 87,  3),                                                   // 087-089
    zero(  90,  1, calc("código da multa", flagMulta)),                 // 090     código da multa
    zero(  91, 13, col(C::PORCENTAGEM_MULTA_4C)),                       // 091-103 percentual de multa
    zero( 104,  2, calc("dias para a multa", codigoMulta)),             // 104-105 dias para a multa
    brancos(106,  2),                                                   // 106-107
    espaco(108,  1, col(C::CARTEIRA_IMPRESSAO)),                        // 108     carteira
    zero( 140,  3, calc("banco cobrador", codigoBancoTitulo)),          // 140-142 código do banco
});

constexpr Registro kDetalheV3 = patch(kDetalheV2, {
    zero(   2,  2, calc("tipo de inscrição", industrialV3Tipo)),        // 002-003 tipo de inscrição
    espaco(111, 10, col(C::NUMERO_TITULO)),                             // 111-120 nº do documento
    num(  157,  2, col(C::INSTRUCAO_1)),                                // 157-158 instrução 1
    num(  159,  2, col(C::INSTRUCAO_2)),                                // 159-160 instrução 2
    num(  161, 13, col(C::VALOR_MORA_DIARIA)),                          // 161-173 juros de 1 dia
    num(  174,  6, col(C::DATA_DESCONTO)),                              // 174-179 desconto até
    num(  180, 13, col(C::VALOR_DESCONTO)),                             // 180-192 valor do desconto
});

constexpr extras::Membro kIndustrial{.header = kHeader,
                                     .detalhe = kDetalhe,
                                     .trailer = forma_itau::kTrailer,
                                     .extras = {{{kEnderecoTipo5, regras::imprimeSacador}}},
                                     .nExtras = 1,
                                     .numeracao = extras::Numeracao::Contador};

constexpr extras::Membro kIndustrialV2{
    .header = kHeaderV2,
    .detalhe = kDetalheV2,
    .trailer = forma_itau::kTrailer,
    .extras = {{{kEnderecoTipo5, sacadorForaDaCarteira4}, {forma_fibra_v4::kNotaFiscal, temNotaFiscal}}},
    .nExtras = 2,
    .numeracao = extras::Numeracao::Contador};

constexpr extras::Membro kIndustrialV3{
    .header = kHeaderV2,
    .detalhe = kDetalheV3,
    .trailer = forma_itau::kTrailer,
    .extras = {{{kEnderecoTipo5, sacadorForaDaCarteira4}, {forma_fibra_v4::kNotaFiscalZeros, temNotaFiscal}}},
    .nExtras = 2,
    .numeracao = extras::Numeracao::Contador};

constexpr RegraLayout kRegra{kCnab400, "o Banco Industrial do Brasil"};

}  // namespace
}  // namespace quelvora::cnab::cnab400::industrial

namespace quelvora::cnab::exportados {
namespace {
using cnab400::extras::EscritorComExtras;
namespace ind = cnab400::industrial;
const EscritorComExtras kIndustrialW{"ex_gera_remessa_cobranca_industrial_brasil", ind::kRegra, ind::kIndustrial};
const EscritorComExtras kIndustrialV2W{"ex_gera_remessa_cobranca_industrial_brasilv2", ind::kRegra, ind::kIndustrialV2};
const EscritorComExtras kIndustrialV3W{"ex_gera_remessa_cobranca_industrial_brasilv3", ind::kRegra, ind::kIndustrialV3};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_industrial_brasil = kIndustrialW;
const Escritor& ex_gera_remessa_cobranca_industrial_brasilv2 = kIndustrialV2W;
const Escritor& ex_gera_remessa_cobranca_industrial_brasilv3 = kIndustrialV3W;
}  // namespace quelvora::cnab::exportados
