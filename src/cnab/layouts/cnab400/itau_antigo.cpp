// The older Itaú CNAB 400 writer. It reads the screen's query Q_ArquivoItau instead of the title
// query; the query delivers its columns already formatted, the company's CNPJ as NUMERO_INSCRICAO
// and the account as NUMERO_CONTA. Every column is trimmed (the query's number formats leave a
// sign blank in front) and must fit its field: identifiers are never cut. The writer does not
// check the layout index: accounts of bank 341 on index 0 are sent through it.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/simples.hpp"

namespace quelvora::cnab::cnab400::itau {
namespace {

using C = Col;

constexpr Registro kHeaderAntigo = registro("header", 1, 400, {
    lit(  1, "0"),                                              // 001     tipo de registro
    lit(  2, "1"),                                              // 002     operação
    lit(  3, "REMESSA"),                                        // 003-009 literal de remessa
    lit( 10, "01"),                                             // 010-011 código do serviço
    lit( 12, "COBRANCA"),                                       // 012-019 literal de serviço
    brancos( 20,  7),                                           // 020-026
    lit( 27, "0504"),                                           // 027-030 agência
    lit( 31, "00"),                                             // 031-032 zeros
    semCortar(alfa( 33,  5, col(C::NUMERO_CONTA))),             // 033-037 conta
    num(  38,  1, col(C::DIGITO_CONTA_CORRENTE)),               // 038     DAC
    brancos( 39,  8),                                           // 039-046 brancos
    alfa( 47, 30, col(C::NOME_EMPRESA)),                        // 047-076 nome da empresa
    lit( 77, "341"),                                            // 077-079 código do banco
    lit( 80, "BANCO ITAU SA"),                                  // 080-092 nome do banco
    brancos( 93,  2),                                           // 093-094
    num(  95,  6, col(C::DATA_REMESSA)),                        // 095-100 data de geração
    brancos(101, 294),                                          // 101-394 brancos
    lit(395, "000001"),                                         // 395-400 número sequencial
});

constexpr Registro kDetalheAntigo = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                              // 001     tipo de registro
    lit(  2, "02"),                                             // 002-003 código de inscrição
    num(   4, 14, col(C::NUMERO_INSCRICAO)),                    // 004-017 CNPJ da empresa
    num(  18,  4, col(C::PREFIXO_AGENCIA)),                     // 018-021 agência
    lit( 22, "00"),                                             // 022-023 zeros
    semCortar(alfa( 24,  5, col(C::NUMERO_CONTA))),             // 024-028 conta
    num(  29,  1, col(C::DIGITO_CONTA_CORRENTE)),               // 029     DAC
    brancos( 30,  4),                                           // 030-033 brancos
    lit( 34, "0000"),                                           // 034-037 instrução/alegação
    semCortar(alfa( 38, 25, col(C::SEQUENCIAL_TITULO_RECEBER))), // 038-062 uso da empresa
    semCortar(alfa( 63,  8, col(C::NUMERO_TITULO_BANCO))),      // 063-070 nosso número
    zeros( 71, 13),                                             // 071-083 quantidade de moeda
    num(  84,  3, col(C::CARTEIRA)),                            // 084-086 número da carteira
    brancos( 87, 21),                                           // 087-107 uso do banco
    alfa(108,  1, col(C::TIPO_CARTEIRA)),                       // 108     carteira
    num( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),           // 109-110 código de ocorrência
    alfa(111, 10, col(C::NUMERO_TITULO)),                       // 111-120 nº do documento
    num( 121,  6, col(C::DATA_VENCIMENTO)),                     // 121-126 vencimento
    num( 127, 13, col(C::VALOR)),                               // 127-139 valor do título
    lit(140, "341"),                                            // 140-142 código do banco
    lit(143, "00000"),                                          // 143-147 agência cobradora
    lit(148, "01"),                                             // 148-149 espécie
    lit(150, "N"),                                              // 150     aceite
    num( 151,  6, col(C::DATA_EMISSAO)),                        // 151-156 data de emissão
    lit(157, "81"),                                             // 157-158 instrução 1
    lit(159, "05"),                                             // 159-160 instrução 2
    brancos(161, 13),                                           // 161-173 juros de 1 dia
    num( 174,  6, col(C::DATA_DESCONTO)),                       // 174-179 desconto até
    num( 180, 13, col(C::DESCONTO)),                            // 180-192 valor do desconto
    zeros(193, 13),                                             // 193-205 valor do IOF
    zeros(206, 13),                                             // 206-218 abatimento
    num( 219,  2, col(C::TIPO_INSCRICAO)),                      // 219-220 código de inscrição do pagador
    num( 221, 14, col(C::CNPJ)),                                // 221-234 número de inscrição do pagador
    alfa(235, 40, col(C::RAZAO_SOCIAL)),                        // 235-274 nome do pagador
    alfa(275, 40, col(C::ENDERECO)),                            // 275-314 logradouro
    alfa(315, 12, col(C::BAIRRO)),                              // 315-326 bairro
    semCortar(alfa(327,  8, col(C::CEP))),                      // 327-334 CEP
    alfa(335, 15, col(C::CIDADE)),                              // 335-349 cidade
    alfa(350,  2, col(C::UF)),                                  // 350-351 UF
    brancos(352, 34),                                           // 352-385 sacador/avalista
    brancos(386,  6),                                           // 386-391 data de mora
    lit(392, "05"),                                             // 392-393 prazo
    brancos(394,  1),                                           // 394     brancos
    num( 395,  6, kNumeroLinha),                                // 395-400 número sequencial
});

constexpr Registro kTrailerAntigo = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    brancos(  2, 393),                                          // 002-394 brancos
    num( 395,  6, kNumeroLinha),                                // 395-400 número sequencial
});

constexpr RegistrosSimples kItauAntigo{kHeaderAntigo, kDetalheAntigo, kTrailerAntigo};

}  // namespace
}  // namespace quelvora::cnab::cnab400::itau

namespace quelvora::cnab::exportados {
namespace {
const cnab400::EscritorSimples kItauW{"ex_gera_remessa_cobranca_itau", FonteDados::Q_ArquivoItau, {},
                                      cnab400::itau::kItauAntigo};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_itau = kItauW;
}  // namespace quelvora::cnab::exportados
