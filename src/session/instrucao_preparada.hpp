// A statement of the library prepared once on a connection and run again and again with new
// values, for the lookups a return import runs for every line. Values are always bound, never
// written into the statement's text. It can also be told to prepare the statement anew for every
// run (the way the ERP's screens built and freed their queries), to measure what preparing costs.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <map>
#include <optional>
#include <string_view>

#include "session/dialeto.hpp"
#include "session/sql.hpp"

namespace quelvora::sessao {

class InstrucaoPreparada {
public:
    InstrucaoPreparada(QSqlDatabase db, const Sql& sql, bool preparaACadaExecucao = false);

    // A parameter by name (without ":", case ignored); an unset parameter is bound as null.
    void param(std::string_view nome, const QVariant& valor);
    // Runs the statement; its rows are then read with proxima(). Throws ErroBanco.
    void executa();
    bool proxima();
    [[nodiscard]] QVariant campo(int indice) const { return m_query.value(indice); }
    [[nodiscard]] int colunas() const;
    [[nodiscard]] QString nomeColuna(int indice) const;
    // Runs it and reads its first row; nothing when it gives none.
    bool primeira() {
        executa();
        return proxima();
    }

private:
    void prepara();

    QSqlDatabase m_db;
    InstrucaoSql m_instrucao;
    QSqlQuery m_query;
    bool m_preparada = false;
    bool m_preparaACadaExecucao;
    std::map<QString, QVariant> m_parametros;
};

}  // namespace quelvora::sessao
