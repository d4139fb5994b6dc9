// Sicoob: the company or the guarantor as the remittance's beneficiary.
#include "cnab/layouts/sicoob_regras.hpp"

#include "text/texto.hpp"

namespace quelvora::cnab::sicoob {

using C = Col;

// Only a trimmed "S" counts. Empty, "N" or a lower-case "s" keep the company as beneficiary.
bool remessaDoSacador(const Linha& l) { return texto::Apara(l[C::TIPO_CNPJ_REMESSA]) == "S"; }

std::string_view tipoInscricaoCedente(const Linha& l, std::string&) {
    // The type, inscription and name use the same test, so they always switch together.
    return remessaDoSacador(l) ? l[C::TIPO_INSCRICAO_SACADOR3] : l[C::TIPO_INSCRICAO_EMPRESA];
}

std::string_view inscricaoCedente(const Linha& l, std::string&) {
    return remessaDoSacador(l) ? l[C::INSCRICAO_EMPRESA_SACADOR] : l[C::INSCRICAO_EMPRESA];
}

std::string_view nomeCedente(const Linha& l, std::string&) {
    return remessaDoSacador(l) ? l[C::SACADOR_AVALISTA] : l[C::NOME_EMPRESA];
}

}  // namespace quelvora::cnab::sicoob
