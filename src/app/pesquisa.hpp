// The search components' rules without widgets: operators and case options, the predicate text,
// the search statement with its WHERE and ORDER BY markers (the typed value always travels as a
// bound parameter), the in-memory comparison, the column captions taken from quoted aliases and
// the parameter names of a search statement.
#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "dataset/campo.hpp"

namespace quelvora::app {

enum class TOperador {
    Iniciado,
    Finalizado,
    Contendo,
    Igual,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Diferente
};
enum class Caixa { Maiusculas, Minusculas, Identico };

// The operator list's items, in `TOperador` order.
[[nodiscard]] const QStringList& textosOperador();
[[nodiscard]] TOperador operadorDeTexto(const QString& texto);  // Contendo when unknown

// The predicate as an SQL literal comparison: the value trimmed, single quotes doubled; in the
// LIKE forms "%", "_" and "\" typed by the user are escaped (with ESCAPE '\') so they compare
// as themselves.
[[nodiscard]] QString Predicado(const QString& operador, const QString& valor);

// The same comparison with the value as the bound parameter `parametro`: the text to put after
// the column and the value to bind.
struct PredicadoVinculado {
    QString texto;
    QVariant valor;
};
[[nodiscard]] PredicadoVinculado predicadoVinculado(const QString& operador, const QString& valor,
                                                    const QString& parametro);

// A column name as a quoted SQL identifier ("a""b" for a"b).
[[nodiscard]] QString nomeEntreAspas(const QString& coluna);
// Column expression and text by case option: Upper("col") / upper text, Lower / lower, as is.
[[nodiscard]] QString expressaoColuna(const QString& coluna, Caixa caixa);
[[nodiscard]] QString textoPorCaixa(const QString& texto, Caixa caixa);

// "SELECT * FROM (" + SQL + ")" followed by the two marker lines; the search replaces what
// follows each marker.
class SqlPesquisa {
public:
    static const QString kMarcaWhere;
    static const QString kMarcaOrderBy;
    explicit SqlPesquisa(const QString& sql);
    void defineWhere(const QString& linha);    // empty: no condition
    void defineOrderBy(const QString& linha);  // empty: no ordering
    [[nodiscard]] QString texto() const { return m_linhas.join('\n'); }

private:
    [[nodiscard]] qsizetype ultimaLinha(const QString& marca) const;
    QStringList m_linhas;
};

// Name of the bound parameter that carries the typed value of a search.
inline const QString kParametroPesquisa = QStringLiteral("QV_PESQUISA");

// Whether a value passes the in-memory filter: numeric columns with "Iniciado", "Finalizado" or
// "Contendo" compare for equality; LIKE forms compare literally (case as typed, after the case
// option converted the text); the other operators compare by the column's type.
[[nodiscard]] bool corresponde(const QVariant& valor, const dataset::Field& campo, TOperador operador,
                               const QString& texto);

// Every text between double quotes in the statement, in order, skipping one already contained in
// a caption collected before.
[[nodiscard]] QStringList legendasDoSql(const QString& sql);
// Parameter names of a search statement: each ":" starts a name running to the next space, CR,
// ")" or "," (trimmed); each name once.
[[nodiscard]] QStringList parametrosPesquisa(const QString& sql);

}  // namespace quelvora::app
