// Banco Rendimento CNAB 400: titles collected through Bradesco (bank 237 at 140-142). Every field
// is trimmed, padded and cut to its width; a number that does not fit is refused, never cut. The
// second version identifies the guarantor, sends the fine, adds the issuing company's address
// (type 5) and the invoice (type 4) and numbers its lines itself.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/bradesco_regras.hpp"
#include "cnab/layouts/cnab400/com_extras.hpp"
#include "cnab/layouts/cnab400/correspondentes_registros.hpp"
#include "cnab/layouts/cnab400/correspondentes_regras.hpp"
#include "cnab/layouts/cnab400/forma_fibra_v4_registros.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"

namespace quelvora::cnab::cnab400::rendimento {
namespace {

using namespace forma_itau;
using namespace correspondentes;

// 9(n) of the upper-cased column.
constexpr Campo numMaiusculas(std::uint16_t pos, std::uint16_t len, Fonte f) { return {pos, len, Pic::Num, f, kMaiusculas}; }

constexpr Registro kHeader = patch(forma_itau::kHeader, {
    alfa(  12, 15, cte("COBRANCA")),                                    // 012-026 literal serviço
    alfa(  27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),             // 027-046 código da empresa
    alfa(  47, 30, col(C::NOME_EMPRESA), kTexto),                       // 047-076 nome da empresa
    alfa(  77, 18, cte("633BCO RENDIMENTO")),                           // 077-094 número e nome do banco
    num(   95,  6, col(C::DATA_REMESSA)),                               // 095-100 data de gravação
});

constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                                      // 001     tipo de registro
    num(    2,  2, col(C::TIPO_INSCRICAO_EMPRESA)),                     // 002-003 tipo de inscrição da empresa
    num(    4, 14, col(C::INSCRICAO_EMPRESA)),                          // 004-017 CNPJ/CPF da empresa
    alfa(  18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),             // 018-037 código da empresa
    alfa(  38, 25, col(C::SEU_NUMERO), kMaiusculas),                    // 038-062 uso da empresa
    brancos( 63,  8),                                                   // 063-070
    comLetras(numMaiusculas(71, 13, col(C::NOSSO_NUMERO))),             // 071-083 nosso número
    brancos( 84, 24),                                                   // 084-107
    lit(108, "4"),                                                      // 108     carteira
    num(  109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                  // 109-110 código de ocorrência
    alfa( 111, 10, col(C::NUMERO_TITULO), kMaiusculas),                 // 111-120 nº do documento
    num(  121,  6, col(C::DATA_VENCIMENTO)),                            // 121-126 vencimento
    num(  127, 13, col(C::VALOR)),                                      // 127-139 valor do título
    lit(140, "237"),                                                    // 140-142 banco cobrador
    lit(143, "00000"),                                                  // 143-147 agência cobradora
    num(  148,  2, calc("espécie", bradesco::especie)),                 // 148-149 espécie
    alfa( 150,  1, calc("aceite", regras::aceite)),                     // 150     aceite
    num(  151,  6, col(C::DATA_EMISSAO)),                               // 151-156 data de emissão
    num(  157,  2, col(C::INSTRUCAO_1)),                                // 157-158 instrução 1
    num(  159,  2, col(C::INSTRUCAO_2)),                                // 159-160 instrução 2
    num(  161, 13, col(C::VALOR_MORA_DIARIA)),                          // 161-173 juros de 1 dia
    num(  174,  6, col(C::DATA_DESCONTO)),                              // 174-179 desconto até
    num(  180, 13, col(C::VALOR_DESCONTO)),                             // 180-192 valor do desconto
    zeros(193, 13),                                                     // 193-205 valor do IOF
    num(  206, 13, col(C::VALOR_ABATIMENTO)),                           // 206-218 valor do abatimento
    num(  219,  2, col(C::TIPO_INSCRICAO_CLIENTE)),                     // 219-220 tipo de inscrição do pagador
    num(  221, 14, col(C::CPF_CNPJ_CLIENTE)),                           // 221-234 CNPJ/CPF do pagador
    alfa( 235, 30, col(C::RAZAO_SOCIAL_CLIENTE), kTexto),               // 235-264 nome do pagador
    brancos(265, 10),                                                   // 265-274
    alfa( 275, 40, col(C::ENDERECO_CLIENTE), kTexto),                   // 275-314 logradouro
    alfa( 315, 12, col(C::BAIRRO_CLIENTE), kTexto),                     // 315-326 bairro
    num(  327,  8, col(C::CEP_CLIENTE)),                                // 327-334 CEP
    alfa( 335, 15, col(C::CIDADE_CLIENTE)),                             // 335-349 cidade, como cadastrada
    alfa( 350,  2, col(C::UF_CLIENTE)),                                 // 350-351 UF, como cadastrada
    se(regras::imprimeSacador,
       alfa(352, 30, col(C::SACADOR_AVALISTA), kTexto)),                // 352-381 sacador/avalista
    brancos(382, 10),                                                   // 382-391
    num(  392,  2, col(C::DIAS_PROTESTO)),                              // 392-393 prazo de protesto
    num(  394,  1, calc("moeda", rendimentoMoeda)),                     // 394     moeda
    num(  395,  6, kNumeroLinha),                                       // 395-400 sequencial do registro
});

constexpr Registro kDetalheV2 = patch(kDetalhe, {
    num(    2,  2, col(C::TIPO_INSCRICAO_SACADOR2)),                    // 002-003 tipo de inscrição do sacador
    num(    4, 14, col(C::INSCRICAO_EMPRESA_SACADOR)),                  // 004-017 CNPJ/CPF do sacador
    zeros( 63, 11),                                                     // 063-073
    comLetras(numMaiusculas(74, 13, col(C::NOSSO_NUMERO))),             // 074-086 nosso número
    brancos( 87,  3),                                                   // 087-089
    num(   90,  1, calc("código da multa", flagMulta)),                 // 090     código da multa
    num(   91, 13, calc("percentual de multa", rendimentoMulta)),       // 091-103 percentual de multa
    num(  104,  2, calc("dias para a multa", codigoMulta)),             // 104-105 dias para a multa
    brancos(106,  2),                                                   // 106-107
    num(  108,  1, col(C::CARTEIRA_IMPRESSAO)),                         // 108     carteira
    num(  140,  3, calc("banco cobrador", codigoBancoTitulo)),          // 140-142 banco cobrador
});

constexpr extras::Membro kRendimento{.header = kHeader, .detalhe = kDetalhe, .trailer = forma_itau::kTrailer};

constexpr extras::Membro kRendimentoV2{
    .header = kHeader,
    .detalhe = kDetalheV2,
    .trailer = forma_itau::kTrailer,
    .extras = {{{kEnderecoTipo5, regras::imprimeSacador}, {forma_fibra_v4::kNotaFiscal, temNotaFiscal}}},
    .nExtras = 2,
    .numeracao = extras::Numeracao::Contador};

constexpr RegraLayout kRegra{kCnab400, "o Banco Rendimento"};

}  // namespace
}  // namespace quelvora::cnab::cnab400::rendimento

namespace quelvora::cnab::exportados {
namespace {
using cnab400::extras::EscritorComExtras;
namespace ren = cnab400::rendimento;
const EscritorComExtras kRendimentoW{"ex_gera_remessa_cobranca_rendimento", ren::kRegra, ren::kRendimento};
const EscritorComExtras kRendimentoV2W{"ex_gera_remessa_cobranca_rendimento_v2", ren::kRegra, ren::kRendimentoV2};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_rendimento = kRendimentoW;
const Escritor& ex_gera_remessa_cobranca_rendimento_v2 = kRendimentoV2W;
}  // namespace quelvora::cnab::exportados
