// The PlugBoleto stand-in's request handling: one request per connection, answered (at once or
// after the path's delay) and closed.
#include "servidor_plugboleto.hpp"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace quelvora::ferramenta {
namespace {

QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

QByteArray erro(const QString& mensagem) {
    return json({{"_status", "erro"}, {"_mensagem", mensagem}, {"_dados", QJsonObject()}});
}

// Gives the reason phrase for the status line. Any status not listed, such as one set through
// respondeStatus, gets "Status".
QByteArray motivo(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Lets ids arrive as JSON strings or numbers: a number 1234 becomes "1234". Any other type gives
// an empty string, which matches no registered boleto.
QString texto(const QJsonValue& v) {
    return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : QString();
}

}  // namespace

ServidorPlugBoleto::ServidorPlugBoleto(QObject* parent) : QObject(parent) {
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { atende(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

bool ServidorPlugBoleto::inicia(quint16 porta) { return m_servidor.listen(QHostAddress::LocalHost, porta); }

void ServidorPlugBoleto::esperaCredenciais(const QByteArray& cnpjSh, const QByteArray& tokenSh,
                                           const QByteArray& cnpjCedente) {
    m_cnpjSh = cnpjSh;
    m_token = tokenSh;
    m_cnpjCedente = cnpjCedente;
}

// Registering an id again replaces its state.
void ServidorPlugBoleto::registraBoleto(const QString& idIntegracao, const QString& situacao) {
    m_boletos.insert(idIntegracao, situacao);
}

void ServidorPlugBoleto::registraDemo() {
    // Padding to four digits with '0' turns 1 into "PBM0001".
    for (int i = 1; i <= 8; ++i) registraBoleto(QStringLiteral("PBM%1").arg(i, 4, 10, QChar('0')), QStringLiteral("SALVO"));
    for (int i = 1; i <= 4; ++i) registraBoleto(QStringLiteral("PBA%1").arg(i, 4, 10, QChar('0')), QStringLiteral("SALVO"));
    registraBoleto(QStringLiteral("PBM0009"), QStringLiteral("REJEITADO"));
}

QStringList ServidorPlugBoleto::rotas() const {
    QStringList r;
    for (const Pedido& p : m_pedidos) r << QString::fromLatin1(p.metodo + ' ' + p.caminho);
    return r;
}

// The route tested is method, space and the path with its query. The first matching prefix wins,
// but QHash order is unspecified, so overlapping prefixes have no defined winner.
template <class T>
bool ServidorPlugBoleto::regra(const QHash<QString, T>& regras, const Pedido& p, T& valor) const {
    const QString rota = QString::fromLatin1(p.metodo + ' ' + p.caminho);
    for (auto it = regras.begin(); it != regras.end(); ++it)
        if (rota.startsWith(it.key())) {
            valor = it.value();
            return true;
        }
    return false;
}

// The result of a batch: one generated file for the boletos that can go, failures for the others
// (only when none can go, as the service reports).
QByteArray ServidorPlugBoleto::resultadoLote(const QStringList& ids, const QString& tipo) {
    QStringList aceitos;
    QJsonArray falhas;
    for (const QString& id : ids) {
        // An empty state means the id was never registered, because QHash::value returns an empty
        // string.
        const QString s = m_boletos.value(id);
        if (s.isEmpty()) falhas.append(QJsonObject{{"idintegracao", id}, {"_erro", "Boleto não encontrado"}});
        else if (s == QLatin1String("REJEITADO") || s == QLatin1String("FALHA"))
            falhas.append(QJsonObject{{"idintegracao", id},
                                      {"_erro", QJsonObject{{"situacao", s}, {"mensagem", "Boleto não pode ser enviado"}}}});
        else aceitos << id;
    }
    QJsonArray sucessos;
    // Only when some boleto is accepted: the batch counter grows, and accepted boletos move to
    // BAIXADO for a write-off or to EMITIDO otherwise. The failures are then dropped, so [PBM0001,
    // PBM0009] yields one success and no failure.
    if (!aceitos.isEmpty()) {
        ++m_lotes;
        QByteArray arquivo = "01REMESSA" + tipo.toLatin1() + " PLUGBOLETO " + QByteArray::number(m_lotes);
        for (const QString& id : aceitos) {
            arquivo += "\r\n1" + id.toLatin1() + " SACADO JOSÉ DA CONCEIÇÃO";
            m_boletos.insert(id, tipo == QLatin1String("BAIXA") ? QStringLiteral("BAIXADO") : QStringLiteral("EMITIDO"));
        }
        arquivo += "\r\n9";
        arquivo.replace("JOSÉ DA CONCEIÇÃO", "JOS\xc9 DA CONCEI\xc7\xc3O");  // the bank's file is Windows-1252
        // The file name is CB, day and month, and the two-digit batch count: the third batch on 5
        // March is "CB050303.REM".
        sucessos.append(QJsonObject{{"arquivo", QStringLiteral("CB%1%2.REM").arg(QDate::currentDate().toString("ddMM")).arg(m_lotes, 2, 10, QChar('0'))},
                                    {"remessa", QString::fromLatin1(arquivo.toBase64())},
                                    {"situacao", "GERADA"},
                                    {"mensagem", "Remessa gerada com sucesso"}});
        falhas = QJsonArray();
    }
    return json({{"_status", "sucesso"}, {"_dados", QJsonObject{{"_sucesso", sucessos}, {"_falha", falhas}}}});
}

QByteArray ServidorPlugBoleto::responde(const Pedido& p, int& status) {
    QByteArray corpo;
    // Fault rules come before every check, so they bypass the credential and content-type checks.
    // A status rule wraps its status in an error body, while a body rule answers its raw bytes
    // with 200.
    if (regra(m_status, p, status)) return erro(QStringLiteral("Falha simulada"));
    if (regra(m_corpos, p, corpo)) {
        status = 200;
        return corpo;
    }
    QHash<QByteArray, QByteArray> h;
    // Header names are lowercased, and a repeated header keeps its last value.
    for (const auto& [nome, valor] : p.cabecalhos) h.insert(nome.toLower(), valor);
    status = 401;
    // When esperaCredenciais was never called, the expected values are empty and requests without
    // these headers pass.
    if (h.value("cnpj-sh") != m_cnpjSh || h.value("token-sh") != m_token || h.value("cnpj-cedente") != m_cnpjCedente)
        return erro(QStringLiteral("Credenciais inválidas"));
    status = 415;
    // Every path, GETs included, needs the JSON content type.
    if (!h.value("content-type").startsWith("application/json")) return erro(QStringLiteral("Use application/json"));
    const QUrl url(QString::fromLatin1(p.caminho));
    const QString caminho = url.path();
    status = 200;
    if (p.metodo == "GET" && caminho == QLatin1String("/api/v1/boletos")) {
        QJsonArray dados;
        // IdIntegracao is a comma-separated list. Ids that are not registered are left out of the
        // answer.
        for (const QString& id : QUrlQuery(url).queryItemValue(QStringLiteral("IdIntegracao"), QUrl::FullyDecoded).split(','))
            if (m_boletos.contains(id)) dados.append(QJsonObject{{"idintegracao", id}, {"situacao", m_boletos.value(id)}});
        return json({{"_status", "sucesso"}, {"_dados", dados}});
    }
    for (const char* prefixo : {"/api/v1/boletos/baixa/lote/", "/api/v1/boletos/altera/lote/"})
        if (p.metodo == "GET" && caminho.startsWith(QLatin1String(prefixo))) {
            // The protocol is the rest of the path. The answer was computed when the batch was
            // posted, so a consultation does not change any state.
            const QString protocolo = caminho.mid(static_cast<qsizetype>(qstrlen(prefixo)));
            if (m_protocolos.contains(protocolo.toLatin1())) return m_protocolos.value(protocolo.toLatin1());
            status = 404;
            return erro(QStringLiteral("Protocolo não encontrado"));
        }
    // Any other GET path ends here, before the body is parsed.
    if (p.metodo != "POST") {
        status = 404;
        return erro(QStringLiteral("Caminho não encontrado"));
    }
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(p.corpo, &e);
    // The body is parsed before the path is matched, so invalid JSON posted to an unknown path
    // gets 400 rather than 404.
    status = 400;
    if (e.error != QJsonParseError::NoError) return erro(QStringLiteral("JSON inválido"));
    QStringList ids;
    // A change batch expects an object whose "Boletos" array holds objects with IdIntegracao. The
    // other batches expect a plain array of ids.
    if (caminho == QLatin1String("/api/v1/boletos/altera/lote")) {
        if (!d.isObject() || !d.object().value("Boletos").isArray()) return erro(QStringLiteral("Lote inválido"));
        for (const QJsonValue& b : d.object().value("Boletos").toArray()) ids << texto(b.toObject().value("IdIntegracao"));
    } else {
        if (!d.isArray()) return erro(QStringLiteral("Lista de boletos inválida"));
        for (const QJsonValue& v : d.array()) ids << texto(v);
    }
    status = 200;
    if (caminho == QLatin1String("/api/v1/remessas/lote")) return resultadoLote(ids, QStringLiteral("REMESSA"));
    const bool baixa = caminho == QLatin1String("/api/v1/boletos/baixa/lote");
    if (!baixa && caminho != QLatin1String("/api/v1/boletos/altera/lote")) {
        status = 404;
        return erro(QStringLiteral("Caminho não encontrado"));
    }
    // The number is the count of requests recorded before this one, because atende records a
    // request only after responde returns. A write-off arriving as the fifth request gets "BX4".
    const QByteArray protocolo = (baixa ? "BX" : "AL") + QByteArray::number(m_pedidos.size());
    m_protocolos.insert(protocolo, resultadoLote(ids, baixa ? QStringLiteral("BAIXA") : QStringLiteral("ALTERACAO")));
    // The protocol is stored without quotes, so a client that sends back the quoted form gets 404.
    const QString mostrado = baixa && m_aspas ? "'" + QString::fromLatin1(protocolo) + "'" : QString::fromLatin1(protocolo);
    return json({{"_status", "sucesso"}, {"_dados", QJsonObject{{"situacao", "PROCESSANDO"}, {"protocolo", mostrado}}}});
}

void ServidorPlugBoleto::atende(QTcpSocket* s) {
    QByteArray bruto = s->property("pedido").toByteArray() + s->readAll();
    s->setProperty("pedido", bruto);
    // The raw bytes accumulate on the socket's "pedido" property until the headers are complete.
    const qsizetype fim = bruto.indexOf("\r\n\r\n");
    if (fim < 0) return;
    Pedido p;
    const QList<QByteArray> linhas = bruto.left(fim).split('\n');
    const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
    p.metodo = inicio.value(0);
    p.caminho = inicio.value(1);
    qsizetype tamanho = 0;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QByteArray l = linhas[i].trimmed();
        const qsizetype dois = l.indexOf(':');
        if (dois < 0) continue;
        p.cabecalhos.append({l.left(dois).trimmed(), l.mid(dois + 1).trimmed()});
        // The last Content-Length header wins. A non-numeric value reads as 0, and then any body
        // is ignored.
        if (l.left(dois).trimmed().toLower() == "content-length") tamanho = l.mid(dois + 1).trimmed().toLongLong();
    }
    // Waits for the whole declared body. Bytes beyond it are discarded when the property is
    // cleared.
    if (bruto.size() < fim + 4 + tamanho) return;
    p.corpo = bruto.mid(fim + 4, tamanho);
    s->setProperty("pedido", QByteArray());
    int status = 200;
    const QByteArray corpo = responde(p, status);
    // Faulted requests are recorded too, and a request is recorded before its delayed reply goes
    // out.
    m_pedidos.append(p);
    const QByteArray resposta = "HTTP/1.1 " + QByteArray::number(status) + ' ' + motivo(status) +
                                "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                                QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
    int atraso = 0;
    // The QPointer becomes null if the socket is deleted before a delayed reply fires, so envia
    // then does nothing.
    const QPointer<QTcpSocket> socket(s);
    const auto envia = [socket, resposta] {
        if (!socket) return;
        socket->write(resposta);
        socket->disconnectFromHost();
    };
    // A delay of zero or less, or no matching rule, sends the reply at once. The timer runs in
    // this object's context.
    if (regra(m_atrasos, p, atraso) && atraso > 0) QTimer::singleShot(atraso, this, envia);
    else envia();
}

}  // namespace quelvora::ferramenta
