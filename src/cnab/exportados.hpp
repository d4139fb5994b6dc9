// One reference per writer of the catalogue, defined by the file of its layout family.
#pragma once

#include "cnab/escritor.hpp"

namespace quelvora::cnab::exportados {
#define QV_WRITER(nome) extern const Escritor& nome;
#include "quelvora/catalogo.def"
#undef QV_WRITER
}  // namespace quelvora::cnab::exportados
