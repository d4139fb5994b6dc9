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

[[nodiscard]] std::vector<RemessaDemo> preparaRemessasDemo(const QSqlDatabase& db, const LocalizadorRotinas& localizador);

}  // namespace quelvora::remessa
