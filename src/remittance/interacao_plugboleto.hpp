// What the user sees and chooses while a PlugBoleto remittance goes to the web service: boxes, the
// save dialog for the file the service generates, and the progress of requests and waits (which
// the user may cancel). The screens implement it; no SQL types here.
#pragma once

#include <QString>
#include <optional>

#include "plugboleto/cliente_http_plugboleto.hpp"

namespace quelvora::remessa {

// What the user sees and chooses while a remittance goes to the service.
class InteracaoPlugBoleto {
public:
    virtual ~InteracaoPlugBoleto() = default;
    // An information box (e.g. caption "PlugBoleto Automático").
    virtual void informacao(const QString& titulo, const QString& mensagem) = 0;
    // A warning box with an OK button.
    virtual void advertencia(const QString& mensagem) = 0;
    // The save dialog for a file the service generated ("txt" filter and extension), starting in
    // `pasta`; nothing when the user cancels.
    virtual std::optional<QString> salvaArquivo(const QString& nomeProposto, const QString& pasta) = 0;
    // The progress of requests and waits; may be null.
    virtual plugboleto::Andamento* andamento() { return nullptr; }
};

}  // namespace quelvora::remessa
