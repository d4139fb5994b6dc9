// The embedded ERP database: one main file with the database's own settings (format, schema
// version, sequences, the application role and its password) and one file per ERP schema next to
// it, attached under the schema's name so that "ZORFA_FIN.REMESSA" means what it means on the ERP's
// Oracle server. Migrations bring every database to the current schema when it is opened.
#pragma once

#include <sqlite3.h>

#include <array>
#include <span>
#include <string>
#include <string_view>

class QSqlDatabase;

namespace quelvora::erp {

inline constexpr std::array<std::string_view, 7> kEsquemas{"ZORFA",     "ZORFA_FIN", "ZORFA_FIS", "ZORFA_MAT",
                                                          "ZORFA_NFE", "ZORFA_VEN", "ZORFA_RH"};
inline constexpr std::string_view kPapel = "ZORFA_USER";  // the ERP's application role

// The file of a schema of the database whose main file is `principal` ("erp.db" -> "erp.db.zorfa_fin").
[[nodiscard]] std::string arquivoEsquema(std::string_view principal, std::string_view esquema);
// The main file and its schema files.
[[nodiscard]] std::array<std::string, kEsquemas.size() + 1> arquivos(std::string_view principal);

// Creates a new, empty ERP database whose application role takes `senhaPapel`. Fails when the main
// file already exists.
void cria(const std::string& principal, std::string_view senhaPapel);

// Prepares a connection opened on a main file (an existing database, or ":memory:" for a new one
// in memory whose role takes `senhaPapelNova`): attaches the schemas, applies pending migrations,
// installs the stored routines and the connection's private tables. Throws ErroErp.
void prepara(QSqlDatabase& db, const std::string& principal, std::string usuario, std::string_view senhaPapelNova);
// Releases what the stored routines keep on the connection; call it before closing the connection.
void encerra(QSqlDatabase& db);

// A file URI for SQLite with the open mode ("rw": the file must exist; "rwc": it may be created).
[[nodiscard]] std::string uri(const std::string& caminho, std::string_view modo);

// The SQLite handle under a QSQLITE connection.
[[nodiscard]] sqlite3* handle(const QSqlDatabase& db);

// The schema version this build brings databases to.
[[nodiscard]] int versaoEsquema();

// -- implementation details below --
struct Migracao {
    int versao;
    std::string_view descricao;
    std::span<const std::string_view> instrucoes;
};
std::span<const Migracao> migracoes();
std::span<const std::string_view> tabelasV1Zorfa();
std::span<const std::string_view> tabelasV1Fin();
std::span<const std::string_view> indicesV2();
void anexaEsquemas(sqlite3* db, std::string_view principal, bool novo);
void inicializa(sqlite3* db, std::string_view senhaPapel);
void migra(sqlite3* db);

}  // namespace quelvora::erp
