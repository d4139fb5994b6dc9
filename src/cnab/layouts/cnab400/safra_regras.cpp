// Banco Safra rules. Amounts in reais are added and rounded as exact decimals.
//
// Instructions of version 3 (157-158 first, 159-160 second; only a registration carries any):
//   collection kind not simple      first "01" with interest, else "00"; second "16" with a fine
//   simple, fine + interest + protest  "16" "10"
//   simple, no interest             "08"; second "10" with protest
//   simple, interest                "01"; second "16" with a fine, else "10" with protest
#include "cnab/layouts/cnab400/safra_regras.hpp"

#include "cnab/decimal.hpp"
#include "cnab/layouts/regras_comuns.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::safra {
namespace {

using C = Col;

// Any refusal stops the whole file, and the message names the title by its trimmed SEU_NUMERO.
// Because it is noreturn, callers such as centavos can dereference a value right after checking
// it.
[[noreturn]] void recusa(const Linha& l, const std::string& oque) {
    throw ErroCampo(oque + " não pode ser enviado ao Banco Safra, título SEU_NUMERO \"" +
                    std::string(texto::Apara(l.valorSeHouver(C::SEU_NUMERO))) + "\"; o arquivo não foi gerado.");
}

// Brings both values to the larger number of places by multiplying the shorter mantissa by 10,
// then adds the mantissas. For example, 1.5 (15, 1 place) plus 0.25 (25, 2 places) gives 150 + 25
// = 175 at 2 places, which is 1.75.
Decimal soma(Decimal a, Decimal b) {
    while (a.casas < b.casas) a.mantissa *= 10, ++a.casas;
    while (b.casas < a.casas) b.mantissa *= 10, ++b.casas;
    return {a.mantissa + b.mantissa, a.casas};
}

// The amount in cents as the digits of its two-decimal text.
std::string_view centavos(const Linha& l, Decimal valor, Arredondamento modo, std::string_view nome, std::string& s) {
    // An amount that escala cannot scale, or a negative one, refuses the title. With half away
    // from zero, 0.625 becomes 63; with half to even it becomes 62.
    const std::optional<std::int64_t> c = escala(valor, 100, modo);
    if (!c || *c < 0) recusa(l, "O valor de " + std::string(nome));
    // The returned view points into s, so the caller's buffer must outlive it.
    s = std::to_string(*c);
    return s;
}

// Instruction code 1 marks a registration. Only registrations get instructions, the fine block and
// an abatement record of their own.
bool registro(const Linha& l) { return regras::codigoInstrucao(l) == 1; }
bool temJuros(const Linha& l) { return l.decimal(C::VALOR_MORA_DIARIA_S_FORMATO).positivo(); }
bool temMulta(const Linha& l) { return l.decimal(C::PORCENTAGEM_MULTA).positivo(); }
bool temProtesto(const Linha& l) { return l.inteiro(C::DIAS_PROTESTO) != 0; }
bool semDataDesconto(const Linha& l) { return texto::Apara(l[C::DATA_DESCONTO]) == "000000"; }

// When the abatement goes in its own type 6 record, the detail writes 0 so the amount is not sent
// twice.
std::int64_t abatimentoNoDetalhe(const Linha& l) {
    return abatimentoEmRegistroProprio(l) ? 0 : l.inteiro(C::VALOR_ABATIMENTO);
}

}  // namespace

// TIPO_COBRANCA 0 gives "1", 1 or 4 gives "2", and any other value gives "0".
std::string_view carteira(const Linha& l, std::string&) {
    switch (l.inteiro(C::TIPO_COBRANCA)) {
        case 0: return "1";
        case 1:
        case 4: return "2";
        default: return "0";
    }
}

std::string_view segundaInstrucao(const Linha& l, std::string&) { return temProtesto(l) ? "10" : "00"; }

// Adds the exact decimals and rounds only once. For example, 0.125 + 0.5 = 0.625 becomes "63" here
// and "62" in the half-to-even variant below.
std::string_view jurosMaisMulta(const Linha& l, std::string& s) {
    return centavos(l, soma(l.decimal(C::VALOR_MORA_DIARIA_S_FORMATO), l.decimal(C::VALOR_MULTA_DIARIA)),
                    Arredondamento::MetadeLongeDoZero, "juros por dia", s);
}

std::string_view jurosMaisMultaArredondados(const Linha& l, std::string& s) {
    return centavos(l, soma(l.decimal(C::VALOR_MORA_DIARIA_S_FORMATO), l.decimal(C::VALOR_MULTA_DIARIA)),
                    Arredondamento::MetadeParaPar, "juros por dia", s);
}

std::string_view jurosArredondados(const Linha& l, std::string& s) {
    return centavos(l, l.decimal(C::VALOR_MORA_DIARIA_S_FORMATO), Arredondamento::MetadeParaPar, "juros por dia", s);
}

std::string_view primeiraInstrucaoJuros(const Linha& l, std::string&) { return temJuros(l) ? "01" : "08"; }

// If there is no discount date, a discount of 0 and an abatement of 500 send the due date. In the
// same case dataDescontoV2 keeps "000000".
std::string_view dataDescontoV1(const Linha& l, std::string&) {
    if (semDataDesconto(l) && l.inteiro(C::VALOR_DESCONTO) + l.inteiro(C::VALOR_ABATIMENTO) > 0)
        return l[C::DATA_VENCIMENTO];
    return l[C::DATA_DESCONTO];
}

std::string_view dataDescontoV2(const Linha& l, std::string&) {
    if (semDataDesconto(l) && l.inteiro(C::VALOR_DESCONTO) > 0) return l[C::DATA_VENCIMENTO];
    return l[C::DATA_DESCONTO];
}

std::string_view desconto(const Linha& l, std::string& s) {
    s = std::to_string(l.inteiro(C::VALOR_DESCONTO));
    return s;
}

// The detail helpers use this same test, so the detail and the type 6 record always agree on where
// the abatement goes.
bool abatimentoEmRegistroProprio(const Linha& l) { return l.inteiro(C::VALOR_ABATIMENTO) > 0 && registro(l); }

std::string_view abatimentoDetalhe(const Linha& l, std::string& s) {
    s = std::to_string(abatimentoNoDetalhe(l));
    return s;
}

std::string_view abatimentoOuMulta(const Linha& l, std::string& s) {
    const std::int64_t valor = abatimentoNoDetalhe(l);
    // The field keeps the amount unless this is a registration with a fine and no abatement in the
    // detail.
    if (valor != 0 || !temMulta(l) || !registro(l)) {
        s = std::to_string(valor);
        return s;
    }
    // The fine block: the fine's date, the percentage with two decimals in four digits, "000".
    const std::string_view data = texto::Apara(l[C::DATA_MULTA]);
    // The percentage is kept to hundredths: 2.5 becomes 250, written "0250". A percentage of
    // 100.00 or more gives five digits and is refused.
    const std::optional<std::int64_t> p = escala(l.decimal(C::PORCENTAGEM_MULTA), 100, Arredondamento::MetadeLongeDoZero);
    const std::string percentual = p ? std::to_string(*p) : std::string();
    if (texto::comprimento(data) > 6) recusa(l, "A data da multa \"" + std::string(data) + "\"");
    if (!p || percentual.size() > 4) recusa(l, "O percentual de multa \"" + std::string(l[C::PORCENTAGEM_MULTA]) + "\"");
    // 6 + 4 + 3 = 13 characters, the width of the 206-218 field.
    s = texto::RetZero(data, 6) + texto::RetZero(percentual, 4) + "000";
    return s;
}

std::string_view abatimento(const Linha& l, std::string& s) {
    s = std::to_string(l.inteiro(C::VALOR_ABATIMENTO));
    return s;
}

// The result is the first instruction followed by the second. The fine-interest-protest case is
// tested before the no-interest case. For example, a simple collection with interest and a fine
// but no protest gives "0116".
std::string_view instrucoesV3(const Linha& l, std::string&) {
    if (!registro(l)) return "0000";
    const bool juros = temJuros(l), multa = temMulta(l), protesto = temProtesto(l);
    if (l.inteiro(C::TIPO_COBRANCA) != 0) {
        if (juros) return multa ? "0116" : "0100";
        return multa ? "0016" : "0000";
    }
    if (multa && juros && protesto) return "1610";
    if (!juros) return protesto ? "0810" : "0800";
    if (multa) return "0116";
    return protesto ? "0110" : "0100";
}

std::string_view totalTitulos(const Linha& l, std::string& s) {
    // The trailer total is rounded half to even, unlike the half-away rounding of jurosMaisMulta.
    return centavos(l, l.decimal(C::VALOR_TOTAL_TITULOS), Arredondamento::MetadeParaPar, "total dos títulos", s);
}

}  // namespace quelvora::cnab::cnab400::safra
