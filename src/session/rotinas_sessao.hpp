// The session routines every screen, writer and reader uses on the main connection: the session's
// user, company and server clock, the next value of a sequence, a one-value lookup, the key-set
// table ZORFA.CLAUSULA_IN (private to each session: the keys are fixed numbers), the homologation
// lookup, the company logo, and two text utilities. Each routine runs one statement on the
// connection it is given; database errors reach the caller as the database reports them.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>

#include "quelvora/erros.hpp"

namespace quelvora::sessao {

// "Sequence <name> não existe!", whatever made the sequence fail; the database's own message is
// kept in causa() so that a lost connection or a missing grant can still be told apart.
class ErroSequencia : public Erro {
public:
    ErroSequencia(const std::string& nome, std::string causa)
        : Erro("Sequence " + nome + " não existe!"), m_causa(std::move(causa)) {}
    [[nodiscard]] const std::string& causa() const { return m_causa; }

private:
    std::string m_causa;
};

struct Homologacao {
    QString versaoPatch;
    int homologado = 0;  // null reads as 0
    QString chaveRemessaRetorno;
};

// The company's logo of the current company; nothing on no row, a null logo or any error.
[[nodiscard]] std::optional<QByteArray> LogotipoEmpresa(const QSqlDatabase& db) noexcept;
[[nodiscard]] QString UsuarioAtual(const QSqlDatabase& db);
// The first column of the first row as text; nothing when there is no row. The table and column
// names come from the library's own code and must be identifiers; the condition is program text.
[[nodiscard]] std::optional<QString> BuscaValor(const QSqlDatabase& db, std::string_view tabela,
                                                std::string_view coluna, std::string_view colunaChave,
                                                const QVariant& valorChave, std::string_view condicao = {});
[[nodiscard]] qint64 EmpresaAtual(const QSqlDatabase& db);
[[nodiscard]] double ProximoSequencial(const QSqlDatabase& db, std::string_view nome);
[[nodiscard]] QDateTime DataHoraServidor(const QSqlDatabase& db);
void LimpaClausulaIn(const QSqlDatabase& db, int chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other type: "Tipo de dado inválido!".
void InsereClausulaIn(const QSqlDatabase& db, int chave, const QVariant& valor);
// The homologation of a collection kind on an account, when there is one.
[[nodiscard]] std::optional<Homologacao> PossuiHomologacao(const QSqlDatabase& db, qint64 idEspecieCobranca,
                                                           qint64 sequencialContaCorrente);

// Every occurrence replaced, left to right, never rescanning what was inserted.
[[nodiscard]] QString SubstituiTexto(const QString& texto, const QString& busca, const QString& troca);
// CR and LF removed, then split at every separator (empty pieces kept).
[[nodiscard]] QStringList SeparaCampos(const QString& texto, QChar separador);

// Letters, digits and "_", in parts joined by "." (each part starting with a letter or "_").
[[nodiscard]] bool identificadorValido(std::string_view nome);

}  // namespace quelvora::sessao
