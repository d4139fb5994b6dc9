// The session object of the library, TGlobal_Library: it owns the main connection DBXConnection,
// a named connection of Qt SQL that every query of the library runs on, and prepares each new
// database session in order: the application role, the session's national settings, the current
// company. Use cases reach the connection by its name (nomeConexao) through QSqlDatabase::database.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <string>
#include <string_view>

#include "session/parametros.hpp"

namespace quelvora::sessao {

class TGlobal_Library {
public:
    static constexpr const char* kNomeConexao = "quelvora.DBXConnection";

    explicit TGlobal_Library(QString nomeConexao = QString::fromLatin1(kNomeConexao));
    ~TGlobal_Library();
    TGlobal_Library(const TGlobal_Library&) = delete;
    TGlobal_Library& operator=(const TGlobal_Library&) = delete;

    // Reads the host's parameter text (UTF-8) and opens the main connection. A failure leaves the
    // connection closed and the object ready for another attempt; the error goes to the caller.
    void DBSyncXE(std::string_view parametros);
    void conecta(const ParametrosConexao& parametros);
    void desconecta();

    // Makes another company current; a reconnection returns to the "DEFAULT COMPANY" parameter.
    void SetEmpresa(double empresa);

    [[nodiscard]] QSqlDatabase DBXConnection() const;
    [[nodiscard]] const QString& nomeConexao() const { return m_nome; }
    [[nodiscard]] bool conectado() const;
    // Whether this object ever opened a connection it has not closed yet (no database call).
    [[nodiscard]] bool temConexao() const { return m_criouConexao; }
    // The connection parameter "DEFAULT COMPANY", as the host gave it.
    [[nodiscard]] const std::string& empresaPadrao() const { return m_empresaPadrao; }

private:
    void abre(const ParametrosConexao& p);
    void aposConectar(QSqlDatabase& db);

    QString m_nome;
    std::string m_empresaPadrao;
    bool m_criouConexao = false;
};

}  // namespace quelvora::sessao
