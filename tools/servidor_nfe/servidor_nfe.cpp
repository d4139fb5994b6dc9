// The stand-in server's request handling: one request per connection, answered and closed.
#include "servidor_nfe.hpp"

#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace quelvora::ferramenta {

// Each pass of the loop drains every pending connection. Each socket deletes itself once it
// disconnects, and each of its readyRead signals goes to atende.
ServidorNfe::ServidorNfe(QObject* parent) : QObject(parent) {
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { atende(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

bool ServidorNfe::inicia(quint16 porta) {
    return m_servidor.listen(QHostAddress::LocalHost, porta);
}

// The key fills both the Id attribute and chNFe. nNF gets the nine characters starting at
// zero-based position 25, so it is empty when the key has 25 characters or fewer.
QByteArray xmlDeNota(const QString& chave) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe%1\" "
               "versao=\"4.00\"><ide><nNF>%2"
               "</nNF></ide></infNFe></NFe><protNFe><infProt><chNFe>%1</chNFe><cStat>100</cStat>"
               "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>\n")
        .arg(chave, chave.mid(25, 9))
        .toUtf8();
}

QByteArray ServidorNfe::responde(const QByteArray& pedido, int& status) {
    const QList<QByteArray> linhas = pedido.split('\n');
    const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
    QByteArray cookie;
    // Every line starting with "cookie:" in any letter case is taken, so the last such line wins.
    // Its trimmed value is compared byte for byte.
    for (const QByteArray& l : linhas)
        if (l.toLower().startsWith("cookie:")) cookie = l.mid(7).trimmed();
    const QUrl url(QString::fromLatin1(inicio.value(1)));
    // The status is set before each check so that an early return carries the matching code. A
    // non-GET method or another path gets 404 before the cookie is checked.
    status = 404;
    if (inicio.value(0) != "GET" || url.path() != QLatin1String("/ManagerAPIWeb/nfe/xml")) return "Not Found";
    status = 401;
    if (!m_cookie.isEmpty() && cookie != m_cookie) return "Unauthorized";
    status = 200;
    const QString chave = QUrlQuery(url).queryItemValue(QStringLiteral("ChaveNota"));
    // Only requests that pass both checks are recorded. Without ChaveNota, an empty key is
    // recorded and answered.
    m_pedidas << chave;
    return m_respostas.contains(chave) ? m_respostas.value(chave) : xmlDeNota(chave);
}

void ServidorNfe::atende(QTcpSocket* s) {
    // Bytes are gathered on the socket's "pedido" property across readyRead calls until the blank
    // line that ends the headers arrives. No body is waited for.
    QByteArray pedido = s->property("pedido").toByteArray() + s->readAll();
    s->setProperty("pedido", pedido);
    if (!pedido.contains("\r\n\r\n")) return;
    int status = 200;
    QByteArray corpo = responde(pedido, status);
    // With echo on, an error's body becomes the whole request exactly as it was received.
    if (status != 200 && m_ecoa) corpo = pedido;
    const QByteArray motivo = status == 200 ? "OK" : (status == 401 ? "Unauthorized" : "Not Found");
    s->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + motivo +
             "\r\nContent-Type: text/xml; charset=utf-8\r\n" +
             "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
    s->disconnectFromHost();
}

}  // namespace quelvora::ferramenta
