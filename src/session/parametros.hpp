// The host's connection parameters, as DBSyncXE receives them: lines "KEY=value" separated by CR LF,
// CR or LF; keys without regard to case; the value is everything after the first "="; a missing key
// is an empty value. The keys read are "SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"
// and "DRIVER" (which database driver: Oracle through Qt's OCI driver by default, "ODBC" for Qt's
// ODBC driver to Oracle, "SQLITE" for the embedded database, whose SERVER NAME is its file,
// "POSTGRESQL" for the ERP's stand-in on a PostgreSQL server, whose SERVER NAME is
// "host:port/database" or a "postgresql://user:password@host:port/database" address).
#pragma once

#include <string>
#include <string_view>

namespace quelvora::sessao {

enum class Driver : unsigned char { Oracle, Odbc, Sqlite, Postgresql };

struct ParametrosConexao {
    std::string servidor;        // "SERVER NAME"
    std::string usuario;         // "USER NAME"
    std::string senha;           // "PASSWORD"
    std::string empresaPadrao;   // "DEFAULT COMPANY", as given
    std::string driver;          // "DRIVER", as given
};

// Splits the text; it is UTF-8 here (the export converts the host's 8-bit text first).
[[nodiscard]] ParametrosConexao leParametros(std::string_view texto);
// The company the after-connect step makes current: the number, or 0 when empty or not a number.
[[nodiscard]] double empresaDe(std::string_view texto);
// The driver named by the parameter; throws quelvora::Erro for an unknown one.
[[nodiscard]] Driver driverDe(std::string_view texto);

}  // namespace quelvora::sessao
