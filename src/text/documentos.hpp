// CPF and CNPJ check digits: each is the weighted sum of the digits before it, mod 11, mod 10.
// Numbers made of one repeated digit pass, as they always have in the ERP.
#pragma once

#include <string>
#include <string_view>

namespace quelvora::texto {

// `digitos`: exactly 11 (CPF) or 14 (CNPJ) characters 0-9; anything else is not valid.
[[nodiscard]] bool cpfValido(std::string_view digitos);
[[nodiscard]] bool cnpjValido(std::string_view digitos);

// "12345678909" -> "123.456.789-09"; "11222333000181" -> "11.222.333/0001-81".
[[nodiscard]] std::string formataCpf(std::string_view digitos);
[[nodiscard]] std::string formataCnpj(std::string_view digitos);

}  // namespace quelvora::texto
