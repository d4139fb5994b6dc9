// The library's export table: one extern "C" entry per line of the catalogue, each forwarding the
// address of the host's context variable to the routine that implements the layout.
#include "cnab/catalogo.hpp"
#include "cnab/exportados.hpp"
#include "quelvora/quelvora.h"
#include "quelvora/remessa.hpp"


namespace {

TF_ArquivoRemessaDetalhe& contextoDe(TF_ArquivoRemessaDetalhe** contexto) {
    if (contexto == nullptr || *contexto == nullptr)
        throw quelvora::ErroLayout("A rotina de remessa foi chamada sem a tela de remessa.");
    return **contexto;
}

}  // namespace

#define QV_WRITER(nome)                                                         \
    void nome(TF_ArquivoRemessaDetalhe** contexto) {                            \
        quelvora::cnab::exportados::nome.escreve(contextoDe(contexto));         \
    }
#include "quelvora/catalogo.def"
#undef QV_WRITER
