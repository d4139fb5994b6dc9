// Opening the main connection and the steps that prepare each database session.
#include "session/global_library.hpp"
#include "session/registro.hpp"

#include <QSqlError>
#include <QUrl>

#include <filesystem>

#include "erp/esquema.hpp"
#include "session/configuracao.hpp"
#include "session/consulta.hpp"
#include "session/motor.hpp"
#include "session/sql.hpp"

namespace quelvora::sessao {
namespace {

QString nomeDriver(Driver d) {
    switch (d) {
        case Driver::Oracle: return QStringLiteral("QOCI");
        case Driver::Odbc: return QStringLiteral("QODBC");
        case Driver::Sqlite: return QStringLiteral("QSQLITE");
        case Driver::Postgresql: return QStringLiteral("QPSQL");
    }
    return {};
}

QString texto(const std::string& s) { return QString::fromStdString(s); }

// The PostgreSQL server of "host:port/database" or "postgresql://user:password@host:port/database";
// the user and password of the address win over the parameters.
void enderecoPostgresql(QSqlDatabase& db, const std::string& servidor) {
    const QString s = texto(servidor).trimmed();
    QUrl url(s.contains(QLatin1String("://")) ? s : QStringLiteral("postgresql://") + s);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")) ||
        url.host().isEmpty())
        throw ErroBanco("O endereço do servidor PostgreSQL \"" + servidor +
                        "\" não é válido; use host:porta/banco ou postgresql://usuário@host:porta/banco.");
    db.setHostName(url.host());
    db.setPort(url.port(5432));
    const QString banco = url.path().mid(1);
    db.setDatabaseName(banco.isEmpty() ? QStringLiteral("postgres") : banco);
    if (!url.userName().isEmpty()) db.setUserName(url.userName());
    if (!url.password().isEmpty()) db.setPassword(url.password());
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
}

}  // namespace

TGlobal_Library::TGlobal_Library(QString nomeConexao) : m_nome(std::move(nomeConexao)) {}

// An object that holds no connection touches nothing of Qt SQL: it may go after Qt's own state
// (the library unloaded at the end of a process that used Qt SQL itself).
TGlobal_Library::~TGlobal_Library() {
    if (m_criouConexao) desconecta();
}

void TGlobal_Library::DBSyncXE(std::string_view parametros) { conecta(leParametros(parametros)); }

void TGlobal_Library::conecta(const ParametrosConexao& p) {
    desconecta();
    m_empresaPadrao = p.empresaPadrao;
    // The server, the user and the driver; never the password.
    qCInfo(registro::sessao).noquote() << "conectando a" << QString::fromStdString(p.servidor) << "como"
                                       << QString::fromStdString(p.usuario) << "driver" << QString::fromStdString(p.driver);
    try {
        abre(p);
    } catch (const std::exception& e) {
        qCWarning(registro::sessao).noquote() << "conexão recusada:" << QString::fromUtf8(e.what());
        desconecta();
        throw;
    } catch (...) {
        desconecta();
        throw;
    }
}

void TGlobal_Library::abre(const ParametrosConexao& p) {
    const Driver driver = driverDe(p.driver);
    const QString nome = nomeDriver(driver);
    if (!QSqlDatabase::isDriverAvailable(nome))
        throw ErroBanco("O driver " + nome.toStdString() +
                        " do Qt não está instalado neste computador; veja no README como instalar o driver do Oracle.");
    QSqlDatabase db = QSqlDatabase::addDatabase(nome, m_nome);
    m_criouConexao = true;
    // Numbers come back as floating-point values (the ERP's decimals as doubles, its keys and codes
    // without decimals when read as text); dates as date-time values.
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    db.setUserName(texto(p.usuario));
    db.setPassword(texto(p.senha));
    const bool memoria = p.servidor == ":memory:";
    if (driver == Driver::Sqlite && !memoria) {
        if (!std::filesystem::is_regular_file(p.servidor))
            throw ErroBanco("O banco de dados \"" + p.servidor + "\" não existe ou não pode ser aberto.");
        db.setDatabaseName(texto(erp::uri(p.servidor, "rw")));
        // Another session's write lock is waited for (10 s) before a statement gives up.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
    } else if (driver == Driver::Postgresql) {
        enderecoPostgresql(db, p.servidor);
    } else {
        db.setDatabaseName(texto(p.servidor));
    }
    if (!db.open()) {
        if (driver == Driver::Postgresql)
            throw ErroBanco("Não foi possível conectar ao servidor PostgreSQL " + db.hostName().toStdString() + ":" +
                            std::to_string(db.port()) + " (banco \"" + db.databaseName().toStdString() +
                            "\", usuário \"" + db.userName().toStdString() +
                            "\"): " + db.lastError().databaseText().trimmed().toStdString());
        throw ErroBanco::de(db.lastError());
    }
    if (driver == Driver::Sqlite) {
        const std::string senhaNova = memoria ? senhaPapel() : std::string();
        erp::prepara(db, memoria ? ":memory:" : p.servidor, QString::fromStdString(p.usuario).toUpper().toStdString(),
                     senhaNova);
    }
    aposConectar(db);
}

// The three steps, in one query object made for them.
void TGlobal_Library::aposConectar(QSqlDatabase& db) {
    {
        Consulta papel(db, comandoSetRole(senhaPapel()));
        papel.executa();
    }
    Consulta(db, sql::kNls).executa();
    Consulta empresa(db, sql::kSetEmpresa);
    empresa.param("empresa", empresaDe(m_empresaPadrao));
    empresa.executa();
}

void TGlobal_Library::SetEmpresa(double empresa) {
    if (!conectado()) throw ErroBanco("A conexão com o banco de dados não está aberta.");
    Consulta q(DBXConnection(), sql::kSetEmpresa);
    q.param("empresa", empresa);
    q.executa();
}

QSqlDatabase TGlobal_Library::DBXConnection() const { return QSqlDatabase::database(m_nome, false); }

bool TGlobal_Library::conectado() const { return QSqlDatabase::contains(m_nome) && DBXConnection().isOpen(); }

void TGlobal_Library::desconecta() {
    if (!QSqlDatabase::contains(m_nome)) return;
    {
        QSqlDatabase db = DBXConnection();
        if (db.isOpen()) {
            encerraConsultas(db);
            erp::encerra(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_nome);
    m_criouConexao = false;
}

}  // namespace quelvora::sessao
