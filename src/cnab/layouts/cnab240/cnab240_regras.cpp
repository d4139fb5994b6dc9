// The CNAB 240 computed fields.
#include "cnab/layouts/cnab240/cnab240_regras.hpp"

#include "cnab/layouts/regras_comuns.hpp"
#include "cnab/layouts/sicoob_regras.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab240 {
namespace {

using C = Col;

// Computes the CNAB 240 fields that are not plain columns. Each function takes a row and a scratch
// string and returns either a fixed code chosen by a test on the row, the text of a column, or an
// empty view when the field does not apply. positivo is the shared test for decimal columns;
// tipoInscricaoCedente is the one function that passes the scratch string on, to the Sicoob
// helper.
bool positivo(const Linha& l, Col c) { return l.decimal(c).positivo(); }

}  // namespace

std::string_view tipoInscricaoEmpresa(const Linha& l, std::string&) {
    return regras::digitoDoTipo(l[C::TIPO_INSCRICAO_EMPRESA]);
}

std::string_view tipoInscricaoCliente(const Linha& l, std::string&) {
    return regras::digitoDoTipo(l[C::TIPO_INSCRICAO_CLIENTE]);
}

std::string_view tipoInscricaoSacadorAvalista(const Linha& l, std::string&) {
    return regras::digitoDoTipo(l[C::TIPO_INSCRICAO_SAC_AVAL_240]);
}

std::string_view horaGeracao(const Linha& l, std::string&) {
    const std::string_view v = texto::Apara(l[C::DATA_HORA_REMESSA_240]);
    // Takes characters 9-14 of the trimmed value, after the 8 date characters. A value of 8
    // characters or fewer gives an empty view; a shorter remainder gives only what is left.
    return v.size() > 8 ? v.substr(8, 6) : std::string_view();
}

// Empty when regras::semNossoNumero rejects the column; otherwise the untrimmed column text.
std::string_view nossoNumeroDaEmpresa(const Linha& l, std::string&) {
    const std::string_view v = l[C::NOSSO_NUMERO];
    return regras::semNossoNumero(v) ? std::string_view() : v;
}

std::string_view carteira(const Linha& l, std::string&) {
    return texto::Primeiros(texto::Apara(l[C::CARTEIRA_IMPRESSAO]), 1);
}

std::string_view modalidadeSicoob(const Linha& l, std::string&) {
    return l.inteiro(C::TIPO_COBRANCA) == 1 ? "03" : "01";
}

// Any nonzero IMPRIME_BOLETO gives "2", zero gives "1". It is used for both emissão and
// distribuição.
std::string_view emissao(const Linha& l, std::string&) { return l.inteiro(C::IMPRIME_BOLETO) != 0 ? "2" : "1"; }

std::string_view codigoMora(const Linha& l, std::string&) {
    return positivo(l, C::PORCENTAGEM_MORA_DIARIA) ? "2" : "0";
}

std::string_view codigoDesconto(const Linha& l, std::string&) { return positivo(l, C::VALOR_DESCONTO) ? "1" : "0"; }

std::string_view codigoProtesto(const Linha& l, std::string&) { return l.inteiro(C::DIAS_PROTESTO) > 0 ? "2" : "3"; }

// A positive DIAS_PROTESTO gives code "2" and the column text as the term. Zero or negative gives
// code "3" and "00".
std::string_view prazoProtesto(const Linha& l, std::string&) {
    return l.inteiro(C::DIAS_PROTESTO) > 0 ? l[C::DIAS_PROTESTO] : "00";
}

std::string_view codigoMulta(const Linha& l, std::string&) { return positivo(l, C::PORCENTAGEM_MULTA) ? "2" : "0"; }

std::string_view tipoInscricaoCedente(const Linha& l, std::string& s) {
    return regras::digitoDoTipo(sicoob::tipoInscricaoCedente(l, s));
}

// Both dates use DATA_MULTA_240. Interest is gated by the monthly rate, and the fine by
// PORCENTAGEM_MULTA.
std::string_view dataMoraSicoob(const Linha& l, std::string&) {
    return positivo(l, C::PORCENTAGEM_MORA_MES) ? l[C::DATA_MULTA_240] : std::string_view();
}

std::string_view dataMultaSicoob(const Linha& l, std::string&) {
    return positivo(l, C::PORCENTAGEM_MULTA) ? l[C::DATA_MULTA_240] : std::string_view();
}

// A whitespace-only column counts as absent.
bool temNossoNumeroCorrespondente(const Linha& l) {
    return !texto::Apara(l[C::NOSSO_NUMERO_BCOCORRESPONDENTE]).empty();
}

}  // namespace quelvora::cnab::cnab240
