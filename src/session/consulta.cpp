// Queries of the session, read forward, and their rows as text for the writers.
#include "session/consulta.hpp"

#include <QDate>
#include <QDateTime>

#include <strings.h>

namespace quelvora::sessao {

// Any driver other than SQLite or PostgreSQL is handled as Oracle.
Dialeto dialetoDe(const QSqlDatabase& db) {
    if (db.driverName() == QLatin1String("QSQLITE")) return Dialeto::Sqlite;
    if (db.driverName() == QLatin1String("QPSQL")) return Dialeto::Postgresql;
    return Dialeto::Oracle;
}

std::string textoDe(const QVariant& v) {
    // Null gives empty text, the same as an empty string value.
    if (v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: return textoReal(v.toDouble());
        case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
        case QMetaType::QDateTime: {
            const QDateTime d = v.toDateTime();
            // A date-time at exactly 00:00 prints as a plain date; any other time adds hh:mm:ss.
            const QString formato = d.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm:ss");
            return d.toString(formato).toStdString();
        }
        case QMetaType::QByteArray: return v.toByteArray().toStdString();
        default: return v.toString().toStdString();
    }
}

Consulta::Consulta(QSqlDatabase db, const Sql& sql, std::string nome, Execucao execucao)
    : m_db(std::move(db)), m_nome(std::move(nome)), m_motor(criaMotor(m_db, execucao)) {
    const Dialeto d = dialetoDe(m_db);
    // On SQLite a statement's own SQLite text, when it has one, is used instead of the Oracle text
    // and is passed to traduz under the Oracle dialect.
    m_instrucoes = d == Dialeto::Sqlite && !sql.sqlite.empty() ? traduz(sql.sqlite, Dialeto::Oracle) : traduz(sql.oracle, d);
}

Consulta::Consulta(QSqlDatabase db, const std::string& oracle, std::string nome, Execucao execucao)
    : m_db(std::move(db)), m_nome(std::move(nome)), m_motor(criaMotor(m_db, execucao)) {
    m_instrucoes = traduz(oracle, dialetoDe(m_db));
}

Consulta::~Consulta() = default;


// Names are stored upper-cased, so "conta" and "CONTA" are one parameter and the later value
// replaces the earlier.
void Consulta::param(std::string_view nome, const QVariant& valor) {
    m_parametros[QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())).toUpper()] = valor;
}

void Consulta::setParam(std::string_view nome, std::string_view valor) {
    param(nome, QString::fromUtf8(valor.data(), static_cast<qsizetype>(valor.size())));
}

void Consulta::roda() { m_motor->executa(m_instrucoes, m_parametros); }

// Every row is drained before the affected count is read; the closed state makes a later first()
// run the query afresh.
void Consulta::executa() {
    roda();
    while (m_motor->proxima()) {
    }
    m_afetadas = m_motor->afetadas();
    m_motor->encerra();
    m_posicao = Posicao::Fechada;
}

void Consulta::close() {
    m_motor->encerra();
    m_colunas.clear();
    m_primeira.clear();
    m_posicao = Posicao::Fechada;
}

// Each open reruns the statement and resizes the per-column text caches to the new column count.
void Consulta::open() {
    close();
    roda();
    m_colunas = m_motor->colunas();
    m_textos.assign(m_colunas.size(), {});
    m_prontos.assign(m_colunas.size(), 0);
    m_posicao = Posicao::AntesDaPrimeira;
    m_linha = -1;
}

void Consulta::novaLinha() { std::fill(m_prontos.begin(), m_prontos.end(), 0); }

// Reaching row 0 copies its raw values for later first() calls; m_temLinhas turns false only when
// the very first fetch finds nothing.
void Consulta::avanca() {
    novaLinha();
    if (m_motor->proxima()) {
        ++m_linha;
        m_posicao = Posicao::Linha;
        if (m_linha == 0) {
            m_temLinhas = true;
            m_primeira.clear();
            for (int i = 0; i < columnCount(); ++i) m_primeira.push_back(m_motor->valor(i));
        }
    } else {
        if (m_linha < 0) m_temLinhas = false;
        m_posicao = Posicao::Fim;
    }
}

bool Consulta::first() {
    if (m_posicao == Posicao::Fechada) open();
    if (m_posicao == Posicao::AntesDaPrimeira) {
        avanca();
        return m_posicao == Posicao::Linha;
    }
    if (m_posicao == Posicao::Linha && m_linha == 0) return true;
    if (!m_temLinhas) return false;
    // Having read past row 0, first() serves the kept copy without running the query again.
    m_posicao = Posicao::CopiaDaPrimeira;
    novaLinha();
    return true;
}

bool Consulta::next() {
    switch (m_posicao) {
        case Posicao::Fechada:
        case Posicao::Fim: return false;
        case Posicao::AntesDaPrimeira: return first();
        // The rerun refetches row 0, and the fallthrough then moves on to row 1: with rows A, B,
        // C, first() after C shows A from the copy, and next() reruns and returns B.
        case Posicao::CopiaDaPrimeira:
            roda();
            m_linha = -1;
            avanca();
            if (m_posicao != Posicao::Linha) return false;
            [[fallthrough]];
        case Posicao::Linha: avanca(); return m_posicao == Posicao::Linha;
    }
    return false;
}

std::string_view Consulta::columnName(int indice) const { return m_colunas[static_cast<std::size_t>(indice)]; }

// Names match ignoring case and only at equal length, so "CONTA" does not match "CONTA_X".
int Consulta::columnIndex(std::string_view nome) const {
    for (std::size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].size() == nome.size() && ::strncasecmp(m_colunas[i].data(), nome.data(), nome.size()) == 0)
            return static_cast<int>(i);
    return -1;
}

QVariant Consulta::bruto(int indice) const {
    if (m_posicao == Posicao::CopiaDaPrimeira) return m_primeira[static_cast<std::size_t>(indice)];
    if (m_posicao == Posicao::Linha) return m_motor->valor(indice);
    return {};
}

// Each column's text is built once per row and cached until novaLinha; the view stays valid only
// until the row changes.
std::string_view Consulta::value(int indice) const {
    if (m_posicao != Posicao::Linha && m_posicao != Posicao::CopiaDaPrimeira) return {};
    const auto i = static_cast<std::size_t>(indice);
    if (!m_prontos[i]) {
        if (m_posicao == Posicao::Linha) m_motor->texto(indice, m_textos[i]);
        else m_textos[i] = sessao::textoDe(bruto(indice));
        m_prontos[i] = 1;
    }
    return m_textos[i];
}

bool Consulta::isNull(int indice) const {
    if (m_posicao == Posicao::Linha) return m_motor->nulo(indice);
    return bruto(indice).isNull();
}

QVariant Consulta::campo(int indice) const { return bruto(indice); }

// Unlike columnIndex, an unknown name throws, naming the query.
QVariant Consulta::campo(std::string_view nome) const {
    const int i = columnIndex(nome);
    if (i < 0) throw Erro("Campo '" + std::string(nome) + "' não encontrado em " + m_nome + ".");
    return bruto(i);
}

}  // namespace quelvora::sessao
