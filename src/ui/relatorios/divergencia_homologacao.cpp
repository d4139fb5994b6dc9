#include "ui/relatorios/divergencia_homologacao.hpp"

namespace quelvora::ui {

void imprimeDivergenciaHomologacao(QWidget*, const remessa::ResultadoHomologacao&) {}

}  // namespace quelvora::ui
