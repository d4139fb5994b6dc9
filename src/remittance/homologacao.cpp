#include "remittance/homologacao.hpp"

namespace quelvora::remessa {

ResultadoHomologacao VerificaHomologacao(const QSqlDatabase&, TF_ArquivoRemessaDetalhe&, Avisos&) {
    return {};
}

}  // namespace quelvora::remessa
