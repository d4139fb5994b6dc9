// Banco Safra CNAB 400 ("Cobrança Safra, remessa 400 posições"): the remittance number in every
// record, the interest per day computed from the title's interest and fine, the abatement record
// (type 6) of versions 2 and 3, and a trailer with the titles' count and total. Positions are
// 1-based and inclusive, as in the manual.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/escritor.hpp"
#include "cnab/layouts/cnab400/correspondente_regras.hpp"
#include "cnab/layouts/cnab400/safra_regras.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::safra {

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
    zero(  27, 14, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),     // 027-040 código da empresa
    brancos( 41,  6),                                           // 041-046
    espaco( 47, 30, col(C::NOME_EMPRESA), kTexto, 30),          // 047-076 nome da empresa
    lit( 77, "422BANCO SAFRA"),                                 // 077-090 número e nome do banco
    brancos( 91,  4),                                           // 091-094
    zero(  95,  6, col(C::DATA_REMESSA)),                       // 095-100 data de gravação
    brancos(101, 291),                                          // 101-391
    zero( 392,  3, col(C::NUMERO_REMESSA)),                     // 392-394 número da remessa
    lit(395, "000001"),                                         // 395-400 sequencial do registro
});

inline constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                              // 001     tipo de registro
    zero(   2,  2, col(C::TIPO_INSCRICAO_EMPRESA)),             // 002-003 tipo de inscrição da empresa
    semCortar(espaco(4, 14, col(C::INSCRICAO_EMPRESA))),        // 004-017 CNPJ/CPF da empresa
    zero(  18, 14, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),     // 018-031 código da empresa
    brancos( 32,  6),                                           // 032-037
    espaco( 38, 25, col(C::SEU_NUMERO), kMaiusculas, 25),       // 038-062 uso da empresa
    comLetras(zero(63, 9, col(C::NOSSO_NUMERO), kMaiusculas, 9)),       // 063-071 nosso número
    brancos( 72, 30),                                           // 072-101
    lit(102, "0"),                                              // 102     código de IOF
    zero( 103,  2, col(C::MOEDA)),                              // 103-104 moeda
    brancos(105,  1),                                           // 105
    zero( 106,  2, col(C::DIAS_PROTESTO)),                      // 106-107 dias para protesto
    alfa(108,  1, calc("carteira", carteira)),                  // 108     carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 109-110 código de ocorrência
    espaco(111, 10, col(C::NUMERO_TITULO), kMaiusculas, 10),    // 111-120 seu número
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                    // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                              // 127-139 valor do título
    lit(140, "422"),                                            // 140-142 código do banco
    lit(143, "00000"),                                          // 143-147 agência cobradora
    lit(148, "01"),                                             // 148-149 espécie
    alfa(150,  1, calc("aceite", regras::aceite)),              // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                       // 151-156 data de emissão
    lit(157, "01"),                                             // 157-158 primeira instrução
    alfa(159,  2, calc("segunda instrução", segundaInstrucao)), // 159-160 segunda instrução
    zero( 161, 13, calc("juros por dia", jurosMaisMulta)),      // 161-173 juros de 1 dia
    zero( 174,  6, col(C::DATA_DESCONTO)),                      // 174-179 desconto até
    zero( 180, 13, col(C::VALOR_DESCONTO)),                     // 180-192 valor do desconto
    zeros(193, 13),                                             // 193-205 valor do IOF
    zero( 206, 13, col(C::VALOR_ABATIMENTO)),                   // 206-218 valor do abatimento
    zero( 219,  2, col(C::TIPO_INSCRICAO_CLIENTE)),             // 219-220 tipo de inscrição do pagador
    zero( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                   // 221-234 CNPJ/CPF do pagador
    espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),  // 235-274 nome do pagador
    espaco(275, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),      // 275-314 logradouro
    espaco(315, 10, col(C::BAIRRO_CLIENTE), kTexto, 10),        // 315-324 bairro
    brancos(325,  2),                                           // 325-326
    zero( 327,  8, col(C::CEP_CLIENTE)),                        // 327-334 CEP
    espaco(335, 15, col(C::CIDADE_CLIENTE), kTexto, 15),        // 335-349 cidade
    espaco(350,  2, col(C::UF_CLIENTE), kTexto, 2),             // 350-351 UF
    brancos(352, 30),                                           // 352-381 sacador/avalista
    brancos(382, 10),                                           // 382-391
    zero( 392,  3, col(C::NUMERO_REMESSA)),                     // 392-394 número da remessa
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

// Versions 1 to 3 close the detail with the title's own bank.
inline constexpr Campo kBrancos382{brancos(382, 7)};
inline constexpr Campo kBancoDoTitulo{zero(389, 3, calc("banco do título", correspondente::codigoBancoTitulo))};

// The nosso número of 063-071: 8 digits and the bank's modulo 11 digit.
inline constexpr NossoNumeroDeclarado kNossoNumero{RegraNossoNumero::Safra, "NOSSO_NUMERO"};

inline constexpr Registro kDetalheV1 = patch(kDetalhe, {
    alfa(157,  2, calc("primeira instrução", primeiraInstrucaoJuros)),  // 157-158 primeira instrução
    zero( 161, 13, calc("juros por dia", jurosMaisMultaArredondados)),  // 161-173 juros de 1 dia
    zero( 174,  6, calc("data do desconto", dataDescontoV1)),   // 174-179 desconto até
    zero( 180, 13, calc("desconto mais abatimento", correspondente::descontoMaisAbatimento)),  // 180-192
    zeros(206, 13),                                             // 206-218 valor do abatimento
    kBrancos382,                                                // 382-388
    kBancoDoTitulo,                                             // 389-391 banco do título
});

inline constexpr Registro kDetalheV2 = patch(kDetalhe, {
    alfa(157,  2, calc("primeira instrução", primeiraInstrucaoJuros)),  // 157-158 primeira instrução
    zero( 161, 13, calc("juros por dia", jurosMaisMultaArredondados)),  // 161-173 juros de 1 dia
    zero( 174,  6, calc("data do desconto", dataDescontoV2)),   // 174-179 desconto até
    zero( 180, 13, calc("desconto", desconto)),                 // 180-192 valor do desconto
    zero( 206, 13, calc("abatimento", abatimentoDetalhe)),      // 206-218 valor do abatimento
    kBrancos382,                                                // 382-388
    kBancoDoTitulo,                                             // 389-391 banco do título
});

inline constexpr Registro kDetalheV3 = patch(kDetalheV2, {
    alfa(157,  4, calc("instruções", instrucoesV3)),            // 157-160 primeira e segunda instrução
    zero( 161, 13, calc("juros por dia", jurosArredondados)),   // 161-173 juros de 1 dia
    zero( 206, 13, calc("abatimento ou multa", abatimentoOuMulta)),  // 206-218 abatimento / multa
});

// Abatement of a registration (type 6), after its detail.
inline constexpr Registro kAbatimento = registro("abatimento", 1, 400, {
    lit(  1, "6"),                                              // 001     tipo de registro
    lit(  2, "0"),                                              // 002
    zeros(  3, 15),                                             // 003-017
    zeros( 18,  8),                                             // 018-025
    lit( 26, "0"),                                              // 026
    zeros( 27, 15),                                             // 027-041
    zeros( 42,  8),                                             // 042-049
    brancos( 50, 37),                                           // 050-086
    zero(  87, 15, calc("abatimento", abatimento)),             // 087-101 valor do abatimento
    brancos(102, 290),                                          // 102-391
    zero( 392,  3, col(C::NUMERO_REMESSA)),                     // 392-394 número da remessa
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

inline constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    brancos(  2, 367),                                          // 002-368
    zero( 369,  8, col(C::QTD_TITULOS)),                        // 369-376 quantidade de títulos
    zero( 377, 15, calc("total dos títulos", totalTitulos)),    // 377-391 valor total dos títulos
    zero( 392,  3, col(C::NUMERO_REMESSA)),                     // 392-394 número da remessa
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

}  // namespace quelvora::cnab::cnab400::safra
