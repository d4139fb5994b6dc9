// Oracle's built-in functions that the library's statements use and SQLite lacks or treats
// differently, registered on each connection of the embedded database: NVL (empty text is null, as
// in Oracle), DECODE (null matches null), LPAD/RPAD (cut to the width), TO_CHAR/TO_DATE/TO_NUMBER,
// TRUNC and ROUND (decimal halves away from zero), GREATEST/LEAST, Unicode UPPER/LOWER; and the
// session's own values behind SYSDATE, USER, sequences and SET ROLE.
#include <QDateTime>
#include <QString>

#include <cmath>

#include "erp/conexao.hpp"
#include "erp/esquema.hpp"
#include "erp/formatos.hpp"
#include "erp/funcoes.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

namespace f = formatos;

// Oracle treats empty text as null, so both SQL NULL and zero-byte text count as absent here.
// Numbers and blobs, even empty blobs, never count as absent.
bool vazio(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL || (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

// The chosen argument is returned with its own type. For example, NVL('', 'x') gives 'x'.
void nvl(sqlite3_context* c, int, sqlite3_value** a) { sqlite3_result_value(c, vazio(a[0]) ? a[1] : a[0]); }

bool iguais(sqlite3_value* x, sqlite3_value* y) {
    // Two absent values match here, unlike SQL's `=` where NULL never equals NULL. An absent value
    // and a present one never match.
    if (vazio(x) || vazio(y)) return vazio(x) && vazio(y);
    const int tx = sqlite3_value_type(x);
    // When `x` is numeric, `y` is compared as a number, so DECODE(5, '5', ...) matches. A `y` that
    // numeroDe cannot read gives no match. Other values are compared as text.
    if (tx == SQLITE_INTEGER || tx == SQLITE_FLOAT) {
        const auto ny = numeroDe(y);
        return ny && *numeroDe(x) == *ny;
    }
    return *textoDe(x) == *textoDe(y);
}

void decode(sqlite3_context* c, int n, sqlite3_value** a) {
    if (n < 3) throw ErroErp("ORA-00938: argumentos insuficientes para DECODE");
    // The arguments after the first form search/result pairs, and `i` stops at the first unpaired
    // index. DECODE(x, 1, 'a', 2, 'b', 'z') has n = 6 and pairs 1-2 and 3-4, then i = 5 < 6, so
    // 'z' is the default. With n = 5 the loop ends at i = 5, no default exists, and the result is
    // null.
    int i = 1;
    for (; i + 1 < n; i += 2)
        if (iguais(a[0], a[i])) return sqlite3_result_value(c, a[i + 1]);
    if (i < n) sqlite3_result_value(c, a[i]);
    else sqlite3_result_null(c);
}

// LPAD/RPAD on characters: pads with the pad text, or cuts to the width keeping the left part.
bool ascii(const std::string& s) {
    // A byte of 0x80 or above is part of a UTF-8 multibyte character, so such text is padded
    // through QString instead of by bytes.
    for (char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    return true;
}

void pad(sqlite3_context* c, int n, sqlite3_value** a, bool esquerda) {
    const auto texto = textoDe(a[0]);
    const auto largura = numeroDe(a[1]);
    // Null text, a null width or a width below 1 gives null. A width such as 2.7 becomes 2 through
    // the cast.
    if (!texto || !largura || *largura < 1) return sqlite3_result_null(c);
    // A null third argument gives an empty pad, so the text is only cut to the width.
    const std::string p8 = n > 2 ? textoDe(a[2]).value_or("") : std::string(" ");
    const auto w = static_cast<std::size_t>(*largura);
    if (ascii(*texto) && ascii(p8)) {
        std::string r = texto->substr(0, w);
        // A one-character pad is filled with a single insert. A longer pad is repeated and then
        // cut: LPAD('ab', 7, 'xy') builds "xyxyxy", cuts it to "xyxyx", and gives "xyxyxab".
        if (r.size() < w && p8.size() == 1) {
            r.insert(esquerda ? 0 : r.size(), w - r.size(), p8[0]);
        } else if (r.size() < w && !p8.empty()) {
            std::string enchimento;
            while (enchimento.size() < w - r.size()) enchimento += p8;
            enchimento.resize(w - r.size());
            r = esquerda ? enchimento + r : r + enchimento;
        }
        return resultadoTexto(c, r);
    }
    // On this path widths count QString UTF-16 units, so a character outside the Basic
    // Multilingual Plane counts as two.
    const QString s = QString::fromStdString(*texto);
    const QString p = QString::fromStdString(p8);
    const auto wq = static_cast<qsizetype>(w);
    QString r;
    // Text that is already at least as wide, or an empty pad, is only cut, keeping the left part.
    if (s.size() >= wq || p.isEmpty()) {
        r = s.left(wq);
    } else {
        QString enchimento;
        while (enchimento.size() < wq - s.size()) enchimento += p;
        enchimento.truncate(wq - s.size());
        r = esquerda ? enchimento + s : s + enchimento;
    }
    resultadoTexto(c, r.toStdString());
}

void lpad(sqlite3_context* c, int n, sqlite3_value** a) { pad(c, n, a, true); }
void rpad(sqlite3_context* c, int n, sqlite3_value** a) { pad(c, n, a, false); }

// The model of a TO_CHAR call, read once per statement (SQLite keeps it with the constant argument).
struct Modelo {
    // Both readings are kept because the first argument's type decides whether the model formats a
    // number or a date. Either reading may be absent.
    std::optional<f::ModeloNumero> numero;
    std::optional<f::ModeloData> data;
    std::string texto;
};

Modelo leModelo(sqlite3_value* v) {
    Modelo m;
    // A null model reads as empty text.
    m.texto = textoDe(v).value_or("");
    m.numero = f::leModeloNumero(m.texto);
    m.data = f::leModeloData(m.texto);
    return m;
}

// The cached model, or `local` filled when the model is not a constant of the statement.
const Modelo& modeloDe(sqlite3_context* c, sqlite3_value* v, Modelo& local) {
    if (auto* m = static_cast<Modelo*>(sqlite3_get_auxdata(c, 1))) return *m;
    // SQLite owns the Modelo from here and deletes it through the lambda.
    sqlite3_set_auxdata(c, 1, new Modelo(leModelo(v)), [](void* p) { delete static_cast<Modelo*>(p); });
    // SQLite may discard auxdata at once, for example when the argument is not constant. In that
    // case the second lookup finds nothing, and the model is read into `local` on every call.
    if (auto* m = static_cast<Modelo*>(sqlite3_get_auxdata(c, 1))) return *m;
    local = leModelo(v);
    return local;
}

void toChar(sqlite3_context* c, int n, sqlite3_value** a) {
    const int tipo = sqlite3_value_type(a[0]);
    if (tipo == SQLITE_NULL) return sqlite3_result_null(c);
    // With only one argument, TO_CHAR returns the value's text form.
    if (n == 1) return resultadoTexto(c, *textoDe(a[0]));
    Modelo local;
    const Modelo& m = modeloDe(c, a[1], local);
    // resultadoTexto makes SQLite copy the text, so the next call on the same thread can overwrite
    // this buffer.
    thread_local std::string texto;  // the result, in room kept from one call to the next
    // A non-text value goes straight to the number model when there is one. Text is first tried as
    // an ISO date.
    if (m.numero && tipo != SQLITE_TEXT) {
        f::formataNumero(sqlite3_value_double(a[0]), *m.numero, texto);
        return resultadoTexto(c, texto);
    }
    const auto data = tipo == SQLITE_TEXT ? f::leIso(vistaTexto(a[0])) : std::nullopt;
    if (!data) {
        const auto numero = numeroDe(a[0]);
        // This point is reached by text that is not a date, and by a non-text value whose model is
        // not a number model. Either case fails with ORA-01722 unless a number model exists and
        // the value reads as a number.
        if (!m.numero || !numero) throw ErroErp("ORA-01722: número inválido");
        f::formataNumero(*numero, *m.numero, texto);
        return resultadoTexto(c, texto);
    }
    // A valid date with a model that is not a date model raises ORA-01821.
    if (!m.data) throw ErroErp("ORA-01821: formato de data não reconhecido: " + m.texto);
    f::formataData(*data, *m.data, texto);
    resultadoTexto(c, texto);
}

void toDate(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto texto = textoDe(a[0]);
    // Null or empty text gives null. Without a model the text must be ISO. Every result is
    // rewritten in the "YYYY-MM-DD HH:MM:SS" form.
    if (!texto || texto->empty()) return sqlite3_result_null(c);
    const auto d = n > 1 ? f::leData(*texto, textoDe(a[1]).value_or("")) : f::leIso(*texto);
    if (!d) throw ErroErp("ORA-01861: o literal não corresponde à string de formato");
    resultadoTexto(c, f::iso(*d));
}

void toNumber(sqlite3_context* c, int, sqlite3_value** a) {
    if (vazio(a[0])) return sqlite3_result_null(c);
    const auto v = numeroDe(a[0]);
    if (!v) throw ErroErp("ORA-01722: número inválido");
    // resultadoNumero returns integral values as integers, so '12.0' comes back as 12.
    resultadoNumero(c, *v);
}

void trunc(sqlite3_context* c, int n, sqlite3_value** a) {
    if (vazio(a[0])) return sqlite3_result_null(c);
    // Text that reads as an ISO date is cut to midnight. Any other text falls through to the
    // numeric path.
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        if (auto d = f::leIso(*textoDe(a[0]))) {
            d->hora = d->minuto = d->segundo = 0;
            return resultadoTexto(c, f::iso(*d));
        }
    }
    const auto v = numeroDe(a[0]);
    if (!v) throw ErroErp("ORA-01722: número inválido");
    // `escala` is 10 raised to the number of places, and a null places argument counts as 0. For
    // example, TRUNC(3.789, 2) computes trunc(378.9) / 100 = 3.78.
    const double escala = std::pow(10.0, n > 1 ? numeroDe(a[1]).value_or(0) : 0);
    resultadoNumero(c, std::trunc(*v * escala) / escala);
}

void round(sqlite3_context* c, int n, sqlite3_value** a) {
    if (vazio(a[0])) return sqlite3_result_null(c);
    const auto v = numeroDe(a[0]);
    if (!v) throw ErroErp("ORA-01722: número inválido");
    // The places argument is cut to an int, and null counts as 0. Halves are rounded away from
    // zero by arredonda.
    resultadoNumero(c, f::arredonda(*v, n > 1 ? static_cast<int>(numeroDe(a[1]).value_or(0)) : 0));
}

void extremo(sqlite3_context* c, int n, sqlite3_value** a, bool maior) {
    int escolhido = 0;
    // Any absent argument makes the whole result null.
    for (int i = 0; i < n; ++i)
        if (vazio(a[i])) return sqlite3_result_null(c);
    for (int i = 1; i < n; ++i) {
        const auto x = numeroDe(a[i]), y = numeroDe(a[escolhido]);
        // When both values read as numbers they are compared numerically, otherwise as text. The
        // comparison is strict, so among equal values the earliest one wins, and it is returned
        // with its own type.
        const bool acima = x && y ? *x > *y : *textoDe(a[i]) > *textoDe(a[escolhido]);
        const bool abaixo = x && y ? *x < *y : *textoDe(a[i]) < *textoDe(a[escolhido]);
        if (maior ? acima : abaixo) escolhido = i;
    }
    sqlite3_result_value(c, a[escolhido]);
}

void greatest(sqlite3_context* c, int n, sqlite3_value** a) { extremo(c, n, a, true); }
void least(sqlite3_context* c, int n, sqlite3_value** a) { extremo(c, n, a, false); }

void caixa(sqlite3_context* c, sqlite3_value* v, bool alta) {
    // Only SQL NULL gives null, so empty text stays empty. QString applies Unicode case rules, so
    // accented letters change case too.
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(c);
    const QString s = QString::fromStdString(*textoDe(v));
    resultadoTexto(c, (alta ? s.toUpper() : s.toLower()).toStdString());
}

void upper(sqlite3_context* c, int, sqlite3_value** a) { caixa(c, a[0], true); }
void lower(sqlite3_context* c, int, sqlite3_value** a) { caixa(c, a[0], false); }

void chr(sqlite3_context* c, int, sqlite3_value** a) {
    const auto n = numeroDe(a[0]);
    if (!n) return sqlite3_result_null(c);
    // The number is taken as one UTF-16 code unit and returned as UTF-8 text.
    resultadoTexto(c, QString(QChar(static_cast<char16_t>(*n))).toStdString());
}

// INSTR(text, search, position, occurrence): a negative position searches backwards from the end.
void instr(sqlite3_context* c, int n, sqlite3_value** a) {
    if (vazio(a[0]) || vazio(a[1])) return sqlite3_result_null(c);
    const QString s = QString::fromStdString(*textoDe(a[0])), p = QString::fromStdString(*textoDe(a[1]));
    const auto inicio = static_cast<qsizetype>(n > 2 ? numeroDe(a[2]).value_or(1) : 1);
    auto vez = static_cast<qsizetype>(n > 3 ? numeroDe(a[3]).value_or(1) : 1);
    // A position of 0, or an occurrence below 1, gives 0.
    if (inicio == 0 || vez < 1) return sqlite3_result_int(c, 0);
    // `i` is a 0-based index, and a negative position searches backwards with lastIndexOf.
    // INSTR('abcabc', 'b', -1) starts at i = 5, finds 4, and returns 5.
    qsizetype i = inicio > 0 ? inicio - 1 : s.size() + inicio;
    while (i >= 0 && i < s.size()) {
        i = inicio > 0 ? s.indexOf(p, i) : s.lastIndexOf(p, i);
        if (i < 0) break;
        if (--vez == 0) return sqlite3_result_int64(c, i + 1);
        // The search moves one character past each match, so overlapping matches count.
        // INSTR('aaa', 'aa', 1, 2) gives 2.
        i += inicio > 0 ? 1 : -1;
    }
    sqlite3_result_int(c, 0);
}

void sysdate(sqlite3_context* c, int, sqlite3_value**) {
    // The time is the local clock, in the same ISO text form used for dates here.
    resultadoTexto(c, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
}

// The user comes from the connection state given at registration.
void user(sqlite3_context* c, int, sqlite3_value**) { resultadoTexto(c, estado(c).usuario); }

void nextval(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite3_stmt* s = estado(c).instrucao(
        "UPDATE main.QV_SEQUENCIA SET ULTIMO = ULTIMO + 1 WHERE NOME = upper(?1) RETURNING ULTIMO");
    sqlite3_bind_value(s, 1, a[0]);
    const PassoUnico r = passoUnico(estado(c).db, s);
    // When no sequence row has the name, the UPDATE changes nothing and RETURNING yields no row.
    if (!r.temLinha) throw ErroErp("ORA-02289: a sequência não existe");
    sqlite3_result_int64(c, r.inteiro);
}

// SET ROLE with the password the database keeps for the role (its salted digest).
void setRole(sqlite3_context* c, int, sqlite3_value** a) {
    EstadoConexao& e = estado(c);
    // The role name is upper-cased with Unicode rules, and null becomes empty text.
    const std::string papel = QString::fromStdString(textoDe(a[0]).value_or("")).toUpper().toStdString();
    sqlite3_stmt* s = e.instrucao("SELECT SAL, RESUMO FROM main.QV_PAPEL WHERE NOME = ?1");
    sqlite3_bind_text(s, 1, papel.c_str(), -1, SQLITE_TRANSIENT);
    bool confere = false;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const std::string sal = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const std::string resumo = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The given password is digested with the stored salt and compared with the stored digest.
        // An unknown role leaves `confere` false, so it gets the same error as a wrong password.
        confere = resumoSenha(sal, textoDe(a[1]).value_or("")) == resumo;
    }
    // The reset comes before the possible throw, so the statement is never left mid-step.
    sqlite3_reset(s);
    if (!confere) throw ErroErp("ORA-01979: senha ausente ou inválida para a atribuição '" + papel + "'");
    // Only a matching password sets papelAtivo. A failure leaves it unchanged.
    e.papelAtivo = true;
    sqlite3_result_null(c);
}

// SQLite picks an entry by name and argument count, so names listed twice serve both counts, and a
// count not listed is unknown. Entries with -1 accept any count, which is why DECODE checks its
// own minimum. The session functions are registered as non-deterministic because their results
// change between calls.
constexpr Funcao kFuncoes[] = {
    {"NVL", 2, true, seguro<nvl>},           {"DECODE", -1, true, seguro<decode>},
    {"LPAD", 2, true, seguro<lpad>},         {"LPAD", 3, true, seguro<lpad>},
    {"RPAD", 2, true, seguro<rpad>},         {"RPAD", 3, true, seguro<rpad>},
    {"TO_CHAR", 1, true, seguro<toChar>},    {"TO_CHAR", 2, true, seguro<toChar>},
    {"TO_DATE", 1, true, seguro<toDate>},    {"TO_DATE", 2, true, seguro<toDate>},
    {"TO_NUMBER", 1, true, seguro<toNumber>}, {"TRUNC", 1, true, seguro<trunc>},
    {"TRUNC", 2, true, seguro<trunc>},       {"ROUND", 1, true, seguro<round>},
    {"ROUND", 2, true, seguro<round>},       {"GREATEST", -1, true, seguro<greatest>},
    {"LEAST", -1, true, seguro<least>},      {"UPPER", 1, true, seguro<upper>},
    {"LOWER", 1, true, seguro<lower>},       {"CHR", 1, true, seguro<chr>},
    {"INSTR", 3, true, seguro<instr>},       {"INSTR", 4, true, seguro<instr>},       {"QV_SYSDATE", 0, false, seguro<sysdate>},
    {"QV_USER", 0, false, seguro<user>},     {"QV_NEXTVAL", 1, false, seguro<nextval>},
    {"QV_SET_ROLE", 2, false, seguro<setRole>},
};

}  // namespace

// `e` becomes the user data of each function, and estado() reads it back on every call.
void registraFuncoesOracle(sqlite3* db, EstadoConexao* e) { registra(db, e, kFuncoes); }

}  // namespace quelvora::erp
