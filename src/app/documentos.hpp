// Check digits of the Brazilian tax numbers typed in the screens: CPF (individuals) and CNPJ
// (companies), in the (sum mod 11) mod 10 form the ERP has always used.
#pragma once

#include <QString>

namespace quelvora::app {

// Spaces, "-", "." and digits only; no digit at all is valid (an empty box passes); otherwise
// exactly 11 digits whose last two are the check digits.
[[nodiscard]] bool ValidaCPF(const QString& texto);
// As ValidaCPF with "/" also allowed and 14 digits.
[[nodiscard]] bool ValidaCNPJ(const QString& texto);

}  // namespace quelvora::app
