// The computed fields of the banks with layouts of their own.
#include "cnab/layouts/cnab400/outros_regras.hpp"

#include "cnab/decimal.hpp"
#include "cnab/layouts/regras_comuns.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::cnab::cnab400::outros {
namespace {

using C = Col;

// Writes n's decimal text into the caller's buffer s and returns a view of it, so the view stays
// valid only while s is left unchanged.
std::string_view numero(std::int64_t n, std::string& s) {
    s = std::to_string(n);
    return s;
}

// Always throws ErroCampo; the message names the rejected value, the field and the reason, plus
// the title's trimmed SEU_NUMERO so the user can find the row.
[[noreturn]] void recusa(const Linha& l, std::string_view campo, std::string_view valor, std::string_view motivo) {
    throw ErroCampo("O valor \"" + std::string(valor) + "\" de " + std::string(campo) + " " + std::string(motivo) +
                    ", título SEU_NUMERO \"" + std::string(texto::Apara(l.valorSeHouver(C::SEU_NUMERO))) +
                    "\"; o arquivo não foi gerado.");
}

// A bank code read as a whole number ("643", "0643", "643.0").
std::int64_t codigoDeBanco(const Linha& l, std::string_view v, std::string_view campo) {
    // leDecimal yields a mantissa and a count of decimal places; each place is stripped only if
    // its digit is zero. "643.0" gives mantissa 6430 and one place, so 643. "643.5" leaves 5 in
    // the last place and becomes -1. Text that does not parse, or a negative code, also ends at
    // -1.
    const std::optional<Decimal> d = leDecimal(v);
    std::int64_t n = d ? d->mantissa : -1;
    for (int i = 0; d && i < d->casas; ++i) {
        if (n % 10 != 0) n = -1;
        if (n < 0) break;
        n /= 10;
    }
    if (n < 0) recusa(l, campo, v, "não é um código de banco");
    // "0643" passes as 643, but 1000 is rejected because the field holds three digits.
    if (n > 999) recusa(l, campo, v, "não cabe nas três posições do código do banco");
    return n;
}

}  // namespace

bool temMulta(const Linha& l) { return l.decimal(C::PORCENTAGEM_MULTA).positivo(); }

bool imprimeBoleto(const Linha& l) { return l.inteiro(C::IMPRIME_BOLETO) == 1; }

// The remittance's bank is used only when the title's CODIGO_BANCO trims to empty. campo follows
// the column the digits came from, so a bad code names that column; when both are empty, the error
// names CODIGO_BANCO.
std::string_view bancoDoTitulo(const Linha& l, std::string& s) {
    std::string_view v = texto::Apara(l[C::CODIGO_BANCO]);
    std::string_view campo = "CODIGO_BANCO";
    if (v.empty()) {
        v = texto::Apara(l.valorSeHouver(C::CODIGO_BANCO_REMESSA));
        campo = "CODIGO_BANCO_REMESSA";
    }
    if (v.empty()) recusa(l, "CODIGO_BANCO", v, "está vazio");
    return numero(codigoDeBanco(l, v, campo), s);
}

// Reads CODIGO_BANCO from whatever row it is given; the Rural writer passes its Q_Banco snapshot.
std::string_view codigoBanco(const Linha& l, std::string& s) {
    const std::string_view v = texto::Apara(l[C::CODIGO_BANCO]);
    if (v.empty()) recusa(l, "Q_Banco.CODIGO_BANCO", v, "está vazio");
    return numero(codigoDeBanco(l, v, "Q_Banco.CODIGO_BANCO"), s);
}

// There is no mapping beyond upper-casing: "sim" gives "S" and "x" gives "X". Only a blank value
// falls back to "N".
std::string_view aceiteComoEsta(const Linha& l, std::string& s) {
    const std::string_view v = texto::Apara(l[C::ACEITE_COBRANCA]);
    if (v.empty()) return "N";
    s = texto::MaiusculasAscii(texto::Primeiros(v, 1));
    return s;
}

// The test is exact after trimming, so a lower-case "s" gives "B".
std::string_view aceiteAB(const Linha& l, std::string&) {
    return texto::Apara(l[C::ACEITE_COBRANCA]) == "S" ? "A" : "B";
}

std::string_view especieDmNp(const Linha& l, std::string&) {
    const std::string_view e = texto::Apara(l[C::ESPECIE_BOLETO]);
    return e == "DM" ? "01" : e == "NP" ? "02" : "99";
}

std::string_view pineFlagMulta(const Linha& l, std::string&) { return temMulta(l) ? "2" : "0"; }
std::string_view pineCodigoMulta(const Linha& l, std::string&) { return temMulta(l) ? "01" : "00"; }

// Only the test is trimmed; the chosen name is returned as the column holds it.
std::string_view nomeEmpresaOuBanco(const Linha& l, std::string&) {
    return texto::Apara(l[C::TIPO_CNPJ_REMESSA]) == "E" ? l[C::NOME_EMPRESA] : l[C::NOME_BANCO];
}

// substr(2, 8) takes characters 3-10 and substr(12, 13) takes 13-25, which totals at most 21
// characters. Characters 11-12 are dropped, and a shorter value simply yields less, e.g. an
// 11-character value gives only its characters 3-10.
std::string_view seuNumeroPaulista(const Linha& l, std::string& s) {
    const std::string_view v = l[C::SEU_NUMERO];
    s.clear();
    if (v.size() > 2) s.append(v.substr(2, 8));
    if (v.size() > 12) s.append(v.substr(12, 13));
    return s;
}

std::string_view moraDiaria(const Linha& l, std::string& s) {
    const std::int64_t n = l.inteiro(C::VALOR_MORA_DIARIA);
    if (n < 0) recusa(l, "VALOR_MORA_DIARIA", l[C::VALOR_MORA_DIARIA], "é negativo");
    return numero(n, s);
}

std::string_view indusvalInstrucao1(const Linha& l, std::string&) {
    return l.inteiro(C::VALOR_ABATIMENTO) > 0 ? "07" : "00";
}

// Keeps the last five digits, e.g. remittance 1234567 gives "34567".
std::string_view numeroRemessa5(const Linha& l, std::string& s) {
    const std::int64_t n = l.inteiro(C::NUMERO_REMESSA);
    if (n < 0) recusa(l, "NUMERO_REMESSA", l[C::NUMERO_REMESSA], "é negativo");
    return numero(n % 100000, s);
}

std::string_view votorantimInstrucao2(const Linha& l, std::string&) {
    return l.inteiro(C::DIAS_PROTESTO) >= 1 ? "81" : "05";
}

std::string_view citibankEspecie(const Linha& l, std::string&) {
    return texto::Apara(l[C::ESPECIE_BOLETO]) == "DM" ? "02" : "00";
}

std::string_view citibankCarteira(const Linha& l, std::string&) { return imprimeBoleto(l) ? "07" : "01"; }

// Drops the decimal places by division, then keeps the first two characters of the whole part.
// "2.50" (mantissa 250, two places) gives "2"; "125.0" gives "12".
std::string_view nordesteMulta(const Linha& l, std::string& s) {
    const Decimal d = l.decimal(C::PORCENTAGEM_MULTA);
    if (d.mantissa < 0) recusa(l, "PORCENTAGEM_MULTA", l[C::PORCENTAGEM_MULTA], "é negativo");
    std::int64_t inteira = d.mantissa;
    for (int i = 0; i < d.casas; ++i) inteira /= 10;
    s = texto::Primeiros(std::to_string(inteira), 2);
    return s;
}

std::string_view bicAgencia(const Linha& l, std::string&) {
    return imprimeBoleto(l) && texto::Apara(l[C::CARTEIRA_IMPRESSAO]) == "09" ? "00900" : "00000";
}

// Only a null column becomes "01"; any other value, blank or not, is written as it comes.
std::string_view bicEspecie(const Linha& l, std::string&) {
    return l.nulo(C::ESPECIE_BOLETO) ? "01" : l[C::ESPECIE_BOLETO];
}

// Without a positive fine, the daily interest column is written unchanged.
std::string_view bicJuros(const Linha& l, std::string& s) {
    const Decimal multa = l.decimal(C::VALOR_MULTA);
    if (!multa.positivo()) return l[C::VALOR_MORA_DIARIA];
    // The fine spread over 30 days, in cents, rounded half to even (the ERP's ArredondaValor).
    std::int64_t divisor = 30;
    // The value is mantissa / 10^casas, so dividing the cents by 30 x 10^casas gives cents per
    // day.
    for (int i = 0; i < multa.casas; ++i) divisor *= 10;
    std::int64_t centavos = 0;
    // Multiplying by 100 before dividing keeps the arithmetic exact; a mantissa that would
    // overflow stops the file instead.
    if (__builtin_mul_overflow(multa.mantissa, 100, &centavos))
        recusa(l, "VALOR_MULTA", l[C::VALOR_MULTA], "é grande demais");
    std::int64_t q = centavos / divisor;
    const std::int64_t resto = centavos % divisor;
    // Worked example: VALOR_MULTA 0.45 is mantissa 45 with two places, so 4500 / 3000 = 1 rest
    // 1500. That is exactly half and 1 is odd, so the result is 2 cents. For 10.00, 100000 / 3000
    // = 33 rest 1000, which is below half, so 33.
    if (2 * resto > divisor || (2 * resto == divisor && q % 2 == 1)) ++q;
    return numero(q, s);
}

std::string_view bicFlagMulta(const Linha& l, std::string&) { return temMulta(l) ? "2" : "3"; }

// Without a fine, the date and percentage fields get an empty value.
std::string_view bicDataMulta(const Linha& l, std::string&) {
    return temMulta(l) ? l[C::DATA_VENCIMENTO] : std::string_view();
}

std::string_view bicPercentualMulta(const Linha& l, std::string&) {
    return temMulta(l) ? l[C::PORCENTAGEM_MULTA_CHAR] : std::string_view();
}

// Only a whole 1 or 2 passes, rewritten by numero, so "02" becomes "2". Blank text, text that does
// not parse, other numbers and values with decimal places all give "99".
std::string_view hsbcTipoPagador(const Linha& l, std::string& s) {
    const std::string_view v = texto::Apara(l[C::TIPO_INSCRICAO_CLIENTE]);
    const std::optional<Decimal> d = leDecimal(v);
    if (!v.empty() && d && d->casas == 0 && (d->mantissa == 1 || d->mantissa == 2)) return numero(d->mantissa, s);
    return "99";
}

// Zero days gives an empty field. Otherwise the trimmed text is left-padded to two characters: "5"
// gives "05", and "123" is kept whole.
std::string_view hsbcDiasProtesto(const Linha& l, std::string& s) {
    if (l.inteiro(C::DIAS_PROTESTO) == 0) return {};
    const std::string_view v = texto::Apara(l[C::DIAS_PROTESTO]);
    s.assign(v.size() < 2 ? 2 - v.size() : 0, '0');
    s.append(v);
    return s;
}

// This test and banestesInscricao's are the same TIPO_CNPJ_REMESSA test, so the type and the
// inscription always come from the same side.
std::string_view banestesTipoInscricao(const Linha& l, std::string&) {
    return texto::Apara(l[C::TIPO_CNPJ_REMESSA]) == "E" ? l[C::TIPO_INSCRICAO_SACADOR] : l[C::TIPO_INSCRICAO_AGENCIA];
}

std::string_view banestesInscricao(const Linha& l, std::string&) {
    return texto::Apara(l[C::TIPO_CNPJ_REMESSA]) == "E" ? l[C::INSCRICAO_EMPRESA] : l[C::INSCRICAO_AGENCIA];
}

std::string_view banestesFlagMulta(const Linha& l, std::string&) { return temMulta(l) ? "1" : "0"; }

std::string_view banestesPercentualMulta(const Linha& l, std::string&) {
    return temMulta(l) ? l[C::PORCENTAGEM_MULTA_CHAR] : std::string_view();
}

std::string_view banestesTipoEmpresa(const Linha& l, std::string&) {
    return regras::digitoDoTipo(l[C::TIPO_INSCRICAO_EMPRESA]);
}

std::string_view banestesAgencia(const Linha& l, std::string&) { return imprimeBoleto(l) ? "00501" : "00000"; }

std::string_view banestesValorMulta(const Linha& l, std::string& s) {
    const std::int64_t n = l.inteiro(C::VALOR_MULTA_FORMATADO);
    if (n < 0) recusa(l, "VALOR_MULTA_FORMATADO", l[C::VALOR_MULTA_FORMATADO], "é negativo");
    return numero(n, s);
}

// Both conditions must hold: the row prints a guarantor, and its instruction code is 24.
bool banestesRegistroSacador(const Linha& l) { return regras::imprimeSacador(l) && regras::codigoInstrucao(l) == 24; }

// Keeps the whole trimmed value up to 8 characters, otherwise its last 8, e.g. "1234567890" gives
// "34567890"; the result is upper-cased.
std::string_view ruralNossoNumero(const Linha& l, std::string& s) {
    const std::string_view v = texto::Apara(l[C::NOSSO_NUMERO]);
    const std::string_view n = v.size() <= 8 ? v : v.substr(v.size() - 8);
    s = texto::MaiusculasAscii(n);
    return s;
}

std::string_view ruralEmissao(const Linha& l, std::string&) { return imprimeBoleto(l) ? "01" : "21"; }

}  // namespace quelvora::cnab::cnab400::outros
