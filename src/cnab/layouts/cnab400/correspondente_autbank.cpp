// Remittances through a correspondent bank in the AutBank layout: the Itaú-style shape whose
// company code, nosso-número block, wallet and currency follow the bank the remittance goes to
// (212 Banco Original, 623 Banco Pan, 341 Itaú, or another), with the title's own bank at 140-142.
// Lines are numbered from the first title's line number; a remittance to Banco Original states
// after every detail that the credit was assigned to it (type 2).
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/com_extras.hpp"
#include "cnab/layouts/cnab400/correspondentes_regras.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"

namespace quelvora::cnab::cnab400::autbank {
namespace {

using namespace forma_itau;
using namespace correspondentes;

constexpr Registro kHeader = patch(forma_itau::kHeader, {
    espaco( 27, 20, calc("código da empresa", autbankIdentificacao)),  // 027-046 código da empresa
    alfa(   77, 18, calc("banco", autbankBanco)),                       // 077-094 número e nome do banco
});

constexpr Registro kDetalhe = patch(forma_itau::kDetalhe, {
    zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                          // 004-017 CNPJ/CPF da empresa
    espaco( 18, 20, calc("código da empresa", autbankIdentificacao)),  // 018-037 código da empresa
    comLetras(zero(63, 8, calc("nosso número do correspondente", autbankCorrespondente), kMaiusculas)),  // 063-070
    se(autbankTemNossoNumero,
       comLetras(zero(71, 13, calc("nosso número", autbankNossoNumero)))),  // 071-083 nosso número
    brancos( 84, 24),                                                   // 084-107
    espaco(108,  1, calc("carteira", abcCarteira)),                     // 108     carteira
    zero( 140,  3, calc("banco cobrador", codigoBancoTitulo)),          // 140-142 código do banco
    lit(148, "01"),                                                     // 148-149 espécie
    zero( 157,  2, col(C::INSTRUCAO_1)),                                // 157-158 instrução 1
    zero( 159,  2, col(C::INSTRUCAO_2)),                                // 159-160 instrução 2
    se(regras::imprimeSacador,
       alfa(352, 30, col(C::SACADOR_AVALISTA), kTexto)),                // 352-381 sacador/avalista
    zero( 394,  1, calc("moeda", autbankMoeda)),                        // 394     moeda
});

// Banco Original (212) and Banco Pan (623): the correspondent's number and the fine.
constexpr Registro kDetalheOriginalPan = patch(kDetalhe, {
    comLetras(zero(63, 11, calc("nosso número do correspondente", nossoNumeroCarteira6), kMaiusculas)),  // 063-073
    brancos( 74, 16),                                                   // 074-089
    se(temMulta, lit( 90, "2")),                                        // 090     código da multa
    se(temMulta, zero(91, 13, calc("percentual de multa", multa4c))),   // 091-103 percentual de multa
    se(temMulta, lit(104, "01")),                                       // 104-105 dias para a multa
    brancos(106,  2),                                                   // 106-107
});

constexpr Registro kCessao = registro("cessão de crédito (tipo 2)", 1, 400, {
    lit(  1, "2"),                                                      // 001     tipo de registro
    lit(  2, "0"),                                                      // 002
    lit(  3, "Credito cedido ao Banco Original S/A"),                   // 003-038 cessão do crédito
    brancos( 39, 356),                                                  // 039-394
    zero( 395,  6, kNumeroLinha),                                       // 395-400 sequencial do registro
});

using N = extras::Numeracao;
constexpr extras::Membro kOutros{
    .header = kHeader, .detalhe = kDetalhe, .trailer = forma_itau::kTrailer, .numeracao = N::ContadorDaConsulta};
constexpr extras::Membro kPan{.header = kHeader,
                              .detalhe = kDetalheOriginalPan,
                              .trailer = forma_itau::kTrailer,
                              .numeracao = N::ContadorDaConsulta};
constexpr extras::Membro kOriginal{.header = kHeader,
                                   .detalhe = kDetalheOriginalPan,
                                   .trailer = forma_itau::kTrailer,
                                   .extras = {{{kCessao, nullptr}}},
                                   .nExtras = 1,
                                   .numeracao = N::ContadorDaConsulta};

class EscritorAutbank final : public extras::EscritorComExtras {
public:
    using EscritorComExtras::EscritorComExtras;

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override {
        return {layoutDe("CNAB 400", kOutros), layoutDe("CNAB 400, banco 212", kOriginal),
                layoutDe("CNAB 400, banco 623", kPan)};
    }

protected:
    const extras::Membro& membro(const Linha& primeira) const override {
        switch (bancoRemessa(primeira)) {
            case 212: return kOriginal;
            case 623: return kPan;
            default: return kOutros;
        }
    }
};

}  // namespace
}  // namespace quelvora::cnab::cnab400::autbank

namespace quelvora::cnab::exportados {
namespace {
const cnab400::autbank::EscritorAutbank kAutbankW{"ex_gera_remessa_cobranca_correspondente_autbank",
                                                  {kCnab400, "o Banco informado"}, cnab400::autbank::kOutros};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_correspondente_autbank = kAutbankW;
}  // namespace quelvora::cnab::exportados
