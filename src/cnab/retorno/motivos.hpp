// Motive tables of the return readers and the rule that turns a line's motive area into the text
// of MOTIVO_REJEICAO. A table is data: rows of occurrence, motive code and description.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quelvora::cnab::retorno {

// The occurrence of rows read under any occurrence that has no rows of its own (the whole table,
// for a bank whose motives do not depend on the occurrence).
inline constexpr int kOutras = -1;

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

    // The description of the code for the item's occurrence (or under kOutras when the table has
    // no rows of that occurrence); empty when the table has none.
    [[nodiscard]] std::string_view descricao(int ocorrencia, std::string_view codigo) const;
    // Whether the table has rows of the occurrence itself.
    [[nodiscard]] bool temOcorrencia(int ocorrencia) const;

private:
    [[nodiscard]] std::string_view procuraNaTabela(int ocorrencia, std::string_view codigo) const;
};

extern const TabelaMotivos kMotivosBradesco;
extern const TabelaMotivos kMotivosFactoringNa;
extern const TabelaMotivos kMotivosRendimento;
extern const TabelaMotivos kMotivosAbc;
extern const TabelaMotivos kMotivosDaycoval;
extern const TabelaMotivos kMotivosFibraV3;
extern const TabelaMotivos kMotivosCaixa;
extern const TabelaMotivos kMotivosVotorantim2;
extern const TabelaMotivos kMotivosVotorantim4;
extern const TabelaMotivos kMotivosCitibank;
extern const TabelaMotivos kMotivosBic;
extern const TabelaMotivos kMotivosPine;
extern const TabelaMotivos kMotivosUnibanco;
extern const TabelaMotivos kMotivosHsbc;
extern const TabelaMotivos kMotivosRural;
extern const TabelaMotivos kMotivosSafra;
extern const TabelaMotivos kMotivosIndustrial;
extern const TabelaMotivos kMotivosPaulista;
extern const TabelaMotivos kMotivosTrend;
extern const TabelaMotivos kMotivosCreditPartners;
// Banks whose motive texts are not known: every code reads "<code> - motivo não cadastrado".
extern const TabelaMotivos kMotivosSemTextos;

// The motive area (already trimmed) cut into codes of `largura` characters from the left; blank
// codes are skipped. Each code adds its description, joined by ", ". A code the table does not know
// adds "<code> - motivo não cadastrado", except a code of zeros ("00", "000"), which banks also use
// to fill unused slots.
[[nodiscard]] std::string textoMotivos(std::string_view area, const TabelaMotivos& tabela, int ocorrencia,
                                       std::size_t largura = 2);

}  // namespace quelvora::cnab::retorno
