// Sicoob CNAB 400 ("Bancoob, remessa CNAB 400"): header, one detail per row and a trailer that
// may carry two fixed sentences, numbered by the title query. Positions are 1-based and
// inclusive, as in the manual.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/layouts/cnab400/sicoob400_regras.hpp"
#include "cnab/layouts/cnab400/simples.hpp"
#include "cnab/layouts/regras_comuns.hpp"
#include "cnab/layouts/sicoob_regras.hpp"

namespace quelvora::cnab::cnab400::sicoob400 {

using C = Col;
inline constexpr Tx kTexto = Tx::Texto;
inline constexpr Tx kMaiusculas = Tx::Maiusculas;

inline constexpr Registro kHeader = registro("header", 1, 400, {
    lit(  1, "0"),                                              // 001     tipo de registro
    lit(  2, "1"),                                              // 002     operação
    lit(  3, "REMESSA"),                                        // 003-009 literal remessa
    lit( 10, "01"),                                             // 010-011 tipo de serviço
    lit( 12, "COBRANÇA"),                                       // 012-019 literal serviço, com cedilha
    brancos( 20,  7),                                           // 020-026
    zero(  27,  4, col(C::PREFIXO_AGENCIA), 4),                 // 027-030 cooperativa
    espaco( 31,  1, col(C::DIGITO_AGENCIA), kMaiusculas, 1),    // 031     dígito da cooperativa
    zero(  32,  8, col(C::CODIGO_CEDENTE), 8),                  // 032-039 código do cliente
    espaco( 40,  1, col(C::DIGITO_CEDENTE), Tx::Nenhuma, 1),    // 040     dígito do cliente
    brancos( 41,  6),                                           // 041-046 convênio líder
    espaco( 47, 30, calc("nome do beneficiário", sicoob::nomeCedente), kTexto, 30),  // 047-076 nome do beneficiário
    lit( 77, "756BANCOOBCED"),                                  // 077-089 identificação do banco
    brancos( 90,  5),                                           // 090-094
    zero(  95,  6, col(C::DATA_REMESSA)),                       // 095-100 data da gravação
    zero( 101,  7, col(C::NUMERO_REMESSA)),                     // 101-107 sequencial da remessa
    brancos(108, 287),                                          // 108-394
    lit(395, "000001"),                                         // 395-400 sequencial do registro
});

inline constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                              // 001     tipo de registro
    zero(   2,  2, calc("tipo de inscrição", sicoob::tipoInscricaoCedente), 2),  // 002-003 tipo de inscrição
    zero(   4, 14, calc("inscrição do beneficiário", sicoob::inscricaoCedente)),  // 004-017 CPF/CNPJ
    zero(  18,  4, col(C::PREFIXO_AGENCIA), 4),                 // 018-021 cooperativa
    espaco( 22,  1, col(C::DIGITO_AGENCIA), kMaiusculas, 1),    // 022     dígito da cooperativa
    zero(  23,  8, col(C::CONTA_CORRENTE), 8),                  // 023-030 conta corrente
    espaco( 31,  1, col(C::DIGITO_CONTA_CORRENTE), Tx::Nenhuma, 1),  // 031 dígito da conta
    zeros( 32,  6),                                             // 032-037 convênio de cobrança
    espaco( 38, 25, col(C::SEU_NUMERO), kMaiusculas, 25),       // 038-062 número de controle
    comLetras(zero(63, 12, col(C::NOSSO_NUMERO), kMaiusculas, 12)),      // 063-074 nosso número
    lit( 75, "01"),                                             // 075-076 número da parcela
    lit( 77, "00"),                                             // 077-078 grupo de valor
    brancos( 79,  3),                                           // 079-081
    alfa( 82,  1, calc("sacador/avalista", sacadorImpresso)),   // 082     indicativo de mensagem
    brancos( 83,  3),                                           // 083-085 prefixo do título
    zero(  86,  3, col(C::VARIACAO_CARTEIRA), 3),               // 086-088 variação da carteira
    lit( 89, "0"),                                              // 089     conta caução
    lit( 90, "00000"),                                          // 090-094 número do contrato
    lit( 95, "0"),                                              // 095     DV do contrato
    lit( 96, "000000"),                                         // 096-101 número do borderô
    brancos(102,  4),                                           // 102-105
    lit(106, "2"),                                              // 106     tipo de emissão
    num( 107,  2, col(C::CARTEIRA_IMPRESSAO)),                  // 107-108 carteira / modalidade
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 109-110 comando / movimento
    espaco(111, 10, col(C::NUMERO_TITULO), kMaiusculas, 10),    // 111-120 seu número
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                    // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                              // 127-139 valor do título
    lit(140, "756"),                                            // 140-142 número do banco
    zero( 143,  4, col(C::PREFIXO_AGENCIA), 4),                 // 143-146 cooperativa cobradora
    espaco(147,  1, col(C::DIGITO_AGENCIA), kMaiusculas, 1),    // 147     dígito da cooperativa
    lit(148, "01"),                                             // 148-149 espécie do título
    alfa(150,  1, calc("aceite", aceite)),                      // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                       // 151-156 data de emissão
    zero( 157,  2, col(C::INSTRUCAO_1)),                        // 157-158 primeira instrução
    zero( 159,  2, col(C::INSTRUCAO_2)),                        // 159-160 segunda instrução
    num( 161,  6, calc("taxa de mora mensal", moraMensal)),     // 161-166 taxa de mora mês
    num( 167,  6, calc("taxa de multa", multa)),                // 167-172 taxa de multa
    brancos(173,  1),                                           // 173     responsável pela distribuição
    zero( 174,  6, col(C::DATA_DESCONTO)),                      // 174-179 data do desconto
    zero( 180, 13, col(C::VALOR_DESCONTO)),                     // 180-192 valor do desconto
    zero( 193,  1, col(C::MOEDA)),                              // 193     código da moeda
    zeros(194, 12),                                             // 194-205 valor do IOF
    zero( 206, 13, col(C::VALOR_ABATIMENTO)),                   // 206-218 valor do abatimento
    zero( 219,  2, col(C::TIPO_INSCRICAO_CLIENTE)),             // 219-220 tipo de inscrição do pagador
    zero( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                   // 221-234 CPF/CNPJ do pagador
    espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),  // 235-274 nome do pagador
    espaco(275, 37, col(C::ENDERECO_CLIENTE), kTexto, 37),      // 275-311 endereço do pagador
    espaco(312, 15, col(C::BAIRRO_CLIENTE), kTexto, 15),        // 312-326 bairro do pagador
    zero( 327,  8, col(C::CEP_CLIENTE)),                        // 327-334 CEP do pagador
    espaco(335, 15, col(C::CIDADE_CLIENTE), kTexto, 15),        // 335-349 cidade do pagador
    espaco(350,  2, col(C::UF_CLIENTE), kTexto, 2),             // 350-351 UF do pagador
    se(regras::imprimeSacador,
       alfa(352, 40, col(C::SACADOR_AVALISTA), kTexto)),        // 352-391 observações / sacador
    zero( 392,  2, col(C::DIAS_PROTESTO)),                      // 392-393 dias para protesto
    brancos(394,  1),                                           // 394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

inline constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    brancos(  2, 193),                                          // 002-194
    se(mensagemPadrao, lit(195, "Após vencimento cobrar multa de 2% e    ")),  // 195-234 mensagem 1
    se(mensagemPadrao, lit(235, "Juros de mora de 0,3% ao dia            ")),  // 235-274 mensagem 2
    brancos(275, 120),                                          // 275-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

inline constexpr RegistrosSimples kSicoob400{kHeader, kDetalhe, kTrailer};

}  // namespace quelvora::cnab::cnab400::sicoob400
