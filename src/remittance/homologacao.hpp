// The homologation check run before a remittance file is written with the library's own writers:
// while an account and collection kind are under homologation, the configuration values that shape
// the file are stored (scrambled) as the homologated key; once the bank homologated them, the
// current values are compared with that key and every difference blocks the file.
#pragma once

#include <QSqlDatabase>

#include "remittance/homologacao_resultado.hpp"
#include "remittance/rotina.hpp"

class TF_ArquivoRemessaDetalhe;

namespace quelvora::remessa {

// Runs the check over the screen's title query and bank query (rows already open). Messages
// (the warning for an account under homologation, key errors) go to `avisos`.
ResultadoHomologacao VerificaHomologacao(const QSqlDatabase& db, TF_ArquivoRemessaDetalhe& tela, Avisos& avisos);

// Whether the database holds divergence rows of that check (the result's own list says the same).
[[nodiscard]] bool ExistemDivergencias(const QSqlDatabase& db, const ResultadoHomologacao& resultado);

// "Chave inválida! ..." : what the generation shows when the check found divergences.
inline constexpr const char* kChaveInvalida =
    "Chave inválida! Não é possível gerar a remessa porque a parametrização homologada foi alterada!";

}  // namespace quelvora::remessa
