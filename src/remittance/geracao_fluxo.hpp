// "Gerar Arquivo" of a remittance, as the detail screen and the command line run it: the checks of
// the remittance's instructions (bank codes, homologated collection kinds), the bank's data query,
// the proposed file name and the folder (the account's fixed folder, else a save dialog starting in
// the company's last folder), the homologation check, the producer (the account's writer found by
// name in the library, the CobreBemX component, or the PlugBoleto client for PlugBoleto accounts),
// and the remittance recorded as generated only once its file is complete under its final name.
// What needs a user (dialogs, boxes, the divergence report) goes through InteracaoGeracao, which
// the screen implements with widgets and the command line from its options.
#pragma once

#include <QSqlDatabase>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "remittance/cobrebemx.hpp"
#include "remittance/geracao.hpp"
#include "remittance/homologacao_resultado.hpp"
#include "remittance/interacao_geracao.hpp"
#include "remittance/nome_arquivo.hpp"
#include "remittance/rotina.hpp"

namespace quelvora::remessa {

// The outside parts of the generation; the defaults are the library's own.
struct ProdutoresGeracao {
    const LocalizadorRotinas* localizador = nullptr;
    FabricaCobreBemX cobreBemX = fabricaCobreBemXPadrao();
    std::function<ResultadoHomologacao(const QSqlDatabase&, TF_ArquivoRemessaDetalhe&, Avisos&)> homologacao;
    // The PlugBoleto client's dispatch (mode 0 for "PM", 1 for "PA"); none yet.
    std::function<void(qint64 remessa, int modo)> plugBoleto;
};

// Runs the whole generation of the remittance. Database and writer errors are raised; every
// validation is told through `interacao` and ends the run with nothing recorded.
ResultadoFluxo GeraArquivoRemessa(const QSqlDatabase& db, qint64 sequencialRemessa, const ProdutoresGeracao& produtores,
                                  InteracaoGeracao& interacao);

}  // namespace quelvora::remessa
