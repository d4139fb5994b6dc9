// Statements prepared once and run many times.
#include "session/instrucao_preparada.hpp"

#include <QSqlRecord>

#include "session/consulta.hpp"
#include "session/erro_banco.hpp"

namespace quelvora::sessao {

InstrucaoPreparada::InstrucaoPreparada(QSqlDatabase db, const Sql& sql, bool preparaACadaExecucao)
    : m_db(std::move(db)), m_query(m_db), m_preparaACadaExecucao(preparaACadaExecucao) {
    const Dialeto d = dialetoDe(m_db);
    std::vector<InstrucaoSql> instrucoes =
        d == Dialeto::Sqlite && !sql.sqlite.empty() ? traduz(sql.sqlite, Dialeto::Oracle) : traduz(sql.oracle, d);
    if (instrucoes.size() != 1) throw Erro("Uma consulta preparada deve ter uma só instrução.");
    m_instrucao = std::move(instrucoes.front());
}

void InstrucaoPreparada::param(std::string_view nome, const QVariant& valor) {
    m_parametros[QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())).toUpper()] = valor;
}

void InstrucaoPreparada::prepara() {
    m_query = QSqlQuery(m_db);
    m_query.setForwardOnly(true);
    if (!m_query.prepare(m_instrucao.texto)) throw ErroBanco::de(m_query.lastError());
    m_preparada = true;
}

void InstrucaoPreparada::executa() {
    m_query.finish();
    if (!m_preparada || m_preparaACadaExecucao) prepara();
    for (const QString& p : m_instrucao.parametros) {
        const auto it = m_parametros.find(p.toUpper());
        m_query.bindValue(QLatin1Char(':') + p, it == m_parametros.end() ? QVariant() : it->second);
    }
    for (const auto& [nome, valor] : m_instrucao.fixos) m_query.bindValue(QLatin1Char(':') + nome, valor);
    if (!m_query.exec()) throw ErroBanco::de(m_query.lastError());
}

bool InstrucaoPreparada::proxima() { return m_query.next(); }

int InstrucaoPreparada::colunas() const { return m_query.record().count(); }

QString InstrucaoPreparada::nomeColuna(int indice) const { return m_query.record().fieldName(indice); }

}  // namespace quelvora::sessao
