// The homologation divergence report, printed through the report preview when a generation is
// stopped by a changed homologated configuration.
#pragma once

#include "remittance/homologacao_resultado.hpp"

class QWidget;

namespace quelvora::ui {

void imprimeDivergenciaHomologacao(QWidget* pai, const remessa::ResultadoHomologacao& resultado);

}  // namespace quelvora::ui
