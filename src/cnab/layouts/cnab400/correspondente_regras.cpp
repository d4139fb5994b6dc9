// Daycoval, Fibra and Sofisa rules.
#include "cnab/layouts/cnab400/correspondente_regras.hpp"
#include "cnab/layouts/cnab400/correspondentes_regras.hpp"

#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::correspondente {
namespace {

using C = Col;

// The column's digits without leading zeros, or nothing when it is empty or not a number.
std::optional<std::int64_t> numero(std::string_view v) {
    v = texto::Apara(v);
    // Signs, spaces inside and any non-digit are refused, and the limit of 18 digits keeps n
    // within the range of std::int64_t; " 0237 " gives 237.
    if (v.empty() || v.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    for (const char ch : v) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n;
}

}  // namespace

// An empty or non-numeric code gives nullopt, which never equals any code.
bool bancoDoTitulo(const Linha& l, std::int64_t codigo) { return numero(l[C::CODIGO_BANCO]) == codigo; }

std::string_view codigoBancoTitulo(const Linha& l, std::string& s) {
    return correspondentes::codigoBancoTitulo(l, s);
}

// This tests for null, not for an empty value.
bool temNota(const Linha& l) { return !l.nulo(C::NOTA_SAIDA); }

bool temMulta(const Linha& l) { return l.decimal(C::PORCENTAGEM_MULTA).positivo(); }

std::string_view descontoMaisAbatimento(const Linha& l, std::string& s) {
    // Both values are summed as integers and written unpadded: 150 and 50 give "200".
    s = std::to_string(l.inteiro(C::VALOR_DESCONTO) + l.inteiro(C::VALOR_ABATIMENTO));
    return s;
}

std::string_view aceiteComoEsta(const Linha& l, std::string& s) {
    const std::string_view v = l[C::ACEITE_COBRANCA];
    // The check is on the raw value, so a value of only spaces is not empty and its first
    // character is kept.
    if (v.empty()) return "N";
    s = texto::MaiusculasAscii(texto::Primeiros(v, 1));
    return s;
}

std::string_view somenteAlfanumericos(std::string_view t, std::string& s) {
    s.resize(t.size());  // at most one character per byte
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        char32_t c = b;
        // An ASCII byte advances `i` by one, while proximoCodigo decodes a longer character and
        // moves `i` past it before its accent is mapped.
        if (b < 0x80) ++i;  // ASCII: one byte, no accent to map
        else c = texto::removeAcento(texto::proximoCodigo(t, i));
        c = texto::maiusculaAscii(c);
        const bool alfanumerico = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        // Any character that is not an ASCII letter or digit becomes one space, so "Ana-1" gives
        // "ANA 1" and the text keeps its character count.
        s[n++] = alfanumerico ? static_cast<char>(c) : ' ';
    }
    s.resize(n);
    return s;
}

// ---- Daycoval ----------------------------------------------------------------------------------

bool carteiraQuatro(const Linha& l) { return texto::Apara(l[C::CARTEIRA_REMESSA]) == "4"; }

std::string_view nossoNumeroDaycoval(const Linha& l, std::string&) {
    // Bank 237 is compared as a number, so a CODIGO_BANCO of "0237" also picks
    // NOSSO_NUMERO_BRADESCO.
    return bancoDoTitulo(l, 237) ? l[C::NOSSO_NUMERO_BRADESCO] : l[C::NOSSO_NUMERO];
}

std::string_view nossoNumeroProprioOuCorrespondente(const Linha& l, std::string&) {
    return bancoDoTitulo(l, 707) ? l[C::NOSSO_NUMERO] : l[C::NOSSO_NUMERO_BCOCORRESPONDENTE];
}

// Both conditions are needed: a title of bank 707, or any instruction other than 1, is not a
// correspondent registration.
bool registroDeCorrespondente(const Linha& l) { return !bancoDoTitulo(l, 707) && regras::codigoInstrucao(l) == 1; }

std::string_view abatimentoDaInstrucao(const Linha& l, std::string&) {
    // Any instruction other than 4 sends the literal "0" rather than the column.
    return regras::codigoInstrucao(l) == 4 ? l[C::VALOR_ABATIMENTO] : std::string_view("0");
}

std::string_view dataDescontoOuVencimento(const Linha& l, std::string&) {
    // Only the exact trimmed text "000000" counts as no date.
    const bool semData = texto::Apara(l[C::DATA_DESCONTO]) == "000000";
    // For example, with no discount date and a discount of 100, the due date is sent; with no date
    // and nothing to discount, the zeros in DATA_DESCONTO go as they are.
    if (semData && l.inteiro(C::VALOR_DESCONTO) + l.inteiro(C::VALOR_ABATIMENTO) > 0) return l[C::DATA_VENCIMENTO];
    return l[C::DATA_DESCONTO];
}

// ---- Fibra -------------------------------------------------------------------------------------

// The correspondent's number is 11 positions; a 12-character Bradesco number loses its check digit.
std::string_view nossoNumeroCarteira6(const Linha& l, std::string&) {
    // CARTEIRA_IMPRESSAO is trimmed before it is compared; any wallet other than "6" gives an
    // empty view, and a 12-character number is cut to 11.
    return texto::Apara(l[C::CARTEIRA_IMPRESSAO]) == "6" ? texto::Primeiros(l[C::NOSSO_NUMERO], 11) : std::string_view();
}

std::string_view nossoNumeroCarteiraD(const Linha& l, std::string&) {
    return texto::Apara(l[C::CARTEIRA_IMPRESSAO]) == "D" ? texto::Primeiros(l[C::NOSSO_NUMERO], 11) : std::string_view();
}

std::string_view nossoNumeroFora224(const Linha& l, std::string&) {
    // Bank 224 is compared as a number through bancoDoTitulo, so "0224" also clears the field.
    return bancoDoTitulo(l, 224) ? std::string_view() : l[C::NOSSO_NUMERO];
}

std::string_view codigoMulta(const Linha& l, std::string&) { return temMulta(l) ? "2" : "0"; }

std::string_view quantidadeMulta(const Linha& l, std::string&) { return temMulta(l) ? "01" : "00"; }

// ---- Sofisa ------------------------------------------------------------------------------------

std::string_view nossoNumeroSofisa(const Linha& l, std::string&) {
    // Only a trimmed nosso número of exactly "341" switches to NUMERO_TITULO_BANCO; "0341" does
    // not.
    return texto::Apara(l[C::NOSSO_NUMERO]) == "341" ? l[C::NUMERO_TITULO_BANCO] : l[C::NOSSO_NUMERO];
}

std::string_view inscricaoSacadorOuEmpresa(const Linha& l, std::string&) {
    return regras::imprimeSacador(l) ? l[C::CPF_CNPJ_AVALISTA] : l[C::INSCRICAO_EMPRESA];
}

std::string_view percentualMultaSeHouver(const Linha& l, std::string&) {
    // The same temMulta test as codigoMulta, so the code, the count and the percentage agree for
    // each title.
    return temMulta(l) ? l[C::PORCENTAGEM_MULTA_4C] : std::string_view();
}

}  // namespace quelvora::cnab::cnab400::correspondente
