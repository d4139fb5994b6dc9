// The "Remessa Bancária" report: the remittance's instructions, one line each, with the company's
// logo, the remittance's header, totals of value and rebate, and the footer of the ERP's reports.
#pragma once

#include "remittance/lista_remessas.hpp"
#include "ui/relatorios/relatorio.hpp"

namespace quelvora::ui {

class RelatorioRemessaBancaria : public Relatorio {
public:
    explicit RelatorioRemessaBancaria(const remessa::RelatorioRemessa& dados);

private:
    static DadosRelatorio monta(const remessa::RelatorioRemessa& d);
};

}  // namespace quelvora::ui
