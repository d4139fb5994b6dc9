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

// The answer written, or why none was: the account has no reader of the library, or no detail of
// the remittance names a title in a way the reader reads back.
struct RespostaDemo {
    std::optional<RetornoDemo> retorno;
    std::string motivo;  // when there is no return
};

// Writes the answer next to the remittance. `escritor`: the writer of the remittance, whose record
// table says where its details carry what the bank echoes (for the readers that are neither of the
// Bradesco family nor of the Itaú shape).
RespostaDemo respondeRemessaDemo(const QSqlDatabase& db, std::int64_t conta, const std::filesystem::path& remessa,
                                 std::string_view escritor = {});

}  // namespace quelvora::retornos
