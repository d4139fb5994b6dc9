// FEBRABAN CNAB 240 remittance of collection titles ("Layout padrão FEBRABAN 240 posições,
// cobrança"): file header, batch header, segments P, Q and R per title, batch trailer and file
// trailer. These are the records for a bank without own rules and the account on layout index 1;
// cnab240.cpp derives the other banks and index 0 from them. Positions are 1-based and
// inclusive; the comment names the FEBRABAN field.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/layouts/cnab240/cnab240_regras.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab240 {

using C = Col;
inline constexpr Tx kTexto = Tx::Texto;
inline constexpr Tx kMaiusculas = Tx::Maiusculas;
// The count a trailer carries, supplied by the writer.
inline constexpr Fonte kQuantidade{Fonte::Tipo::NumeroLinha, {}, "quantidade de registros", nullptr};
inline constexpr Campo kBanco = zero(1, 3, col(C::CODIGO_BANCO_REMESSA), 3);  // 001-003 código do banco

inline constexpr Registro kHeaderArquivo = registro("header de arquivo", 1, 240, {
    kBanco,                                                     // 001-003 G001 código do banco
    lit(  4, "0000"),                                           // 004-007 G002 lote de serviço
    lit(  8, "0"),                                              // 008     G003 tipo de registro
    brancos(  9,  9),                                           // 009-017 G004 uso FEBRABAN
    num(  18,  1, calc("tipo de inscrição", tipoInscricaoEmpresa)),  // 018 G005 tipo de inscrição
    zero(  19, 14, col(C::INSCRICAO_EMPRESA)),                  // 019-032 G006 número de inscrição
    semCortar(espaco( 33, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),  // 033-052 G007 convênio
    num(  53, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),      // 053-072 G008-G012 agência e conta
    espaco( 73, 30, col(C::NOME_EMPRESA), kTexto, 30),          // 073-102 G013 nome da empresa
    espaco(103, 30, col(C::NOME_BANCO_REMESSA), kTexto, 30),    // 103-132 G014 nome do banco
    brancos(133, 10),                                           // 133-142 G004 uso FEBRABAN
    lit(143, "1"),                                              // 143     G015 código remessa
    num( 144,  8, col(C::DATA_HORA_REMESSA_240), 8),            // 144-151 G016 data de geração
    num( 152,  6, calc("hora de geração", horaGeracao)),        // 152-157 G017 hora de geração
    zero( 158,  6, col(C::NUMERO_REMESSA)),                     // 158-163 G018 sequência (NSA)
    zero( 164,  3, col(C::VERSAO_LEIAUTE_ARQUIVO)),             // 164-166 G019 versão do layout
    zero( 167,  5, col(C::DENSIDADE_GRAVACAO)),                 // 167-171 G020 densidade
    brancos(172, 69),                                           // 172-240 G021-G004 reservados
});

inline constexpr Registro kHeaderLote = registro("header de lote", 1, 240, {
    kBanco,                                                     // 001-003 G001 código do banco
    lit(  4, "0001"),                                           // 004-007 G002 lote de serviço
    lit(  8, "1"),                                              // 008     G003 tipo de registro
    lit(  9, "R"),                                              // 009     G028 tipo de operação
    lit( 10, "01"),                                             // 010-011 G025 tipo de serviço
    brancos( 12,  2),                                           // 012-013 G004 uso FEBRABAN
    zero(  14,  3, col(C::VERSAO_LEIAUTE_LOTE)),                // 014-016 G030 versão do layout do lote
    brancos( 17,  1),                                           // 017     G004 uso FEBRABAN
    num(  18,  1, calc("tipo de inscrição", tipoInscricaoEmpresa)),  // 018 G005 tipo de inscrição
    zero(  19, 15, col(C::INSCRICAO_EMPRESA)),                  // 019-033 G006 número de inscrição
    semCortar(espaco( 34, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),  // 034-053 G007 convênio
    num(  54, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),      // 054-073 G008-G012 agência e conta
    espaco( 74, 30, col(C::NOME_EMPRESA), kTexto, 30),          // 074-103 G013 nome da empresa
    brancos(104, 40),                                           // 104-143 C073 mensagem 1
    brancos(144, 40),                                           // 144-183 C073 mensagem 2
    zero( 184,  8, col(C::NUMERO_REMESSA)),                     // 184-191 G079 número remessa
    zero( 192,  8, col(C::DATA_REMESSA_240)),                   // 192-199 G068 data de gravação
    zeros(200,  8),                                             // 200-207 C003 data do crédito
    brancos(208, 33),                                           // 208-240 G004 uso FEBRABAN
});

inline constexpr Registro kSegmentoP = registro("segmento P", 1, 240, {
    kBanco,                                                     // 001-003 G001 código do banco
    lit(  4, "0001"),                                           // 004-007 G002 lote de serviço
    lit(  8, "3"),                                              // 008     G003 tipo de registro
    num(   9,  5, kNumeroLinha),                                // 009-013 G038 nº do registro no lote
    lit( 14, "P"),                                              // 014     G039 segmento
    brancos( 15,  1),                                           // 015     G004 uso FEBRABAN
    zero(  16,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 016-017 C004 código de movimento
    num(  18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),      // 018-037 G008-G012 agência e conta
    alfa( 38, 20, calc("nosso número", nossoNumeroDaEmpresa), kMaiusculas),  // 038-057 G069 nosso número
    num(  58,  1, calc("carteira", carteira)),                  // 058     C006 código da carteira
    lit( 59, "0"),                                              // 059     C007 forma de cadastramento
    brancos( 60,  1),                                           // 060     C008 tipo de documento
    num(  61,  1, calc("emissão do boleto", emissao)),          // 061     C009 emissão do boleto
    num(  62,  1, calc("distribuição do boleto", emissao)),     // 062     C010 distribuição do boleto
    espaco( 63, 15, col(C::NUMERO_TITULO), kMaiusculas, 15),    // 063-077 C011 nº do documento
    zero(  78,  8, col(C::DATA_VENCIMENTO_240)),                // 078-085 C012 vencimento
    zero(  86, 15, col(C::VALOR)),                              // 086-100 G070 valor do título
    lit(101, "00000"),                                          // 101-105 C014 agência cobradora
    brancos(106,  1),                                           // 106     G009 dígito da agência
    lit(107, "02"),                                             // 107-108 C015 espécie do título
    alfa(109,  1, calc("aceite", regras::aceitePrimeiraLetra)), // 109     C016 aceite
    zero( 110,  8, col(C::DATA_EMISSAO_240)),                   // 110-117 G071 data de emissão
    num( 118,  1, calc("código do juros", codigoMora)),         // 118     C018 código do juros de mora
    zero( 119,  8, col(C::DATA_VENCIMENTO_240)),                // 119-126 C019 data do juros de mora
    zero( 127, 15, col(C::PORCENTAGEM_MORA_MES)),               // 127-141 C020 juros de mora
    num( 142,  1, calc("código do desconto", codigoDesconto)),  // 142     C021 código do desconto
    zero( 143,  8, col(C::DATA_DESCONTO_240)),                  // 143-150 C022 data do desconto
    zero( 151, 15, col(C::VALOR_DESCONTO)),                     // 151-165 C023 valor do desconto
    zeros(166, 15),                                             // 166-180 C024 valor do IOF
    zero( 181, 15, col(C::VALOR_ABATIMENTO)),                   // 181-195 G045 valor do abatimento
    espaco(196, 25, col(C::SEU_NUMERO), kMaiusculas, 25),       // 196-220 G072 uso da empresa
    num( 221,  1, calc("código para protesto", codigoProtesto)),  // 221   C026 código para protesto
    zero( 222,  2, calc("prazo para protesto", prazoProtesto)), // 222-223 C027 prazo para protesto
    lit(224, "0"),                                              // 224     C028 código para baixa
    brancos(225,  3),                                           // 225-227 C029 prazo para baixa
    zero( 228,  2, col(C::MOEDA)),                              // 228-229 G065 código da moeda
    zeros(230, 10),                                             // 230-239 C030 nº do contrato
    brancos(240,  1),                                           // 240     G004 uso FEBRABAN
});

inline constexpr Registro kSegmentoQ = registro("segmento Q", 1, 240, {
    kBanco,                                                     // 001-003 G001 código do banco
    lit(  4, "0001"),                                           // 004-007 G002 lote de serviço
    lit(  8, "3"),                                              // 008     G003 tipo de registro
    num(   9,  5, kNumeroLinha),                                // 009-013 G038 nº do registro no lote
    lit( 14, "Q"),                                              // 014     G039 segmento
    brancos( 15,  1),                                           // 015     G004 uso FEBRABAN
    zero(  16,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 016-017 C004 código de movimento
    num(  18,  1, calc("tipo de inscrição", tipoInscricaoCliente)),  // 018 G005 tipo de inscrição
    zero(  19, 15, col(C::CPF_CNPJ_CLIENTE)),                   // 019-033 G006 número de inscrição
    espaco( 34, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),  // 034-073 G013 nome do pagador
    espaco( 74, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),      // 074-113 G032 endereço
    espaco(114, 15, col(C::BAIRRO_CLIENTE), kTexto, 15),        // 114-128 G032 bairro
    zero( 129,  8, col(C::CEP_CLIENTE)),                        // 129-136 G034 CEP e sufixo
    espaco(137, 15, col(C::CIDADE_CLIENTE), kTexto, 15),        // 137-151 G033 cidade
    espaco(152,  2, col(C::UF_CLIENTE), kTexto, 2),             // 152-153 G036 UF
    se(regras::imprimeSacador,
       num( 154,  1, calc("tipo de inscrição", tipoInscricaoSacadorAvalista))),  // 154 G005 tipo de inscrição
    se(regras::imprimeSacador, zero(155, 15, col(C::CPF_CNPJ_AVALISTA))),  // 155-169 G006 inscrição
    se(regras::imprimeSacador,
       alfa(170, 40, col(C::SACADOR_AVALISTA), kTexto)),        // 170-209 G013 sacador/avalista
    zero( 210,  3, col(C::BANCO_CORRESPONDENTE)),               // 210-212 C031 banco correspondente
    comLetras(zero(213, 20, col(C::NOSSO_NUMERO_BCOCORRESPONDENTE), kMaiusculas, 20)),  // 213-232 C032 nosso nº no correspondente
    brancos(233,  8),                                           // 233-240 G004 uso FEBRABAN
});

inline constexpr Registro kSegmentoR = registro("segmento R", 1, 240, {
    kBanco,                                                     // 001-003 G001 código do banco
    lit(  4, "0001"),                                           // 004-007 G002 lote de serviço
    lit(  8, "3"),                                              // 008     G003 tipo de registro
    num(   9,  5, kNumeroLinha),                                // 009-013 G038 nº do registro no lote
    lit( 14, "R"),                                              // 014     G039 segmento
    brancos( 15,  1),                                           // 015     G004 uso FEBRABAN
    zero(  16,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 016-017 C004 código de movimento
    lit( 18, "0"),                                              // 018     C021 código do desconto 2
    zeros( 19,  8),                                             // 019-026 C022 data do desconto 2
    zeros( 27, 15),                                             // 027-041 C023 valor do desconto 2
    lit( 42, "0"),                                              // 042     C021 código do desconto 3
    zeros( 43,  8),                                             // 043-050 C022 data do desconto 3
    zeros( 51, 15),                                             // 051-065 C023 valor do desconto 3
    num(  66,  1, calc("código da multa", codigoMulta)),        // 066     G073 código da multa
    zero(  67,  8, col(C::DATA_VENCIMENTO_240)),                // 067-074 G074 data da multa
    zero(  75, 15, col(C::PORCENTAGEM_MULTA_2C)),               // 075-089 G075 multa
    brancos( 90, 10),                                           // 090-099 C036 informação ao pagador
    brancos(100, 40),                                           // 100-139 C037 mensagem 3
    brancos(140, 40),                                           // 140-179 C037 mensagem 4
    brancos(180, 20),                                           // 180-199 G004 uso FEBRABAN
    zeros(200,  8),                                             // 200-207 C038 código de ocorrência do pagador
    lit(208, "000"),                                            // 208-210 G001 banco da conta de débito
    lit(211, "00000"),                                          // 211-215 G008 agência de débito
    brancos(216,  1),                                           // 216     G009 dígito da agência
    zeros(217, 12),                                             // 217-228 G010 conta de débito
    brancos(229,  1),                                           // 229     G011 dígito da conta
    brancos(230,  1),                                           // 230     G012 dígito agência/conta
    lit(231, "0"),                                              // 231     C039 aviso de débito automático
    brancos(232,  9),                                           // 232-240 G004 uso FEBRABAN
});

inline constexpr Registro kTrailerLote = registro("trailer de lote", 1, 240, {
    kBanco,                                                     // 001-003 G001 código do banco
    lit(  4, "0001"),                                           // 004-007 G002 lote de serviço
    lit(  8, "5"),                                              // 008     G003 tipo de registro
    brancos(  9,  9),                                           // 009-017 G004 uso FEBRABAN
    num(  18,  6, kQuantidade),                                 // 018-023 G057 quantidade de registros
    num(  24,  6, col(C::QTDE_COBRANCA_SIMPLES)),               // 024-029 C070 cobrança simples
    num(  30, 17, col(C::VALOR_COBRANCA_SIMPLES)),              // 030-046 C071
    num(  47,  6, col(C::QTDE_COBRANCA_VINCULADA)),             // 047-052 C070 cobrança vinculada
    num(  53, 17, col(C::VALOR_COBRANCA_VINCULADA)),            // 053-069 C071
    num(  70,  6, col(C::QTDE_COBRANCA_CAUCIONADA)),            // 070-075 C070 cobrança caucionada
    num(  76, 17, col(C::VALOR_COBRANCA_CAUCIONADA)),           // 076-092 C071
    num(  93,  6, col(C::QTDE_COBRANCA_DESCONTADA)),            // 093-098 C070 cobrança descontada
    num(  99, 17, col(C::VALOR_COBRANCA_DESCONTADA)),           // 099-115 C071
    brancos(116,  8),                                           // 116-123 C072 aviso de lançamento
    brancos(124, 117),                                          // 124-240 G004 uso FEBRABAN
});

inline constexpr Registro kTrailerArquivo = registro("trailer de arquivo", 1, 240, {
    kBanco,                                                     // 001-003 G001 código do banco
    lit(  4, "9999"),                                           // 004-007 G002 lote de serviço
    lit(  8, "9"),                                              // 008     G003 tipo de registro
    brancos(  9,  9),                                           // 009-017 G004 uso FEBRABAN
    lit( 18, "000001"),                                         // 018-023 G049 quantidade de lotes
    num(  24,  6, kQuantidade),                                 // 024-029 G056 quantidade de registros
    lit( 30, "000000"),                                         // 030-035 G037 contas para conciliação
    brancos( 36, 205),                                          // 036-240 G004 uso FEBRABAN
});

}  // namespace quelvora::cnab::cnab240
