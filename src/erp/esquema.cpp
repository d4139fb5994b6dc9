// Creating and opening the embedded ERP database: files, attachments, settings and migrations.
#include "erp/esquema.hpp"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <cctype>
#include <filesystem>

#include "erp/conexao.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

// Written under the key 'formato' by inicializa and required by verificaFormato when an existing
// file is opened.
constexpr std::string_view kFormato = "quelvora-erp";

std::string minusculas(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Both an empty path and ":memory:" mean an in-memory database, whose schemas then live in memory
// too.
bool memoria(std::string_view principal) { return principal.empty() || principal == ":memory:"; }

}  // namespace

// The path is made absolute, then each byte other than letters, digits and / - _ . ~ is written as
// %XX: a space becomes %20 and a two-byte UTF-8 letter two escapes.
std::string uri(const std::string& caminho, std::string_view modo) {
    const std::string absoluto = std::filesystem::absolute(caminho).string();
    std::string u = "file:";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : absoluto) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            u += static_cast<char>(c);
        } else {
            u += '%';
            u += kHex[c >> 4];
            u += kHex[c & 15];
        }
    }
    // "/tmp/erp.db" with "rw" becomes "file:/tmp/erp.db?mode=rw".
    return u.append("?mode=").append(modo);
}

namespace {

// Sixteen bytes from the system generator, as 32 hexadecimal characters.
std::string salAleatorio() {
    quint32 b[4];
    QRandomGenerator::system()->fillRange(b);
    return QByteArray(reinterpret_cast<const char*>(b), sizeof b).toHex().toStdString();
}

void verificaFormato(sqlite3* db, const std::string& principal) {
    Instrucao q(db, "SELECT VALOR FROM main.sqlite_master m, main.QV_CONFIGURACAO c "
                    "WHERE m.name = 'QV_CONFIGURACAO' AND c.CHAVE = 'formato'");
    // No row, or another value under 'formato', rejects the file.
    if (!q.passo() || q.texto(0) != kFormato)
        throw ErroErp("O arquivo \"" + principal + "\" não é um banco de dados do ERP.");
}

}  // namespace

std::string arquivoEsquema(std::string_view principal, std::string_view esquema) {
    // In memory every schema is a fresh ":memory:" database of its own.
    if (memoria(principal)) return ":memory:";
    return std::string(principal) + "." + minusculas(esquema);
}

std::array<std::string, kEsquemas.size() + 1> arquivos(std::string_view principal) {
    std::array<std::string, kEsquemas.size() + 1> r;
    r[0] = principal;
    // Index 0 is the main file, then one per schema in kEsquemas order.
    for (std::size_t i = 0; i < kEsquemas.size(); ++i) r[i + 1] = arquivoEsquema(principal, kEsquemas[i]);
    return r;
}

void anexaEsquemas(sqlite3* db, std::string_view principal, bool novo) {
    for (std::string_view esquema : kEsquemas) {
        const std::string arquivo = arquivoEsquema(principal, esquema);
        // An existing database must have every schema file; opening them with "rw" keeps a missing
        // one from being created empty.
        if (!memoria(principal) && !novo && !std::filesystem::exists(arquivo))
            throw ErroErp("O banco de dados está incompleto: falta o arquivo \"" + arquivo + "\".");
        // The alias cannot be a bound parameter, so the name from kEsquemas is spliced into the
        // SQL while the path is bound.
        Instrucao a(db, "ATTACH DATABASE ?1 AS " + std::string(esquema));
        // In memory the plain ":memory:" name is bound rather than a URI.
        a.liga(1, memoria(principal) ? arquivo : uri(arquivo, novo ? "rwc" : "rw")).executa();
    }
}

// Sets up a new main file: settings, migration log, sequences starting at 0, the format marker and
// the role's salt and password digest.
void inicializa(sqlite3* db, std::string_view senhaPapel) {
    executa(db,
            "CREATE TABLE main.QV_CONFIGURACAO (CHAVE TEXT PRIMARY KEY, VALOR TEXT);"
            "CREATE TABLE main.QV_MIGRACAO (VERSAO INTEGER PRIMARY KEY, DESCRICAO TEXT, APLICADA_EM TEXT);"
            "CREATE TABLE main.QV_SEQUENCIA (NOME TEXT PRIMARY KEY, ULTIMO INTEGER NOT NULL);"
            "CREATE TABLE main.QV_PAPEL (NOME TEXT PRIMARY KEY, SAL TEXT NOT NULL, RESUMO TEXT NOT NULL);"
            "INSERT INTO main.QV_SEQUENCIA VALUES ('ZORFA_FIN.SQ_REMESSA', 0), "
            "('ZORFA_FIN.SQ_ERROS_REMESSA_PLUGBOLETO', 0), ('ZORFA_FIN.SQ_LOG_RETORNO_ERRO', 0), "
            "('ZORFA_FIN.SQ_HISTORICO_HOMOLOGACAO', 0), ('ZORFA.SQ_NOTIFICACAO', 0), ('ZORFA.SQ_NOTIFICACAO_ANEXO', 0);");
    Instrucao(db, "INSERT INTO main.QV_CONFIGURACAO VALUES ('formato', ?1)").liga(1, kFormato).executa();
    const std::string sal = salAleatorio();
    Instrucao(db, "INSERT INTO main.QV_PAPEL VALUES (?1, ?2, ?3)")
        .liga(1, kPapel)
        .liga(2, sal)
        .liga(3, resumoSenha(sal, senhaPapel))
        .executa();
}

// Applies every migration above the highest recorded version, each in its own transaction, in the
// order migracoes() lists them.
void migra(sqlite3* db) {
    Instrucao atual(db, "SELECT IFNULL(MAX(VERSAO), 0) FROM main.QV_MIGRACAO");
    // An empty log yields 0 through IFNULL, so a new database takes all migrations.
    atual.passo();
    const std::int64_t versao = atual.inteiro(0);
    // Reset so this read does not stay open while the write transactions below run.
    atual.reinicia();
    for (const Migracao& m : migracoes()) {
        if (m.versao <= versao) continue;
        // IMMEDIATE takes the write lock at once; a failing migration rolls back only itself,
        // leaving earlier ones committed and recorded.
        executa(db, "BEGIN IMMEDIATE");
        try {
            for (std::string_view sql : m.instrucoes) executa(db, std::string(sql).c_str());
            Instrucao(db, "INSERT INTO main.QV_MIGRACAO VALUES (?1, ?2, datetime('now', 'localtime'))")
                .liga(1, static_cast<std::int64_t>(m.versao))
                .liga(2, m.descricao)
                .executa();
            executa(db, "COMMIT");
        } catch (const ErroErp& e) {
            // Called directly so a failing rollback cannot replace the original error.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw ErroErp("Não foi possível atualizar o banco de dados para a versão " + std::to_string(m.versao) +
                          ": " + e.what());
        }
    }
}

// The version of the last listed migration, or 0 with none.
int versaoEsquema() { return migracoes().empty() ? 0 : migracoes().back().versao; }

void cria(const std::string& principal, std::string_view senhaPapel) {
    if (memoria(principal)) throw ErroErp("Informe o arquivo do banco de dados a criar.");
    // Refuses if any of the eight files exists, so the cleanup below deletes only files this call
    // created.
    for (const std::string& a : arquivos(principal))
        if (std::filesystem::exists(a)) throw ErroErp("O arquivo \"" + a + "\" já existe.");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri(principal, "rwc").c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    try {
        // The handle may be null when opening fails for lack of memory; otherwise it is closed in
        // the handler below.
        if (rc != SQLITE_OK) throw ErroErp(db ? sqlite3_errmsg(db) : "sem memória");
        // The routines an index of the schema computes (ZORFA.SO_NUMERO) must be there to build it.
        EstadoConexao& e = instala(db, std::string(kPapel));
        const Interno interno(e);
        // novo is true, so the schema files are created with "rwc".
        anexaEsquemas(db, principal, true);
        inicializa(db, senhaPapel);
        migra(db);
        e.finalizaInstrucoes();
    } catch (...) {
        sqlite3_close(db);
        // Removes every file of the half-built database before rethrowing.
        for (const std::string& a : arquivos(principal)) std::filesystem::remove(a);
        throw;
    }
    sqlite3_close(db);
}

// Reads the sqlite3 pointer held in the driver's QVariant after checking its type name, so another
// driver's connection is refused.
sqlite3* handle(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw ErroErp("A conexão não é de um banco de dados embutido.");
    return *static_cast<sqlite3* const*>(h.constData());
}

// Schemas are attached before initialization, format check and migrations, which refer to them;
// the per-connection temporary objects come last.
void prepara(QSqlDatabase& db, const std::string& principal, std::string usuario, std::string_view senhaPapelNova) {
    sqlite3* h = handle(db);
    EstadoConexao& e = instala(h, std::move(usuario));
    const Interno interno(e);
    anexaEsquemas(h, principal, memoria(principal));
    // An in-memory main file is always new, so it is initialized; a file on disk must carry the
    // format marker.
    if (memoria(principal)) inicializa(h, senhaPapelNova);
    else verificaFormato(h, principal);
    migra(h);
    // case_sensitive_like makes LIKE match case as Oracle does; DUAL gives Oracle's one-row table;
    // IF NOT EXISTS lets a connection be prepared again.
    executa(h,
            "PRAGMA case_sensitive_like = ON;"
            "CREATE TEMP TABLE IF NOT EXISTS CLAUSULA_IN (CHAVE INTEGER NOT NULL, NUMERO NUMERIC, DATA TEXT, "
            "CARACTER TEXT);"
            "CREATE INDEX IF NOT EXISTS temp.CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);"
            "CREATE TEMP VIEW IF NOT EXISTS DUAL AS SELECT 'X' AS DUMMY;");
}

void encerra(QSqlDatabase& db) {
    // Does nothing for closed or non-SQLite connections, and skips a connection with no state.
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE")) return;
    if (EstadoConexao* e = estadoDe(handle(db))) e->finalizaInstrucoes();
}

}  // namespace quelvora::erp
