// The Caixa and Sicredi computed fields.
#include "cnab/layouts/cnab400/caixa_sicredi_regras.hpp"

#include <algorithm>

#include "cnab/layouts/regras_comuns.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::caixa_sicredi {

using C = Col;

// Each flag is true only when its column reads as the integer 1, so 0, 2 or any other value counts
// as false.
bool registrada(const Linha& l) { return l.inteiro(C::COBRANCA_REGISTRADA) == 1; }
bool protestar(const Linha& l) { return l.inteiro(C::PROTESTAR) == 1; }
bool empresaImprime(const Linha& l) { return l.inteiro(C::IMPRIME_BOLETO) == 1; }

// The text is written into the caller's `s` and the view points at it, so it stays valid only
// while `s` is left unchanged; a leading zero is dropped, so "02" becomes "2".
std::string_view tipoInscricaoNumero(const Linha& l, std::string& s) {
    s = std::to_string(l.inteiro(C::TIPO_INSCRICAO_CLIENTE));
    return s;
}

std::string_view emissaoCaixa(const Linha& l, std::string&) { return empresaImprime(l) ? "20" : "11"; }

std::string_view modalidadeCaixa(const Linha& l, std::string&) {
    // Four cases: the company prints and the title is registered gives "14", the company prints
    // and it is not registered gives "24", the bank prints and it is registered gives "11", and
    // the bank prints and it is not registered gives "21".
    if (empresaImprime(l)) return registrada(l) ? "14" : "24";
    return registrada(l) ? "11" : "21";
}

// This is the value modalidadeCaixa gives when the company does not print, whatever the printing
// flag says.
std::string_view modalidadeMensagemCaixa(const Linha& l, std::string&) { return registrada(l) ? "11" : "21"; }

std::string_view nossoNumeroCaixa(const Linha& l, std::string&) {
    // When the bank prints, the view is empty and the column is not read.
    return empresaImprime(l) ? l[C::NOSSO_NUMERO] : std::string_view();
}

std::string_view carteiraCaixa(const Linha& l, std::string&) { return registrada(l) ? "01" : "02"; }
std::string_view protestoCaixa(const Linha& l, std::string&) { return protestar(l) ? "01" : "02"; }

std::string_view dataMultaCaixa(const Linha& l, std::string&) {
    // VALOR_MULTA_FORMATADO is read as an integer, and any positive value sends DATA_MULTA; zero
    // or a negative value sends six zeros.
    return l.inteiro(C::VALOR_MULTA_FORMATADO) > 0 ? l[C::DATA_MULTA] : "000000";
}

std::string_view prazoCaixa(const Linha& l, std::string&) {
    // Protest days take precedence, and the return days are sent only when the title is not
    // protested.
    return protestar(l) ? l[C::DIAS_PROTESTO] : l[C::DIAS_DEVOLUCAO];
}

std::string_view tipoCobrancaSicredi(const Linha& l, std::string&) { return registrada(l) ? "AA" : "C"; }

std::string_view percentualMulta(const Linha& l, std::string& s) {
    s = std::to_string(l.centesimos(C::PORCENTAGEM_MULTA));
    return s;
}

// Not registered: two blanks (the record keeps its length; the protest days follow at 159).
std::string_view protestoSicredi(const Linha& l, std::string&) {
    // The registration check comes first, so an unregistered title gives the empty view even when
    // PROTESTAR is 1.
    if (!registrada(l)) return {};
    return protestar(l) ? "06" : "00";
}

std::string_view nossoNumeroMensagem(const Linha& l, std::string& s) {
    const std::string_view nn = l[C::NOSSO_NUMERO];
    // A nosso número that regras::semNossoNumero rejects leaves the field empty.
    if (regras::semNossoNumero(nn)) return {};
    const std::string_view nove = texto::Primeiros(nn, 9);
    // The first nine characters are left-padded with zeros to nine, so "12345" becomes
    // "000012345"; the std::min keeps the pad count from wrapping below zero if comprimento ever
    // reported more than nine.
    s.assign(9 - std::min<std::size_t>(9, texto::comprimento(nove)), '0').append(nove);
    return s;
}

std::string_view numeroTituloDoSegundo(const Linha& l, std::string&) {
    const std::string_view n = l[C::NUMERO_TITULO];
    // The first byte is skipped, so "A123456789012" gives "1234567890"; a value of one character
    // or none gives an empty view.
    return n.size() > 1 ? texto::Primeiros(n.substr(1), 10) : std::string_view();
}

std::string_view numeroTituloDoPrimeiro(const Linha& l, std::string&) { return texto::Primeiros(l[C::NUMERO_TITULO], 10); }

std::string_view codigoCliente(const Linha& l, std::string&) { return texto::Apara(l[C::CODIGO_CLIENTE]); }

std::string_view codigoClienteUltimos5(const Linha& l, std::string&) {
    const std::string_view c = texto::Apara(l[C::CODIGO_CLIENTE]);
    // The value is trimmed before the cut, so " 1234567 " gives "34567"; five characters or fewer
    // are returned whole.
    return c.size() > 5 ? c.substr(c.size() - 5) : c;
}

std::string_view numeroSacador(const Linha& l, std::string&) {
    return regras::imprimeSacador(l) ? texto::Apara(l[C::INSCRICAO_EMPRESA_SACADOR]) : std::string_view();
}

std::string_view nomeSacador(const Linha& l, std::string&) {
    return regras::imprimeSacador(l) ? l[C::SACADOR_AVALISTA] : std::string_view();
}

void confereSacador(const Linha& l, std::string_view escritor) {
    // Nothing is checked unless the account prints a guarantor.
    if (!regras::imprimeSacador(l)) return;
    const std::string sacador = texto::SomenteNumeros(l[C::INSCRICAO_EMPRESA_SACADOR]);
    // Only the digits are compared, so punctuation differences do not matter; the title passes
    // only when the guarantor has digits and they differ from the company's, and an empty number
    // or the company's own number throws.
    if (!sacador.empty() && sacador != texto::SomenteNumeros(l[C::INSCRICAO_EMPRESA])) return;
    throw ErroLayout("A conta imprime o sacador/avalista, mas o CPF/CNPJ do sacador/avalista não está cadastrado "
                     "(o da própria empresa não serve) — título SEU_NUMERO \"" +
                     std::string(texto::Apara(l[C::SEU_NUMERO])) + "\" em " + std::string(escritor) +
                     ". O arquivo não foi gerado.");
}

}  // namespace quelvora::cnab::cnab400::caixa_sicredi
