// The ERP's remittance and collection routines as PL/pgSQL functions of the PostgreSQL stand-in.
#pragma once

#include <span>
#include <string_view>

namespace quelvora::erp {

// The statements that create them, in order (the ERP schemas must exist).
[[nodiscard]] std::span<const std::string_view> rotinasCobrancaPostgresql();

}  // namespace quelvora::erp
