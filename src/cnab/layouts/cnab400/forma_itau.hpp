// The writer of the Itaú-style members that write more than one record per title: the detail
// (followed, for CNAB 444 rows, by its 401-444 stretch) and then, in order, the extra records
// whose condition holds for the row (an invoice, a guarantor). Numbered by the writer's own
// counter, so the lines run 1 to N whatever extra records the file holds, or by the query.
#pragma once

#include <array>

#include "cnab/escritor.hpp"

namespace quelvora::cnab::cnab400::forma_itau {

// A record written after the detail of the rows for which `quando` holds.
struct Extra {
    const Registro* registro = nullptr;
    Condicao quando = nullptr;
};

struct Membro {
    Registro header;
    Registro detalhe;
    Registro trailer;
    const Registro* detalhe444 = nullptr;  // 401-444 of the detail, when the row's LAYOUT_REMESSA is 2
    std::array<Extra, 2> extras{};
    bool contador = true;                  // the writer counts its lines; else SEQUENCIAL_LINHA / TOTAL_LINHAS
};

class EscritorFormaItau final : public Escritor {
public:
    constexpr EscritorFormaItau(std::string_view nome, RegraLayout regra, const Membro& membro)
        : Escritor(nome, FonteDados::qryRemessaCNAB400, regra), m_membro(membro) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override;

protected:
    void geraRegistros(Geracao& g) const override;

private:
    const Membro& m_membro;
};

}  // namespace quelvora::cnab::cnab400::forma_itau
