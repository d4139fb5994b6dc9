// The demo's return files: for a remittance the demo generated on an account whose returns a
// CNAB 400 reader of the library reads, the bank's answer (every title's entry confirmed, then paid),
// named with the account's return prefix and extension so that the file-name check accepts it.
#pragma once

#include <QSqlDatabase>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quelvora::retornos {

struct RetornoDemo {
    std::string arquivo;
    std::string numeroConta;
    std::int64_t banco = 0;  // the account's bank
    long titulos = 0;
};

// Writes the answer next to the remittance; nothing when the account has no CNAB 400 reader of the
// library or the remittance has no CNAB 400 detail. `escritor`: the writer of the remittance, whose
// record table says where its details carry what the bank echoes (for the readers that are neither
// of the Bradesco family nor of the Itaú shape).
std::optional<RetornoDemo> respondeRemessaDemo(const QSqlDatabase& db, std::int64_t conta,
                                               const std::filesystem::path& remessa,
                                               std::string_view escritor = {});

}  // namespace quelvora::retornos
