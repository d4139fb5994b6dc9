// Token-level rewrites that let the embedded database run the library's Oracle statements.
#include "session/dialeto.hpp"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "erp/rotinas.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::sessao {
namespace {

enum class Tipo : std::uint8_t { Espaco, Comentario, Texto, Citado, Parametro, Identificador, Numero, Simbolo };

// Each token's text is a view into the string given to tokens, so that string must outlive the
// vector.
struct Token {
    Tipo tipo;
    std::string_view texto;
};

// Bytes at or above 0x80 count as letters, so a UTF-8 name stays one identifier.
bool letra(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
// Digits, "$" and "#" may continue a word but never start one, so "PKG$X" and "V#1" are single
// identifiers.
bool palavra(char c) { return letra(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '#'; }

// Gives the index just past the closing sequence, or the end of s when it is never closed, so an
// unclosed comment or quote takes the rest of the text.
std::size_t fimDe(std::string_view s, std::size_t i, std::string_view fecho) {
    const auto p = s.find(fecho, i);
    return p == std::string_view::npos ? s.size() : p + fecho.size();
}

// Joining the token texts in order gives back s exactly, which is what lets traduzInstrucao copy
// every untouched token verbatim.
std::vector<Token> tokens(std::string_view s) {
    std::vector<Token> t;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        std::size_t j = i + 1;
        Tipo tipo = Tipo::Simbolo;
        if (std::isspace(static_cast<unsigned char>(c))) {
            while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
            tipo = Tipo::Espaco;
        } else if (c == '-' && j < s.size() && s[j] == '-') {
            // A line comment ends after its newline, and the newline is part of the token.
            j = fimDe(s, i, "\n"), tipo = Tipo::Comentario;
        } else if (c == '/' && j < s.size() && s[j] == '*') {
            j = fimDe(s, i + 2, "*/"), tipo = Tipo::Comentario;
        } else if (c == '\'') {
            // A doubled quote is an escaped quote, so 'it''s' is one literal and the loop stops at
            // the first lone quote.
            for (; j < s.size(); ++j)
                if (s[j] == '\'') {
                    if (j + 1 < s.size() && s[j + 1] == '\'') ++j;
                    else break;
                }
            // The literal includes its closing quote, and min caps it at the end when the quote is
            // missing.
            j = std::min(j + 1, s.size()), tipo = Tipo::Texto;
        } else if (c == '"') {
            j = fimDe(s, i + 1, "\""), tipo = Tipo::Citado;
        } else if (c == ':' && j < s.size() && palavra(s[j])) {
            while (j < s.size() && palavra(s[j])) ++j;
            // A colon counts only when a word character follows, so ":conta" is a parameter while
            // ":=" and a lone ":" are symbols.
            tipo = Tipo::Parametro;
        } else if (letra(c)) {
            while (j < s.size() && palavra(s[j])) ++j;
            tipo = Tipo::Identificador;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
            tipo = Tipo::Numero;
        } else if (j < s.size()) {
            const std::string_view par = s.substr(i, 2);
            if (par == "||" || par == "<=" || par == ">=" || par == "<>" || par == "!=" || par == ":=") ++j;
        }
        t.push_back({tipo, s.substr(i, j - i)});
        // Each pass moves i forward by at least one character, so the loop ends.
        i = j;
    }
    return t;
}

// Uppercases byte by byte, so keyword and routine tests ignore case.
std::string maiusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Whitespace and comments are passed over when the code looks for neighbours, but they are still
// copied to the output.
bool significativo(const Token& t) { return t.tipo != Tipo::Espaco && t.tipo != Tipo::Comentario; }

// Index of the next significant token at or after i, or the size.
std::size_t proximo(const std::vector<Token>& t, std::size_t i) {
    while (i < t.size() && !significativo(t[i])) ++i;
    return i;
}

// The keyword must be given in uppercase, and the test is false past the end.
bool eh(const std::vector<Token>& t, std::size_t i, std::string_view palavraChave) {
    return i < t.size() && t[i].tipo == Tipo::Identificador && maiusculas(t[i].texto) == palavraChave;
}

bool simbolo(const std::vector<Token>& t, std::size_t i, std::string_view s) {
    return i < t.size() && t[i].tipo == Tipo::Simbolo && t[i].texto == s;
}

// Built once on first use and held in uppercase, to match the uppercase dotted names that cadeia
// returns.
const std::set<std::string>& rotinas() {
    static const std::set<std::string> r = [] {
        std::set<std::string> s;
        for (std::string_view n : erp::rotinasErp()) s.insert(maiusculas(n));
        return s;
    }();
    return r;
}

// Keeps the order of first use and skips repeats, so ":a ... :a" binds "a" once.
void acrescentaParametro(InstrucaoSql& r, std::string_view nome) {
    const QString n = QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
    for (const QString& p : r.parametros)
        if (p == n) return;
    r.parametros.push_back(n);
}

// A dotted name starting at i (identifiers joined by "."); `fim` gets the index after it.
std::string cadeia(const std::vector<Token>& t, std::size_t i, std::size_t& fim) {
    std::string nome = maiusculas(t[i].texto);
    fim = i + 1;
    // Only adjacent tokens join: "a.b.c" gives "A.B.C" with fim at i + 5, while "a . b" stops
    // after "A".
    while (simbolo(t, fim, ".") && fim + 1 < t.size() && t[fim + 1].tipo == Tipo::Identificador) {
        nome += '.' + maiusculas(t[fim + 1].texto);
        fim += 2;
    }
    return nome;
}

// Rewrites one statement (tokens [de, ate)); a procedure call becomes a SELECT of the function.
// The PostgreSQL function of an ERP routine: "ZORFA_FIN.PKG_REMESSA.X" -> "ZORFA_FIN.PKG_REMESSA__X".
std::string nomePostgresql(const std::string& nome) {
    const auto primeiro = nome.find('.');
    const auto ultimo = nome.rfind('.');
    // A name with fewer than two dots is returned unchanged. Only the last dot is replaced, so
    // "A.B.C.D" becomes "A.B.C__D".
    if (primeiro == std::string::npos || primeiro == ultimo) return nome;
    return nome.substr(0, ultimo) + "__" + nome.substr(ultimo + 1);
}

// Index of the significant token before i (at or after `de`), or npos.
std::size_t anterior(const std::vector<Token>& t, std::size_t de, std::size_t i) {
    // Moves backwards over whitespace and comments and never goes below `de`.
    while (i > de) {
        --i;
        if (significativo(t[i])) return i;
    }
    return std::string::npos;
}

// The parameter at i is the first argument of NVL and the second is a number.
bool nvlDeNumero(const std::vector<Token>& t, std::size_t de, std::size_t i) {
    // Example: in "NVL(:v, 0)" the "(" comes before :v, NVL comes before the "(", and "," and then
    // a Numero follow, so the result is true; "NVL(:v, 'x')" gives false.
    const std::size_t abre = anterior(t, de, i);
    if (abre == std::string::npos || !simbolo(t, abre, "(")) return false;
    const std::size_t funcao = anterior(t, de, abre);
    if (funcao == std::string::npos || !eh(t, funcao, "NVL")) return false;
    const std::size_t virgula = proximo(t, i + 1);
    const std::size_t valor = proximo(t, virgula + 1);
    return simbolo(t, virgula, ",") && valor < t.size() && t[valor].tipo == Tipo::Numero;
}

InstrucaoSql traduzInstrucao(const std::vector<Token>& t, std::size_t de, std::size_t ate, Dialeto d) {
    const bool pg = d == Dialeto::Postgresql;
    InstrucaoSql r;
    std::string s;
    // A statement that starts with an ERP routine is a procedure call. It gets "SELECT " and
    // starts at the routine, which drops any comment before it.
    const std::size_t primeiro = proximo(t, de);
    std::size_t fimPrimeiro = primeiro;
    if (primeiro < ate && t[primeiro].tipo == Tipo::Identificador && rotinas().count(cadeia(t, primeiro, fimPrimeiro))) {
        s += "SELECT ";
        de = primeiro;
    }
    // PostgreSQL: per level of parentheses, whether its query takes "LIMIT 1" (it had ROWNUM = 1)
    // or its closing parenthesis goes (the one of TABLE(...)).
    enum class Nivel : std::uint8_t { Normal, Limite, Tabela };
    // The bottom level stands for the statement itself, and the size check below keeps an
    // unmatched ")" from popping it.
    std::vector<Nivel> niveis{Nivel::Normal};
    for (std::size_t i = de; i < ate;) {
        const Token& k = t[i];
        // The parameter is recorded before any rewrite; the CAST form below still carries its
        // text.
        if (k.tipo == Tipo::Parametro) acrescentaParametro(r, k.texto.substr(1));
        // Every semicolon in the range is dropped.
        if (simbolo(t, i, ";")) {
            ++i;
            continue;
        }
        if (pg && simbolo(t, i, "(")) {
            niveis.push_back(Nivel::Normal);
        } else if (pg && simbolo(t, i, ")") && niveis.size() > 1) {
            const Nivel n = niveis.back();
            niveis.pop_back();
            // The ")" of TABLE( is dropped, so "TABLE(f(:x))" becomes "f(:x)".
            if (n == Nivel::Tabela) {
                ++i;
                continue;
            }
            // " LIMIT 1" goes in before the ")" that is copied later, so it closes the subquery
            // itself.
            if (n == Nivel::Limite) s += " LIMIT 1";
        } else if (pg && eh(t, i, "TABLE") && simbolo(t, proximo(t, i + 1), "(")) {
            // TABLE(pipelined function) reads the set-returning function itself
            i = proximo(t, i + 1) + 1;
            // The "(" of TABLE is consumed here, so this level stands in place of the Normal one
            // it would have pushed.
            niveis.push_back(Nivel::Tabela);
            continue;
        } else if (pg && eh(t, i, "ROWNUM") && simbolo(t, proximo(t, i + 1), "=") &&
                   proximo(t, proximo(t, i + 1) + 1) < ate && t[proximo(t, proximo(t, i + 1) + 1)].texto == "1") {
            s += "TRUE";
            niveis.back() = Nivel::Limite;
            i = proximo(t, proximo(t, i + 1) + 1) + 1;
            continue;
        }
        if (pg && k.tipo == Tipo::Parametro && nvlDeNumero(t, de, i)) {
            // NVL(:value, 0): the server types a bound value by its place; here it is a number
            s += "CAST(" + std::string(k.texto) + " AS numeric)";
            ++i;
            continue;
        }
        if (k.tipo != Tipo::Identificador) {
            s.append(k.texto);
            ++i;
            continue;
        }
        // A name counts as a call when the next significant token is "(".
        std::size_t fim = i;
        const std::string nome = cadeia(t, i, fim);
        const bool chamada = simbolo(t, proximo(t, fim), "(");
        const auto ponto = nome.rfind('.');
        if (ponto != std::string::npos && nome.substr(ponto + 1) == "NEXTVAL") {
            // The emitted name is uppercased: "zorfa.seq_x.nextval" becomes
            // "nextval('ZORFA.SEQ_X')" or "QV_NEXTVAL('ZORFA.SEQ_X')".
            s += (pg ? "nextval('" : "QV_NEXTVAL('") + nome.substr(0, ponto) + "')";
        } else if (rotinas().count(nome)) {
            // A routine used without parentheses gets "()". For example,
            // "ZORFA.PKG_ZORFA.GET_EMPRESA" becomes "ZORFA.PKG_ZORFA__GET_EMPRESA()" on
            // PostgreSQL.
            s += (pg ? nomePostgresql(nome) : erp::nomeSqlite(nome)) + (chamada ? "" : "()");
        } else if (pg && chamada && std::count(nome.begin(), nome.end(), '.') == 2) {
            s += nomePostgresql(nome);  // another packaged routine of the server
        } else if (nome == "ZORFA.CLAUSULA_IN") {
            s += pg ? "ZORFA.CLAUSULA_IN" : "temp.CLAUSULA_IN";
        } else if (pg && nome == "SYSDATE" && !chamada) {
            s += "LOCALTIMESTAMP(0)";
        } else if (pg && nome == "USER" && !chamada) {
            s += "UPPER(SESSION_USER)";
        } else if ((nome == "SYSDATE" || nome == "USER") && !chamada) {
            // On SQLite these become "QV_SYSDATE()" and "QV_USER()".
            s += "QV_" + nome + "()";
        } else if (nome == "DELETE" && !eh(t, proximo(t, fim), "FROM")) {
            s += "DELETE FROM";
        } else {
            // Names that are not rewritten keep their original spelling and case.
            for (std::size_t k2 = i; k2 < fim; ++k2) s.append(t[k2].texto);
        }
        i = fim;
    }
    // A top-level ROWNUM = 1 puts LIMIT 1 at the end of the whole statement.
    if (niveis.front() == Nivel::Limite) s += " LIMIT 1";
    r.texto = QString::fromStdString(s).trimmed();
    return r;
}

// Removes one enclosing pair of double quotes: "\"Abc\"" gives Abc, and an unquoted token is
// returned as is.
std::string semAspas(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return std::string(s.substr(1, s.size() - 2));
    return std::string(s);
}

InstrucaoSql papel(const std::vector<Token>& t, std::size_t i, Dialeto d) {
    // Positions are counted in significant tokens: the role comes two after SET, then IDENTIFIED,
    // and the password comes two after that, with the token between taken as BY.
    const std::size_t nome = proximo(t, proximo(t, i + 1) + 1);
    const std::size_t identified = proximo(t, nome + 1);
    const std::size_t senha = proximo(t, proximo(t, identified + 1) + 1);
    if (!eh(t, identified, "IDENTIFIED") || senha >= t.size()) throw Erro("Comando SET ROLE incompleto.");
    InstrucaoSql r;
    // The role, as written, and the unquoted password are bound as fixed values instead of being
    // written into the statement text.
    r.texto = d == Dialeto::Postgresql ? QStringLiteral("SELECT ZORFA.QV_SET_ROLE(:QV_PAPEL, :QV_SENHA)")
                                       : QStringLiteral("SELECT QV_SET_ROLE(:QV_PAPEL, :QV_SENHA)");
    r.fixos = {{QStringLiteral("QV_PAPEL"), QString::fromStdString(std::string(t[nome].texto))},
               {QStringLiteral("QV_SENHA"), QString::fromStdString(semAspas(t[senha].texto))}};
    return r;
}

// An anonymous block: its statements, split at the top-level semicolons.
std::vector<InstrucaoSql> bloco(const std::vector<Token>& t, std::size_t inicio, Dialeto d) {
    std::size_t fim = t.size();
    while (fim > inicio && !eh(t, fim - 1, "END")) --fim;
    if (fim <= inicio) throw Erro("Bloco BEGIN sem END.");
    std::vector<InstrucaoSql> r;
    // Parentheses are counted so that a ";" inside them does not split a statement.
    int nivel = 0;
    std::size_t de = inicio + 1;
    for (std::size_t i = de; i < fim; ++i) {
        if (eh(t, i, "DECLARE") || eh(t, i, "EXCEPTION"))
            throw Erro("O banco de dados embutido não executa blocos com DECLARE ou EXCEPTION.");
        if (simbolo(t, i, "(")) ++nivel;
        if (simbolo(t, i, ")")) --nivel;
        const bool separa = simbolo(t, i, ";") && nivel == 0;
        // The last piece ends at the END token itself, so a final statement without ";" is still
        // taken.
        if (!separa && i + 1 != fim) continue;
        const std::size_t ate = separa ? i : fim - 1;
        const std::size_t primeiro = proximo(t, de);
        // Empty pieces, COMMIT and NULL produce no statement.
        if (primeiro < ate && !eh(t, primeiro, "COMMIT") && !eh(t, primeiro, "NULL"))
            r.push_back(traduzInstrucao(t, de, ate, d));
        de = i + 1;
    }
    return r;
}

}  // namespace

// Tokenizes once, then sends the text to the Oracle pass-through, the block splitter, the SET ROLE
// form, or a single translation.
std::vector<InstrucaoSql> traduz(std::string_view oracle, Dialeto dialeto) {
    const std::vector<Token> t = tokens(oracle);
    const std::size_t primeiro = proximo(t, 0);
    if (dialeto == Dialeto::Oracle) {
        InstrucaoSql r;
        for (const Token& k : t)
            if (k.tipo == Tipo::Parametro) acrescentaParametro(r, k.texto.substr(1));
        std::string s(oracle);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
        // Oracle gets the text as written, minus trailing whitespace and one final ";". A BEGIN
        // block keeps the ";" after its END.
        if (!eh(t, primeiro, "BEGIN") && !s.empty() && s.back() == ';') s.pop_back();
        r.texto = QString::fromStdString(s);
        return {r};
    }
    // A DECLARE block is refused before anything runs.
    if (eh(t, primeiro, "DECLARE")) throw Erro("O banco de dados embutido não executa blocos com DECLARE ou EXCEPTION.");
    if (eh(t, primeiro, "BEGIN")) return bloco(t, primeiro, dialeto);
    if (eh(t, primeiro, "SET") && eh(t, proximo(t, primeiro + 1), "ROLE")) return {papel(t, primeiro, dialeto)};
    return {traduzInstrucao(t, 0, t.size(), dialeto)};
}

}  // namespace quelvora::sessao
