// The "FATURIZACAO" CNAB 400 layout of the factoring partners Credit Partners and Factoring NA:
// partner "999" in the header with the layout's version and the remittance number, the company's
// or the payer's inscription in the detail, and the guarantor's inscription at 370-385. Credit
// Partners follows the detail with the invoice (type 4) and the fine (type 3) and numbers its lines
// itself; Factoring NA sends the discount and abatement by the Bradesco rule for discounted titles.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/bradesco_regras.hpp"
#include "cnab/layouts/cnab400/com_extras.hpp"
#include "cnab/layouts/cnab400/correspondentes_regras.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"

namespace quelvora::cnab::cnab400::faturizacao {
namespace {

using namespace forma_itau;
using namespace correspondentes;

constexpr Registro kHeaderCreditPartners = registro("header", 1, 400, {
    lit(  1, "0"),                                                      // 001     tipo de registro
    lit(  2, "1"),                                                      // 002     operação
    lit(  3, "REMESSA"),                                                // 003-009 literal remessa
    lit( 10, "01"),                                                     // 010-011 código do serviço
    espaco( 12, 15, cte("FATURIZACAO")),                                // 012-026 literal serviço
    lit( 27, "0001"),                                                   // 027-030
    lit( 31, "00"),                                                     // 031-032
    zero(  33,  6, col(C::CODIGO_EMPRESA_BANCO), 6),                    // 033-038 código da empresa
    brancos( 39,  8),                                                   // 039-046
    espaco( 47, 30, col(C::NOME_EMPRESA), kTexto, 30),                  // 047-076 nome da empresa
    lit( 77, "999"),                                                    // 077-079 número do parceiro
    espaco( 80, 15, col(C::NOME_BANCO), kTexto, 15),                    // 080-094 nome do parceiro
    zero(  95,  6, col(C::DATA_REMESSA)),                               // 095-100 data de gravação
    brancos(101, 280),                                                  // 101-380
    lit(381, "V.2.6"),                                                  // 381-385 versão do layout
    zero( 386,  9, col(C::NUMERO_REMESSA)),                             // 386-394 número da remessa
    lit(395, "000001"),                                                 // 395-400 sequencial do registro
});

constexpr Registro kHeaderFactoringNa = patch(kHeaderCreditPartners, {
    espaco( 47, 30, col(C::NOME_EMPRESA), Tx::Nenhuma, 30),             // 047-076 nome da empresa, como cadastrado
    espaco( 80, 15, cte("NAFM")),                                       // 080-094 nome do parceiro
    lit(381, "V.1.5"),                                                  // 381-385 versão do layout
    lit(386, "000000000"),                                              // 386-394 número da remessa
});

constexpr Registro kDetalheCreditPartners = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                                      // 001     tipo de registro
    zero(   2,  2, calc("tipo de inscrição da empresa", cpTipoInscricaoEmpresa)),  // 002-003
    zero(   4, 14, col(C::INSCRICAO_EMPRESA), 14),                      // 004-017 CNPJ/CPF da empresa
    lit( 18, "0001"),                                                   // 018-021
    lit( 22, "00"),                                                     // 022-023
    zero(  24,  6, col(C::CODIGO_EMPRESA_BANCO), 6),                    // 024-029 código da empresa
    brancos( 30,  8),                                                   // 030-037
    espaco( 38, 25, col(C::SEU_NUMERO), kMaiusculas, 25),               // 038-062 uso da empresa
    espaco( 63, 17, calc("nosso número", cpNossoNumero), kMaiusculas),  // 063-079 nosso número
    brancos( 80,  3),                                                   // 080-082
    num(   83,  1, calc("emissão do boleto", cpEmissao)),               // 083     emissão do boleto
    lit( 84, "001"),                                                    // 084-086
    zero(  87,  8, col(C::IDENTIFICADOR_TITULO_BANCO), 8),              // 087-094 identificação do título no banco
    brancos( 95, 14),                                                   // 095-108
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA), 2),               // 109-110 código de ocorrência
    espaco(111, 10, col(C::NUMERO_TITULO), Tx::Nenhuma, 10),            // 111-120 nº do documento
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                            // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                                      // 127-139 valor do título
    lit(140, "00000000"),                                               // 140-147
    comLetras(zero(148, 2, col(C::ESPECIE_BOLETO), 2)),                 // 148-149 espécie ("DM", "NP"...)
    brancos(150,  1),                                                   // 150
    zero( 151,  6, col(C::DATA_EMISSAO)),                               // 151-156 data de emissão
    lit(157, "0000"),                                                   // 157-160
    zero( 161, 13, col(C::VALOR_MORA_DIARIA)),                          // 161-173 juros de 1 dia
    zero( 174,  6, col(C::DATA_DESCONTO)),                              // 174-179 desconto até
    zero( 180, 13, col(C::VALOR_DESCONTO)),                             // 180-192 valor do desconto
    lit(193, "0000000000000"),                                          // 193-205
    zero( 206, 13, col(C::VALOR_ABATIMENTO)),                           // 206-218 valor do abatimento
    zero( 219,  2, calc("tipo de inscrição do pagador", cpTipoInscricaoCliente)),  // 219-220
    zero( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                           // 221-234 CNPJ/CPF do pagador
    espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),          // 235-274 nome do pagador
    espaco(275, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),              // 275-314 logradouro
    espaco(315, 12, col(C::BAIRRO_CLIENTE), kTexto, 12),                // 315-326 bairro
    zero( 327,  8, col(C::CEP_CLIENTE)),                                // 327-334 CEP
    espaco(335, 15, col(C::CIDADE_CLIENTE), kTexto, 15),                // 335-349 cidade
    espaco(350,  2, col(C::UF_CLIENTE), kTexto, 2),                     // 350-351 UF
    se(regras::imprimeSacador,
       espaco(352, 18, col(C::SACADOR_AVALISTA), kTexto, 18)),          // 352-369 sacador/avalista
    se(regras::imprimeSacador,
       zero(370, 2, col(C::TIPO_INSCRICAO_SAC_AVALISTA))),              // 370-371 tipo de inscrição do sacador
    se(regras::imprimeSacador,
       zero(372, 14, col(C::CPF_CNPJ_AVALISTA), 14)),                   // 372-385 CNPJ/CPF do sacador
    lit(386, "00000000"),                                               // 386-393
    brancos(394,  1),                                                   // 394
    zero( 395,  6, kNumeroLinha),                                       // 395-400 sequencial do registro
});

constexpr Registro kDetalheFactoringNa = patch(kDetalheCreditPartners, {
    num(    2,  2, col(C::TIPO_INSCRICAO_CLIENTE_NA)),                  // 002-003 tipo de inscrição do pagador
    num(    4, 14, col(C::CPF_CNPJ_CLIENTE)),                           // 004-017 CNPJ/CPF do pagador
    espaco( 38, 25, col(C::SEU_NUMERO)),                                // 038-062 uso da empresa
    espaco( 63, 17, calc("nosso número", naNossoNumero), kMaiusculas),  // 063-079 nosso número
    num(   83,  1, calc("emissão do boleto", bradesco::emissaoBoleto)),  // 083     emissão do boleto
    lit( 87, "00000000"),                                               // 087-094
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                  // 109-110 código de ocorrência
    espaco(111, 10, col(C::NUMERO_TITULO)),                             // 111-120 nº do documento
    num(  127, 13, col(C::VALOR)),                                      // 127-139 valor do título
    brancos(148,  2),                                                   // 148-149 espécie
    num(  161, 13, col(C::VALOR_MORA_DIARIA)),                          // 161-173 juros de 1 dia
    num(  180, 13, calc("desconto", bradesco::desconto)),               // 180-192 valor do desconto
    brancos(193, 13),                                                   // 193-205
    num(  206, 13, calc("abatimento", bradesco::abatimento)),           // 206-218 valor do abatimento
    num(  219,  2, col(C::TIPO_INSCRICAO_CLIENTE_NA)),                  // 219-220 tipo de inscrição do pagador
    num(  221, 14, col(C::CPF_CNPJ_CLIENTE)),                           // 221-234 CNPJ/CPF do pagador
    alfa( 235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto),               // 235-274 nome do pagador
    alfa( 275, 40, col(C::ENDERECO_CLIENTE), kTexto),                   // 275-314 logradouro
    se(regras::imprimeSacador,
       alfa(352, 18, col(C::SACADOR_AVALISTA), kTexto)),                // 352-369 sacador/avalista
    num(  370,  2, calc("tipo de inscrição do sacador", naTipoAvalista)),  // 370-371
    num(  372, 14, calc("CNPJ/CPF do sacador", naCpfAvalista)),         // 372-385
});

constexpr Registro kNotaFiscal = registro("nota fiscal (tipo 4)", 1, 400, {
    lit(  1, "4"),                                                      // 001     tipo de registro
    espaco(  2, 10, col(C::NUMERO_TITULO), Tx::Nenhuma, 10),            // 002-011 nº do documento
    espaco( 12,  9, col(C::NOTA_SAIDA), Tx::Nenhuma, 9),                // 012-020 número da nota fiscal
    espaco( 21,  3, col(C::SERIE), Tx::Nenhuma, 3),                     // 021-023 série
    brancos( 24, 50),                                                   // 024-073
    espaco( 74, 44, col(C::CHAVE_ACESSO_NFE), Tx::Nenhuma, 44),         // 074-117 chave de acesso da NF-e
    brancos(118, 44),                                                   // 118-161
    num(  162,  6, col(C::DATA_EMISSAO_NS)),                            // 162-167 data de emissão (DDMMAA)
    espaco(168, 40, col(C::NOME_EMPRESA), kTexto, 40),                  // 168-207 emitente
    zero( 208, 14, col(C::INSCRICAO_EMPRESA)),                          // 208-221 CNPJ do emitente
    zero( 222,  8, col(C::CEP_SACADOR)),                                // 222-229 CEP do emitente
    zero( 230, 13, col(C::VALOR_TOTAL_NOTA_FORMATADO)),                 // 230-242 valor da nota fiscal
    brancos(243, 152),                                                  // 243-394
    zero( 395,  6, kNumeroLinha),                                       // 395-400 sequencial do registro
});

constexpr Registro kMulta = registro("multa (tipo 3)", 1, 400, {
    lit(  1, "3"),                                                      // 001     tipo de registro
    espaco(  2, 10, col(C::NUMERO_TITULO), Tx::Nenhuma, 10),            // 002-011 nº do documento
    num(   12,  4, col(C::PORCENTAGEM_MULTA_CHAR)),                     // 012-015 percentual de multa
    brancos( 16, 379),                                                  // 016-394
    zero( 395,  6, kNumeroLinha),                                       // 395-400 sequencial do registro
});

constexpr extras::Membro kCreditPartners{
    .header = kHeaderCreditPartners,
    .detalhe = kDetalheCreditPartners,
    .trailer = forma_itau::kTrailer,
    .extras = {{{kNotaFiscal, temNotaFiscal}, {kMulta, temMulta}}},
    .nExtras = 2,
    .numeracao = extras::Numeracao::Contador};

constexpr extras::Membro kFactoringNa{
    .header = kHeaderFactoringNa, .detalhe = kDetalheFactoringNa, .trailer = forma_itau::kTrailer};

}  // namespace
}  // namespace quelvora::cnab::cnab400::faturizacao

namespace quelvora::cnab::exportados {
namespace {
using cnab400::extras::EscritorComExtras;
namespace fat = cnab400::faturizacao;
const EscritorComExtras kCreditPartnersW{"ex_gera_remessa_cobranca_creditpartners",
                                         {kCnab400, "a Factoring Credit Partners"}, fat::kCreditPartners};
const EscritorComExtras kFactoringNaW{"ex_gera_remessa_cobranca_factoring_na", {kCnab400, "a Factoring NA"},
                                      fat::kFactoringNa};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_creditpartners = kCreditPartnersW;
const Escritor& ex_gera_remessa_cobranca_factoring_na = kFactoringNaW;
}  // namespace quelvora::cnab::exportados
