// One line of a return file and the field conversions every reader shares: positions are 1-based
// characters, a field is trimmed of blanks, a line shorter than a field gives a shorter or empty
// field. Numbers are 0 when empty or not a number, money has two implied decimals, dates are
// DDMMYY (year 20yy) or DDMMYYYY with all zeros meaning no date. Text that is not what the field
// holds (letters in an amount, an impossible date) keeps that value but is reported with the
// line, the column and the positions, so that it never passes unnoticed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quelvora/dataset.hpp"
#include "quelvora/retorno.hpp"

namespace quelvora::cnab::retorno {

// A field of a record: first position (1-based) and width; width 0: the layout has no such field.
struct Trecho {
    std::uint16_t pos = 0;
    std::uint16_t len = 0;
    [[nodiscard]] constexpr bool vazio() const { return len == 0; }
};

// A date text as a return file writes it: `digitos` 6 (DDMMYY) or 8 (DDMMYYYY).
struct DataLida {
    std::optional<Data> data;
    bool invalida = false;  // neither empty, nor all zeros, nor a date
};
[[nodiscard]] DataLida leData(std::string_view texto, int digitos);

// A whole number of at most 18 digits with an optional sign; nothing when it is not one.
[[nodiscard]] std::optional<std::int64_t> leNumero(std::string_view texto);
// The same for a text already trimmed.
[[nodiscard]] std::optional<std::int64_t> leNumeroAparado(std::string_view texto);

class LinhaLida {
public:
    LinhaLida(std::string_view bytes, long numero, std::vector<OcorrenciaLinha>* invalidos)
        : m_bytes(bytes), m_numero(numero), m_invalidos(invalidos) {}

    [[nodiscard]] std::string_view bytes() const { return m_bytes; }
    [[nodiscard]] std::size_t size() const { return m_bytes.size(); }
    [[nodiscard]] long numero() const { return m_numero; }  // physical line, from 1

    // The characters at the field, untrimmed (Windows-1252).
    [[nodiscard]] std::string_view bruto(Trecho t) const;
    // The field trimmed (Windows-1252).
    [[nodiscard]] std::string_view trecho(Trecho t) const;
    // The field trimmed, as UTF-8 text.
    [[nodiscard]] std::string texto(Trecho t) const;
    // The same without a copy when the field is plain ASCII (the usual case): the view is of the
    // line, or of `apoio` when the field had to be decoded.
    [[nodiscard]] std::string_view texto(Trecho t, std::string& apoio) const;
    // The field as a number; 0 when empty or not a number. `coluna` names the field in a report;
    // without it a field that is not a number is not reported (keys inside the company's own text).
    [[nodiscard]] std::int64_t numero(Trecho t, std::string_view coluna = {}) const;
    // A key inside the company's control number (account key and title key, 25 digits as the ERP
    // writes it): the number at `chave` when the whole control number is digits, else 0, so that
    // whatever else a bank echoes there (a phone, a document number) is never taken for a key.
    [[nodiscard]] std::int64_t chaveDoControle(Trecho controle, Trecho chave) const;
    // Money with two implied decimals, in cents.
    [[nodiscard]] std::int64_t centavos(Trecho t, std::string_view coluna) const;
    // A date of the field's width (6 or 8 digits); nothing when empty, all zeros or invalid.
    [[nodiscard]] std::optional<Data> data(Trecho t, std::string_view coluna) const;
    // A date read from text taken elsewhere (a header's date kept for the details); reported
    // under `coluna` when it is not empty.
    [[nodiscard]] std::optional<Data> dataDeTexto(std::string_view texto, int digitos,
                                                  std::string_view coluna, Trecho origem) const;

private:
    void reporta(Trecho t, std::string_view coluna, std::string_view texto, const char* problema) const;

    std::string_view m_bytes;
    long m_numero;
    std::vector<OcorrenciaLinha>* m_invalidos;
};

}  // namespace quelvora::cnab::retorno
