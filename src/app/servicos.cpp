// The framework's database calls, on the data layer.
#include "app/servicos.hpp"

#include "app/pesquisa.hpp"
#include "data/banco.hpp"
#include "data/provedor_sql.hpp"
#include "session/global_library.hpp"

namespace quelvora::app {

namespace {

// A function-local static: the name starts as the session library's connection name on first use,
// and the reference it returns lets defineConexaoPrincipal replace it for every later
// conexaoPrincipal call.
QString& nomePrincipal() {
    static QString nome = QString::fromLatin1(sessao::TGlobal_Library::kNomeConexao);
    return nome;
}

}  // namespace

QString conexaoPrincipal() {
    return nomePrincipal();
}

void defineConexaoPrincipal(const QString& nome) {
    nomePrincipal() = nome;
}

Permissoes lePermissoes(const QString& conexao) {
    const data::Tabela t = data::consulta(
        conexao,
        QStringLiteral(
            "SELECT NVL(zorfa.pkg_zorfa.get_NO_INSERT,0) NO_INSERT, NVL(zorfa.pkg_zorfa.get_NO_UPDATE,0) "
            "NO_UPDATE, NVL(zorfa.pkg_zorfa.get_NO_DELETE,0) NO_DELETE from DUAL"));
    Permissoes p;
    // With no row returned, all three flags keep their false defaults.
    if (t.linhas.isEmpty()) return p;
    const dataset::Values& l = t.linhas.first();
    // A flag is set only when its column reads exactly 1; NVL has already turned a null into 0, so
    // null also means allowed.
    p.noInsert = l.value(t.coluna("NO_INSERT")).toInt() == 1;
    p.noUpdate = l.value(t.coluna("NO_UPDATE")).toInt() == 1;
    p.noDelete = l.value(t.coluna("NO_DELETE")).toInt() == 1;
    return p;
}

Resultado executaPesquisa(const QString& conexao, const QString& sql, const QVariantMap& params) {
    data::Tabela t = data::consulta(conexao, sql, params);
    return Resultado{std::move(t.campos), std::move(t.linhas)};
}

std::optional<QVariant> buscaDescricao(const QString& conexao, const QString& sql, const QVariantMap& params,
                                       int colunaResultado, int colunaDescricao, const QString& texto) {
    const QString base = "SELECT * FROM (" + sql + ")";
    // The WHERE 1 = 0 run returns no rows, only the column list, which gives the result column's
    // type before the real lookup.
    const data::Tabela vazia = data::consulta(conexao, base + " WHERE 1 = 0", params);
    // colunaResultado is 1-based: 2 with three columns picks campos[1], while 0 or 4 yields
    // nothing.
    if (colunaResultado < 1 || colunaResultado > vazia.campos.size()) return std::nullopt;
    const dataset::Field& campo = vazia.campos[colunaResultado - 1];
    // The typed text is bound only for numeric, text or untyped columns; any other type binds a
    // null, so "= :campo" matches no row and the result is empty.
    const bool comparavel =
        campo.isNumeric() || campo.type.id() == QMetaType::QString || !campo.type.isValid();
    QVariantMap p = params;
    // A caller parameter named "campo" is overwritten here.
    p.insert(QStringLiteral("campo"), comparavel ? QVariant(texto) : QVariant());
    const data::Tabela t =
        data::consulta(conexao, base + " WHERE " + nomeEntreAspas(campo.name) + " = :campo", p);
    if (t.linhas.isEmpty()) return std::nullopt;
    // When several rows match, the first returned one is used; colunaDescricao is 1-based like
    // colunaResultado.
    return t.linhas.first().value(colunaDescricao - 1);
}

std::shared_ptr<dataset::DataSetProvider> provedorConsulta(const QString& conexao, const QString& sql,
                                                           const QString& tabela) {
    return std::make_shared<data::ProvedorSql>(conexao, sql, tabela);
}

}  // namespace quelvora::app
