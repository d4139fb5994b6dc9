// The library's export table: one extern "C" entry per line of the catalogue, each forwarding the
// address of the host's context variable to the routine that implements the layout. A reader whose
// screen brings no lookups of its own runs them on the session's main connection, each statement
// prepared once for the import.
#include "cnab/catalogo.hpp"
#include "cnab/exportados.hpp"
#include "quelvora/quelvora.h"
#include "quelvora/remessa.hpp"
#include "quelvora/retorno.hpp"
#include "library/sessao_exportada.hpp"
#include "session/consultas_retorno.hpp"

namespace {

TF_ArquivoRemessaDetalhe& contextoDe(TF_ArquivoRemessaDetalhe** contexto) {
    if (contexto == nullptr || *contexto == nullptr)
        throw quelvora::ErroLayout("A rotina de remessa foi chamada sem a tela de remessa.");
    return **contexto;
}

void importa(const quelvora::cnab::retorno::Leitor& leitor, TF_ArquivoRetornoDetalhe** contexto) {
    if (contexto == nullptr || *contexto == nullptr)
        throw quelvora::Erro("A rotina de retorno foi chamada sem a tela de retorno.");
    TF_ArquivoRetornoDetalhe& c = **contexto;
    if (c.consultas != nullptr) return leitor.importa(c, *c.consultas);
    quelvora::sessao::ConsultasRetornoSql consultas(quelvora::biblioteca::sessaoGlobal().DBXConnection());
    leitor.importa(c, consultas);
}

}  // namespace

#define QV_WRITER(nome)                                                         \
    void nome(TF_ArquivoRemessaDetalhe** contexto) {                            \
        quelvora::cnab::exportados::nome.escreve(contextoDe(contexto));         \
    }
#define QV_READER(nome, rotina) \
    void nome(TF_ArquivoRetornoDetalhe** contexto) { importa(quelvora::cnab::rotinas::rotina, contexto); }
#include "quelvora/catalogo.def"
#undef QV_WRITER
#undef QV_READER
