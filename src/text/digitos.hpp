// The banks' nosso número rules and the other bank-format routines of the ERP's remittance package,
// as pure functions: the embedded database registers them under the package's names, and the
// validation of a remittance checks a file's nosso número with the same rules. A bank's rule
// is the one its collection manual publishes (Bradesco, Itaú, Banco do Brasil, Santander, Caixa
// SIGCB, Sicredi, Sicoob, Safra). For the banks whose rule is not public here (HSBC, BIC, Unibanco,
// Rural, Citibank, Kobold) the stand-in uses the common modulo 11 and says so.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quelvora::texto::digitos {

// The characters 0 to 9 of a text, in order.
[[nodiscard]] std::string soNumeros(std::string_view texto);
// The digits of a text, zero-filled on the left to `largura` (never cut).
[[nodiscard]] std::string zeros(std::string_view texto, std::size_t largura);

// Sum of the digits times weights, the weights cycling from the rightmost digit.
[[nodiscard]] int somaPonderadaDireita(std::string_view digitos, std::span<const int> pesos);
// Modulo 10 with weights 2, 1 from the right and the products' digits summed: 10 - remainder, 0 for 10.
[[nodiscard]] int modulo10(std::string_view digitos);
// Modulo 11 with weights 2..9 from the right; 11 - remainder, 0 when that is 10 or 11.
[[nodiscard]] int modulo11(std::string_view digitos);

// Each returns the bank's nosso número with its check digit, as the remittance files carry it.
[[nodiscard]] std::string bradesco(std::string_view carteira, std::string_view numero);        // 11 + DV (0-9, P)
[[nodiscard]] std::string itau(std::string_view agencia, std::string_view conta, std::string_view carteira,
                               std::string_view numero);                                      // 8 + DAC
[[nodiscard]] std::string bancoDoBrasil(std::string_view numero, int tamanhoConvenio);        // 17, or 11 + DV
[[nodiscard]] std::string caixa(std::string_view carteira, std::string_view numero);           // 15 + DV
[[nodiscard]] std::string santander(std::string_view numero);                                 // 12 + DV
[[nodiscard]] std::string sicredi(std::string_view agencia, std::string_view posto, std::string_view cedente,
                                  std::string_view numero);                                   // YYBNNNNN + DV
[[nodiscard]] std::string sicoob(std::string_view agencia, std::string_view cliente,
                                 std::string_view numero);                                    // 7 + DV
[[nodiscard]] std::string safra(std::string_view numero);                                     // 8 + DV
// Banks without a published rule here: the digits of the number followed by a modulo 11 digit.
[[nodiscard]] std::string generico(std::string_view numero);

// The remittance date as a bank writes it in its header: DDMMYY, or YYYYMMDD for Sicredi (748).
// `data` is an ISO date ("YYYY-MM-DD", time ignored); empty when it is not one.
[[nodiscard]] std::string formataDataRemessa(int banco, std::string_view data);
// The beneficiary code in the bank's form: Sicredi the code's 5 digits; Caixa the 6-digit code
// and its digit; Banco do Brasil the agreement's digits; others the code followed by its digit.
[[nodiscard]] std::string formataCodigoCedente(int banco, std::string_view codigo, std::string_view digito);

}  // namespace quelvora::texto::digitos
