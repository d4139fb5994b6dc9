// Sending a remittance to PlugBoleto from the tool: boxes to the terminal, the service's files
// saved in `pasta` under the names it proposes (never over another file).
#pragma once

#include <QSqlDatabase>

#include <string>

#include "remittance/plugboleto.hpp"

namespace quelvora::ferramenta {

remessa::ResultadoPlugBoleto enviaPlugBoletoTerminal(const QSqlDatabase& db, long long chave, const std::string& pasta,
                                                     const remessa::OpcoesPlugBoleto& opcoes = {});

}  // namespace quelvora::ferramenta
