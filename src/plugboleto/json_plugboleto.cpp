// Writing and reading the PlugBoleto documents.
#include "plugboleto/json_plugboleto.hpp"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace quelvora::plugboleto {
namespace {

void hex4(std::string& s, unsigned unidade) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    s += "\\u";
    for (int d = 12; d >= 0; d -= 4) s += kHex[(unidade >> d) & 0xFu];
}

// The next code point of UTF-8 text; a malformed byte stands for itself (Latin-1).
char32_t proximo(std::string_view t, std::size_t& i) {
    // The lead byte gives the count of continuation bytes: three from 0xF0, two from 0xE0, one
    // from 0xC0. A sequence cut off by the end of the text is taken as a single byte.
    const auto b = static_cast<unsigned char>(t[i]);
    int mais = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b < 0x80 || i + static_cast<std::size_t>(mais) >= t.size()) {
        ++i;
        return b;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two-byte sequences, 0x0F for three,
    // 0x07 for four. Any byte that is not 10xxxxxx stops decoding, and only the lead byte is
    // consumed.
    char32_t c = b & (0x3Fu >> mais);
    for (int k = 1; k <= mais; ++k) {
        const auto x = static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]);
        if ((x & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (x & 0x3Fu);
    }
    i += static_cast<std::size_t>(mais) + 1;
    return c;
}

bool literal(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!$'()*-./@_").find(c) != std::string_view::npos;
}

void escreveTexto(std::string& s, std::string_view t) {
    s += '"';
    char anterior = 0;
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (static_cast<unsigned char>(c) < 0x80) ++i;
        switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        case '\b': s += "\\b"; break;
        case '\t': s += "\\t"; break;
        case '\n': s += "\\n"; break;
        case '\f': s += "\\f"; break;
        case '\r': s += "\\r"; break;
        // A slash is escaped only right after '<', so "</" is written as "<\/" and a lone "/"
        // stays plain.
        case '/': s += anterior == '<' ? "\\/" : "/"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x80 && literal(c)) {
                s += c;
            } else if (static_cast<unsigned char>(c) < 0x80) {
                hex4(s, static_cast<unsigned char>(c));
            } else {
                char32_t cp = proximo(t, i);
                if (cp >= 0x10000) {
                    cp -= 0x10000;
                    hex4(s, 0xD800u + static_cast<unsigned>(cp >> 10));
                    hex4(s, 0xDC00u + static_cast<unsigned>(cp & 0x3FFu));
                } else {
                    hex4(s, static_cast<unsigned>(cp));
                }
            }
        }
        anterior = c;
    }
    s += '"';
}

// Writes compact JSON, with no spaces, through escreveTexto, so object keys get the same escaping
// as values. Object members come out in the order the Json object iterates them.
void escreve(std::string& s, const Json& v) {
    switch (v.type()) {
    case Json::value_t::object: {
        s += '{';
        bool primeiro = true;
        for (const auto& [chave, valor] : v.items()) {
            if (!primeiro) s += ',';
            primeiro = false;
            escreveTexto(s, chave);
            s += ':';
            escreve(s, valor);
        }
        s += '}';
        break;
    }
    case Json::value_t::array: {
        s += '[';
        bool primeiro = true;
        for (const Json& e : v) {
            if (!primeiro) s += ',';
            primeiro = false;
            escreve(s, e);
        }
        s += ']';
        break;
    }
    case Json::value_t::string: escreveTexto(s, v.get_ref<const std::string&>()); break;
    case Json::value_t::boolean: s += v.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: s += std::to_string(v.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: s += std::to_string(v.get<std::uint64_t>()); break;
    // to_chars with no format gives the shortest text that reads back as the same double.
    case Json::value_t::number_float: {
        char b[32];
        const auto r = std::to_chars(b, b + sizeof b, v.get<double>());
        s.append(b, r.ptr);
        break;
    }
    // Any other kind of value, null included, is written as "null".
    default: s += "null";
    }
}

std::string apara(std::string_view t) {
    std::size_t a = 0, b = t.size();
    while (a < b && std::isspace(static_cast<unsigned char>(t[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(t[b - 1]))) --b;
    return std::string(t.substr(a, b - a));
}

std::string minusculas(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

bool todos(std::string_view t, int base) {
    if (t.empty()) return false;
    for (char c : t) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                      : 99;
        if (d >= base) return false;
    }
    return true;
}

// An item of the id array read as the JSON reader reads an unquoted value: a number when it
// starts like one and reads as one.
std::optional<Json> numero(const std::string& t) {
    // The sign is set aside and the rest is tried in order as hexadecimal, octal, decimal and then
    // decimal with a point. Examples: "0x1F" gives 31, "012" gives 10, "08" fails as octal and
    // gives 8, "+.5" gives 0.5, and "1e5" gives no number and stays text.
    if (t.empty() || std::string_view("0123456789+-.").find(t[0]) == std::string_view::npos) return std::nullopt;
    const bool negativo = t[0] == '-';
    const std::string_view corpo = std::string_view(t).substr(t[0] == '-' || t[0] == '+' ? 1 : 0);
    std::uint64_t u = 0;
    const auto inteiro = [&](std::string_view d, int base) -> std::optional<Json> {
        const auto r = std::from_chars(d.data(), d.data() + d.size(), u, base);
        if (r.ec != std::errc() || r.ptr != d.data() + d.size()) return std::nullopt;
        if (!negativo) return Json(u);
        // A negative integer must fit in int64. A larger magnitude gives no number, and the item
        // stays text.
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return Json(-static_cast<std::int64_t>(u));
    };
    if (corpo.size() > 2 && corpo[0] == '0' && (corpo[1] == 'x' || corpo[1] == 'X'))
        return todos(corpo.substr(2), 16) ? inteiro(corpo.substr(2), 16) : std::nullopt;
    if (corpo.size() > 1 && corpo[0] == '0' && todos(corpo, 8)) return inteiro(corpo.substr(1), 8);
    if (todos(corpo, 10)) return inteiro(corpo, 10);
    const auto ponto = corpo.find('.');
    if (ponto == std::string_view::npos || corpo.size() == 1) return std::nullopt;
    const std::string_view a = corpo.substr(0, ponto), b = corpo.substr(ponto + 1);
    if ((!a.empty() && !todos(a, 10)) || (!b.empty() && !todos(b, 10))) return std::nullopt;
    double d = 0;
    const std::string texto = (a.empty() ? "0" : std::string(a)) + "." + (b.empty() ? "0" : std::string(b));
    std::from_chars(texto.data(), texto.data() + texto.size(), d);
    return Json(negativo ? -d : d);
}

// The word tests ignore case, so "TRUE" becomes true. Empty text after trimming becomes null.
Json item(const std::string& bruto) {
    const std::string t = apara(bruto);
    const std::string m = minusculas(t);
    if (m == "true") return true;
    if (m == "false") return false;
    if (m == "null" || t.empty()) return nullptr;
    if (auto n = numero(t)) return *n;
    return t;
}

[[noreturn]] void respostaInvalida(const std::string& motivo) {
    throw ErroRespostaPlugBoleto("A resposta do PlugBoleto não é a esperada: " + motivo + ".");
}

// The parse reports failure as a discarded value instead of throwing, so every bad answer surfaces
// as ErroRespostaPlugBoleto.
Json le(std::string_view resposta) {
    Json j = Json::parse(resposta.begin(), resposta.end(), nullptr, false);
    if (j.is_discarded()) respostaInvalida("não é um documento JSON válido");
    if (!j.is_object()) respostaInvalida("não é um objeto JSON");
    return j;
}

// The message says which check failed: the container is not an object, the member is missing, or
// the member has another type.
const Json& campo(const Json& objeto, const char* nome, Json::value_t tipo, const char* descricaoTipo) {
    if (!objeto.is_object()) respostaInvalida(std::string("o campo que deveria conter \"") + nome + "\" não é um objeto");
    const auto it = objeto.find(nome);
    if (it == objeto.end()) respostaInvalida(std::string("falta o campo \"") + nome + "\"");
    if (it->type() != tipo) respostaInvalida(std::string("o campo \"") + nome + "\" não é " + descricaoTipo);
    return *it;
}

const std::string& texto(const Json& objeto, const char* nome) {
    return campo(objeto, nome, Json::value_t::string, "um texto").get_ref<const std::string&>();
}

bool bissexto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

// Accepts one to four decimal digits only, so a year has at most four digits and a sign is
// refused.
bool leInteiro(std::string_view t, int& v) {
    if (t.empty() || t.size() > 4 || !todos(t, 10)) return false;
    v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return true;
}

}  // namespace

std::string escreveJson(const Json& documento) {
    std::string s;
    escreve(s, documento);
    return s;
}

std::string desescapaLote(std::string_view t) {
    std::string s;
    s.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\\' || i + 1 >= t.size()) {
            s += t[i];
            continue;
        }
        unsigned v = 0;
        if (t[i + 1] == 'u' && i + 6 <= t.size() && todos(t.substr(i + 2, 4), 16)) {
            std::from_chars(t.data() + i + 2, t.data() + i + 6, v, 16);
            if ((v >= 0x20 && v < 0x7F) || (v >= 0xA0 && v <= 0xFF)) {
                if (v < 0x80) {
                    s += static_cast<char>(v);
                } else {
                    s += static_cast<char>(0xC0 | (v >> 6));
                    s += static_cast<char>(0x80 | (v & 0x3F));
                }
                i += 5;
                continue;
            }
        }
        s += t.substr(i, 2);  // a two-character escape, or one kept as written
        ++i;
    }
    return s;
}

// Joins the ids with commas and drops every double quote: {"12","a\"b"} gives 12,ab.
std::string textoVirgulas(const std::vector<std::string>& ids) {
    std::string s;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) s += ',';
        for (char c : ids[i])
            if (c != '"') s += c;
    }
    return s;
}

// Each comma-separated piece is typed by item: {"12","abc"} gives [12,"abc"], and an empty id
// gives null.
Json arrayIntegracao(const std::vector<std::string>& ids) {
    Json a = Json::array();
    if (ids.empty()) return a;
    // The comma text read back: an id holding a comma gives two items.
    const std::string t = textoVirgulas(ids);
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t v = t.find(',', inicio);
        a.push_back(item(t.substr(inicio, v == std::string::npos ? std::string::npos : v - inicio)));
        if (v == std::string::npos) break;
        inicio = v + 1;
    }
    return a;
}

std::string documentoIntegracao(const std::vector<std::string>& ids) { return escreveJson(arrayIntegracao(ids)); }

// The ids go into the query unencoded: {"a","b"} gives "?IdIntegracao=a,b".
std::string consultaSituacao(const std::vector<std::string>& ids) { return "?IdIntegracao=" + textoVirgulas(ids); }

// Needs exactly two slashes and a year of two or four digits, and any time after a space is
// dropped. Two-digit years fall in 2000 to 2099: "5/3/24 10:00" gives "05/03/2024". The day is
// checked against the month, with leap years.
std::optional<std::string> dataLote(std::string_view complemento) {
    std::string t = apara(complemento);
    if (const auto espaco = t.find(' '); espaco != std::string::npos) t.resize(espaco);  // a time part is dropped
    const auto b1 = t.find('/'), b2 = t.find('/', b1 == std::string::npos ? 0 : b1 + 1);
    if (b1 == std::string::npos || b2 == std::string::npos || t.find('/', b2 + 1) != std::string::npos) return std::nullopt;
    int d = 0, m = 0, a = 0;
    const std::string_view ano = std::string_view(t).substr(b2 + 1);
    if (!leInteiro(std::string_view(t).substr(0, b1), d) || !leInteiro(std::string_view(t).substr(b1 + 1, b2 - b1 - 1), m) ||
        !leInteiro(ano, a) || (ano.size() != 2 && ano.size() != 4))
        return std::nullopt;
    if (ano.size() == 2) a += 2000;
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (a < 1 || m < 1 || m > 12 || d < 1 || d > kDias[m - 1] + (m == 2 && bissexto(a) ? 1 : 0)) return std::nullopt;
    char b[40];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
    return std::string(b);
}

// The decimal mark is a comma, and at most 15 integer digits are taken, so the amount in cents
// stays within long long. "1234,567" gives 123400 + 56, rounded up by the third decimal digit to
// 123457, which is written as "1.234,57". ",5" gives "0,50".
std::optional<std::string> valorLote(std::string_view complemento) {
    std::string t = apara(complemento);
    bool negativo = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negativo = t[0] == '-';
        t.erase(0, 1);
    }
    const auto virgula = t.find(',');
    const std::string inteiro = t.substr(0, virgula);
    const std::string fracao = virgula == std::string::npos ? std::string() : t.substr(virgula + 1);
    if ((inteiro.empty() && fracao.empty()) || (!inteiro.empty() && !todos(inteiro, 10)) ||
        (!fracao.empty() && !todos(fracao, 10)) || (virgula != std::string::npos && fracao.empty() && inteiro.empty()) ||
        inteiro.size() > 15)
        return std::nullopt;
    long long centavos = 0;
    for (char c : inteiro) centavos = centavos * 10 + (c - '0');
    const std::string f = fracao + "000";
    centavos = centavos * 100 + (f[0] - '0') * 10 + (f[1] - '0');
    if (f[2] >= '5') ++centavos;  // half away from zero, as the amount's display rounds
    return formataValor(negativo ? -centavos : centavos);
}

// Dots group thousands and a comma separates the cents: 123456 gives "1.234,56" and -5 gives
// "-0,05". Zero carries no sign.
std::string formataValor(long long centavos) {
    const bool negativo = centavos < 0;
    unsigned long long c = negativo ? 0ULL - static_cast<unsigned long long>(centavos) : static_cast<unsigned long long>(centavos);
    const std::string inteiro = std::to_string(c / 100);
    std::string s;
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        if (i && (inteiro.size() - i) % 3 == 0) s += '.';
        s += inteiro[i];
    }
    char d[24];
    std::snprintf(d, sizeof d, "%02llu", c % 100);
    return (negativo && c ? "-" : "") + s + "," + d;
}

// Tipo is written as text. Code 0 adds a due date, 1 a value and 2 an abatement, each taken from
// the line's complemento. Any other code sends only the ids. A complemento that cannot be read
// throws and names the id.
std::string MontaLoteAlteracao(const std::vector<LinhaLote>& linhas, long long codigo) {
    Json lote = Json::object();
    lote["Tipo"] = std::to_string(codigo);
    Json boletos = Json::array();
    for (const LinhaLote& l : linhas) {
        Json b = Json::object();
        b["IdIntegracao"] = l.idIntegracao;
        const std::string complemento = l.complemento.value_or(std::string());
        const auto recusa = [&](const char* oQue) {
            throw ErroConversaoPlugBoleto("O complemento \"" + complemento + "\" da instrução do título de integração " +
                                          l.idIntegracao + " não é " + oQue + ".");
        };
        if (codigo == 0) {
            const auto d = dataLote(complemento);
            if (!d) recusa("uma data válida (dd/mm/aaaa)");
            b["TituloDataVencimento"] = *d;
        } else if (codigo == 1 || codigo == 2) {
            const auto v = valorLote(complemento);
            if (!v) recusa("um valor válido (ex.: 1234,56)");
            b[codigo == 1 ? "TituloValor" : "TituloValorAbatimento"] = *v;
        }
        boletos.push_back(std::move(b));
    }
    lote["Boletos"] = std::move(boletos);
    return escreveJson(lote);
}

std::string LeProtocolo(std::string_view resposta) {
    const Json j = le(resposta);
    return texto(campo(j, "_dados", Json::value_t::object, "um objeto"), "protocolo");
}

// Every item of _dados must be an object with the text fields "situacao" and "idintegracao".
std::vector<SituacaoBoleto> leSituacoes(std::string_view resposta) {
    const Json j = le(resposta);
    std::vector<SituacaoBoleto> r;
    for (const Json& e : campo(j, "_dados", Json::value_t::array, "uma lista")) r.push_back({texto(e, "situacao"), texto(e, "idintegracao")});
    return r;
}

ResultadoRemessa leResultadoRemessa(std::string_view resposta) {
    const Json j = le(resposta);
    const Json& dados = campo(j, "_dados", Json::value_t::object, "um objeto");
    const Json& sucesso = campo(dados, "_sucesso", Json::value_t::array, "uma lista");
    const Json& falha = campo(dados, "_falha", Json::value_t::array, "uma lista");
    ResultadoRemessa r;
    // A non-empty _sucesso list is returned alone, and _falha is then not read. Each failure's
    // message is the id followed by its _erro, written as JSON when that is not text.
    if (escreveJson(sucesso) != "[]") {
        for (const Json& e : sucesso)
            r.sucessos.push_back({texto(e, "arquivo"), texto(e, "remessa"), texto(e, "situacao"), texto(e, "mensagem")});
        return r;
    }
    for (const Json& e : falha) {
        const std::string& id = texto(e, "idintegracao");
        if (!e.contains("_erro")) respostaInvalida("falta o campo \"_erro\"");
        const Json& erro = e["_erro"];
        r.falhas.push_back({id + (erro.is_string() ? erro.get<std::string>() : escreveJson(erro))});
    }
    return r;
}

// Only "GERADA" and "FALHA" have their own letters. Every other situation, empty included, maps to
// 'E'.
char letraSituacao(std::string_view situacao) {
    if (situacao == "GERADA") return 'G';
    if (situacao == "FALHA") return 'F';
    return 'E';
}

}  // namespace quelvora::plugboleto
