// The plain HTTP GET the XML sending needs: one request to a host and port with a cookie line,
// answered with the body, or an error carrying the status when the answer is not a success. The
// cookie holds a password: it is built in memory, sent, and never written anywhere.
#pragma once

#include <QByteArray>
#include <QString>

namespace quelvora::remessa {

class ClienteHttp {
public:
    virtual ~ClienteHttp() = default;
    [[nodiscard]] virtual QByteArray get(const QString& host, int porta, const QString& caminhoComConsulta,
                                         const QByteArray& cookie) = 0;
};

// QNetworkAccessManager, waiting for the answer in a local event loop (the screen blocks, as the
// ERP's own sending did); `limiteMs` bounds each request.
class ClienteHttpQt : public ClienteHttp {
public:
    explicit ClienteHttpQt(int limiteMs = 30000) : m_limiteMs(limiteMs) {}
    [[nodiscard]] QByteArray get(const QString& host, int porta, const QString& caminhoComConsulta,
                                 const QByteArray& cookie) override;

private:
    int m_limiteMs;
};

}  // namespace quelvora::remessa
