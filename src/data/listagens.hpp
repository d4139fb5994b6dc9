// The listings a user reads instead of opening a database shell: the collection accounts with their
// bank, writer and reader, and the remittances recorded. Every value given travels bound.
#pragma once

#include <optional>

#include "data/banco.hpp"

namespace quelvora::data::listagens {

// Accounts: key, company, number, name, bank code and name, writer export, reader export (the
// account's own, or its bank's), remittance kind, layout index, active.
[[nodiscard]] Tabela contas(const QString& conexao);
// Remittances, newest first: key, account key and number, number, date, titles, sent on, file;
// only those of the accounts with that number when given.
[[nodiscard]] Tabela remessas(const QString& conexao, const std::optional<QString>& numeroConta);

}  // namespace quelvora::data::listagens
