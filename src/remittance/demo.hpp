// The remittances of the demo: for every active account whose writer the library has, a new
// remittance filled with the account's pending instructions (the adding rules in their direct form),
// or, when nothing is pending, the account's latest remittance generated again.
#pragma once

#include <QSqlDatabase>

#include <string>
#include <vector>

#include "remittance/rotina.hpp"

namespace quelvora::remessa {

struct RemessaDemo {
    qint64 remessa = 0;
    qint64 conta = 0;
    std::string nomeConta;
    std::string rotina;
    std::string prefixo;
    std::string extensao;
};

// The demo's homologated accounts and kinds get the key of their current configuration, as if the
// library had written their last file before the bank homologated them (a homologated account with
// no key stored is refused by the homologation check). Uses a provisional remittance per account,
// removed afterwards; the accounts' pending instructions stay pending. Returns how many homologated
// accounts and kinds are still without a key (their generation will be refused).
std::size_t registraChavesHomologadasDemo(const QSqlDatabase& db, const LocalizadorRotinas& localizador);

[[nodiscard]] std::vector<RemessaDemo> preparaRemessasDemo(const QSqlDatabase& db, const LocalizadorRotinas& localizador);

}  // namespace quelvora::remessa
