// Oracle's date and number format models (TO_CHAR, TO_DATE) and its rounding, for the embedded
// database. Dates are stored as ISO text "YYYY-MM-DD HH:MM:SS"; the models understood are those the
// library's statements use: YYYY YY MM DD HH24 HH MI SS J and literal punctuation for dates; FM, 0,
// 9, V, D and "." for numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelvora::erp::formatos {

struct DataHora {
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
    friend bool operator==(const DataHora&, const DataHora&) = default;
};

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" or with "T"; nothing when it is not a valid date.
[[nodiscard]] std::optional<DataHora> leIso(std::string_view texto);
[[nodiscard]] std::string iso(const DataHora& d);  // "YYYY-MM-DD HH:MM:SS"

// Julian day number (Oracle's "J": days since 1 January 4712 BC) of the date part.
[[nodiscard]] long diaJuliano(const DataHora& d);
[[nodiscard]] DataHora deDiaJuliano(long j);

// A date model, read once: its elements (YYYY ... J) and literal texts, in order.
struct ModeloData {
    std::vector<std::pair<int, std::string>> partes;  // element code, or -1 and the literal
};
[[nodiscard]] std::optional<ModeloData> leModeloData(std::string_view modelo);
[[nodiscard]] std::string formataData(const DataHora& d, const ModeloData& modelo);
// The same into `saida` (whose room is kept from one call to the next).
void formataData(const DataHora& d, const ModeloData& modelo, std::string& saida);

// TO_CHAR(date, model); nothing when the model has an element it does not know.
[[nodiscard]] std::optional<std::string> formataData(const DataHora& d, std::string_view modelo);
// TO_DATE(text, model); nothing when the text does not match.
[[nodiscard]] std::optional<DataHora> leData(std::string_view texto, std::string_view modelo);

// A number model, read once: "FM", the integer positions (those after V count as zeros), the
// separator and the decimal places.
struct ModeloNumero {
    bool fm = false;
    std::string inteiro;
    char separador = 0;
    int decimais = 0;
    int casasV = 0;
    std::size_t forcados = 0;  // leading zeros the model forces
    std::size_t largura = 0;   // characters of the model (without FM)
};
[[nodiscard]] std::optional<ModeloNumero> leModeloNumero(std::string_view modelo);
[[nodiscard]] std::string formataNumero(double v, const ModeloNumero& modelo);
// The same into `saida` (whose room is kept from one call to the next).
void formataNumero(double v, const ModeloNumero& modelo, std::string& saida);

// TO_CHAR(number, model): "FM0000000000000", "9990D00", "000000000V0000" ... Without FM the sign
// position is a blank for positive numbers, as Oracle writes it; a number that does not fit gives
// the model's width of "#". Nothing when the model is not a number model.
[[nodiscard]] std::optional<std::string> formataNumero(double v, std::string_view modelo);

// ROUND(v, casas) on the decimal value: halves (within the double's own error) away from zero.
[[nodiscard]] double arredonda(double v, int casas);

}  // namespace quelvora::erp::formatos
