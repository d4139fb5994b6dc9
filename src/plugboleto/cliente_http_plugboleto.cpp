// The PlugBoleto client's settings and its HTTP requests over Qt Network.
#include "plugboleto/cliente_http_plugboleto.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <cstdlib>

#include "session/configuracao.hpp"

namespace quelvora::plugboleto {
namespace {

// One setting read by leConfiguracaoPlugBoleto: its key in the configuration file, its environment
// variable, and the QString member of ConfiguracaoPlugBoleto it fills.
struct Chave {
    const char* arquivo;
    const char* ambiente;
    QString ConfiguracaoPlugBoleto::*campo;
};
// The time-out is read on its own because it is a number checked for range, not a QString member
// that the table can fill.
constexpr const char* kChaveLimite = "plugboleto_limite_segundos";

// The configuration file's "plugboleto_*" lines; checks that the file holding the token is private.
QHash<QString, QString> linhasArquivo() {
    // Only lines of the form key=value count: lines starting with '#' or without '=' are skipped,
    // key and value are trimmed, and a repeated key keeps its last value. A missing, unnamed or
    // unreadable file gives an empty map.
    QHash<QString, QString> r;
    const QString caminho = QString::fromStdString(sessao::arquivoConfiguracao());
    QFile f(caminho);
    if (caminho.isEmpty() || !f.exists() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return r;
    for (const QByteArray& bruta : f.readAll().split('\n')) {
        const QString linha = QString::fromUtf8(bruta).trimmed();
        const qsizetype igual = linha.indexOf('=');
        if (linha.startsWith('#') || igual < 0) continue;
        const QString chave = linha.left(igual).trimmed();
        if (chave.startsWith(QLatin1String("plugboleto_"))) r.insert(chave, linha.mid(igual + 1).trimmed());
    }
    // The privacy check runs only when the file holds the token line. The file is refused when any
    // group or other permission bit is set or when it is not owned by the effective user. If stat
    // itself fails, nothing is thrown.
    struct stat st {};
    if (r.contains(QStringLiteral("plugboleto_token_sh")) && ::stat(caminho.toLocal8Bit().constData(), &st) == 0 &&
        ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid()))
        throw Erro("O arquivo de configuração \"" + caminho.toStdString() +
                   "\" guarda o token do PlugBoleto e pode ser lido por outros usuários; ele deve pertencer ao "
                   "usuário e ter permissão 600.");
    return r;
}

// An XDG_DATA_HOME that is set but empty counts as unset, so the home folder's default is used.
QString pastaPadrao() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return QString::fromLocal8Bit(x) + "/quelvora";
    return QDir::homePath() + "/.local/share/quelvora";
}

bool enderecoLocal(const QUrl& u) {
    return u.host() == QLatin1String("127.0.0.1");
}

// Cuts the server's reason phrase to 80 characters and turns each control character into a space,
// so an error message can carry it on one clean line.
QString semControles(const QString& t) {
    QString r;
    for (QChar c : t.left(80)) r += c.unicode() < 0x20 || c.unicode() == 0x7f ? QChar(' ') : c;
    return r.trimmed();
}

// Holds its own copy of the settings. Each request builds its own network manager and event loop,
// so a client keeps no connection between calls.
class ClienteQt : public ClienteHttpPlugBoleto {
public:
    ClienteQt(ConfiguracaoPlugBoleto c, Andamento* a) : m_c(std::move(c)), m_andamento(a) {}
    QByteArray get(const QString& caminho) override { return pede("GET", caminho, {}); }
    QByteArray post(const QString& caminho, const QByteArray& corpo) override { return pede("POST", caminho, corpo); }

private:
    QByteArray pede(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo);

    ConfiguracaoPlugBoleto m_c;
    Andamento* m_andamento;
};

// Validation runs on every request, so a bad address or token throws before anything is sent. A
// query is split off and set apart: "/boletos?IdIntegracao=1,2" yields the path "/boletos" joined
// to the base address, plus the query.
QByteArray ClienteQt::pede(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo) {
    validaConfiguracao(m_c);
    const qsizetype interrogacao = caminho.indexOf('?');
    QUrl url(m_c.enderecoBase + caminho.left(interrogacao < 0 ? caminho.size() : interrogacao));
    if (interrogacao >= 0) url.setQuery(caminho.mid(interrogacao + 1), QUrl::TolerantMode);
    // Messages name the method and the path only, without the query, for example "GET /boletos".
    const QString rota = QString::fromLatin1(metodo) + ' ' + url.path();
    QNetworkAccessManager rede;
    QNetworkRequest pedido(url);
    pedido.setRawHeader("Content-Type", "application/json");
    pedido.setRawHeader("cnpj-sh", m_c.cnpjSh.toLatin1());
    pedido.setRawHeader("token-sh", m_c.tokenSh.toLatin1());
    pedido.setRawHeader("cnpj-cedente", m_c.cnpjCedente.toLatin1());
    // Redirects are not followed, so the headers are never resent to another host. A 3xx answer
    // falls into the status check below and is reported as an HTTP error.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* resposta = metodo == "GET" ? rede.get(pedido) : rede.post(pedido, corpo);
    if (m_andamento) m_andamento->inicia(QStringLiteral("Aguardando o PlugBoleto (%1)...").arg(rota));
    QEventLoop laco;
    QTimer vigia;
    QElapsedTimer relogio;
    relogio.start();
    bool esgotado = false, cancelado = false;
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // Every 50 ms the watcher checks for cancellation first, then the time limit. Aborting the
    // reply emits finished, which ends the loop. The flags record which of the two caused it.
    QObject::connect(&vigia, &QTimer::timeout, resposta, [&] {
        if (m_andamento && m_andamento->cancelado()) cancelado = true;
        else if (relogio.elapsed() >= m_c.limiteMs) esgotado = true;
        else return;
        resposta->abort();
    });
    vigia.start(50);
    laco.exec();
    vigia.stop();
    if (m_andamento) m_andamento->termina();
    // The status is 0 when no HTTP answer arrived, for example after an abort or a connection
    // failure. The body is read before the reply is scheduled for deletion.
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString motivo = resposta->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QByteArray corpoResposta = resposta->isOpen() ? resposta->readAll() : QByteArray();
    const QNetworkReply::NetworkError erro = resposta->error();
    resposta->deleteLater();
    const auto falha = [](const QString& m, int s = 0) { return ErroHttpPlugBoleto(m.toStdString(), s); };
    // Causes are checked in a fixed order: cancellation, time-out, an HTTP status outside 2xx, and
    // then the network error code. An aborted request reports its true cause rather than the
    // abort's error code.
    if (cancelado) throw falha("Comunicação com o PlugBoleto cancelada pelo usuário (" + rota + ").");
    if (esgotado)
        throw falha(QStringLiteral("O PlugBoleto não respondeu em %1 segundos (%2).").arg(m_c.limiteMs / 1000).arg(rota));
    // The status and its reason only: an answer's body may echo the request's headers.
    if (status != 0 && (status < 200 || status > 299))
        throw falha(QStringLiteral("O PlugBoleto respondeu HTTP %1 %2 (%3).").arg(status).arg(semControles(motivo), rota),
                    status);
    switch (erro) {
    case QNetworkReply::NoError: return corpoResposta;
    case QNetworkReply::SslHandshakeFailedError:
        throw falha("O certificado do servidor do PlugBoleto não é válido; a comunicação foi interrompida (" + rota + ").");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
        throw falha("Não foi possível conectar ao servidor do PlugBoleto em " + url.host() + " (" + rota + ").");
    default:
        throw falha(QStringLiteral("Falha na comunicação com o PlugBoleto (código %1, %2).").arg(int(erro)).arg(rota));
    }
}

}  // namespace

// For each setting, a non-empty environment variable wins; otherwise a line in the file is used,
// even one with an empty value; otherwise the member's default stays. The file is always read, so
// its privacy check can throw even when the environment supplies every value.
ConfiguracaoPlugBoleto leConfiguracaoPlugBoleto() {
    ConfiguracaoPlugBoleto c;
    c.pastaAutomatica = pastaPadrao();
    static const Chave kChaves[] = {
        {"plugboleto_endereco_base", "QUELVORA_PLUGBOLETO_ENDERECO_BASE", &ConfiguracaoPlugBoleto::enderecoBase},
        {"plugboleto_cnpj_sh", "QUELVORA_PLUGBOLETO_CNPJ_SH", &ConfiguracaoPlugBoleto::cnpjSh},
        {"plugboleto_token_sh", "QUELVORA_PLUGBOLETO_TOKEN_SH", &ConfiguracaoPlugBoleto::tokenSh},
        {"plugboleto_cnpj_cedente", "QUELVORA_PLUGBOLETO_CNPJ_CEDENTE", &ConfiguracaoPlugBoleto::cnpjCedente},
        {"plugboleto_pasta_automatica", "QUELVORA_PLUGBOLETO_PASTA_AUTOMATICA", &ConfiguracaoPlugBoleto::pastaAutomatica},
    };
    const QHash<QString, QString> arquivo = linhasArquivo();
    for (const Chave& k : kChaves) {
        if (const char* e = std::getenv(k.ambiente); e && *e) c.*k.campo = QString::fromLocal8Bit(e).trimmed();
        else if (arquivo.contains(QLatin1String(k.arquivo))) c.*k.campo = arquivo.value(QLatin1String(k.arquivo));
    }
    // The environment overrides the file. Only whole numbers from 1 to 600 are taken: "90" gives
    // 90000 ms, while "0", "700" or "abc" leave the default.
    QString limite = arquivo.value(QLatin1String(kChaveLimite));
    if (const char* e = std::getenv("QUELVORA_PLUGBOLETO_LIMITE_SEGUNDOS"); e && *e) limite = QString::fromLocal8Bit(e);
    bool ok = false;
    const int segundos = limite.toInt(&ok);
    if (ok && segundos > 0 && segundos <= 600) c.limiteMs = segundos * 1000;
    return c;
}

void validaConfiguracao(const ConfiguracaoPlugBoleto& c) {
    const QUrl u(c.enderecoBase, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty() || !u.path().isEmpty() || u.hasQuery())
        throw Erro("O endereço do PlugBoleto configurado (plugboleto_endereco_base) não é válido: use "
                   "\"https://servidor\" sem caminho.");
    if (u.scheme() != QLatin1String("https") && !(u.scheme() == QLatin1String("http") && enderecoLocal(u)))
        throw Erro("O endereço do PlugBoleto deve usar HTTPS (HTTP só é aceito para 127.0.0.1).");
    static const QRegularExpression kToken(QStringLiteral("^[0-9a-f]{32}$"));
    static const QRegularExpression kCnpj(QStringLiteral("^[0-9]{14}$"));
    // The token is checked for presence and then for form, before the CNPJs. The messages name
    // only the setting, never the value.
    if (c.tokenSh.isEmpty()) throw Erro("O token do PlugBoleto (plugboleto_token_sh) não está configurado.");
    if (!kToken.match(c.tokenSh).hasMatch())
        throw Erro("O token do PlugBoleto configurado não é válido: são 32 dígitos hexadecimais minúsculos.");
    // A CNPJ must be exactly 14 digits, with no dots, slash or dash.
    if (!kCnpj.match(c.cnpjSh).hasMatch())
        throw Erro("O CNPJ da software house (plugboleto_cnpj_sh) deve ter 14 dígitos.");
    if (!kCnpj.match(c.cnpjCedente).hasMatch())
        throw Erro("O CNPJ do cedente (plugboleto_cnpj_cedente) deve ter 14 dígitos.");
}

// The factory holds a copy of the settings and the progress pointer. Each call makes a fresh
// client for one request, and all clients share that same Andamento.
FabricaClientes fabricaClientesQt(const ConfiguracaoPlugBoleto& c, Andamento* andamento) {
    return [c, andamento]() -> std::unique_ptr<ClienteHttpPlugBoleto> { return std::make_unique<ClienteQt>(c, andamento); };
}

// A zero or negative pause returns at once, without starting or ending any progress display.
void EsperaQt::espera(int ms) {
    if (ms <= 0) return;
    if (m_andamento) m_andamento->inicia(QStringLiteral("Aguardando o processamento do lote pelo PlugBoleto..."));
    QEventLoop laco;
    QElapsedTimer relogio;
    relogio.start();
    QTimer vigia;
    bool cancelado = false;
    // Cancellation is checked before the elapsed time. Either one ends the loop, which keeps
    // processing the screen's events while it waits.
    QObject::connect(&vigia, &QTimer::timeout, &laco, [&] {
        if (m_andamento && m_andamento->cancelado()) cancelado = true;
        else if (relogio.elapsed() < ms) return;
        laco.quit();
    });
    // The timer ticks every 50 ms, or every ms when the pause is shorter: a 20 ms wait checks
    // once, after 20 ms.
    vigia.start(qMin(ms, 50));
    laco.exec();
    if (m_andamento) m_andamento->termina();
    // Status 0 marks a cancellation that came from the user, not an answer from the service.
    if (cancelado) throw ErroHttpPlugBoleto("Espera pelo PlugBoleto cancelada pelo usuário.", 0);
}

}  // namespace quelvora::plugboleto
