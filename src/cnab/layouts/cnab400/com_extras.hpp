// The CNAB 400 file of the correspondent-bank and factoring writers: a header, per row a detail and
// the extra records the row calls for (guarantor address, invoice, fine, assignment notice), and a
// trailer. Lines are numbered by the title query (one record per row) or by the writer's own
// counter; some partners put only the last five digits of the number in their detail.
#pragma once

#include <array>

#include "cnab/escritor.hpp"

namespace quelvora::cnab::cnab400::extras {

enum class Numeracao : std::uint8_t {
    Consulta,            // header 1, detail SEQUENCIAL_LINHA, trailer TOTAL_LINHAS of the first row
    Contador,            // header 1, every further record the next number, the trailer the last
    ContadorDaConsulta,  // as Contador, but the first detail takes the first row's SEQUENCIAL_LINHA
};

// A record written after the detail when its condition holds for the row (always when it has none).
struct Extra {
    Registro registro;
    Condicao quando = nullptr;
};

inline constexpr std::size_t kMaxExtras = 3;

struct Membro {
    Registro header;
    Registro detalhe;
    Registro trailer;
    std::array<Extra, kMaxExtras> extras{};
    std::size_t nExtras = 0;
    Numeracao numeracao = Numeracao::Consulta;
    bool detalheCincoDigitos = false;  // the detail carries the last five digits of its number
    bool trailerDaConsulta = false;    // the trailer takes TOTAL_LINHAS whatever the numbering
};

class EscritorComExtras : public Escritor {
public:
    constexpr EscritorComExtras(std::string_view nome, RegraLayout regra, const Membro& membro)
        : Escritor(nome, FonteDados::qryRemessaCNAB400, regra), m_membro(membro) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override { return {layoutDe("CNAB 400", m_membro)}; }

protected:
    // The lines of a member's file; `detalhe`, when given, is the member's detail line.
    [[nodiscard]] static LayoutEscrito layoutDe(std::string variante, const Membro& m, const FormaLinha* detalhe = nullptr);
    void geraRegistros(Geracao& g) const override;
    // The records of the remittance; a writer whose records depend on the remittance's bank chooses here.
    [[nodiscard]] virtual const Membro& membro(const Linha& primeira) const;
    // Writes the detail of the current row.
    virtual void gravaDetalhe(Geracao& g, const Membro& m, std::string_view numero) const;

private:
    const Membro& m_membro;
};

}  // namespace quelvora::cnab::cnab400::extras
