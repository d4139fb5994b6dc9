// Banco do Brasil rules. The protest days of a registration follow one rule, used both by the
// check that runs over every row before the file is created and by the fields it decides:
//   0 days                              -> 157-158 "07" (do not protest), 392-393 blanks;
//   3, 4, 5, 10, 15, 20, 25, 30, 45     -> 157-158 the days; 392-393 the days as well when
//                                          INSTRUCAO_1 is "06" and the days are 6 to 29;
//   6 to 29, 35, 40 (the others)        -> with INSTRUCAO_1 "06": 157-158 "06" and 392-393 the
//                                          days; otherwise "00" and blanks (no protest asked);
//   anything else                       -> with INSTRUCAO_1 "06" (protest asked for) refused, with
//                                          the list of the values above; otherwise "00" and blanks.
#include "cnab/layouts/cnab400/brasil_regras.hpp"

#include <algorithm>
#include <cstdint>

#include "cnab/decimal.hpp"
#include "cnab/layouts/regras_comuns.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::brasil {
namespace {

using C = Col;

struct Protesto {
    bool aceito = true;
    std::string_view instrucao = "00";  // 157-158
    bool diasNoCampo = false;           // 392-393 carries the days
};

bool diasDaInstrucao(std::int64_t d) {
    return d == 3 || d == 4 || d == 5 || d == 10 || d == 15 || d == 20 || d == 25 || d == 30 || d == 45;
}
bool diasDoCampo(std::int64_t d) { return (d >= 6 && d <= 29) || d == 35 || d == 40; }
bool registro(const Linha& l) { return regras::codigoInstrucao(l) == 1; }
bool instrucaoProtesto(const Linha& l) { return l.inteiro(C::INSTRUCAO_1) == 6; }

Protesto avalia(const Linha& l) {
    Protesto p;
    if (!registro(l)) return p;
    const std::int64_t dias = l.inteiro(C::DIAS_PROTESTO);
    const bool seis = instrucaoProtesto(l);
    if (dias == 0) {
        p.instrucao = "07";
    } else if (diasDaInstrucao(dias)) {
        p.instrucao = {};  // the days themselves
        p.diasNoCampo = seis && dias >= 6 && dias <= 29;
    } else if (diasDoCampo(dias)) {
        p.instrucao = seis ? "06" : "00";
        p.diasNoCampo = seis;
    } else {
        p.aceito = !seis;  // the days matter only when protest is asked for
    }
    return p;
}

std::string_view doisDigitos(std::int64_t n, std::string& s) {
    s = (n < 10 ? "0" : "") + std::to_string(n);
    return s;
}

}  // namespace

void verificaConvenio(const Linha& primeira) {
    const std::string_view convenio = texto::Apara(primeira[C::CODIGO_EMPRESA_BANCO]);
    const std::size_t digitos = texto::comprimento(convenio);
    if (digitos == 7) return;
    if (digitos == 6)
        throw ErroLayout("Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil.");
    throw ErroLayout("Layout \"CNAB400\" para convênios de " + std::to_string(digitos) +
                     " dígitos não disponível para o Banco do Brasil.\rConvênio informado: " + std::string(convenio));
}

void verificaProtesto(const Linha& l) {
    if (avalia(l).aceito) return;
    std::string titulo = texto::MaiusculasAscii(texto::Primeiros(l[C::NUMERO_TITULO], 10));
    titulo.append(10 - std::min<std::size_t>(10, texto::comprimento(titulo)), ' ');
    throw ErroLayout("Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\rTítulo: " + titulo +
                     "\rDias Protesto informado: " + std::to_string(l.inteiro(C::DIAS_PROTESTO)) +
                     "\rDias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45");
}

std::string_view primeiraInstrucao(const Linha& l, std::string& s) {
    const Protesto p = avalia(l);
    if (!p.aceito) verificaProtesto(l);
    return p.instrucao.empty() ? doisDigitos(l.inteiro(C::DIAS_PROTESTO), s) : p.instrucao;
}

std::string_view diasProtesto(const Linha& l, std::string& s) {
    const Protesto p = avalia(l);
    if (!p.aceito) verificaProtesto(l);
    return p.diasNoCampo ? doisDigitos(l.inteiro(C::DIAS_PROTESTO), s) : std::string_view();
}

std::string_view carteiraSdAi(const Linha& l, std::string&) {
    const std::string_view carteira = texto::Apara(l[C::CARTEIRA_IMPRESSAO]);
    return carteira == "31" || carteira == "51" ? "SD " : "AI ";
}

std::string_view modalidade(const Linha& l, std::string&) {
    const std::int64_t tipo = l.inteiro(C::TIPO_COBRANCA);
    const std::int64_t carteira = l.inteiro(C::CARTEIRA_IMPRESSAO);
    const bool onzeOuDezessete = carteira == 11 || carteira == 17;
    if (tipo == 2 && onzeOuDezessete) return "04DSC";
    if (tipo == 3 && onzeOuDezessete) return "08VDR";
    if (tipo == 4 && carteira == 17) return "02VIN";
    return {};
}

// The fine applies when PORCENTAGEM_MULTA, read as a whole number, is 1 or more.
bool multaAplica(const Linha& l) {
    const Decimal d = l.decimal(C::PORCENTAGEM_MULTA);
    std::int64_t um = 1;
    for (int i = 0; i < d.casas && um < INT64_MAX / 10; ++i) um *= 10;
    return d.mantissa >= um;
}

std::string_view codigoMulta(const Linha& l, std::string&) { return multaAplica(l) ? "2" : "9"; }

std::string_view dataMulta(const Linha& l, std::string&) { return multaAplica(l) ? l[C::DATA_MULTA] : "000000"; }

std::string_view percentualMulta(const Linha& l, std::string&) {
    return multaAplica(l) ? l[C::PORCENTAGEM_MULTA_CHAR] : "0";
}

}  // namespace quelvora::cnab::cnab400::brasil
