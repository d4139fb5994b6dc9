// The CNAB 400 writer of the banks that write extra records after a title's detail (Pine's invoice,
// BIC's second record, Paulista's boleto message, Banestes's guarantor) and so number every line
// themselves: the header is line 1, each detail and extra record the next number, the trailer the
// last one, so the trailer carries the file's line count.
#pragma once

#include "cnab/escritor.hpp"

namespace quelvora::cnab::cnab400::outros {

struct ComContador {
    Registro header;
    Registro detalhe;
    Registro trailer;
    // The records written after a row's detail, if any.
    void (*depoisDoDetalhe)(Geracao& g, const Linha& linha) = nullptr;
    // The line those records make, for inspecting a file.
    FormaLinha (*linhaDepois)() = nullptr;
};

class EscritorContador final : public Escritor {
public:
    constexpr EscritorContador(std::string_view nome, RegraLayout regra, const ComContador& registros)
        : Escritor(nome, FonteDados::qryRemessaCNAB400, regra), m_registros(registros) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override;

protected:
    void geraRegistros(Geracao& g) const override;

private:
    const ComContador& m_registros;
};

}  // namespace quelvora::cnab::cnab400::outros
