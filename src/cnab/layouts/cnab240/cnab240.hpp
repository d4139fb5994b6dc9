// The CNAB 240 writers: one batch (lote 0001) of titles, three segments per title. The generic
// writer serves any bank through the bank columns of the title query, with the rules of Banco do
// Brasil (1), Itaú (341) and Sicoob (756); the Sicoob writer writes Sicoob's own CNAB 240 on layout
// index 0 and its CNAB 400 on index 1. Every record is 240 characters for every bank and index.
#pragma once

#include "cnab/escritor.hpp"

namespace quelvora::cnab::cnab240 {

// A batch's record number has 5 digits and counts three segments per title.
inline constexpr long kMaximoTitulosLote = 33'333;

struct Registros240 {
    Registro headerArquivo;
    Registro headerLote;
    Registro segmentoP;
    Registro segmentoQ;
    Registro segmentoR;
    Registro trailerLote;
    Registro trailerArquivo;
};

// Header, batch header, P Q R per row, batch trailer and file trailer; the data source is on its
// first row.
void grava240(Geracao& g, const Registros240& r);
// The lines of such a file.
[[nodiscard]] LayoutEscrito layout240(std::string variante, const Registros240& r);

class EscritorCnab240 final : public Escritor {
public:
    enum class Variante : std::uint8_t { Generica, Sicoob };

    constexpr EscritorCnab240(std::string_view nome, Variante variante)
        : Escritor(nome, FonteDados::qryRemessaCNAB400,
                   {.aceitos = kCnab240 | kCnab400,
                    .mensagemUnica = "Layout não disponível para o Banco informado."}),
          m_variante(variante) {}

    [[nodiscard]] std::optional<std::string> recusaQuantidade(int itemIndex, long titulos) const override;
    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override;

protected:
    void valida(const TF_ArquivoRemessaDetalhe& contexto, RowSource& dados) const override;
    void geraRegistros(Geracao& g) const override;

private:
    Variante m_variante;
};

}  // namespace quelvora::cnab::cnab240
