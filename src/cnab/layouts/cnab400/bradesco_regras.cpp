// The Bradesco family's computed fields. Amounts arrive as the digits of value x 100 and are added
// as integers; a title's rule never depends on floating-point arithmetic.
#include "cnab/layouts/cnab400/bradesco_regras.hpp"

#include "quelvora/erros.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::bradesco {
namespace {

using C = Col;

// Writes the decimal digits of n into the caller's buffer s and returns a view into it, so the
// result is valid only while s is left unchanged; 8000 gives "8000".
std::string_view numero(std::int64_t n, std::string& s) {
    s = std::to_string(n);
    return s;
}

// The value is trimmed first. Empty, "." and "0" all become twelve zeros. Any other value is
// returned trimmed but unpadded, so the field definition decides its final width.
std::string_view nossoNumeroDe(std::string_view v) {
    v = texto::Apara(v);
    if (v.empty() || v == "." || v == "0") return "000000000000";
    return v;
}

// A discounted title (TIPO_COBRANCA 2) that has other instructions than abatements.
bool descontadoComOutrasInstrucoes(const Linha& l) {
    return l.inteiro(C::POSSUE_APENAS_INST_ABATIMENTO) == 0 && l.inteiro(C::TIPO_COBRANCA) == 2;
}

bool imprimeSacador(const Linha& l) { return l.inteiro(C::IMPRIME_SACADOR_AVALISTA) == 1; }

}  // namespace

// PORCENTAGEM_MULTA_CHAR is read as an integer, so a zero or blank-valued column gives "0".
std::string_view flagMulta(const Linha& l, std::string&) {
    return l.inteiro(C::PORCENTAGEM_MULTA_CHAR) > 0 ? "2" : "0";
}

std::string_view percentualMulta(const Linha& l, std::string&) {
    // When a fine applies, the column's raw text is passed on as is, and the field does the
    // padding.
    return l.inteiro(C::PORCENTAGEM_MULTA_CHAR) > 0 ? l[C::PORCENTAGEM_MULTA_CHAR] : "0000";
}

std::string_view nossoNumero(const Linha& l, std::string&) { return nossoNumeroDe(l[C::NOSSO_NUMERO]); }

std::string_view nossoNumeroBradesco(const Linha& l, std::string&) {
    return nossoNumeroDe(l[C::NOSSO_NUMERO_BRADESCO]);
}

// Only IMPRIME_BOLETO equal to 1 gives "2"; 0 or any other value gives "1".
std::string_view emissaoBoleto(const Linha& l, std::string&) { return l.inteiro(C::IMPRIME_BOLETO) == 1 ? "2" : "1"; }

std::string_view especie(const Linha& l, std::string&) {
    const std::string_view e = texto::Apara(l[C::ESPECIE_BOLETO]);
    // The comparison runs after trimming and is case-sensitive, so "dm" falls through to "99".
    return e == "DM" ? "01" : e == "NP" ? "02" : "99";
}

std::string_view especieBocom(const Linha& l, std::string&) {
    const std::string_view e = texto::Apara(l[C::ESPECIE_BOLETO]);
    return e == "DM" ? "01" : e == "NP" ? "02" : e == "RC" ? "05" : e == "DS" ? "12" : "99";
}

std::string_view aceite(const Linha& l, std::string&) { return texto::Apara(l[C::ACEITE_COBRANCA]) == "S" ? "A" : "N"; }

std::string_view desconto(const Linha& l, std::string& s) {
    // For a discounted title with other instructions, this field carries discount plus abatement,
    // and abatimento() then returns "0" so the abatement is not sent twice; for example, desconto
    // 1500 and abatimento 500 give "2000" here and "0" at 206-218.
    return descontadoComOutrasInstrucoes(l) ? descontoMaisAbatimento(l, s) : l[C::VALOR_DESCONTO];
}

std::string_view abatimento(const Linha& l, std::string&) {
    return descontadoComOutrasInstrucoes(l) ? "0" : l[C::VALOR_ABATIMENTO];
}

std::string_view descontoMaisAbatimento(const Linha& l, std::string& s) {
    // Both columns are added as integer cents, with no floating point.
    return numero(l.inteiro(C::VALOR_DESCONTO) + l.inteiro(C::VALOR_ABATIMENTO), s);
}

std::string_view sacador(const Linha& l, std::string&) {
    return imprimeSacador(l) ? l[C::SACADOR_AVALISTA] : std::string_view();
}

std::string_view foneSeSacador(const Linha& l, std::string&) {
    return imprimeSacador(l) ? l[C::FONE_CLIENTE] : std::string_view();
}

std::string_view enderecoSifra(const Linha& l, std::string& s) {
    // Takes 26 characters of address, a space, 10 of city, a space and 2 of UF: at most
    // 26+1+10+1+2 = 40 characters, the width of 275-314.
    s.assign(texto::Primeiros(l[C::ENDERECO_CLIENTE], 26)).append(" ");
    s.append(texto::Primeiros(l[C::CIDADE_CLIENTE], 10)).append(" ").append(texto::Primeiros(l[C::UF_CLIENTE], 2));
    return s;
}

std::string_view valorLiquidoValeCred(const Linha& l, std::string& s) {
    // Titles outside the discounted case pass VALOR through as text, unchanged.
    if (!descontadoComOutrasInstrucoes(l)) return l[C::VALOR];
    // Sends the net value; VALOR 10000, desconto 1500 and abatimento 500 give 8000. A negative
    // result throws ErroCampo, so no file is produced.
    const std::int64_t liquido = l.inteiro(C::VALOR) - l.inteiro(C::VALOR_DESCONTO) - l.inteiro(C::VALOR_ABATIMENTO);
    if (liquido < 0)
        throw ErroCampo("O valor líquido do " + l.titulo() +
                        " (valor menos desconto menos abatimento) é negativo; o arquivo não foi gerado.");
    return numero(liquido, s);
}

// In the discounted case, the date, discount and abatement are zeroed here and below because
// valorLiquidoValeCred already subtracted them from the value.
std::string_view dataDescontoValeCred(const Linha& l, std::string&) {
    return descontadoComOutrasInstrucoes(l) ? "0" : l[C::DATA_DESCONTO];
}

std::string_view descontoValeCred(const Linha& l, std::string&) {
    return descontadoComOutrasInstrucoes(l) ? "0" : l[C::VALOR_DESCONTO];
}

std::string_view abatimentoValeCred(const Linha& l, std::string&) {
    return descontadoComOutrasInstrucoes(l) ? "0" : l[C::VALOR_ABATIMENTO];
}

// Unlike flagMulta, the Bocom variant tests VALOR_MULTA through centesimos rather than the
// percentage column.
std::string_view flagMultaBocom(const Linha& l, std::string&) { return l.centesimos(C::VALOR_MULTA) > 0 ? "2" : "0"; }

std::string_view percentualMultaBocom(const Linha& l, std::string& s) {
    // The percentage is written as the integer that centesimos returns for PORCENTAGEM_MULTA;
    // without a fine value it is "0000".
    return l.centesimos(C::VALOR_MULTA) > 0 ? numero(l.centesimos(C::PORCENTAGEM_MULTA), s) : "0000";
}

}  // namespace quelvora::cnab::cnab400::bradesco
