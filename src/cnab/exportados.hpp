// One reference per writer and per reader routine of the catalogue, defined by the file of its
// layout family. Readers are referenced by routine, since several export names may share one.
#pragma once

#include "cnab/escritor.hpp"
#include "cnab/retorno/leitor.hpp"

namespace quelvora::cnab::exportados {
#define QV_WRITER(nome) extern const Escritor& nome;
#include "quelvora/catalogo.def"
#undef QV_WRITER
}  // namespace quelvora::cnab::exportados

namespace quelvora::cnab::rotinas {
#define QV_READER(nome, rotina) extern const retorno::Leitor& rotina;
#include "quelvora/catalogo.def"
#undef QV_READER
}  // namespace quelvora::cnab::rotinas
