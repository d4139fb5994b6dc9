// Banco do Brasil CNAB 400 for agreements of 7 digits ("Cobrança BB, leiaute CBR641, convênio de
// 7 posições"): header, detail type 7, fine record type 5 and trailer. Positions are 1-based and
// inclusive, as in the manual.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/layouts/cnab400/brasil_regras.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::brasil {

using C = Col;
inline constexpr Tx kTexto = Tx::Texto;
inline constexpr Tx kMaiusculas = Tx::Maiusculas;

inline constexpr Registro kHeader = registro("header", 1, 400, {
    lit(  1, "0"),                                              // 001     tipo de registro
    lit(  2, "1"),                                              // 002     operação
    lit(  3, "REMESSA"),                                        // 003-009 literal remessa
    lit( 10, "01"),                                             // 010-011 código do serviço
    lit( 12, "COBRANCA"),                                       // 012-019 literal serviço
    brancos( 20,  7),                                           // 020-026
    zero(  27,  4, col(C::PREFIXO_AGENCIA), 4),                 // 027-030 prefixo da agência
    espaco( 31,  1, col(C::DIGITO_AGENCIA), kMaiusculas, 1),    // 031     dígito da agência
    zero(  32,  8, col(C::CONTA_CORRENTE), 8),                  // 032-039 conta corrente
    espaco( 40,  1, col(C::DIGITO_CONTA_CORRENTE), Tx::Nenhuma, 1),  // 040 dígito da conta
    zeros( 41,  6),                                             // 041-046
    espaco( 47, 30, col(C::NOME_EMPRESA), kTexto, 30),          // 047-076 nome do cedente
    lit( 77, "001BANCO DO BRASIL"),                             // 077-094 número e nome do banco
    zero(  95,  6, col(C::DATA_REMESSA)),                       // 095-100 data da gravação
    zero( 101,  7, col(C::NUMERO_REMESSA)),                     // 101-107 sequencial da remessa
    brancos(108, 22),                                           // 108-129
    zero( 130,  7, col(C::CODIGO_EMPRESA_BANCO), 7),            // 130-136 número do convênio
    brancos(137, 258),                                          // 137-394
    lit(395, "000001"),                                         // 395-400 sequencial do registro
});

inline constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "7"),                                              // 001     tipo de registro
    zero(   2,  2, col(C::TIPO_INSCRICAO_EMPRESA), 2),          // 002-003 tipo de inscrição do cedente
    zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                  // 004-017 CPF/CNPJ do cedente
    zero(  18,  4, col(C::PREFIXO_AGENCIA), 4),                 // 018-021 prefixo da agência
    espaco( 22,  1, col(C::DIGITO_AGENCIA), kMaiusculas, 1),    // 022     dígito da agência
    zero(  23,  8, col(C::CONTA_CORRENTE), 8),                  // 023-030 conta corrente
    espaco( 31,  1, col(C::DIGITO_CONTA_CORRENTE), Tx::Nenhuma, 1),  // 031 dígito da conta
    zero(  32,  7, col(C::CODIGO_EMPRESA_BANCO), 7),            // 032-038 número do convênio
    espaco( 39, 25, col(C::SEU_NUMERO), kMaiusculas, 25),       // 039-063 controle do participante
    comLetras(zero(64, 17, col(C::NOSSO_NUMERO), kMaiusculas, 17)),      // 064-080 nosso número
    lit( 81, "00"),                                             // 081-082 número da prestação
    lit( 83, "00"),                                             // 083-084 grupo de valor
    brancos( 85,  3),                                           // 085-087
    brancos( 88,  1),                                           // 088     mensagem ou sacador/avalista
    alfa( 89,  3, calc("prefixo do título", carteiraSdAi)),     // 089-091 prefixo do título
    zero(  92,  3, col(C::VARIACAO_CARTEIRA), 3),               // 092-094 variação da carteira
    lit( 95, "0"),                                              // 095     conta caução
    zeros( 96,  6),                                             // 096-101 número do borderô
    alfa(102,  5, calc("tipo de cobrança", modalidade)),        // 102-106 tipo de cobrança
    num( 107,  2, col(C::CARTEIRA_IMPRESSAO)),                  // 107-108 carteira de cobrança
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 109-110 comando
    espaco(111, 10, col(C::NUMERO_TITULO), kMaiusculas, 10),    // 111-120 seu número
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                    // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                              // 127-139 valor do título
    lit(140, "001"),                                            // 140-142 número do banco
    lit(143, "00000"),                                          // 143-147 agência cobradora
    lit(148, "01"),                                             // 148-149 espécie de título
    alfa(150,  1, calc("aceite", regras::aceitePrimeiraLetra)), // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                       // 151-156 data de emissão
    alfa(157,  2, calc("instrução codificada", primeiraInstrucao)),  // 157-158 instrução codificada
    lit(159, "00"),                                             // 159-160 instrução codificada
    zero( 161, 13, col(C::VALOR_MORA_DIARIA)),                  // 161-173 juros de mora por dia
    zero( 174,  6, col(C::DATA_DESCONTO)),                      // 174-179 data limite do desconto
    zero( 180, 13, col(C::VALOR_DESCONTO)),                     // 180-192 valor do desconto
    zeros(193, 13),                                             // 193-205 valor do IOF
    zero( 206, 13, col(C::VALOR_ABATIMENTO)),                   // 206-218 valor do abatimento
    espaco(219,  2, col(C::TIPO_INSCRICAO_CLIENTE)),            // 219-220 tipo de inscrição do sacado
    zero( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                   // 221-234 CPF/CNPJ do sacado
    espaco(235, 37, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 37),  // 235-271 nome do sacado
    brancos(272,  3),                                           // 272-274
    espaco(275, 37, col(C::ENDERECO_CLIENTE), kTexto, 37),      // 275-311 endereço do sacado
    brancos(312, 15),                                           // 312-326
    zero( 327,  8, col(C::CEP_CLIENTE)),                        // 327-334 CEP
    espaco(335, 15, col(C::CIDADE_CLIENTE), kTexto, 15),        // 335-349 cidade
    espaco(350,  2, col(C::UF_CLIENTE), kTexto, 2),             // 350-351 UF
    espaco(352, 40, col(C::OBSERVACAO), kTexto, 40),            // 352-391 observações
    espaco(392,  2, calc("dias para protesto", diasProtesto)),  // 392-393 número de dias para protesto
    brancos(394,  1),                                           // 394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

// Type 5, the fine of a registration.
inline constexpr Registro kMulta = registro("tipo 5", 1, 400, {
    lit(  1, "5"),                                              // 001     tipo de registro
    lit(  2, "99"),                                             // 002-003 tipo de serviço: multa
    num(   4,  1, calc("código da multa", codigoMulta)),        // 004     código da multa
    zero(   5,  6, calc("data de início da multa", dataMulta)), // 005-010 data de início da multa
    zero(  11, 12, calc("percentual de multa", percentualMulta)),  // 011-022 percentual de multa
    zero(  23,  3, col(C::DIAS_RECEB_APOS_VENCIMENTO)),         // 023-025 dias para recebimento
    brancos( 26, 369),                                          // 026-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

inline constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    brancos(  2, 393),                                          // 002-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

}  // namespace quelvora::cnab::cnab400::brasil
