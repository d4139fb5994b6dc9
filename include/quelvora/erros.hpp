// Every exception a writer lets out to its caller. The messages are the ones the back office sees.
#pragma once

#include <stdexcept>
#include <string>

namespace quelvora {

// Base of the library's own failures.
class Erro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A layout or a remittance the writer refuses (layout index not offered, empty remittance, a
// validation of the bank's rules). Nothing was written.
class ErroLayout : public Erro {
public:
    using Erro::Erro;
};

// The query lacks a column the writer reads.
class ErroCampoNaoEncontrado : public Erro {
public:
    using Erro::Erro;
};

// A value that does not fit its field, or that is not the number the field needs. The message
// names the writer, the record, the field, its positions and the title's SEU_NUMERO.
class ErroCampo : public Erro {
public:
    using Erro::Erro;
};

// The file cannot be created, written or put in place.
class ErroArquivo : public Erro {
public:
    using Erro::Erro;
};

}  // namespace quelvora
