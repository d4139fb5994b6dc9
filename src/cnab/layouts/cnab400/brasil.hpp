// Banco do Brasil CNAB 400 for agreements of 7 digits and its members. Before the file is created
// the writer checks the agreement of the account and the protest days of every registration; a
// refused remittance leaves no file. The reference keeps its own line counter because a
// registration is followed by its fine record.
#pragma once

#include "cnab/escritor.hpp"

namespace quelvora::cnab::cnab400::brasil {

struct Membro {
    Registro header;
    Registro detalhe;
    Registro multa;
    Registro trailer;
    bool tipo5 = true;     // fine record after the detail of every registration
    bool contador = true;  // the writer counts its lines; otherwise SEQUENCIAL_LINHA / TOTAL_LINHAS
};

class EscritorBrasil final : public Escritor {
public:
    constexpr EscritorBrasil(std::string_view nome, RegraLayout regra, const Membro& membro)
        : Escritor(nome, FonteDados::qryRemessaCNAB400, regra), m_membro(membro) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override;

protected:
    void valida(const TF_ArquivoRemessaDetalhe& contexto, RowSource& dados) const override;
    void geraRegistros(Geracao& g) const override;

private:
    const Membro& m_membro;
};

}  // namespace quelvora::cnab::cnab400::brasil
