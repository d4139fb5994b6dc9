// The HTTP GET over Qt Network.
#include "remittance/cliente_http.hpp"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "quelvora/erros.hpp"

namespace quelvora::remessa {
namespace {

// The reason phrase as printable text, at most 80 characters.
QString semControles(const QString& texto) {
    // Characters below 0x20 and DEL become spaces so the error stays one printable line, and
    // trimming then drops those at the ends, so a reason of "Not Found\r\n" is shown as "Not
    // Found".
    QString r;
    for (QChar c : texto.left(80)) r += c.unicode() < 0x20 || c.unicode() == 0x7f ? QChar(' ') : c;
    return r.trimmed();
}

}  // namespace

QByteArray ClienteHttpQt::get(const QString& host, int porta, const QString& caminhoComConsulta,
                              const QByteArray& cookie) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(porta);
    // Splits at the first '?': "/envio?a=1&b=2" gives the path "/envio" and the query "a=1&b=2".
    // Without a '?' the whole text is the path and no query is set.
    const qsizetype interrogacao = caminhoComConsulta.indexOf('?');
    url.setPath(caminhoComConsulta.left(interrogacao < 0 ? caminhoComConsulta.size() : interrogacao));
    if (interrogacao >= 0) url.setQuery(caminhoComConsulta.mid(interrogacao + 1));
    if (!url.isValid()) throw Erro("Endereço do servidor inválido.");
    QNetworkAccessManager rede;
    QNetworkRequest pedido(url);
    pedido.setRawHeader("Cookie", cookie);
    // Redirects are not followed, so the cookie only goes to the given host. A 3xx answer then
    // falls outside 200–299 and is reported as an HTTP error below.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* resposta = rede.get(pedido);
    QEventLoop laco;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // When the time runs out, the reply is aborted. Abort also emits finished, which ends the
    // loop, and the reply then carries a network error.
    QObject::connect(&limite, &QTimer::timeout, resposta, &QNetworkReply::abort);
    limite.start(m_limiteMs);
    // Clicks and keys are held back while waiting, but timers and network events still run.
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    // The status is 0 when no HTTP answer arrived (refused connection, abort). In that case the
    // network error below decides.
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString motivo = resposta->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QByteArray corpo = resposta->readAll();
    const QNetworkReply::NetworkError erro = resposta->error();
    const QString textoErro = resposta->errorString();
    // Everything needed is copied out first, because the reply is released with deleteLater.
    resposta->deleteLater();
    // The status and its reason only: an answer's body may echo the request, cookie included.
    if (status != 0 && (status < 200 || status > 299))
        throw Erro(QStringLiteral("O servidor respondeu HTTP %1 %2.").arg(status).arg(semControles(motivo)).toStdString());
    // A failure with no HTTP status reports Qt's error text.
    if (erro != QNetworkReply::NoError) throw Erro(textoErro.toStdString());
    return corpo;
}

}  // namespace quelvora::remessa
