// The library's SQL is written once, in the ERP's Oracle dialect. On the embedded database (SQLite)
// each statement goes through a few token-level rewrites before it runs:
//   - a call of an ERP stored routine ("ZORFA_FIN.PKG_REMESSA.FORMATA_DATA_REMESSA(...)", or one
//     called without parentheses such as "ZORFA.PKG_ZORFA.GET_EMPRESA") calls the function the
//     embedded database registered under the flat name (SQLite cannot parse a dotted call);
//   - "schema.sequence.NEXTVAL" reads the database's sequence; SYSDATE and USER are the session's;
//   - "ZORFA.CLAUSULA_IN" is the connection's private key-set table (temp.CLAUSULA_IN);
//   - "DELETE table" gets its FROM;
//   - an anonymous block "BEGIN ... END;" becomes its statements run one by one, a procedure call
//     becoming a SELECT of the function, COMMIT left to the connection's auto-commit;
//   - "SET ROLE role IDENTIFIED BY password" checks the password the database keeps for the role,
//     with the role and the password passed as bound values.
// Statements that cannot be reached this way carry their own SQLite text (see sql.hpp).
// On PostgreSQL (the server stand-in of the ERP's database, with Oracle's functions from orafce) the
// same statements go through the same rewrites with the server's own forms: a packaged routine is
// the function "schema.package__routine", "schema.sequence.NEXTVAL" is nextval('schema.sequence'),
// SYSDATE and USER are the server's clock and the session's login, ZORFA.CLAUSULA_IN stays the
// ERP's name (a view that shows each session its own keys), and "SET ROLE" calls the routine that
// checks the password before it sets the role.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quelvora::sessao {

enum class Dialeto : std::uint8_t { Oracle, Sqlite, Postgresql };

// One statement as the driver runs it, with the names of the parameters it binds (without ":")
// and the values the translation itself binds.
struct InstrucaoSql {
    QString texto;
    std::vector<QString> parametros;
    std::vector<std::pair<QString, QVariant>> fixos;
};

// The statements to run, in order, for a statement written in Oracle's dialect.
[[nodiscard]] std::vector<InstrucaoSql> traduz(std::string_view oracle, Dialeto dialeto);

}  // namespace quelvora::sessao
