// Builds a record's bytes from its table and a row: every field padded, cut or refused by its
// picture and written in Windows-1252. A number that does not fit its field stops the file with a
// message that names the writer, the record, the field, its positions and the title.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cnab/campo.hpp"
#include "cnab/linha.hpp"

namespace quelvora::cnab {

class Montador {
public:
    explicit Montador(std::string_view escritor) : m_escritor(escritor) {}

    // Appends the record's fields to `out`.
    void monta(const Registro& r, const Linha& linha, std::string_view numeroLinha, std::string& out);

    [[nodiscard]] std::string_view escritor() const { return m_escritor; }

private:
    enum class Motivo : std::uint8_t { NaoCabe, NaoNumerico };
    [[noreturn]] void recusa(const Registro& r, const Campo& c, std::string_view valor, const Linha& linha,
                             Motivo motivo) const;

    std::string_view m_escritor;
    std::string m_rascunho;
};

}  // namespace quelvora::cnab
