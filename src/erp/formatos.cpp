// Oracle's format models and rounding for the embedded database.
#include "erp/formatos.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace quelvora::erp::formatos {
namespace {

// Case-insensitive test of whether s at i starts with p; p must be uppercase and i at most
// s.size().
bool comeca(std::string_view s, std::size_t i, std::string_view p) {
    if (s.size() - i < p.size()) return false;
    for (std::size_t k = 0; k < p.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(s[i + k])) != p[k]) return false;
    return true;
}

// Any of these is copied as-is into a formatted date, and when reading, a model's punctuation
// matches any of them in the text, not just the same one.
bool pontuacao(char c) { return c == '/' || c == '-' || c == ':' || c == '.' || c == ',' || c == ';' || c == ' '; }

int diasNoMes(int ano, int mes) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years divisible by 400 are leap, other century years are not.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    // mes must be 1..12, which valida checks before calling.
    return mes == 2 && bissexto ? 29 : kDias[mes - 1];
}

// Years 1 to 9999 with a real day of the month; seconds stop at 59.
bool valida(const DataHora& d) {
    return d.ano >= 1 && d.ano <= 9999 && d.mes >= 1 && d.mes <= 12 && d.dia >= 1 && d.dia <= diasNoMes(d.ano, d.mes) &&
           d.hora >= 0 && d.hora < 24 && d.minuto >= 0 && d.minuto < 60 && d.segundo >= 0 && d.segundo < 60;
}

// Reads exactly `n` digits at `i` (fewer when `ate` allows a shorter run).
std::optional<int> digitos(std::string_view s, std::size_t& i, std::size_t n, bool curto = false) {
    int v = 0;
    std::size_t k = 0;
    // Reading n = 2 from "7/" gives 7 only when curto allows a one-digit run; i moves past the
    // digits read even on failure.
    for (; k < n && i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++k, ++i) v = v * 10 + (s[i] - '0');
    if (k == n || (curto && k > 0)) return v;
    return std::nullopt;
}

// The date elements of a model, in the order they are tried.
enum class Elemento { YYYY, YY, MM, DD, HH24, HH, MI, SS, J, Nenhum };
struct Nome {
    std::string_view texto;
    Elemento e;
};
// Tried in this order, so YYYY wins over YY and HH24 over HH before the shorter name can match its
// first letters.
constexpr Nome kElementos[] = {{"YYYY", Elemento::YYYY}, {"YY", Elemento::YY},   {"MM", Elemento::MM},
                               {"DD", Elemento::DD},     {"HH24", Elemento::HH24}, {"HH", Elemento::HH},
                               {"MI", Elemento::MI},     {"SS", Elemento::SS},   {"J", Elemento::J}};

// Moves i past the name found; on Nenhum i is left unchanged.
Elemento elemento(std::string_view m, std::size_t& i) {
    for (const Nome& n : kElementos)
        if (comeca(m, i, n.texto)) {
            i += n.texto.size();
            return n.e;
        }
    return Elemento::Nenhum;
}

// Appends the last two digits of a non-negative value: 7 gives "07", 123 gives "23".
void doisDigitos(std::string& s, int v) {
    s += static_cast<char>('0' + v / 10 % 10);
    s += static_cast<char>('0' + v % 10);
}

}  // namespace

std::optional<DataHora> leIso(std::string_view t) {
    // The form the database stores, "YYYY-MM-DD HH:MM:SS", read at its fixed places; any other
    // text takes the general reading below.
    if (t.size() == 19 && t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':') {
        const auto par = [t](std::size_t i) {
            // Subtracting in unsigned makes a non-digit wrap to a large value, so a < 10 alone
            // rejects it and par gives -1.
            const unsigned a = static_cast<unsigned char>(t[i]) - '0', b = static_cast<unsigned char>(t[i + 1]) - '0';
            return a < 10 && b < 10 ? static_cast<int>(a * 10 + b) : -1;
        };
        const int seculo = par(0), ano = par(2), mes = par(5), dia = par(8), hora = par(11), minuto = par(14), segundo = par(17);
        // A non-digit in any pair falls through to the general reading.
        if (seculo >= 0 && ano >= 0 && mes >= 0 && dia >= 0 && hora >= 0 && minuto >= 0 && segundo >= 0) {
            const DataHora d{seculo * 100 + ano, mes, dia, hora, minuto, segundo};
            // Well-formed but impossible, such as a 30th of February: rejected without trying the
            // general reading.
            if (!valida(d)) return std::nullopt;
            return d;
        }
    }
    // General form: four-digit year, two-digit month and day, then optionally ' ' or 'T' with
    // hours and minutes, optionally seconds and a fraction.
    DataHora d;
    std::size_t i = 0;
    auto ano = digitos(t, i, 4);
    if (!ano || i >= t.size() || t[i++] != '-') return std::nullopt;
    auto mes = digitos(t, i, 2);
    if (!mes || i >= t.size() || t[i++] != '-') return std::nullopt;
    auto dia = digitos(t, i, 2);
    if (!dia) return std::nullopt;
    d.ano = *ano, d.mes = *mes, d.dia = *dia;
    if (i < t.size() && (t[i] == ' ' || t[i] == 'T')) {
        ++i;
        auto h = digitos(t, i, 2);
        if (!h || i >= t.size() || t[i++] != ':') return std::nullopt;
        auto mi = digitos(t, i, 2);
        if (!mi) return std::nullopt;
        d.hora = *h, d.minuto = *mi;
        if (i < t.size() && t[i] == ':') {
            ++i;
            auto ss = digitos(t, i, 2);
            if (!ss) return std::nullopt;
            d.segundo = *ss;
            // Fraction digits are skipped, not rounded into the seconds.
            if (i < t.size() && t[i] == '.')
                for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]));) ++i;
        }
    }
    // Any text left over rejects the whole value.
    if (i != t.size() || !valida(d)) return std::nullopt;
    return d;
}

std::string iso(const DataHora& d) {
    const auto doisDigitosValidos = [](int v) { return v >= 0 && v <= 99; };
    if (d.ano < 0 || d.ano > 9999 || !doisDigitosValidos(d.mes) || !doisDigitosValidos(d.dia) ||
        !doisDigitosValidos(d.hora) || !doisDigitosValidos(d.minuto) || !doisDigitosValidos(d.segundo)) {
        // Out-of-range fields go through snprintf, which may give wider or negative fields; 96
        // bytes hold six ints.
        char b[96];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", d.ano, d.mes, d.dia, d.hora, d.minuto, d.segundo);
        return b;
    }
    // Written by hand: this runs for every date a statement computes.
    std::string s;
    s.reserve(19);
    // Century then year in century: year 345 writes 03 and 45.
    doisDigitos(s, d.ano / 100);
    doisDigitos(s, d.ano % 100);
    s += '-';
    doisDigitos(s, d.mes);
    s += '-';
    doisDigitos(s, d.dia);
    s += ' ';
    doisDigitos(s, d.hora);
    s += ':';
    doisDigitos(s, d.minuto);
    s += ':';
    doisDigitos(s, d.segundo);
    return s;
}

// Julian Day Number of a Gregorian date: a is 1 for January and February, so y and m count years
// from March and months with March as 0, putting the leap day at the end of the shifted year.
long diaJuliano(const DataHora& d) {
    const long a = (14 - d.mes) / 12, y = d.ano + 4800 - a, m = d.mes + 12 * a - 3;
    return d.dia + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Inverse of diaJuliano; fills only day, month and year.
DataHora deDiaJuliano(long j) {
    const long a = j + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
    const long d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    DataHora r;
    r.dia = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    r.mes = static_cast<int>(m + 3 - 12 * (m / 10));
    r.ano = static_cast<int>(100 * b + d - 4800 + m / 10);
    return r;
}

std::optional<ModeloData> leModeloData(std::string_view m) {
    ModeloData r;
    // A leading FM is dropped; it changes nothing in the parts.
    if (comeca(m, 0, "FM")) m.remove_prefix(2);
    for (std::size_t i = 0; i < m.size();) {
        if (m[i] == '"') {
            const auto fim = m.find('"', i + 1);
            // A quoted literal without a closing quote invalidates the model.
            if (fim == std::string_view::npos) return std::nullopt;
            // Literals carry code -1; elements carry their Elemento value and an empty text.
            r.partes.push_back({-1, std::string(m.substr(i + 1, fim - i - 1))});
            i = fim + 1;
        } else if (pontuacao(m[i])) {
            r.partes.push_back({-1, std::string(1, m[i++])});
        } else {
            const Elemento e = elemento(m, i);
            // Any other letter invalidates the whole model.
            if (e == Elemento::Nenhum) return std::nullopt;
            r.partes.push_back({static_cast<int>(e), {}});
        }
    }
    return r;
}

std::string formataData(const DataHora& d, const ModeloData& m) {
    std::string s;
    formataData(d, m, s);
    return s;
}

void formataData(const DataHora& d, const ModeloData& m, std::string& s) {
    // Clears and refills s, so a caller can reuse one buffer across rows.
    s.clear();
    for (const auto& [codigo, literal] : m.partes) {
        switch (codigo < 0 ? Elemento::Nenhum : static_cast<Elemento>(codigo)) {
            case Elemento::YYYY:
                doisDigitos(s, d.ano / 100);
                doisDigitos(s, d.ano % 100);
                break;
            case Elemento::YY: doisDigitos(s, d.ano % 100); break;
            case Elemento::MM: doisDigitos(s, d.mes); break;
            case Elemento::DD: doisDigitos(s, d.dia); break;
            case Elemento::HH24: doisDigitos(s, d.hora); break;
            // Twelve-hour clock: hours 0 and 12 give 12, hour 13 gives 01.
            case Elemento::HH: doisDigitos(s, d.hora % 12 == 0 ? 12 : d.hora % 12); break;
            case Elemento::MI: doisDigitos(s, d.minuto); break;
            case Elemento::SS: doisDigitos(s, d.segundo); break;
            // The day number, unpadded.
            case Elemento::J: s += std::to_string(diaJuliano(d)); break;
            case Elemento::Nenhum: s += literal; break;
        }
    }
}

std::optional<std::string> formataData(const DataHora& d, std::string_view m) {
    const auto modelo = leModeloData(m);
    if (!modelo) return std::nullopt;
    return formataData(d, *modelo);
}

std::optional<DataHora> leData(std::string_view t, std::string_view m) {
    // Fields the model lacks keep 0001-01-01 00:00:00.
    DataHora d{1, 1, 1, 0, 0, 0};
    std::size_t i = 0;
    if (comeca(m, 0, "FM")) m.remove_prefix(2);
    for (std::size_t k = 0; k < m.size();) {
        if (pontuacao(m[k])) {
            // Punctuation in the model must meet some punctuation in the text: "DD/MM" also reads
            // "05-06".
            if (i >= t.size() || !pontuacao(t[i])) return std::nullopt;
            ++i, ++k;
            continue;
        }
        std::optional<int> v;
        switch (elemento(m, k)) {
            // Only YYYY demands all four digits; the other fields accept one or two.
            case Elemento::YYYY: v = digitos(t, i, 4), d.ano = v.value_or(0); break;
            // Two-digit years land in 2000..2099: "98" reads as 2098.
            case Elemento::YY: v = digitos(t, i, 2), d.ano = 2000 + v.value_or(0); break;
            case Elemento::MM: v = digitos(t, i, 2, true), d.mes = v.value_or(0); break;
            case Elemento::DD: v = digitos(t, i, 2, true), d.dia = v.value_or(0); break;
            case Elemento::HH24:
            case Elemento::HH: v = digitos(t, i, 2, true), d.hora = v.value_or(0); break;
            case Elemento::MI: v = digitos(t, i, 2, true), d.minuto = v.value_or(0); break;
            case Elemento::SS: v = digitos(t, i, 2, true), d.segundo = v.value_or(0); break;
            case Elemento::J: {
                v = digitos(t, i, 7, true);
                // J replaces every field read so far with the date of that day number.
                if (v) d = deDiaJuliano(*v);
                break;
            }
            case Elemento::Nenhum: return std::nullopt;
        }
        // A missing digit run fails the read; the value_or(0) above only fills the field
        // meanwhile.
        if (!v) return std::nullopt;
    }
    // Trailing text or an impossible date fails.
    if (i != t.size() || !valida(d)) return std::nullopt;
    return d;
}

// Accepts an optional FM, digits 0 and 9, at most one separator (D gives ',', '.' gives '.') or
// one V, and nothing else.
std::optional<ModeloNumero> leModeloNumero(std::string_view m) {
    ModeloNumero r;
    r.fm = comeca(m, 0, "FM");
    if (r.fm) m.remove_prefix(2);
    bool depoisV = false;
    for (char c : m) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u == '0' || u == '9') {
            // After a separator digits count decimals; after V each adds a scaling place and a
            // forced 0 to the integer part, so "FM99V99" scales by 100 and prints 0.05 as "05".
            if (r.separador != 0) ++r.decimais;
            else if (depoisV) ++r.casasV, r.inteiro += '0';
            else r.inteiro += u;
        } else if ((u == 'D' || u == '.') && r.separador == 0 && !depoisV) {
            r.separador = u == 'D' ? ',' : '.';
        } else if (u == 'V' && r.separador == 0 && !depoisV) {
            depoisV = true;
        } else {
            return std::nullopt;
        }
    }
    // A model with no digits at all is rejected.
    if (r.inteiro.empty() && r.decimais == 0) return std::nullopt;
    // The width after FM, used for the overflow text of '#'.
    r.largura = m.size();
    const auto primeiroZero = r.inteiro.find('0');
    // Digits from the first 0 onward are forced: "9099" forces three, "999" none.
    r.forcados = primeiroZero == std::string::npos ? 0 : r.inteiro.size() - primeiroZero;
    return r;
}

namespace {

// The general way, for a value already scaled and rounded (`escalado`) and its units.
std::string formataNumeroGeral(double escalado, double unidades, const ModeloNumero& m) {
    std::string digitosTexto, parteDecimal;
    // Below 9e17 the units are rounded to an integer and split into integer and decimal digits;
    // larger values are printed with %f.
    if (unidades < 9e17) {
        digitosTexto = std::to_string(static_cast<long long>(std::llround(unidades)));
        const auto d = static_cast<std::size_t>(m.decimais);
        // Pads so at least one digit precedes the decimals: 5 units with two decimals becomes
        // "005", split as "0" and "05".
        if (digitosTexto.size() <= d) digitosTexto.insert(0, d + 1 - digitosTexto.size(), '0');
        parteDecimal = digitosTexto.substr(digitosTexto.size() - d);
        digitosTexto.resize(digitosTexto.size() - d);
    } else {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", m.decimais, std::fabs(escalado));
        digitosTexto = buf;
        if (const auto ponto = digitosTexto.find('.'); ponto != std::string::npos) {
            parteDecimal = digitosTexto.substr(ponto + 1);
            digitosTexto.resize(ponto);
        }
    }
    // A lone 0 before decimals is dropped unless a 0 in the model forces it, so "99.99" prints
    // 0.05 as "   .05".
    if (digitosTexto == "0" && m.forcados == 0 && m.decimais > 0) digitosTexto.clear();
    // Too many integer digits give largura + 1 '#' characters: "99" with 123 gives "###".
    if (digitosTexto.size() > m.inteiro.size()) return std::string(m.largura + 1, '#');
    if (digitosTexto.size() < m.forcados) digitosTexto.insert(0, m.forcados - digitosTexto.size(), '0');
    std::string s;
    s.reserve(m.largura + 2);
    // The sign takes its own position; without FM a blank holds it for positive values.
    if (escalado < 0) s += '-';
    else if (!m.fm) s += ' ';
    s += digitosTexto;
    if (m.separador != 0) s.append(1, m.separador).append(parteDecimal);
    // Integer digits, the sign position and the separator with its decimals; shorter results are
    // padded on the left unless FM is set.
    const std::size_t largura = m.inteiro.size() + 1 + (m.separador ? 1 + static_cast<std::size_t>(m.decimais) : 0);
    if (!m.fm && s.size() < largura) s.insert(0, largura - s.size(), ' ');
    return s;
}

// The usual case of formataNumero (a whole number of units below 9e17, few decimals, fits the
// model), written without building its parts as strings; false leaves the rest to the general way.
bool formataNumeroCurto(double escalado, double unidades, const ModeloNumero& m, std::string& s) {
    if (!(unidades < 9e17) || m.decimais > 30) return false;
    char numero[64];
    // Digits start in the middle of the buffer so leading zeros can be written to their left: at
    // most 18 digits go right and at most 31 characters end up left of fim.
    char* inicio = numero + 32;
    char* const fim = std::to_chars(inicio, numero + sizeof numero, static_cast<long long>(std::llround(unidades))).ptr;
    const auto casas = static_cast<std::size_t>(m.decimais);
    while (static_cast<std::size_t>(fim - inicio) <= casas) *--inicio = '0';  // at least one digit before them
    std::string_view inteiro(inicio, static_cast<std::size_t>(fim - inicio) - casas);
    const std::string_view decimal(fim - casas, casas);
    if (inteiro == "0" && m.forcados == 0 && m.decimais > 0) inteiro = {};
    // An overflow is left to the general way, which writes the '#' text.
    if (inteiro.size() > m.inteiro.size()) return false;
    s.clear();
    if (escalado < 0) s += '-';
    else if (!m.fm) s += ' ';
    // Forced zeros go before the digits, after the sign.
    if (inteiro.size() < m.forcados) s.append(m.forcados - inteiro.size(), '0');
    s += inteiro;
    if (m.separador != 0) {
        s += m.separador;
        s += decimal;
    }
    const std::size_t largura = m.inteiro.size() + 1 + (m.separador ? 1 + casas : 0);
    if (!m.fm && s.size() < largura) s.insert(0, largura - s.size(), ' ');
    return true;
}

}  // namespace

// Scales by 10 to the V places, rounds to the decimals with arredonda and counts the result in
// units of the last decimal: 1234.567 with "9999.99" gives 1234.57, 123457 units and " 1234.57".
void formataNumero(double v, const ModeloNumero& m, std::string& saida) {
    static constexpr double kPotencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The table covers up to 15 places; larger counts use pow.
    const double escalado = arredonda(m.casasV < 16 ? v * kPotencias[m.casasV] : v * std::pow(10.0, m.casasV), m.decimais);
    const double unidades = std::fabs(escalado) * (m.decimais < 16 ? kPotencias[m.decimais] : std::pow(10.0, m.decimais));
    if (formataNumeroCurto(escalado, unidades, m, saida)) return;
    saida = formataNumeroGeral(escalado, unidades, m);
}

std::string formataNumero(double v, const ModeloNumero& m) {
    std::string s;
    formataNumero(v, m, s);
    return s;
}


// Empty when the model text is invalid.
std::optional<std::string> formataNumero(double v, std::string_view m) {
    const auto modelo = leModeloNumero(m);
    if (!modelo) return std::nullopt;
    return formataNumero(v, *modelo);
}

// Rounds half away from zero at casas decimals, negative casas rounding to tens, hundreds and so
// on; infinities and NaN pass through.
double arredonda(double v, int casas) {
    if (!std::isfinite(v)) return v;
    static constexpr double kPotencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double f = casas >= 0 && casas < 16 ? kPotencias[casas] : std::pow(10.0, casas);
    const double x = v * f;
    const double piso = std::floor(x);
    // Already a whole number of units: returned as is, without the divide that could change its
    // last bit.
    if (x - piso == 0) return v;
    // A fraction within about 1e-13 relative of one half counts as a half, so a value whose binary
    // form falls just below .5 still rounds away from zero.
    const double tolerancia = std::fabs(x) * 1e-13 + 1e-13;
    double r;
    // Half away from zero: 267.5 gives 268, and -267.5 gives its floor, -268.
    if (std::fabs((x - piso) - 0.5) <= tolerancia) r = x >= 0 ? piso + 1 : piso;
    else r = std::round(x);
    return r / f;
}

}  // namespace quelvora::erp::formatos
