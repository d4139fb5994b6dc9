// Bradesco CNAB 400 (with its CNAB 444 detail), the reference of the largest writer family:
// Bradesco itself and the banks and factoring partners that take Bradesco-format files. A member
// is the reference records plus a patch, and a few switches for its extra records and numbering.
#pragma once

#include "cnab/escritor.hpp"

namespace quelvora::cnab::cnab400::bradesco {

enum class Numeracao : std::uint8_t {
    Consulta,  // SEQUENCIAL_LINHA / TOTAL_LINHAS of the title query
    Contador,  // the writer counts its lines (header 1, +1 per record)
};

struct Membro {
    Registro header;
    Registro detalhe;
    Registro trailer;
    Registro contaTipo7;  // positions 367-400 of the type 7 record (the row's account and nosso número)
    bool cnab444 = false;  // appends the invoice key (401-444) when the row's LAYOUT_REMESSA is 2
    Numeracao numeracao = Numeracao::Consulta;
    bool tipo7 = false;  // guarantor address after each detail
    bool tipo4 = false;  // invoice key after each detail of an invoiced title
    bool nossoNumeroBradesco = false;  // "nosso número" is the bank's own: 11 digits and its check digit
};

class EscritorBradesco final : public Escritor {
public:
    constexpr EscritorBradesco(std::string_view nome, RegraLayout regra, const Membro& membro)
        : Escritor(nome, FonteDados::qryRemessaCNAB400, regra), m_membro(membro) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override;

protected:
    void geraRegistros(Geracao& g) const override;

private:
    const Membro& m_membro;
};

}  // namespace quelvora::cnab::cnab400::bradesco
