// The ERP's database on a PostgreSQL server, the stand-in of the ERP's Oracle server for the tests
// of many sessions and many processes: one schema per ERP schema, the tables and sequences of the
// embedded database, Oracle's functions from the orafce extension, the application role
// ZORFA_USER (a real role of the server, set by ZORFA.QV_SET_ROLE once the password checks), and
// the session routines as PL/pgSQL functions named "schema.package__routine".
#pragma once

#include <QSqlDatabase>

#include <string>

#include "erp/demo.hpp"

namespace quelvora::erp {

// Creates the ERP schemas on the open connection `db` (a superuser's; existing ERP schemas are
// replaced) and fills them with the demo data. `usuarioErp`, when given, is created as a login of
// the server (password `senhaUsuario`) that may set the application role.
ResumoDemo criaDemoPostgresql(QSqlDatabase& db, const OpcoesDemo& opcoes, const std::string& usuarioErp = {},
                              const std::string& senhaUsuario = {});

// Empties every ERP table of a database made by criaDemoPostgresql and starts its sequences over, as
// a new embedded database is: the same schema, no rows.
void esvaziaPostgresql(QSqlDatabase& db);

}  // namespace quelvora::erp
