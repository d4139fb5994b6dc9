// Sending a remittance's electronic-invoice XML files by e-mail: the company's electronic-document
// server settings and the account's e-mail settings are checked, each invoice behind the
// remittance's titles is fetched from the server (one GET with the server's cookie line), the
// files go into one ZIP archive, and one notification with the archive attached is queued.
#pragma once

#include <QString>
#include <functional>

#include "data/envio_xml.hpp"
#include "quelvora/erros.hpp"
#include "remittance/arquivo_zip.hpp"
#include "remittance/cliente_http.hpp"

namespace quelvora::remessa {

// A setting missing or a file that could not be fetched; the message is the one the user sees.
class ErroEnvioXml : public Erro {
public:
    using Erro::Erro;
};

class EnvioXml {
public:
    EnvioXml(QString conexao, ClienteHttp& http);

    QString pastaTemporaria;  // the user's temporary folder unless set
    int esperaMs = 500;       // pause after each file, as the server expects
    std::function<void(int maximo)> aoIniciar;
    std::function<void(int valor)> aoProgredir;
    std::function<void()> aoTerminar;                // always called at the end
    std::function<void(const QString&)> mostraErro;  // errors of the notification's queueing

    // True when the notification was queued. Raises ErroEnvioXml with the user's message.
    bool envia(double remessa, double empresa);

    // The cookie line's value for the server (kept in memory only).
    [[nodiscard]] static QByteArray cookie(const QString& cnpjDigitos, const QString& grupo,
                                           const QString& usuario, const QString& senha);
    // The server's exception text cut at the delimiter: the part after the first delimiter up to
    // the next one, a space, and what follows that one.
    [[nodiscard]] static QString textoExcecao(const QString& resposta, const QString& delimitador);

private:
    struct Servidor {
        QString host;
        int porta = 0;
        QString delimitador;
        QByteArray cookie;
    };
    bool executa(double remessa, double empresa);
    void baixa(const Servidor& s, const data::envio_xml::NotaXml& n, const QString& pasta, ArquivoZip& zip);
    bool notifica(double remessa, double empresa, const data::envio_xml::DadosEmail& email,
                  const QString& caminhoZip, const QString& nomeZip);

    QString m_conexao;
    ClienteHttp& m_http;
};

}  // namespace quelvora::remessa
