// Motive tables of the return readers and the rule that turns a line's motive area into the text
// of MOTIVO_REJEICAO. A table is data: rows of occurrence, motive code and description.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quelvora::cnab::retorno {

struct Motivo {
    int ocorrencia;
    std::string_view codigo;
    std::string_view descricao;
};

struct TabelaMotivos {
    std::span<const Motivo> linhas;
    // Occurrences to look a code up under, in order, whatever the item's occurrence; all 0: under
    // the item's own occurrence only.
    std::array<int, 2> cadeia{};

    // The description of the code for the item's occurrence; empty when the table has none.
    [[nodiscard]] std::string_view descricao(int ocorrencia, std::string_view codigo) const;
};

extern const TabelaMotivos kMotivosBradesco;
extern const TabelaMotivos kMotivosFactoringNa;
extern const TabelaMotivos kMotivosRendimento;

// The motive area (already trimmed) cut into two-character codes from the left; blank codes are
// skipped. Each code adds its description, joined by ", ". A code the table does not know adds
// "<code> - motivo não cadastrado", except "00", which banks also use to fill unused slots.
[[nodiscard]] std::string textoMotivos(std::string_view area, const TabelaMotivos& tabela, int ocorrencia);

}  // namespace quelvora::cnab::retorno
