// Calling a remittance's layout routine the way the detail screen does (ChamaRotinaRemessa): the
// routine is the export of the library named by REMESSA_COBRANCA_ELETRONICA of the bank query (the
// account's value, else the bank's), found by its exact name through the dynamic loader and called
// with the address of a variable holding the screen. A routine that cannot be found or loaded is
// reported and the call returns normally; any other error (one raised by the writer) goes on.
#pragma once

#include <string>

#include "quelvora/erros.hpp"
#include "quelvora/remessa.hpp"
#include "remittance/avisos.hpp"

namespace quelvora::remessa {

// The layout routine cannot be found or loaded ("erro tratado": the caller reports it).
class ErroCarregandoDll : public Erro {
public:
    using Erro::Erro;
};

// Finds an export of the library by its exact, case-sensitive name.
class LocalizadorRotinas {
public:
    virtual ~LocalizadorRotinas() = default;
    // Whether the library's own module is known (its handle is not null).
    [[nodiscard]] virtual bool disponivel() const = 0;
    // The routine's address, or null when the library has no export of that name.
    [[nodiscard]] virtual void* procura(const std::string& nome) const = 0;
};

// Runs the routine for the screen; true when it ran to its end.
bool ChamaRotinaRemessa(TF_ArquivoRemessaDetalhe& tela, const LocalizadorRotinas& localizador, Avisos& avisos);

// The routine's name as the bank query gives it (the account's, else the bank's).
[[nodiscard]] std::string nomeRotinaRemessa(TF_ArquivoRemessaDetalhe& tela);

}  // namespace quelvora::remessa
