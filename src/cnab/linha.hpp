// The current row of a query, read by column. Column positions are looked up once per query and
// kept, so reading a field costs an array access; a column the query lacks raises the
// field-not-found error when it is first read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cnab/campo.hpp"
#include "cnab/decimal.hpp"
#include "quelvora/consulta.hpp"

namespace quelvora::cnab {

class Linha {
public:
    explicit Linha(const RowSource& fonte);

    [[nodiscard]] std::string_view operator[](Col c) const { return m_fonte->value(indice(c)); }
    [[nodiscard]] bool nulo(Col c) const { return m_fonte->isNull(indice(c)); }
    // The column read as a whole number (the digits of value x 100 for amounts); empty reads as 0.
    [[nodiscard]] std::int64_t inteiro(Col c) const;
    // The column read as a decimal number, in hundredths, rounded half away from zero.
    [[nodiscard]] std::int64_t centesimos(Col c) const;
    // The column read as an exact decimal number ("2.5", "0,033"); empty reads as 0.
    [[nodiscard]] Decimal decimal(Col c) const;
    // The column's value, or empty text when the query has no such column.
    [[nodiscard]] std::string_view valorSeHouver(Col c) const;
    [[nodiscard]] const RowSource& fonte() const { return *m_fonte; }
    // The title of the row as errors name it: its key column and value, `título SEU_NUMERO "..."`
    // (SEU_NUMERO, else SEQUENCIAL_TITULO_RECEBER, else NUMERO_TITULO, whichever the query has).
    [[nodiscard]] std::string titulo() const;

private:
    int indice(Col c) const {
        const int i = m_indices[static_cast<std::size_t>(c)];
        return i >= 0 ? i : procura(c);
    }
    [[noreturn]] void naoNumerico(Col c, std::string_view v) const;
    int procura(Col c) const;  // first use of a column: its position, or the field-not-found error

    const RowSource* m_fonte;
    mutable std::array<int, kNumColunas> m_indices;
};

}  // namespace quelvora::cnab
