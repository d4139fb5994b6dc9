// Rules shared by several layout families.
#include "cnab/layouts/regras_comuns.hpp"

#include "text/texto.hpp"

namespace quelvora::cnab::regras {

using C = Col;

bool imprimeSacador(const Linha& l) { return l.inteiro(C::IMPRIME_SACADOR_AVALISTA) == 1; }

std::string_view aceite(const Linha& l, std::string&) {
    // The trimmed value must equal "S" exactly, so a lower-case "s" gives "N".
    return texto::Apara(l[C::ACEITE_COBRANCA]) == "S" ? "A" : "N";
}

std::string_view aceitePrimeiraLetra(const Linha& l, std::string&) {
    const std::string_view v = l[C::ACEITE_COBRANCA];
    // Only the first character counts, and it is not trimmed. "Sim" and "s" give "A", while " S"
    // and empty give "N".
    return !v.empty() && (v.front() == 'S' || v.front() == 's') ? "A" : "N";
}

std::string_view digitoDoTipo(std::string_view tipo) {
    tipo = texto::Apara(tipo);
    // For example, "02" gives "2" and "2" stays "2". An empty type stays empty.
    return tipo.size() >= 2 ? tipo.substr(1, 1) : tipo;
}

bool semNossoNumero(std::string_view nossoNumero) {
    nossoNumero = texto::Apara(nossoNumero);
    return nossoNumero.empty() || nossoNumero == "." || nossoNumero == "0";
}

// The value is read through inteiro, so " 01 " becomes 1 and empty becomes 0, while text that is
// not a number raises the field error.
long codigoInstrucao(const Linha& l) { return static_cast<long>(l.inteiro(C::CODIGO_INSTRUCAO_COBRANCA)); }

}  // namespace quelvora::cnab::regras
