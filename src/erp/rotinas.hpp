// The ERP's stored routines as the embedded database provides them: the names the library's
// statements call (schema, package and routine, as on the ERP's Oracle server) and the flat name
// each is registered under in SQLite, which cannot parse a dotted call.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quelvora::erp {

// Every stored routine of the ERP the embedded database provides, by its Oracle name.
[[nodiscard]] std::span<const std::string_view> rotinasErp();
// "ZORFA_FIN.PKG_REMESSA.FORMATA_DATA_REMESSA" -> "ZORFA_FIN__PKG_REMESSA__FORMATA_DATA_REMESSA".
[[nodiscard]] std::string nomeSqlite(std::string_view nomeOracle);

}  // namespace quelvora::erp
