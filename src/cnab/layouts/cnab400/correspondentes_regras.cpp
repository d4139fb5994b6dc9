// The correspondent-bank and factoring rules.
#include "cnab/layouts/cnab400/correspondentes_regras.hpp"

#include "cnab/layouts/cnab400/bradesco_regras.hpp"
#include "cnab/layouts/regras_comuns.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::correspondentes {
namespace {

using C = Col;

// Trimmed SEU_NUMERO, used in this file only to name the title in the error messages below.
std::string seuNumero(const Linha& l) { return std::string(texto::Apara(l.valorSeHouver(C::SEU_NUMERO))); }

// A column counts as empty when it is null or holds only what Apara strips, so a blank but
// non-null value is treated like a null one.
bool vazio(const Linha& l, Col c) { return l.nulo(c) || texto::Apara(l[c]).empty(); }

std::string_view primeiros(const Linha& l, Col c, std::size_t n) { return texto::Primeiros(l[c], n); }

// Exact comparison after trimming: " 6 " matches "6", but "06" does not.
bool carteira(const Linha& l, std::string_view c) { return texto::Apara(l[C::CARTEIRA_IMPRESSAO]) == c; }

}  // namespace

// Accepts 1 to 18 digits after trimming. Eighteen digits stay below 10^18, so the loop below
// cannot overflow int64_t. For example, " 0341 " gives 341, while "", "34-1" or a 19-digit value
// throws ErroCampo.
std::int64_t numeroDoTitulo(const Linha& l, Col c) {
    const std::string_view v = texto::Apara(l[c]);
    bool ok = !v.empty() && v.size() <= 18;
    for (const char ch : v) ok = ok && ch >= '0' && ch <= '9';
    if (!ok)
        throw ErroCampo("O campo " + std::string(nomeColuna(c)) + " do título SEU_NUMERO \"" + seuNumero(l) +
                        "\" deveria ser um número, mas contém \"" + std::string(v) + "\"; o arquivo não foi gerado.");
    std::int64_t n = 0;
    for (const char ch : v) n = n * 10 + (ch - '0');
    return n;
}

// Every predicate built on this can throw when CODIGO_BANCO_REMESSA is not a number.
std::int64_t bancoRemessa(const Linha& l) { return numeroDoTitulo(l, C::CODIGO_BANCO_REMESSA); }

// A null or blank CODIGO_BANCO falls back to the remittance bank. For example, a blank code on a
// bank-341 remittance gives 341.
std::int64_t bancoTitulo(const Linha& l) { return vazio(l, C::CODIGO_BANCO) ? bancoRemessa(l) : numeroDoTitulo(l, C::CODIGO_BANCO); }

bool remessa341(const Linha& l) { return bancoRemessa(l) == 341; }
bool remessa212(const Linha& l) { return bancoRemessa(l) == 212; }
bool tituloDo237(const Linha& l) { return bancoTitulo(l) == 237; }
// remessa341 is tested first, so CODIGO_BANCO is parsed, and can throw, only when the remittance
// is not for 341.
bool remessa341OuTituloDo237(const Linha& l) { return remessa341(l) || tituloDo237(l); }
bool carteira6(const Linha& l) { return carteira(l, "6"); }
// Zero or a negative amount means no fine.
bool temMulta(const Linha& l) { return l.centesimos(C::PORCENTAGEM_MULTA) > 0; }
bool temNotaFiscal(const Linha& l) { return !l.nulo(C::NOTA_SAIDA); }
bool sacadorForaDaCarteira4(const Linha& l) { return regras::imprimeSacador(l) && !carteira(l, "4"); }
bool tipoCnpjEmpresa(const Linha& l) { return texto::Apara(l[C::TIPO_CNPJ_REMESSA]) == "E"; }

// The result is a view into the caller's s and is valid only while s is unchanged. The check
// against 999 keeps s at three characters or fewer, so 3 - s.size() cannot wrap. For example, 1
// becomes "001" and 237 stays "237".
std::string_view codigoBancoTitulo(const Linha& l, std::string& s) {
    const std::int64_t banco = bancoTitulo(l);
    if (banco > 999)
        throw ErroCampo("O banco " + std::to_string(banco) + " do título SEU_NUMERO \"" + seuNumero(l) +
                        "\" não cabe nas 3 posições do código do banco; o arquivo não foi gerado.");
    s = std::to_string(banco);
    s.insert(0, 3 - s.size(), '0');
    return s;
}

// The unused buffer keeps these rules in the same signature as the ones that build text in s.
std::string_view flagMulta(const Linha& l, std::string&) { return temMulta(l) ? "2" : "0"; }
std::string_view multa4c(const Linha& l, std::string&) { return primeiros(l, C::PORCENTAGEM_MULTA_4C, 13); }
std::string_view multa4cOuZero(const Linha& l, std::string& s) { return temMulta(l) ? multa4c(l, s) : "0"; }
std::string_view codigoMulta(const Linha& l, std::string&) { return temMulta(l) ? "01" : "00"; }

std::string_view nossoNumeroCarteira6(const Linha& l, std::string&) {
    return carteira6(l) ? primeiros(l, C::NOSSO_NUMERO, 11) : "0";
}

// ---- ABC Brasil ---------------------------------------------------------------------------------

std::string_view abcCorrespondente(const Linha& l, std::string&) {
    // The order of the tests decides the result: a 341 remittance wins over wallet 6. Here only
    // null, not blank, sends the correspondent's number to "0".
    if (remessa341(l)) return "0";
    if (carteira6(l)) return primeiros(l, C::NOSSO_NUMERO, 11);
    if (l.nulo(C::NOSSO_NUMERO_BCOCORRESPONDENTE)) return "0";
    return primeiros(l, C::NOSSO_NUMERO_BCOCORRESPONDENTE, 11);
}

// Unlike abcCorrespondente, this never reads NOSSO_NUMERO_BCOCORRESPONDENTE.
std::string_view abcV2Correspondente(const Linha& l, std::string& s) {
    return remessa341(l) ? "0" : nossoNumeroCarteira6(l, s);
}

// Gives 8 characters for a 341 remittance, 13 for a title of bank 237, and "0" for any other bank.
std::string_view abcNossoNumero(const Linha& l, std::string&) {
    if (remessa341(l)) return primeiros(l, C::NOSSO_NUMERO, 8);
    if (tituloDo237(l)) return primeiros(l, C::NOSSO_NUMERO, 13);
    return "0";
}

// This is false exactly when abcV2NossoNumero would fall through to a blank correspondent number.
bool abcV2TemNossoNumero(const Linha& l) {
    return remessa341OuTituloDo237(l) || !vazio(l, C::NOSSO_NUMERO_BCOCORRESPONDENTE);
}

std::string_view abcV2NossoNumero(const Linha& l, std::string& s) {
    if (remessa341OuTituloDo237(l)) return abcNossoNumero(l, s);
    return primeiros(l, C::NOSSO_NUMERO_BCOCORRESPONDENTE, 13);
}

// Other banks get the wallet as stored, untrimmed.
std::string_view abcCarteira(const Linha& l, std::string&) { return remessa341(l) ? "A" : l[C::CARTEIRA_IMPRESSAO]; }

// Banks other than 341 and 237 get a fixed code.
std::string_view abcBanco(const Linha& l, std::string& s) {
    return remessa341OuTituloDo237(l) ? codigoBancoTitulo(l, s) : "246";
}

std::string_view abcMoeda(const Linha& l, std::string&) { return remessa341(l) ? "1" : l[C::MOEDA]; }

// ---- Industrial do Brasil -----------------------------------------------------------------------

std::string_view industrialNome(const Linha& l, std::string&) {
    return tipoCnpjEmpresa(l) ? l[C::NOME_EMPRESA] : l[C::NOME_BANCO];
}

std::string_view industrialV2Tipo(const Linha& l, std::string&) {
    // With type "E", the company's "02" becomes "04" and any other value becomes "03". V3 below
    // passes the company's type through unchanged.
    if (tipoCnpjEmpresa(l)) return texto::Apara(l[C::TIPO_INSCRICAO_EMPRESA]) == "02" ? "04" : "03";
    return primeiros(l, C::TIPO_INSCRICAO_AGENCIA, 2);
}

std::string_view industrialV3Tipo(const Linha& l, std::string&) {
    return tipoCnpjEmpresa(l) ? l[C::TIPO_INSCRICAO_EMPRESA] : primeiros(l, C::TIPO_INSCRICAO_AGENCIA, 2);
}

std::string_view industrialInscricao(const Linha& l, std::string&) {
    return primeiros(l, tipoCnpjEmpresa(l) ? C::INSCRICAO_EMPRESA : C::INSCRICAO_AGENCIA, 14);
}

// ---- Rendimento ---------------------------------------------------------------------------------

std::string_view rendimentoMoeda(const Linha& l, std::string&) { return texto::Apara(l[C::MOEDA]) == "9" ? "1" : "2"; }

// The trimmed text gets "00" appended, with no check of its digits. For example, "2" gives "200".
std::string_view rendimentoMulta(const Linha& l, std::string& s) {
    s.assign(texto::Apara(l[C::PORCENTAGEM_MULTA_CHAR])).append("00");
    return s;
}

// ---- correspondent through AutBank --------------------------------------------------------------

std::string_view autbankIdentificacao(const Linha& l, std::string& s) {
    // Zeros pad the value on the left to 20 positions, except for a bank-212 remittance, whose
    // value is left as it is. For example, "12345" becomes 15 zeros followed by "12345".
    const std::string_view v = primeiros(l, C::IDENTIFICACAO_EMPRESA_COBRANCA, 20);
    const std::size_t n = texto::comprimento(v);
    s.clear();
    if (!remessa212(l) && n < 20) s.assign(20 - n, '0');
    s.append(v);
    return s;
}

std::string_view autbankBanco(const Linha& l, std::string&) {
    const std::int64_t b = bancoRemessa(l);
    // Only banks 623 and 212 fall back to DESC_BANCO. Every other bank gets the correspondent's
    // description even when it is blank.
    if ((b == 623 || b == 212) && vazio(l, C::DESC_BANCO_CORRESPONDENTE)) return l[C::DESC_BANCO];
    return l[C::DESC_BANCO_CORRESPONDENTE];
}

std::string_view autbankCorrespondente(const Linha& l, std::string&) {
    // Fills this field only for wallet 6 outside a 341 remittance.
    if (remessa341(l) || !carteira6(l)) return "0";
    return primeiros(l, C::NOSSO_NUMERO, 8);
}

bool autbankTemNossoNumero(const Linha& l) { return remessa341OuTituloDo237(l); }

std::string_view autbankNossoNumero(const Linha& l, std::string&) {
    return primeiros(l, C::NOSSO_NUMERO, remessa341(l) ? 8 : 13);
}

std::string_view autbankMoeda(const Linha& l, std::string&) {
    const std::int64_t b = bancoRemessa(l);
    return b == 341 || b == 212 ? "1" : l[C::MOEDA];
}

// ---- factoring partners -------------------------------------------------------------------------

std::string_view foneUltimos10(const Linha& l, std::string&) {
    // Keeps the last 10 bytes as counted by size(); shorter values pass whole. For example,
    // "551133334444" gives "1133334444".
    const std::string_view f = l[C::FONE_CLIENTE];
    return f.size() > 10 ? f.substr(f.size() - 10) : f;
}

std::string_view cpTipoInscricaoEmpresa(const Linha& l, std::string&) {
    // Only "02" maps to "01". Any other value, blank included, gives "02".
    return texto::Apara(l[C::TIPO_INSCRICAO_EMPRESA]) == "02" ? "01" : "02";
}

std::string_view cpTipoInscricaoCliente(const Linha& l, std::string&) {
    return texto::Apara(l[C::TIPO_INSCRICAO_CLIENTE]) == "02" ? "01" : "02";
}

std::string_view cpNossoNumero(const Linha& l, std::string& s) {
    // When IMPRIME_BOLETO is 0, no number is sent. This matches cpEmissao's "1".
    if (l.inteiro(C::IMPRIME_BOLETO) == 0) return "00";
    const std::string_view n = primeiros(l, C::NOSSO_NUMERO, 9);
    const std::size_t tamanho = texto::comprimento(n);
    // The number is left-padded to 9 digits, then the last character of
    // NOSSO_NUMERO_CREDIT_PARTNERS is appended. For example, "12345" with a partner number ending
    // in "7" gives "0000123457". Without a partner number, the result is 9 characters.
    s.assign(tamanho < 9 ? 9 - tamanho : 0, '0').append(n);
    const std::string_view itau = l[C::NOSSO_NUMERO_CREDIT_PARTNERS];
    if (!itau.empty()) s.push_back(itau.back());
    return s;
}

std::string_view cpEmissao(const Linha& l, std::string&) { return l.inteiro(C::IMPRIME_BOLETO) != 0 ? "2" : "1"; }

std::string_view naNossoNumero(const Linha& l, std::string& s) {
    // The view may point into s if bradesco::nossoNumero built its result there, so s must outlive
    // it. The result is cut to 12 characters.
    return texto::Primeiros(bradesco::nossoNumero(l, s), 12);
}

std::string_view naTipoAvalista(const Linha& l, std::string&) {
    // The guarantor's type and document are sent only when the guarantor is printed, and "0"
    // otherwise.
    return regras::imprimeSacador(l) ? l[C::TIPO_INSCRICAO_SAC_AVALISTA] : "0";
}

std::string_view naCpfAvalista(const Linha& l, std::string&) {
    return regras::imprimeSacador(l) ? l[C::CPF_CNPJ_AVALISTA] : "0";
}

}  // namespace quelvora::cnab::cnab400::correspondentes
