// The Itaú-style CNAB 400 shape, the second common CNAB 400 layout: header, detail and trailer as
// Banco Fibra takes them ("Cobrança Fibra, remessa 400 posições"). Most banks and partners that do
// not take the Bradesco format declare their records as patches of these. Positions are 1-based
// and inclusive, as in the manuals; one record per row, numbered by the title query.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/layouts/cnab400/simples.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::forma_itau {

using C = Col;
inline constexpr Tx kTexto = Tx::Texto;
inline constexpr Tx kMaiusculas = Tx::Maiusculas;

inline constexpr Registro kHeader = registro("header", 1, 400, {
    lit(  1, "0"),                                              // 001     tipo de registro
    lit(  2, "1"),                                              // 002     operação
    lit(  3, "REMESSA"),                                        // 003-009 literal remessa
    lit( 10, "01"),                                             // 010-011 código do serviço
    espaco( 12, 15, cte("COBRANCA")),                           // 012-026 literal serviço
    zero(  27, 12, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),     // 027-038 código da empresa
    brancos( 39,  8),                                           // 039-046
    espaco( 47, 30, col(C::NOME_EMPRESA), kTexto, 30),          // 047-076 nome da empresa
    espaco( 77, 18, cte("224BANCO FIBRA S/A")),                 // 077-094 número e nome do banco
    zero(  95,  6, col(C::DATA_REMESSA)),                       // 095-100 data de gravação
    brancos(101, 294),                                          // 101-394
    lit(395, "000001"),                                         // 395-400 sequencial do registro
});

inline constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                              // 001     tipo de registro
    zero(   2,  2, col(C::TIPO_INSCRICAO_EMPRESA)),             // 002-003 tipo de inscrição da empresa
    semCortar(espaco(4, 14, col(C::INSCRICAO_EMPRESA))),        // 004-017 CNPJ/CPF da empresa
    zero(  18, 12, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),     // 018-029 código da empresa
    brancos( 30,  8),                                           // 030-037
    espaco( 38, 25, col(C::SEU_NUMERO), kMaiusculas, 25),       // 038-062 uso da empresa
    comLetras(zero(63, 12, col(C::NOSSO_NUMERO), kMaiusculas, 12)),      // 063-074 nosso número
    zeros( 75,  9),                                             // 075-083
    brancos( 84, 24),                                           // 084-107
    espaco(108,  1, col(C::CARTEIRA_IMPRESSAO)),                // 108     carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 109-110 código de ocorrência
    espaco(111, 10, col(C::NUMERO_TITULO), kMaiusculas, 10),    // 111-120 nº do documento
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                    // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                              // 127-139 valor do título
    lit(140, "224"),                                            // 140-142 código do banco
    lit(143, "00000"),                                          // 143-147 agência cobradora
    espaco(148,  2, col(C::ESPECIE_BOLETO)),                    // 148-149 espécie
    alfa(150,  1, calc("aceite", regras::aceite)),              // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                       // 151-156 data de emissão
    zero( 157,  2, col(C::INSTRUCAO_1), 2),                     // 157-158 instrução 1
    zero( 159,  2, col(C::INSTRUCAO_2), 2),                     // 159-160 instrução 2
    zero( 161, 13, col(C::VALOR_MORA_DIARIA)),                  // 161-173 juros de 1 dia
    zero( 174,  6, col(C::DATA_DESCONTO)),                      // 174-179 desconto até
    zero( 180, 13, col(C::VALOR_DESCONTO)),                     // 180-192 valor do desconto
    zeros(193, 13),                                             // 193-205 valor do IOF
    zero( 206, 13, col(C::VALOR_ABATIMENTO)),                   // 206-218 valor do abatimento
    zero( 219,  2, col(C::TIPO_INSCRICAO_CLIENTE)),             // 219-220 tipo de inscrição do pagador
    zero( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                   // 221-234 CNPJ/CPF do pagador
    espaco(235, 30, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 30),  // 235-264 nome do pagador
    brancos(265, 10),                                           // 265-274
    espaco(275, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),      // 275-314 logradouro
    espaco(315, 12, col(C::BAIRRO_CLIENTE), kTexto, 12),        // 315-326 bairro
    zero( 327,  8, col(C::CEP_CLIENTE)),                        // 327-334 CEP
    espaco(335, 15, col(C::CIDADE_CLIENTE), kTexto, 15),        // 335-349 cidade
    espaco(350,  2, col(C::UF_CLIENTE), kTexto, 2),             // 350-351 UF
    se(regras::imprimeSacador,
       espaco(352, 30, col(C::SACADOR_AVALISTA), kTexto, 30)),  // 352-381 sacador/avalista
    brancos(382, 10),                                           // 382-391
    zero( 392,  2, col(C::DIAS_PROTESTO)),                      // 392-393 prazo de protesto
    lit(394, "0"),                                              // 394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

inline constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    brancos(  2, 393),                                          // 002-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

inline constexpr RegistrosSimples kForma{kHeader, kDetalhe, kTrailer};

}  // namespace quelvora::cnab::cnab400::forma_itau
