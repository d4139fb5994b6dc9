// The reference records of the Bradesco CNAB 400 remittance ("Cobrança Bradesco, arquivo remessa
// 400 posições") and the patches its family members share. Positions are 1-based and inclusive,
// as in the bank's manual.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/escritor.hpp"
#include "cnab/layouts/cnab400/bradesco_regras.hpp"

namespace quelvora::cnab::cnab400::bradesco::registros {

using C = Col;
inline constexpr Tx kTexto = Tx::Texto;
inline constexpr Tx kMaiusculas = Tx::Maiusculas;

// ---- reference records --------------------------------------------------------------------------

inline constexpr Registro kHeader = registro("header", 1, 400, {
    lit(  1, "0"),                                         // 001     tipo de registro
    lit(  2, "1"),                                         // 002     operação
    lit(  3, "REMESSA"),                                   // 003-009 literal remessa
    lit( 10, "01"),                                        // 010-011 código do serviço
    alfa( 12, 15, cte("COBRANCA")),                        // 012-026 literal serviço
    num(  27, 20, col(C::CODIGO_EMPRESA_BANCO)),           // 027-046 código da empresa
    alfa( 47, 30, col(C::NOME_EMPRESA), kTexto),           // 047-076 nome da empresa
    alfa( 77, 18, cte("237BRADESCO")),                     // 077-094 número e nome do banco
    num(  95,  6, col(C::DATA_REMESSA)),                   // 095-100 data da gravação
    brancos(101, 8),                                       // 101-108
    lit(109, "MX"),                                        // 109-110 identificação do sistema
    num( 111,  7, col(C::NUMERO_REMESSA)),                 // 111-117 sequencial de remessa
    brancos(118, 277),                                     // 118-394
    num( 395,  6, kNumeroLinha),                           // 395-400 sequencial do registro
});

inline constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                         // 001     tipo de registro
    zeros(  2,  5),                                        // 002-006 agência de débito
    zeros(  7,  1),                                        // 007     dígito da agência de débito
    zeros(  8,  5),                                        // 008-012 razão da conta corrente de débito
    zeros( 13,  7),                                        // 013-019 conta corrente de débito
    zeros( 20,  1),                                        // 020     dígito da conta de débito
    num(  21,  4, col(C::CARTEIRA_IMPRESSAO)),             // 021-037 identificação da empresa: carteira,
    num(  25,  5, col(C::PREFIXO_AGENCIA)),                //         agência,
    num(  30,  7, col(C::CONTA_CORRENTE)),                 //         conta
    num(  37,  1, col(C::DIGITO_CONTA_CORRENTE)),          //         e dígito
    alfa( 38, 25, col(C::SEU_NUMERO), kMaiusculas),        // 038-062 nº de controle do participante
    zeros( 63,  3),                                        // 063-065 código do banco a debitar
    num(  66,  1, calc("campo de multa", flagMulta)),      // 066     campo de multa
    num(  67,  4, calc("percentual de multa", percentualMulta)),  // 067-070 percentual de multa
    alfa( 71, 12, calc("nosso número", nossoNumero), kMaiusculas), // 071-082 identificação do título no banco
    zeros( 83, 10),                                        // 083-092 desconto bonificação por dia
    num(  93,  1, calc("emissão do boleto", emissaoBoleto)),  // 093  condição para emissão
    lit( 94, "N"),                                         // 094     débito automático
    brancos( 95, 10),                                      // 095-104 operação no banco
    brancos(105,  1),                                      // 105     indicador de rateio
    lit(106, "2"),                                         // 106     aviso de débito automático
    brancos(107,  2),                                      // 107-108
    num( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),      // 109-110 identificação da ocorrência
    alfa(111, 10, col(C::NUMERO_TITULO), kMaiusculas),     // 111-120 nº do documento
    num( 121,  6, col(C::DATA_VENCIMENTO)),                // 121-126 vencimento
    num( 127, 13, col(C::VALOR)),                          // 127-139 valor do título
    zeros(140,  3),                                        // 140-142 banco encarregado da cobrança
    zeros(143,  5),                                        // 143-147 agência depositária
    num( 148,  2, calc("espécie do título", especie)),     // 148-149 espécie do título
    alfa(150,  1, calc("aceite", aceite)),                 // 150     identificação (aceite)
    num( 151,  6, col(C::DATA_EMISSAO)),                   // 151-156 data de emissão
    num( 157,  2, col(C::INSTRUCAO_1)),                    // 157-158 1ª instrução
    num( 159,  2, col(C::INSTRUCAO_2)),                    // 159-160 2ª instrução
    num( 161, 13, col(C::VALOR_MORA_DIARIA)),              // 161-173 mora por dia de atraso
    num( 174,  6, col(C::DATA_DESCONTO)),                  // 174-179 data limite do desconto
    num( 180, 13, calc("desconto", desconto)),             // 180-192 valor do desconto
    zeros(193, 13),                                        // 193-205 valor do IOF
    num( 206, 13, calc("abatimento", abatimento)),         // 206-218 valor do abatimento
    num( 219,  2, col(C::TIPO_INSCRICAO_CLIENTE)),         // 219-220 tipo de inscrição do pagador
    num( 221, 14, col(C::CPF_CNPJ_CLIENTE)),               // 221-234 inscrição do pagador
    alfa(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto),   // 235-274 nome do pagador
    alfa(275, 25, col(C::ENDERECO_CLIENTE), kTexto),       // 275-314 endereço: logradouro,
    alfa(300, 13, col(C::CIDADE_CLIENTE), kTexto),         //         cidade
    alfa(313,  2, col(C::UF_CLIENTE), kTexto),             //         e UF
    brancos(315, 12),                                      // 315-326 1ª mensagem
    num( 327,  8, col(C::CEP_CLIENTE)),                    // 327-334 CEP
    alfa(335, 60, calc("sacador/avalista", sacador), kTexto),  // 335-394 sacador/avalista ou 2ª mensagem
    num( 395,  6, kNumeroLinha),                           // 395-400 sequencial do registro
});

// CNAB 444: the detail goes on with the invoice's access key.
inline constexpr Registro kChaveNfe444 = registro("detalhe (CNAB 444)", 401, 444, {
    zero(401, 44, col(C::CHAVE_ACESSO_NFE)),               // 401-444 chave de acesso da NF-e
});

inline constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                         // 001     tipo de registro
    brancos(  2, 393),                                     // 002-394
    num( 395,  6, kNumeroLinha),                           // 395-400 sequencial do último registro
});

// Type 7, guarantor address: 001-366 from the guarantor query, read once per file.
inline constexpr Registro kEnderecoTipo7 = registro("tipo 7", 1, 366, {
    lit(  1, "7"),                                         // 001     tipo de registro
    primeirosDe(espaco(2, 45, col(C::endereco))),          // 002-046 endereço, número e bairro (cortado)
    num(  47,  8, col(C::cep)),                            // 047-054 CEP
    primeirosDe(espaco(55, 20, col(C::cidade))),           // 055-074 cidade (cortada)
    espaco( 75,  2, col(C::uf)),                           // 075-076 UF
    brancos( 77, 290),                                     // 077-366
});

// Type 7, 367-400 from the title's row.
inline constexpr Registro kContaTipo7 = registro("tipo 7", 367, 400, {
    num( 367,  3, col(C::CARTEIRA_IMPRESSAO)),             // 367-369 carteira
    num( 370,  5, col(C::PREFIXO_AGENCIA)),                // 370-374 agência
    num( 375,  7, col(C::CONTA_CORRENTE)),                 // 375-381 conta corrente
    num( 382,  1, col(C::DIGITO_CONTA_CORRENTE)),          // 382     dígito da conta
    alfa(383, 12, calc("nosso número", nossoNumero), kMaiusculas),  // 383-394 nosso número
    num( 395,  6, kNumeroLinha),                           // 395-400 sequencial do registro
});

// Type 4, invoice key (Sifra over Bradesco).
inline constexpr Registro kNotaTipo4 = registro("tipo 4", 1, 400, {
    lit(  1, "4"),                                         // 001     tipo de registro
    espaco(  2, 44, col(C::CHAVE_ACESSO_NFE)),             // 002-045 chave de acesso da NF-e
    lit( 46, "01"),                                        // 046-047
    lit( 48, "01"),                                        // 048-049
    brancos( 50, 345),                                     // 050-394
    num( 395,  6, kNumeroLinha),                           // 395-400 sequencial do registro
});

// The bank's nosso número (detail 071-082, type 7 383-394): 11 digits and the modulo 11 base 7
// digit over the wallet of 021-024 (type 7: 367-369) and the number.
inline constexpr NossoNumeroDeclarado kNossoNumero{RegraNossoNumero::Bradesco, "nosso número", "CARTEIRA_IMPRESSAO"};

// ---- patches shared by several members ----------------------------------------------------------

inline constexpr Campo kEndereco40 = alfa(275, 40, col(C::ENDERECO_CLIENTE), kTexto);  // 275-314 endereço X(40)

consteval Registro comGarantidor(const Registro& r) {  // 335-394 bloco do sacador/avalista
    return patch(r, {
        num( 335, 15, col(C::CPF_CNPJ_AVALISTA)),              // 335-349 inscrição do sacador/avalista
        brancos(350, 2),                                       // 350-351
        alfa(352, 43, col(C::SACADOR_AVALISTA_PREENCHIDO), kTexto),  // 352-394 nome do sacador/avalista
    });
}

inline constexpr Registro kDetalheEndereco40 = patch(kDetalhe, {kEndereco40});
inline constexpr Registro kDetalheSacador = comGarantidor(kDetalheEndereco40);

consteval Registro headerBanco(std::string_view banco) { return patch(kHeader, {alfa(77, 18, cte(banco))}); }

}  // namespace quelvora::cnab::cnab400::bradesco::registros
