// The XML sending's steps. The server's user and password come from the ERP's settings and live
// only in the cookie line of each request; no message, log or file carries them.
#include "remittance/envio_xml.hpp"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include "data/envio_xml.hpp"
#include "remittance/arquivo_zip.hpp"
#include "remittance/notificacoes.hpp"

namespace quelvora::remessa {

namespace dx = data::envio_xml;

namespace {

// Returns a reference into the optional, so the result lives only as long as s does in executa.
const QString& exige(const std::optional<QString>& v, const char* mensagem) {
    if (!v) throw ErroEnvioXml(mensagem);
    return *v;
}

// A value that would break the request's header line, or the cookie's "name=value&..." list, is
// refused rather than sent.
void semQuebra(const QString& v, bool noCookie) {
    // Control characters and ';' are refused in every value; '&' and '=' are refused only in
    // values that go into the cookie's list.
    for (QChar c : v)
        if (c.unicode() < 0x20 || c == ';' || (noCookie && (c == '&' || c == '=')))
            throw ErroEnvioXml("Atenção! Parâmetros do servidor de XML inválidos!");
}

void espera(int ms) {
    if (ms <= 0) return;
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    // A nested event loop: timers and network events still run during the pause, but user input
    // does not.
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

QString chaveTexto(double remessa) {
    // Fixed notation with no decimals, so 12345678.0 becomes "12345678" rather than an exponent
    // form.
    return QString::number(remessa, 'f', 0);
}

void confereEmail(const dx::DadosEmail& d) {
    // Checked in this order; the first missing setting decides the message the user sees.
    if (!d.gerarXml)
        throw ErroEnvioXml(
            "A conta corrente não está parametrizada para enviar e-mail! Verifique no cadastro de conta "
            "corrente, aba "
            "Impressão Boleto / Cobrança Eletrônica, sub-aba Remessa! Por Favor Verifique!");
    if (d.destinatario.isEmpty())
        throw ErroEnvioXml(
            "Não foi informado o e-mail do destinatário no cadastro de conta corrente! Por Favor Verifique!");
    if (!d.idAutoTexto)
        throw ErroEnvioXml(
            "Não foi informado o Auto Texto no cadastro de conta corrente! Por Favor Verifique!");
    if (d.remetente.isEmpty())
        throw ErroEnvioXml(
            "Não foi informado o e-mail do rementente na tela de Processo de Notificação! Por Favor "
            "Verifique!");
}

}  // namespace

EnvioXml::EnvioXml(QString conexao, ClienteHttp& http)
    : pastaTemporaria(QDir::tempPath()), m_conexao(std::move(conexao)), m_http(http) {}

QByteArray EnvioXml::cookie(const QString& cnpjDigitos, const QString& grupo, const QString& usuario,
                            const QString& senha) {
    // With CNPJ digits 123, group G, user U and password P the value is
    // "ManagerAPIWeb=cnpj=123&grupo=G&usuario=U&senha=P;". semQuebra keeps the values from adding
    // fields.
    return ("ManagerAPIWeb=cnpj=" + cnpjDigitos + "&grupo=" + grupo + "&usuario=" + usuario +
            "&senha=" + senha + ";")
        .toUtf8();
}

QString EnvioXml::textoExcecao(const QString& resposta, const QString& delimitador) {
    const qsizetype primeiro = resposta.indexOf(delimitador);
    const QString depois = primeiro < 0 ? resposta : resposta.mid(primeiro + delimitador.size());
    const qsizetype segundo = depois.indexOf(delimitador);
    // Worked: the response "a|falha|b" with delimiter "|" gives depois = "falha|b", the second
    // delimiter at 5, and the result "falha b". With no delimiter at all the whole response is
    // returned with a space added.
    if (segundo < 0) return depois + ' ';
    return depois.left(segundo) + ' ' + depois.mid(segundo + delimitador.size());
}

bool EnvioXml::envia(double remessa, double empresa) {
    try {
        const bool r = executa(remessa, empresa);
        // aoTerminar runs both on success and on any exception, which is then rethrown unchanged.
        if (aoTerminar) aoTerminar();
        return r;
    } catch (...) {
        if (aoTerminar) aoTerminar();
        throw;
    }
}

bool EnvioXml::executa(double remessa, double empresa) {
    const dx::ServidorNfe s = dx::servidorNfe(m_conexao, empresa);
    Servidor servidor{exige(s.host, "Atenção! Host não configurado!"),
                      exige(s.porta, "Atenção! Porta não configurada!").toInt(),
                      {},
                      {}};
    const QString& grupo = exige(s.grupo, "Atenção! Grupo não configurado!");
    const QString& usuario = exige(s.usuario, "Atenção! Usuario não configurado!");
    const QString& senha = exige(s.senha, "Atenção! Senha não configurada!");
    servidor.delimitador = exige(s.delimitador, "Atenção! Delimitador não configurado!");
    semQuebra(servidor.host, false);
    for (const QString* v : {&grupo, &usuario, &senha}) semQuebra(*v, true);
    // Only the CNPJ's digits go into the cookie. semQuebra does not check it, but only digits
    // remain after the removal.
    servidor.cookie = cookie(QString(s.cnpj).remove(QRegularExpression("[^0-9]")), grupo, usuario, senha);
    const dx::DadosEmail email = dx::dadosEmail(m_conexao, remessa);
    confereEmail(email);
    const QVector<dx::NotaXml> notas = dx::notasDaRemessa(m_conexao, remessa);
    // The total is reported before any download, so progress runs from 0 to notas.size().
    if (aoIniciar) aoIniciar(static_cast<int>(notas.size()));
    // A private folder of this sending (mode 700, a new name each time), removed afterwards
    // whatever happens: the invoices never stay behind, and nothing planted there is followed.
    QTemporaryDir privada(QDir(pastaTemporaria).filePath(QStringLiteral("quelvora-xml-XXXXXX")));
    if (!privada.isValid())
        throw ErroEnvioXml(("Problemas ao exportar XML!\rNão foi possível criar uma pasta temporária em " + pastaTemporaria +
                            ".").toStdString());
    const QString pasta = privada.path();
    const QString nomeZip = "XML_" + chaveTexto(remessa) + ".zip";
    ArquivoZip zip(QDir(pasta).filePath(nomeZip));
    try {
        int feitos = 0;
        for (const dx::NotaXml& n : notas) {
            baixa(servidor, n, pasta, zip);
            // The pause follows every file, the last one included.
            espera(esperaMs);
            if (aoProgredir) aoProgredir(++feitos);
        }
        // Guards against the archive holding fewer entries than the invoices fetched.
        if (zip.entradas() != notas.size()) throw Erro("o arquivo compactado não recebeu todos os XML.");
    } catch (const std::exception& e) {
        // Any std::exception from the downloads or the count check reaches the user with the
        // export prefix.
        throw ErroEnvioXml(("Problemas ao exportar XML!\r" + QString::fromUtf8(e.what())).toStdString());
    }
    // Runs while privada still exists: the archive's path and size are read inside the temporary
    // folder, which is removed when executa returns.
    return notifica(remessa, empresa, email, zip.caminho(), nomeZip);
}

// One invoice's XML: fetched, refused when the server answers with an exception, saved under its
// access key and added to the archive.
void EnvioXml::baixa(const Servidor& s, const dx::NotaXml& n, const QString& pasta, ArquivoZip& zip) {
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("ChaveNota"), n.chaveAcesso);
    // The access key is percent-encoded into the query; the cookie line goes with each request.
    const QString resposta = QString::fromUtf8(m_http.get(
        s.host, s.porta, "/ManagerAPIWeb/nfe/xml?" + consulta.toString(QUrl::FullyEncoded), s.cookie));
    // Any "exception" text, in any letter case and anywhere in the answer, counts as a failure.
    if (resposta.toUpper().contains(QLatin1String("EXCEPTION")))
        throw Erro(("Erro ao recuperar xml da nota: " + n.numero + ", Série: " + n.serie +
                    ". Verifique se a mesma se encontra mesmo Autorizada e na base de dados do eDoc! Erro: " +
                    textoExcecao(resposta, s.delimitador))
                       .toStdString());
    const QString arquivo = QDir(pasta).filePath(n.chaveAcesso + ".xml");
    QFile f(arquivo);
    // A failure to open or to write reports the path with Qt's error text.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(resposta.toUtf8()) < 0)
        throw Erro((arquivo + ": " + f.errorString()).toStdString());
    // Closed before the archive reads the file, so every byte is on disk.
    f.close();
    zip.adiciona(arquivo, n.chaveAcesso + ".xml");
}

bool EnvioXml::notifica(double remessa, double empresa, const dx::DadosEmail& email,
                        const QString& caminhoZip, const QString& nomeZip) {
    TNotificacoes n;
    n.chave = chaveTexto(remessa);
    n.tabela = QStringLiteral("ZORFA_FIN.REMESSA");
    n.remetente = email.remetente;
    n.destinatario = email.destinatario;
    n.assunto = email.assunto;
    n.mensagem = email.mensagem;
    n.codigoEmpresa = empresa;
    n.idProcesso = email.idProcesso;
    n.Entidade->idEntidade = remessa;
    // Each tag pairs a marker with this remittance's value; the date is written as dd/MM/yyyy.
    n.Entidade->adicionarTag(QStringLiteral("<DATA_REMESSA>"),
                             email.data.toString(QStringLiteral("dd/MM/yyyy")));
    n.Entidade->adicionarTag(QStringLiteral("<CONTA_REMESSA>"), email.numeroConta);
    n.Entidade->adicionarTag(QStringLiteral("<AGENCIA_REMESSA>"), email.agencia);
    n.Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), nomeZip);
    auto anexo = std::make_unique<TAnexo>();
    anexo->nomeArquivo = nomeZip;
    anexo->caminhoArquivo = caminhoZip;
    // The size is read from the finished archive on disk.
    anexo->tamanhoArquivo = QFile(caminhoZip).size();
    anexo->idEntidade = 0;
    n.ListaAnexos.adiciona(nomeZip, std::move(anexo));
    TF_Notify7 notify(m_conexao);
    notify.mostraErro = mostraErro;
    // The map holds a pointer to n, which lives on this stack frame until notificar returns.
    return notify.notificar({{n.chave.toString(), &n}});
}

}  // namespace quelvora::remessa
