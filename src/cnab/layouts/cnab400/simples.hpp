// The one-record-per-row CNAB 400 file most banks take: a header, one detail per row of the data
// source and a trailer, numbered by the query (header 1, detail SEQUENCIAL_LINHA, trailer
// TOTAL_LINHAS of the first row). A writer may have a second set of records for CNAB 444.
#pragma once

#include "cnab/escritor.hpp"

namespace quelvora::cnab::cnab400 {

struct RegistrosSimples {
    Registro header;
    Registro detalhe;
    Registro trailer;
};

// Header, a detail per row and the trailer; the data source is on its first row.
void gravaUmPorLinha(Geracao& g, const RegistrosSimples& r);
// The lines of such a file.
[[nodiscard]] LayoutEscrito layoutUmPorLinha(std::string variante, const RegistrosSimples& r);

class EscritorSimples final : public Escritor {
public:
    // `cnab444`, when given, is written for layout index 2.
    constexpr EscritorSimples(std::string_view nome, FonteDados fonte, RegraLayout regra,
                              const RegistrosSimples& cnab400, const RegistrosSimples* cnab444 = nullptr)
        : Escritor(nome, fonte, regra), m_400(cnab400), m_444(cnab444) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override;

protected:
    void geraRegistros(Geracao& g) const override;

private:
    const RegistrosSimples& m_400;
    const RegistrosSimples* m_444;
};

}  // namespace quelvora::cnab::cnab400
