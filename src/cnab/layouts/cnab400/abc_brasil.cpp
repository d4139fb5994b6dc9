// Banco ABC Brasil CNAB 400: the Itaú-style shape for titles held by the bank and titles collected
// through a correspondent (Itaú when the remittance goes to bank 341, Bradesco for titles of bank
// 237). The second version adds the issuing company's address (type 5) and the invoice (type 4)
// after the detail and numbers its lines itself.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/com_extras.hpp"
#include "cnab/layouts/cnab400/correspondentes_registros.hpp"
#include "cnab/layouts/cnab400/correspondentes_regras.hpp"
#include "cnab/layouts/cnab400/forma_fibra_v4_registros.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"

namespace quelvora::cnab::cnab400::abc {
namespace {

using namespace forma_itau;
using namespace correspondentes;

constexpr Registro kHeader = patch(forma_itau::kHeader, {
    zero(  27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 20),         // 027-046 código da empresa
    espaco( 77, 18, cte("246BANCO ABCBRASIL")),                         // 077-094 número e nome do banco
});

constexpr Registro kDetalhe = patch(forma_itau::kDetalhe, {
    zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                          // 004-017 CNPJ/CPF da empresa
    zero(  18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 20),         // 018-037 código da empresa
    comLetras(zero(63, 11, calc("nosso número do correspondente", abcCorrespondente), kMaiusculas)),  // 063-073
    comLetras(zero(74, 13, calc("nosso número", abcNossoNumero), kMaiusculas)),  // 074-086 nosso número
    brancos( 87,  3),                                                   // 087-089
    se(temMulta, lit( 90, "2")),                                        // 090     código da multa
    se(temMulta, zero(91, 13, calc("percentual de multa", multa4c))),   // 091-103 percentual de multa
    se(temMulta, lit(104, "01")),                                       // 104-105 dias para a multa
    brancos(106,  2),                                                   // 106-107
    espaco(108,  1, calc("carteira", abcCarteira)),                     // 108     carteira
    zero( 140,  3, calc("banco cobrador", abcBanco)),                   // 140-142 código do banco
    lit(148, "01"),                                                     // 148-149 espécie
    lit(157, "0000"),                                                   // 157-160 instruções
    se(regras::imprimeSacador,
       alfa(352, 30, col(C::SACADOR_AVALISTA), kTexto)),                // 352-381 sacador/avalista
    zero( 394,  1, calc("moeda", abcMoeda)),                            // 394     moeda
});

constexpr Registro kDetalheV2 = patch(kDetalhe, {
    comLetras(zero(63, 11, calc("nosso número do correspondente", abcV2Correspondente), kMaiusculas)),  // 063-073
    se(abcV2TemNossoNumero,
       comLetras(zero(74, 13, calc("nosso número", abcV2NossoNumero), kMaiusculas))),  // 074-086 nosso número
    zero(  90,  1, calc("código da multa", flagMulta)),                 // 090     código da multa
    zero(  91, 13, calc("percentual de multa", multa4cOuZero)),         // 091-103 percentual de multa
    zero( 104,  2, calc("dias para a multa", codigoMulta)),             // 104-105 dias para a multa
    zero( 140,  3, calc("banco cobrador", codigoBancoTitulo)),          // 140-142 código do banco
    zero( 157,  2, col(C::INSTRUCAO_1)),                                // 157-158 instrução 1
    zero( 159,  2, col(C::INSTRUCAO_2)),                                // 159-160 instrução 2
});

constexpr extras::Membro kAbcBrasil{.header = kHeader, .detalhe = kDetalhe, .trailer = forma_itau::kTrailer};

constexpr extras::Membro kAbcBrasilV2{
    .header = kHeader,
    .detalhe = kDetalheV2,
    .trailer = forma_itau::kTrailer,
    .extras = {{{kEnderecoTipo5, regras::imprimeSacador}, {forma_fibra_v4::kNotaFiscalZeros, temNotaFiscal}}},
    .nExtras = 2,
    .numeracao = extras::Numeracao::Contador};

constexpr RegraLayout kRegra{kCnab400, "o Banco ABC Brasil"};

}  // namespace
}  // namespace quelvora::cnab::cnab400::abc

namespace quelvora::cnab::exportados {
namespace {
using cnab400::extras::EscritorComExtras;
const EscritorComExtras kAbcBrasilW{"ex_gera_remessa_cobranca_abc_brasil", cnab400::abc::kRegra, cnab400::abc::kAbcBrasil};
const EscritorComExtras kAbcBrasilV2W{"ex_gera_remessa_cobranca_abc_brasilv2", cnab400::abc::kRegra,
                                      cnab400::abc::kAbcBrasilV2};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_abc_brasil = kAbcBrasilW;
const Escritor& ex_gera_remessa_cobranca_abc_brasilv2 = kAbcBrasilV2W;
}  // namespace quelvora::cnab::exportados
