// A query on a connection of the session: a statement of the library (in the ERP's Oracle
// dialect), its named parameters, and its rows read forward as they come from the database. It is
// also the row source a writer reads, so a remittance of any size is streamed, not held in memory:
// only the current row (and a copy of the first, for the header and trailer) is kept. Moving back
// to the first row after reading on serves that copy; reading on from there runs the query again.
#pragma once

#include <QSqlDatabase>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quelvora/consulta.hpp"
#include "session/dialeto.hpp"
#include "session/erro_banco.hpp"
#include "session/motor.hpp"
#include "session/sql.hpp"

namespace quelvora::sessao {

[[nodiscard]] Dialeto dialetoDe(const QSqlDatabase& db);

class Consulta final : public RowSource {
public:
    Consulta(QSqlDatabase db, const Sql& sql, std::string nome = {}, Execucao execucao = Execucao::Automatica);
    // A statement built at run time (its names come from the library's own code).
    Consulta(QSqlDatabase db, const std::string& oracle, std::string nome = {},
             Execucao execucao = Execucao::Automatica);
    ~Consulta() override;
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // Parameters by name (without ":", case ignored). An unset parameter is bound as null.
    void param(std::string_view nome, const QVariant& valor);

    // Runs a statement that gives no rows (or whose rows are not read). Throws ErroBanco.
    void executa();
    [[nodiscard]] int linhasAfetadas() const { return m_afetadas; }

    // Typed access to the current row.
    [[nodiscard]] QVariant campo(int indice) const;
    [[nodiscard]] QVariant campo(std::string_view nome) const;  // throws when the query has no such column

    // RowSource
    [[nodiscard]] std::string_view name() const override { return m_nome; }
    void close() override;
    void setParam(std::string_view nome, std::string_view valor) override;
    void open() override;
    bool first() override;
    bool next() override;
    [[nodiscard]] int columnCount() const override { return static_cast<int>(m_colunas.size()); }
    [[nodiscard]] std::string_view columnName(int indice) const override;
    [[nodiscard]] int columnIndex(std::string_view nome) const override;
    [[nodiscard]] std::string_view value(int indice) const override;
    [[nodiscard]] bool isNull(int indice) const override;

private:
    enum class Posicao : std::uint8_t { Fechada, AntesDaPrimeira, Linha, CopiaDaPrimeira, Fim };

    void roda();
    void avanca();
    void novaLinha();
    [[nodiscard]] QVariant bruto(int indice) const;

    QSqlDatabase m_db;
    std::string m_nome;
    std::vector<InstrucaoSql> m_instrucoes;
    std::map<QString, QVariant> m_parametros;  // by upper-case name
    std::unique_ptr<Motor> m_motor;
    std::vector<std::string> m_colunas;
    std::vector<QVariant> m_primeira;
    bool m_temLinhas = false;
    long m_linha = -1;  // index of the current row of the running query
    Posicao m_posicao = Posicao::Fechada;
    int m_afetadas = 0;
    mutable std::vector<std::string> m_textos;
    mutable std::vector<char> m_prontos;
};

// The text a value reads as: numbers without needless decimals, dates "dd/mm/yyyy" (with the time
// when it is not midnight), null as empty text.
[[nodiscard]] std::string textoDe(const QVariant& v);

}  // namespace quelvora::sessao
