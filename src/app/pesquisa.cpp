// Search rules: predicates, the marker-based search statement, the in-memory comparison, captions
// and parameter names.
#include "app/pesquisa.hpp"

#include <QDateTime>
#include <QLocale>

namespace quelvora::app {

// Builds the search screens' SQL and filters: it turns an operator caption and typed value into a
// WHERE predicate, either inlined as a quoted literal or bound as a parameter, and keeps an
// editable statement as lines with a WHERE marker and an ORDER BY marker. corresponde applies the
// same operators in memory, reading the typed text as the column's kind. It also lists the
// double-quoted captions and colon parameters found in a statement. The markers must stay in the
// lines for defineWhere and defineOrderBy to find them.
const QString SqlPesquisa::kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString SqlPesquisa::kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The captions, in the order of TOperador's values: operadorDeTexto casts a caption's index
// straight to the enum.
const QStringList& textosOperador() {
    static const QStringList textos{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return textos;
}

// Unknown or empty text falls back to Contendo rather than failing.
TOperador operadorDeTexto(const QString& texto) {
    const qsizetype i = textosOperador().indexOf(texto.trimmed());
    return i < 0 ? TOperador::Contendo : static_cast<TOperador>(i);
}

namespace {

bool ehLike(TOperador op) {
    return op == TOperador::Iniciado || op == TOperador::Finalizado || op == TOperador::Contendo;
}

// The backslash is doubled first; doing it after the other two would double the backslashes they
// add. "5%_x" becomes "5\%\_x".
QString escapaLike(QString v) {
    v.replace('\\', "\\\\");
    v.replace('%', "\\%");
    v.replace('_', "\\_");
    return v;
}

QString moldeLike(TOperador op, const QString& v) {
    switch (op) {
        case TOperador::Contendo:
            return '%' + v + '%';
        case TOperador::Iniciado:
            return v + '%';
        // Covers Finalizado, the only other LIKE operator callers pass.
        default:
            return '%' + v;
    }
}

}  // namespace

// Inlines the value as a literal with its quotes doubled: "=" and "O'Neil" give "= 'O''Neil' ".
QString Predicado(const QString& operador, const QString& valor) {
    const TOperador op = operadorDeTexto(operador);
    QString v = valor.trimmed();
    if (!ehLike(op)) return operador.trimmed() + " '" + v.replace('\'', "''") + "' ";
    const QString escapado = escapaLike(v);
    // The ESCAPE clause is added only when escaping changed the value, so plain text gives a bare
    // LIKE.
    const QString escape = escapado == v ? QString() : QStringLiteral("ESCAPE '\\' ");
    return "LIKE '" + moldeLike(op, escapado).replace('\'', "''") + "' " + escape;
}

// The operator text comes from the caption list, not from the caller's text. The value is bound,
// so only LIKE values are escaped, and the ESCAPE clause is always present: Iniciado with "10%"
// binds "10\%%".
PredicadoVinculado predicadoVinculado(const QString& operador, const QString& valor,
                                      const QString& parametro) {
    const TOperador op = operadorDeTexto(operador);
    const QString v = valor.trimmed();
    if (!ehLike(op)) return {textosOperador().at(static_cast<int>(op)) + " :" + parametro + ' ', v};
    return {"LIKE :" + parametro + " ESCAPE '\\' ", moldeLike(op, escapaLike(v))};
}

QString nomeEntreAspas(const QString& coluna) {
    QString c = coluna;
    // Embedded double quotes are doubled so the name stays one quoted identifier.
    return '"' + c.replace('"', "\"\"") + '"';
}

QString expressaoColuna(const QString& coluna, Caixa caixa) {
    switch (caixa) {
        case Caixa::Maiusculas:
            return "Upper(" + nomeEntreAspas(coluna) + ')';
        case Caixa::Minusculas:
            return "Lower(" + nomeEntreAspas(coluna) + ')';
        case Caixa::Identico:
            break;
    }
    return nomeEntreAspas(coluna);
}

QString textoPorCaixa(const QString& texto, Caixa caixa) {
    switch (caixa) {
        case Caixa::Maiusculas:
            return texto.toUpper();
        case Caixa::Minusculas:
            return texto.toLower();
        case Caixa::Identico:
            break;
    }
    return texto;
}

SqlPesquisa::SqlPesquisa(const QString& sql) {
    // The caller's statement becomes a subquery, so a WHERE or ORDER BY can be added without
    // parsing it.
    m_linhas << "SELECT * FROM (" + sql + ")" << kMarcaWhere << kMarcaOrderBy;
}

qsizetype SqlPesquisa::ultimaLinha(const QString& marca) const {
    for (qsizetype i = m_linhas.size() - 1; i >= 0; --i)
        if (m_linhas[i].contains(marca)) return i;
    return -1;
}

// Replaces whatever lies between the last WHERE marker and the last ORDER BY marker: [SELECT, W,
// old, O] becomes [SELECT, W, new, O]. It does nothing when a marker is missing or ORDER BY comes
// first; an empty line just clears the clause.
void SqlPesquisa::defineWhere(const QString& linha) {
    const qsizetype w = ultimaLinha(kMarcaWhere);
    const qsizetype o = ultimaLinha(kMarcaOrderBy);
    if (w < 0 || o < w) return;
    m_linhas.remove(w, o - w);
    m_linhas.insert(w, kMarcaWhere);
    if (!linha.isEmpty()) m_linhas.insert(w + 1, linha);
}

// Everything after the last ORDER BY marker is dropped before the new line is appended.
void SqlPesquisa::defineOrderBy(const QString& linha) {
    const qsizetype o = ultimaLinha(kMarcaOrderBy);
    if (o < 0) return;
    m_linhas.resize(o + 1);
    if (!linha.isEmpty()) m_linhas << linha;
}

namespace {

// The typed text read as the column's kind; invalid when it is not one.
QVariant comoTipo(const QString& texto, const dataset::Field& campo) {
    if (campo.isNumeric()) {
        bool ok = false;
        // Brazilian form ("1.234,5") is tried before the C form ("1234.5").
        double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
        if (!ok) d = texto.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    if (campo.isDate()) {
        const QDate d = QDate::fromString(texto, "dd/MM/yyyy");
        return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
    }
    return texto;
}

int compara(const QVariant& valor, const QVariant& alvo, const dataset::Field& campo) {
    if (campo.isNumeric()) {
        const double a = valor.toDouble(), b = alvo.toDouble();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    if (campo.isDate()) {
        const QDateTime a = valor.toDateTime(), b = alvo.toDateTime();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return valor.toString().compare(alvo.toString(), Qt::CaseSensitive);
}

}  // namespace

bool corresponde(const QVariant& valor, const dataset::Field& campo, TOperador operador,
                 const QString& texto) {
    const QString t = texto.trimmed();
    // An empty filter matches every value.
    if (t.isEmpty()) return true;
    // LIKE makes no sense on numbers, so it becomes equality.
    if (campo.isNumeric() && ehLike(operador)) operador = TOperador::Igual;
    if (ehLike(operador)) {
        const QString v = valor.toString();
        if (operador == TOperador::Iniciado) return v.startsWith(t);
        if (operador == TOperador::Finalizado) return v.endsWith(t);
        return v.contains(t);
    }
    const QVariant alvo = comoTipo(t, campo);
    // Text that is not the column's kind, or a null value, never matches a comparison.
    if (!alvo.isValid() || valor.isNull()) return false;
    const int c = compara(valor, alvo, campo);
    switch (operador) {
        case TOperador::Igual:
            return c == 0;
        case TOperador::Menor:
            return c < 0;
        case TOperador::MenorIgual:
            return c <= 0;
        case TOperador::Maior:
            return c > 0;
        case TOperador::MaiorIgual:
            return c >= 0;
        // Reached by "<>".
        default:
            return c != 0;
    }
}

// Takes text between each pair of double quotes, in order. A caption contained in one already
// taken is skipped: "Nome" after "Nome Cliente". An unclosed quote ends the scan.
QStringList legendasDoSql(const QString& sql) {
    QStringList legendas;
    for (qsizetype i = sql.indexOf('"'); i >= 0;) {
        const qsizetype fim = sql.indexOf('"', i + 1);
        if (fim < 0) break;
        const QString legenda = sql.mid(i + 1, fim - i - 1);
        const bool contida = std::any_of(legendas.cbegin(), legendas.cend(),
                                         [&](const QString& l) { return l.contains(legenda); });
        if (!contida) legendas << legenda;
        i = sql.indexOf('"', fim + 1);
    }
    return legendas;
}

QStringList parametrosPesquisa(const QString& sql) {
    QStringList nomes;
    // A name runs from each colon to a space, CR, ")" or ",". Repeats are kept once, ignoring
    // case, in their first spelling.
    for (qsizetype i = sql.indexOf(':'); i >= 0; i = sql.indexOf(':', i + 1)) {
        qsizetype fim = i + 1;
        while (fim < sql.size() && !QStringView(u" \r),").contains(sql[fim])) ++fim;
        const QString nome = sql.mid(i + 1, fim - i - 1).trimmed();
        if (!nome.isEmpty() && !nomes.contains(nome, Qt::CaseInsensitive)) nomes << nome;
    }
    return nomes;
}

}  // namespace quelvora::app
