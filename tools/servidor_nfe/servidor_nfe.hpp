// A stand-in for the electronic-document server the ERP's companies run: a small HTTP server on
// 127.0.0.1 that answers "GET /ManagerAPIWeb/nfe/xml?ChaveNota=<key>" with an invoice's XML, or
// with the server's exception text for the keys it is told to refuse. It checks the cookie line
// when it is given the one to expect. Used by the tests and by "quelvora tela --servidor-nfe-demo".
#pragma once

#include <QHash>
#include <QStringList>
#include <QTcpServer>

namespace quelvora::ferramenta {

class ServidorNfe : public QObject {
    Q_OBJECT
public:
    explicit ServidorNfe(QObject* parent = nullptr);

    // Listens on 127.0.0.1 at `porta` (0: any free port); false when the port is taken.
    bool inicia(quint16 porta = 0);
    [[nodiscard]] quint16 porta() const { return m_servidor.serverPort(); }

    // The cookie line requests must carry (empty: any).
    void esperaCookie(const QByteArray& cookie) { m_cookie = cookie; }
    // The body answered for one key instead of its XML (e.g. an exception text).
    void respostaPara(const QString& chave, const QByteArray& corpo) { m_respostas.insert(chave, corpo); }
    // Answers an error with the request itself as its body, as some proxies do.
    void ecoaPedidoNoErro(bool sim) { m_ecoa = sim; }
    // The keys requested so far, in order.
    [[nodiscard]] const QStringList& chavesPedidas() const { return m_pedidas; }

private:
    void atende(QTcpSocket* s);
    [[nodiscard]] QByteArray responde(const QByteArray& pedido, int& status);

    QTcpServer m_servidor;
    QByteArray m_cookie;
    QHash<QString, QByteArray> m_respostas;
    QStringList m_pedidas;
    bool m_ecoa = false;
};

// The XML the stand-in answers for a key: a minimal authorised invoice.
[[nodiscard]] QByteArray xmlDeNota(const QString& chave);

}  // namespace quelvora::ferramenta
