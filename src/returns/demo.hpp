// The demo's return files: for a remittance the demo generated on an account whose returns a
// Bradesco-format or Itaú-shaped CNAB 400 reader of the library reads, the bank's answer (every title's entry confirmed,
// then paid), named with the account's return prefix and extension so that the file-name check
// accepts it.
#pragma once

#include <QSqlDatabase>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quelvora::retornos {

struct RetornoDemo {
    std::string arquivo;
    std::string numeroConta;
    long titulos = 0;
};

// Writes the answer next to the remittance; nothing when the account's reader is not one of the
// Bradesco family or of the Itaú shape, or the remittance has no CNAB 400 detail.
std::optional<RetornoDemo> respondeRemessaDemo(const QSqlDatabase& db, std::int64_t conta,
                                               const std::filesystem::path& remessa);

}  // namespace quelvora::retornos
