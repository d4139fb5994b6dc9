// Talking HTTP to the PlugBoleto web service: the client's settings (service address, the
// software house's CNPJ and token, the beneficiary's CNPJ), and one client per request that sends
// "Content-Type: application/json" and the headers "cnpj-sh", "token-sh" and "cnpj-cedente", in
// that order. The token is a secret: it lives in the settings and in the request's header only,
// and no message, log or file ever carries it. The service address must be HTTPS; plain HTTP is
// taken only for 127.0.0.1 (the local stand-in). Every request has a time-out and can be cancelled
// by the screen that shows its progress.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "quelvora/erros.hpp"

namespace quelvora::plugboleto {

// The client's settings. Read, each one, from the environment variable
// QUELVORA_PLUGBOLETO_<NAME>, else from the line "plugboleto_<name>=..." of the library's
// configuration file (the file of the role password, which must then be readable by its owner only),
// else the default below. Names: ENDERECO_BASE, CNPJ_SH, TOKEN_SH, CNPJ_CEDENTE, PASTA_AUTOMATICA,
// LIMITE_SEGUNDOS.
struct ConfiguracaoPlugBoleto {
    QString enderecoBase = QStringLiteral("https://homologacao.plugboleto.com.br");
    QString cnpjSh = QStringLiteral("95945869695551");
    QString tokenSh;  // 32 lowercase hexadecimal digits; no default
    QString cnpjCedente = QStringLiteral("95945869695551");
    // Where the automatic mode keeps its copy of the last batch: a folder the user can write
    // ($XDG_DATA_HOME/quelvora, else ~/.local/share/quelvora).
    QString pastaAutomatica;
    int limiteMs = 60000;  // each request's time-out
};

// The settings as configured. Throws quelvora::Erro when the configuration file holding the token
// can be read by others.
[[nodiscard]] ConfiguracaoPlugBoleto leConfiguracaoPlugBoleto();

// Checks the settings before any request: an HTTPS address (HTTP only for 127.0.0.1), a token of 32
// lowercase hexadecimal digits, CNPJs of 14 digits. The messages never show the token.
void validaConfiguracao(const ConfiguracaoPlugBoleto& c);

// A request that failed: the service answered an error status (status() holds it), could not be
// reached, did not answer in time, presented a bad certificate, or the user cancelled the wait.
class ErroHttpPlugBoleto : public Erro {
public:
    ErroHttpPlugBoleto(const std::string& mensagem, int status) : Erro(mensagem), m_status(status) {}
    [[nodiscard]] int status() const { return m_status; }  // 0 when no answer came

private:
    int m_status;
};

// What the screen shows while the client waits for an answer or for the service to finish a
// batch; it may cancel.
class Andamento {
public:
    virtual ~Andamento() = default;
    virtual void inicia(const QString& texto) { (void)texto; }
    [[nodiscard]] virtual bool cancelado() { return false; }
    virtual void termina() {}
};

// One request's client: the content type and the three headers set.
class ClienteHttpPlugBoleto {
public:
    virtual ~ClienteHttpPlugBoleto() = default;
    // The answer's body; throws ErroHttpPlugBoleto. `caminho` is the fixed path (and its query).
    [[nodiscard]] virtual QByteArray get(const QString& caminho) = 0;
    [[nodiscard]] virtual QByteArray post(const QString& caminho, const QByteArray& corpo) = 0;
};

// Makes the client of one request (CriaClientePlugBoleto).
using FabricaClientes = std::function<std::unique_ptr<ClienteHttpPlugBoleto>()>;

// Clients over QNetworkAccessManager with these settings; `andamento` may be null.
[[nodiscard]] FabricaClientes fabricaClientesQt(const ConfiguracaoPlugBoleto& c, Andamento* andamento);

// The pause before a batch's consultation: an event loop that keeps the screen painting and can be
// cancelled (tests give their own clock).
class Espera {
public:
    virtual ~Espera() = default;
    virtual void espera(int ms) = 0;
};
class EsperaQt : public Espera {
public:
    explicit EsperaQt(Andamento* andamento = nullptr) : m_andamento(andamento) {}
    void espera(int ms) override;

private:
    Andamento* m_andamento;
};

}  // namespace quelvora::plugboleto
