// Seven banks that take the Itaú-style CNAB 400 shape with changes of their own and one record per
// title, numbered by the title query: Banco do Nordeste, Citibank, HSBC, Indusval, INTERCAP,
// Unibanco and Votorantim (whose detail moves its fields from position 018 on). Each bank's
// records are the shape plus the rows its manual changes.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"
#include "cnab/layouts/cnab400/outros_regras.hpp"

namespace quelvora::cnab::cnab400::outros {
namespace {

using namespace forma_itau;
// Tx::Nenhuma is passed as the transform argument of the espaco fields below that carry company
// codes, document numbers, the Unibanco account digit and the Unibanco message. Other text fields
// pass kTexto or kMaiusculas in that slot instead. In every field, the first argument is the
// 1-based start position and the second is the width, as the trailing position comments show:
// espaco(77, 18, ...) spans 077-094. Each bank's header and detail patch kHeader and kDetalhe, so
// any position a table does not list keeps what the shared shape writes there.
constexpr Tx kNada = Tx::Nenhuma;

// ---- Banco do Nordeste (004) ---------------------------------------------------------------------
constexpr RegistrosSimples kNordeste{
    .header = patch(kHeader, {
        semCortar(espaco(27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), kNada, 14)),  // 027-046 código da empresa
        espaco( 77, 18, cte("004B.DO NORDESTE")),                               // 077-094 banco
    }),
    .detalhe = patch(kDetalhe, {
        brancos(  2, 16),                                                       // 002-017
        semCortar(espaco(18, 14, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), kNada, 14)),  // 018-031 código da empresa
        zero(  32,  2, calc("percentual de multa", nordesteMulta)),             // 032-033 multa (% inteiro)
        brancos( 34,  4),                                                       // 034-037
        comLetras(zero(  63,  8, col(C::NOSSO_NUMERO), 8)),                                // 063-070 nosso número
        zeros( 71, 29),                                                         // 071-099
        brancos(100,  8),                                                       // 100-107
        zero( 108,  1, col(C::CARTEIRA_REMESSA), 1),                            // 108     carteira
        espaco(111, 10, col(C::NUMERO_TITULO), kNada, 10),                      // 111-120 nº do documento
        zeros(140,  7),                                                         // 140-146 banco e agência cobradora
        brancos(147,  1),                                                       // 147
        comLetras(zero( 148,  2, col(C::ESPECIE_BOLETO), 2)),                              // 148-149 espécie
        alfa(150,  1, calc("aceite", aceiteAB)),                                // 150     aceite A/B
        espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),              // 235-274 nome do pagador
        se(regras::imprimeSacador,
           espaco(352, 40, col(C::SACADOR_AVALISTA), kTexto, 40)),              // 352-391 sacador/avalista
        zero( 394,  1, col(C::MOEDA)),                                          // 394     moeda
    }),
    .trailer = kTrailer};

// ---- Citibank (745): company code of 17 digits followed by the 3-digit wallet ----------------------
constexpr RegistrosSimples kCitibank{
    .header = patch(kHeader, {
        num(  27, 17, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),                  // 027-043 código da empresa
        num(  44,  3, col(C::CARTEIRA_IMPRESSAO)),                              // 044-046 carteira
        espaco( 77, 18, cte("745CITIBANK")),                                    // 077-094 banco
        lit(101, "01600"),                                                      // 101-105 densidade
        lit(106, "BPI"),                                                        // 106-108 unidade de densidade
        brancos(109, 286),                                                      // 109-394
    }),
    .detalhe = patch(kDetalhe, {
        num(  18, 17, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),                  // 018-034 código da empresa
        num(  35,  3, col(C::CARTEIRA_IMPRESSAO)),                              // 035-037 carteira
        alfa( 63,  2, calc("espécie", citibankEspecie)),                         // 063-064 espécie DM
        comLetras(zero(  65, 12, col(C::NOSSO_NUMERO), kMaiusculas, 12)),                  // 065-076 nosso número
        brancos( 77,  6),                                                       // 077-082
        zeros( 83, 19),                                                         // 083-101
        brancos(102,  6),                                                       // 102-107
        zero( 108,  1, col(C::TIPO_COBRANCA)),                                  // 108     carteira (1 simples, 2 caucionada)
        lit(140, "745"),                                                        // 140-142 banco
        alfa(148,  2, calc("espécie", citibankCarteira)),                       // 148-149 emissão do boleto
        alfa(150,  1, calc("aceite", aceiteComoEsta)),                          // 150     aceite S/N
        num( 157,  2, col(C::INSTRUCAO_1)),                                     // 157-158 instrução 1
        zero( 159,  2, col(C::DIAS_PROTESTO)),                                  // 159-160 dias de protesto
        espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),              // 235-274 nome do pagador
        brancos(352, 42),                                                       // 352-393
        zero( 394,  1, col(C::MOEDA)),                                          // 394     moeda
    }),
    .trailer = kTrailer};

// ---- HSBC (399): the account key is agency (4), account (5) and its digit (2) ----------------------
constexpr RegistrosSimples kHsbc{
    .header = patch(kHeader, {
        lit( 27, "0"),                                                          // 027
        zero(  28,  4, col(C::PREFIXO_AGENCIA), 4),                             // 028-031 agência
        lit( 32, "55"),                                                         // 032-033
        zero(  34,  4, col(C::PREFIXO_AGENCIA), 4),                             // 034-044 conta de cobrança:
        zero(  38,  5, col(C::CONTA_CORRENTE), 5),                              //         agência, conta
        zero(  43,  2, col(C::DIGITO_CONTA_CORRENTE), 2),                       //         e dígito
        brancos( 45,  2),                                                       // 045-046
        lit( 77, "399"),                                                        // 077-079 banco
        espaco( 80, 15, cte("HSBC")),                                           // 080-094 nome do banco
        lit(101, "01600"),                                                      // 101-105 densidade
        lit(106, "BPI"),                                                        // 106-108 unidade de densidade
        brancos(109,  2),                                                       // 109-110
        lit(111, "LANCV08"),                                                    // 111-117 versão do layout
        brancos(118, 277),                                                      // 118-394
    }),
    .detalhe = patch(kDetalhe, {
        lit( 18, "0"),                                                          // 018
        zero(  19,  4, col(C::PREFIXO_AGENCIA), 4),                             // 019-022 agência
        lit( 23, "55"),                                                         // 023-024
        zero(  25,  4, col(C::PREFIXO_AGENCIA), 4),                             // 025-035 conta de cobrança
        zero(  29,  5, col(C::CONTA_CORRENTE), 5),
        zero(  34,  2, col(C::DIGITO_CONTA_CORRENTE), 2),
        brancos( 36,  2),                                                       // 036-037
        comLetras(zero(  63, 11, col(C::NOSSO_NUMERO), kMaiusculas, 11)),                  // 063-073 nosso número
        zeros( 74, 34),                                                         // 074-107
        zero( 108,  1, col(C::CARTEIRA_IMPRESSAO), 1),                          // 108     carteira
        lit(140, "399"),                                                        // 140-142 banco
        comLetras(zero( 148,  2, col(C::ESPECIE_BOLETO))),                                 // 148-149 espécie
        zero( 157,  2, col(C::INSTRUCAO_1)),                                    // 157-158 instrução 1
        zero( 159,  2, col(C::INSTRUCAO_2)),                                    // 159-160 instrução 2
        zero( 219,  2, calc("tipo de inscrição do pagador", hsbcTipoPagador)),  // 219-220 tipo do pagador
        espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),              // 235-274 nome do pagador
        espaco(275, 38, col(C::ENDERECO_CLIENTE), kTexto, 38),                  // 275-312 logradouro
        brancos(313,  2),                                                       // 313-314
        se(regras::imprimeSacador,
           espaco(352, 39, col(C::SACADOR_AVALISTA), kTexto, 39)),              // 352-390 sacador/avalista
        brancos(391,  1),                                                       // 391
        espaco(392,  2, calc("dias de protesto", hsbcDiasProtesto)),            // 392-393 prazo de protesto
        zero( 394,  1, col(C::MOEDA)),                                          // 394     moeda
    }),
    .trailer = kTrailer};

// ---- Indusval (653): every field formatted as the manual's picture ----------------------------------
constexpr RegistrosSimples kIndusval{
    .header = patch(kHeader, {
        alfa( 12, 15, cte("COBRANCA")),                                         // 012-026 serviço
        semCortar(alfa( 27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),       // 027-046 código da empresa
        alfa( 47, 30, col(C::NOME_EMPRESA), kTexto),                            // 047-076 nome da empresa
        alfa( 77, 18, cte("653BANCO INDUSVAL")),                                // 077-094 banco
        num(  95,  6, col(C::DATA_REMESSA)),                                    // 095-100 data de gravação
        brancos(101, 289),                                                      // 101-389
        num( 390,  5, calc("NUMERO_REMESSA", numeroRemessa5)),                  // 390-394 número da remessa
    }),
    .detalhe = patch(kDetalhe, {
        zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                              // 004-017 CNPJ da empresa
        semCortar(alfa( 18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),       // 018-037 código da empresa
        brancos( 63,  8),                                                       // 063-070
        comLetras(zero(  71, 12, col(C::NOSSO_NUMERO), kMaiusculas, 12)),                  // 071-082 nosso número
        brancos( 83, 10),                                                       // 083-092
        lit( 93, "2"),                                                          // 093
        brancos( 94, 14),                                                       // 094-107
        lit(108, "5"),                                                          // 108     carteira
        zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                      // 109-110 código de ocorrência
        lit(140, "037"),                                                        // 140-142 banco
        lit(148, "01"),                                                         // 148-149 espécie
        alfa(157,  2, calc("instrução 1", indusvalInstrucao1)),                 // 157-158 instrução 1
        lit(159, "00"),                                                         // 159-160 instrução 2
        comLetras(zero( 161, 13, col(C::PORCENTAGEM_MORA_DIARIA))), // 161-173 mora diária (%)
        zeros(174, 19),                                                         // 174-192 desconto
        espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),              // 235-274 nome do pagador
        se(regras::imprimeSacador,
           alfa(352, 40, col(C::SACADOR_AVALISTA), kTexto)),                    // 352-391 sacador/avalista
        lit(394, "1"),                                                          // 394
        num( 395,  6, kNumeroLinha),                                            // 395-400 sequencial
    }),
    .trailer = patch(kTrailer, {
        num( 395,  6, kNumeroLinha),                                            // 395-400 sequencial
    })};

// ---- INTERCAP (630): every field formatted as the manual's picture ----------------------------------
constexpr RegistrosSimples kIntercap{
    .header = patch(kHeader, {
        alfa( 12, 15, cte("COBRANCA")),                                         // 012-026 serviço
        num(  27, 20, col(C::CODIGO_EMPRESA_BANCO)),                            // 027-046 código da empresa
        alfa( 47, 30, col(C::NOME_EMPRESA), kTexto),                            // 047-076 nome da empresa
        lit( 77, "630"),                                                        // 077-079 banco
        alfa( 80, 15, cte("INTERCAP")),                                         // 080-094 nome do banco
        num(  95,  6, col(C::DATA_REMESSA)),                                    // 095-100 data de gravação
    }),
    .detalhe = patch(kDetalhe, {
        num(   2,  2, col(C::TIPO_INSCRICAO_EMPRESA)),                          // 002-003 tipo de inscrição
        num(   4, 14, col(C::INSCRICAO_EMPRESA)),                               // 004-017 CNPJ da empresa
        semCortar(alfa( 18, 20, col(C::CODIGO_EMPRESA_BANCO))),                 // 018-037 código da empresa
        alfa( 38, 25, col(C::SEU_NUMERO), kMaiusculas),                         // 038-062 uso da empresa (título)
        lit( 63, "00000000"),                                                   // 063-070 nosso número
        brancos( 71, 37),                                                       // 071-107
        lit(108, "1"),                                                          // 108     carteira
        num( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                       // 109-110 código de ocorrência
        alfa(111, 10, col(C::NUMERO_TITULO), kMaiusculas),                      // 111-120 nº do documento
        num( 121,  6, col(C::DATA_VENCIMENTO)),                                 // 121-126 vencimento
        num( 127, 13, col(C::VALOR)),                                           // 127-139 valor do título
        lit(140, "630"),                                                        // 140-142 banco
        zeros(143,  5),                                                         // 143-147 agência cobradora
        alfa(148,  2, calc("espécie", especieDmNp)),                            // 148-149 espécie
        num( 151,  6, col(C::DATA_EMISSAO)),                                    // 151-156 data de emissão
        num( 157,  2, col(C::INSTRUCAO_1), 2),                                  // 157-158 instrução 1
        num( 159,  2, col(C::INSTRUCAO_2), 2),                                  // 159-160 instrução 2
        num( 161, 13, col(C::VALOR_MORA_DIARIA)),                               // 161-173 juros de 1 dia
        num( 174,  6, col(C::DATA_DESCONTO)),                                   // 174-179 desconto até
        num( 180, 13, col(C::VALOR_DESCONTO)),                                  // 180-192 valor do desconto
        num( 206, 13, col(C::VALOR_ABATIMENTO)),                                // 206-218 valor do abatimento
        num( 219,  2, col(C::TIPO_INSCRICAO_CLIENTE)),                          // 219-220 tipo do pagador
        num( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                                // 221-234 CNPJ/CPF do pagador
        alfa(235, 30, col(C::RAZAO_SOCIAL_CLIENTE), kTexto),                    // 235-264 nome do pagador
        alfa(275, 40, col(C::ENDERECO_CLIENTE), kTexto),                        // 275-314 logradouro
        alfa(315, 12, col(C::BAIRRO_CLIENTE), kTexto),                          // 315-326 bairro
        num( 327,  8, col(C::CEP_CLIENTE)),                                     // 327-334 CEP
        alfa(335, 15, col(C::CIDADE_CLIENTE), kTexto),                          // 335-349 cidade
        alfa(350,  2, col(C::UF_CLIENTE), kTexto),                              // 350-351 UF
        se(regras::imprimeSacador,
           alfa(352, 30, col(C::SACADOR_AVALISTA), kTexto)),                    // 352-381 sacador/avalista
        num( 392,  2, col(C::DIAS_PROTESTO)),                                   // 392-393 prazo de protesto
        num( 395,  6, kNumeroLinha),                                            // 395-400 sequencial
    }),
    .trailer = patch(kTrailer, {
        num( 395,  6, kNumeroLinha),                                            // 395-400 sequencial
    })};

// ---- Unibanco (409) --------------------------------------------------------------------------------
constexpr RegistrosSimples kUnibanco{
    .header = patch(kHeader, {
        lit( 12, "COBRANCA"),                                                   // 012-019 serviço
        brancos( 20,  7),                                                       // 020-026
        zero(  27,  4, col(C::PREFIXO_AGENCIA), 4),                             // 027-030 agência
        zero(  31,  6, col(C::CONTA_CORRENTE), 6),                              // 031-036 conta
        espaco( 37,  1, col(C::DIGITO_CONTA_CORRENTE), kNada, 1),               // 037     dígito da conta
        zeros( 38,  9),                                                         // 038-046
        lit( 77, "409UNIBANCO"),                                                // 077-087 banco
        brancos( 88,  7),                                                       // 088-094
        lit(101, "01600"),                                                      // 101-105 densidade
        lit(106, "BPI"),                                                        // 106-108 unidade de densidade
        zeros(109, 286),                                                        // 109-394
    }),
    .detalhe = patch(kDetalhe, {
        zero(  18,  4, col(C::PREFIXO_AGENCIA), 4),                             // 018-021 agência
        zero(  22,  6, col(C::CONTA_CORRENTE), 6),                              // 022-027 conta
        espaco( 28,  1, col(C::DIGITO_CONTA_CORRENTE), kNada, 1),               // 028     dígito da conta
        zeros( 29,  9),                                                         // 029-037
        comLetras(zero(  63, 11, col(C::NOSSO_NUMERO), kMaiusculas, 11)),                  // 063-073 nosso número
        se(imprimeBoleto,
           espaco( 74, 30, col(C::OBSERVACAO), kNada, 30)),                     // 074-103 mensagem do boleto
        lit(104, "R$14"),                                                       // 104-107 moeda e espécie
        zero( 108,  1, col(C::CARTEIRA_IMPRESSAO), 1),                          // 108     carteira
        lit(140, "409"),                                                        // 140-142 banco
        lit(148, "01"),                                                         // 148-149 espécie
        alfa(150,  1, calc("aceite", regras::aceitePrimeiraLetra)),             // 150     aceite
        lit(157, "05"),                                                         // 157-158 instrução 1
        lit(159, "05"),                                                         // 159-160 instrução 2
        brancos(193, 13),                                                       // 193-205 IOF
        espaco(275, 30, col(C::ENDERECO_CLIENTE), kTexto, 30),                  // 275-304 logradouro
        brancos(305, 10),                                                       // 305-314
        brancos(352, 30),                                                       // 352-381
        zeros(382, 10),                                                         // 382-391
    }),
    .trailer = registro("trailer", 1, 400, {
        lit(  1, "9"),                                                          // 001     tipo de registro
        zeros(  2, 393),                                                        // 002-394
        zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
    })};

// ---- Votorantim (655): from position 018 on the detail is the bank's own ---------------------------
constexpr RegistrosSimples kVotorantim{
    .header = patch(kHeader, {
        brancos( 27, 20),                                                       // 027-046
        lit( 77, "655BANCO VOTORANTIM S/A"),                                    // 077-099 banco
        zero( 100,  6, col(C::DATA_REMESSA)),                                   // 100-105 data de gravação
        brancos(106, 284),                                                      // 106-389
        lit(390, "CL001"),                                                      // 390-394 versão
    }),
    .detalhe = registro("detalhe", 1, 400, {
        lit(  1, "1"),                                                          // 001     tipo de registro
        zero(   2,  2, col(C::TIPO_INSCRICAO_EMPRESA)),                         // 002-003 tipo de inscrição
        semCortar(espaco(4, 14, col(C::INSCRICAO_EMPRESA))),                    // 004-017 CNPJ da empresa
        brancos( 18, 12),                                                       // 018-029
        semCortar(espaco(30, 8, col(C::CODIGO_EMPRESA_BANCO))),                 // 030-037 código da empresa
        espaco( 38, 25, col(C::SEU_NUMERO), kMaiusculas, 25),                   // 038-062 uso da empresa
        comLetras(zero(  63, 10, col(C::NOSSO_NUMERO), kMaiusculas, 10)),                  // 063-072 nosso número
        zero(  73,  3, col(C::CARTEIRA_IMPRESSAO)),                             // 073-075 carteira
        zero(  76,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                      // 076-077 código de ocorrência
        espaco( 78, 10, col(C::NUMERO_TITULO), kNada, 10),                      // 078-087 nº do documento
        zero(  88,  6, col(C::DATA_VENCIMENTO)),                                // 088-093 vencimento
        zero(  94, 13, col(C::VALOR)),                                          // 094-106 valor do título
        lit(107, "655"),                                                        // 107-109 banco
        lit(110, "00001"),                                                      // 110-114 agência cobradora
        lit(115, "01"),                                                         // 115-116 espécie
        alfa(117,  1, calc("aceite", aceiteComoEsta)),                          // 117     aceite S/N
        zero( 118,  6, col(C::DATA_EMISSAO)),                                   // 118-123 data de emissão
        lit(124, "05"),                                                         // 124-125 instrução 1
        alfa(126,  2, calc("instrução 2", votorantimInstrucao2)),               // 126-127 instrução 2
        brancos(128, 10),                                                       // 128-137
        zero( 138, 13, col(C::VALOR_MORA_DIARIA)),                              // 138-150 juros de 1 dia
        zero( 151,  6, col(C::DATA_DESCONTO)),                                  // 151-156 desconto até
        zero( 157, 13, col(C::VALOR_DESCONTO)),                                 // 157-169 valor do desconto
        zeros(170, 13),                                                         // 170-182 IOF
        zero( 183, 13, col(C::VALOR_ABATIMENTO)),                               // 183-195 abatimento
        zero( 196,  2, col(C::TIPO_INSCRICAO_CLIENTE)),                         // 196-197 tipo do pagador
        zero( 198, 14, col(C::CPF_CNPJ_CLIENTE)),                               // 198-211 CNPJ/CPF do pagador
        espaco(212, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),              // 212-251 nome do pagador
        espaco(252, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),                  // 252-291 logradouro
        espaco(292, 12, col(C::BAIRRO_CLIENTE), kTexto, 12),                    // 292-303 bairro
        zero( 304,  8, col(C::CEP_CLIENTE)),                                    // 304-311 CEP
        espaco(312, 15, col(C::CIDADE_CLIENTE), kTexto, 15),                    // 312-326 cidade
        espaco(327,  2, col(C::UF_CLIENTE), kTexto, 2),                         // 327-328 UF
        brancos(329, 40),                                                       // 329-368
        zero( 369,  6, col(C::DATA_VENCIMENTO)),                                // 369-374 data de mora
        zero( 375,  2, col(C::DIAS_PROTESTO)),                                  // 375-376 prazo de protesto
        zero( 377,  1, col(C::MOEDA)),                                          // 377     moeda
        brancos(378, 17),                                                       // 378-394
        zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
    }),
    .trailer = kTrailer};

}  // namespace
}  // namespace quelvora::cnab::cnab400::outros

namespace quelvora::cnab::exportados {
namespace {
using namespace cnab400::outros;
using cnab400::EscritorSimples;
// All seven writers read their titles through this one qryRemessaCNAB400 source and differ only in
// their record tables. A change to the query or its columns therefore reaches every bank here at
// once, and each column named with col(C::...) in the tables must be among the columns this query
// returns.
constexpr auto kQry = FonteDados::qryRemessaCNAB400;

// Each writer takes the exported name (repeated in the references below), the title query, the
// pair of kCnab400 and the bank's phrase, and its record tables. Banco do Nordeste writes its
// company code twice: in the header at 027-046 and in the detail at 018-031. It takes the fine
// percentage from nordesteMulta at 032-033 and the A/B acceptance from aceiteAB at 150.
const EscritorSimples kNordesteW{"ex_gera_remessa_cobranca_banconordeste", kQry, {kCnab400, "o Banco do Nordeste"}, kNordeste};
// Citibank fills 027-046 of the header and 018-037 of the detail with the 17-digit company code
// followed by CARTEIRA_IMPRESSAO in 3 digits. Position 108 of the detail instead takes
// TIPO_COBRANCA. The header writes the density literals at 101-108 and blanks everything from 109
// to 394. Espécie (063-064) and boleto issue (148-149) come from citibankEspecie and
// citibankCarteira.
const EscritorSimples kCitibankW{"ex_gera_remessa_cobranca_citibank", kQry, {kCnab400, "o Banco CitiBank"}, kCitibank};
// HSBC builds the account key from literals and columns: "0", the agency, "55", then the agency
// again with the account and its digit. That is 18 positions, followed by 2 blanks, in both header
// (027-046) and detail (018-037). Payer type and protest days come from hsbcTipoPagador and
// hsbcDiasProtesto. The guarantor name is 39 wide, so 391 is left blank.
const EscritorSimples kHsbcW{"ex_gera_remessa_cobranca_hsbc", kQry, {kCnab400, "o Banco HSBC"}, kHsbc};
// Indusval writes the file's sequence number in the header at 390-394 through numeroRemessa5, and
// kNumeroLinha at 395-400 in both detail and trailer. Wallet "5", espécie "01" and instruction 2
// "00" are fixed literals, while instruction 1 comes from indusvalInstrucao1. The daily interest
// at 161-173 comes from PORCENTAGEM_MORA_DIARIA.
const EscritorSimples kIndusvalW{"ex_gera_remessa_cobranca_indusval", kQry, {kCnab400, "o Banco Indusval"}, kIndusval};
// INTERCAP takes its company code from CODIGO_EMPRESA_BANCO in header and detail, where the other
// banks here use IDENTIFICACAO_EMPRESA_COBRANCA or the account. Nosso número is always the literal
// "00000000" and espécie comes from especieDmNp. Payer name and guarantor are each 30 wide
// (235-264, 352-381). Detail and trailer carry kNumeroLinha at 395-400.
const EscritorSimples kIntercapW{"ex_gera_remessa_cobranca_intercap", kQry, {kCnab400, "o Banco INTERCAP"}, kIntercap};
// Unibanco is the only bank here whose trailer does not patch kTrailer. It builds all 400
// positions itself: "9", 393 zeros, then the line number at 395-400 through zero(). The detail
// writes OBSERVACAO at 074-103 under imprimeBoleto and the literal "R$14" at 104-107, and both
// instructions are "05". The header fills 109-394 with zeros rather than blanks.
const EscritorSimples kUnibancoW{"ex_gera_remessa_cobranca_unibanco", kQry, {kCnab400, "o Banco Unibanco"}, kUnibanco};
// Votorantim's detail is the only one built with registro rather than by patching kDetalhe. No
// field of the shared detail survives, so every position from 001 to 400 must be listed in the
// table. DATA_VENCIMENTO is written at 088-093 and again as the interest date at 369-374. The
// header writes the version "CL001" at 390-394.
const EscritorSimples kVotorantimW{"ex_gera_remessa_cobranca_votorantim", kQry, {kCnab400, "o Banco Votorantim"},
                                   kVotorantim};
}  // namespace

// The writer objects sit in an unnamed namespace, so these references are their only names outside
// this file. Each binds to a namespace-scope object that lives for the whole program, and each
// exported name equals the name string given as its writer's first argument.
const Escritor& ex_gera_remessa_cobranca_banconordeste = kNordesteW;
const Escritor& ex_gera_remessa_cobranca_citibank = kCitibankW;
const Escritor& ex_gera_remessa_cobranca_hsbc = kHsbcW;
const Escritor& ex_gera_remessa_cobranca_indusval = kIndusvalW;
const Escritor& ex_gera_remessa_cobranca_intercap = kIntercapW;
const Escritor& ex_gera_remessa_cobranca_unibanco = kUnibancoW;
const Escritor& ex_gera_remessa_cobranca_votorantim = kVotorantimW;
}  // namespace quelvora::cnab::exportados
