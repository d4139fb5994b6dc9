// The PlugBoleto remittance: choosing the batch, the requests in their order, and recording the
// outcome. Paths are the service's fixed ones; headers and the token are the HTTP client's.
#include "remittance/plugboleto.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>
#include <set>

#include "data/banco.hpp"
#include "data/plugboleto.hpp"
#include "session/rotinas_sessao.hpp"
#include "text/cp1252.hpp"

namespace quelvora::remessa {
namespace {

namespace pb = quelvora::plugboleto;
namespace dp = quelvora::data::plugboleto;

// Fixed service paths. The write-off and change paths are also the base of their consultation: '/'
// and the protocol are appended in EnviaBaixaPlugBoleto and EnviaAlteracaoPlugBoleto.
const QString kBoletos = QStringLiteral("/api/v1/boletos");
const QString kLoteRemessa = QStringLiteral("/api/v1/remessas/lote");
const QString kLoteBaixa = QStringLiteral("/api/v1/boletos/baixa/lote");
const QString kLoteAlteracao = QStringLiteral("/api/v1/boletos/altera/lote");

QString chave(double v) { return QString::number(v, 'f', 0); }

// After the service accepted a batch, any failure (its answer unreadable, the consultation, the
// recording) tells the user that the batch is at the service, with its protocol.
template <class F>
void aposAceite(const QString& protocolo, F&& passo) {
    // An ErroRegistroPlugBoleto passes through untouched, so nested calls wrap a failure only
    // once. TrataResultadoRemessa's own aposAceite runs inside the lambda of EnviaBaixaPlugBoleto.
    try {
        passo();
    } catch (const ErroRegistroPlugBoleto&) {
        throw;
    } catch (const std::exception& e) {
        // An empty protocol leaves the parenthesis out, giving "O PlugBoleto recebeu o lote, mas
        // ...". Protocol ABC gives "... o lote (protocolo ABC), mas ...".
        const QString p = protocolo.isEmpty() ? QString() : " (protocolo " + protocolo + ")";
        throw ErroRegistroPlugBoleto(("O PlugBoleto recebeu o lote" + p +
                                      ", mas o resultado não foi registrado na remessa: " + QString::fromUtf8(e.what()) +
                                      " Não envie o lote novamente; consulte-o no PlugBoleto.")
                                         .toStdString());
    }
}

// Key 7 of the key-set table, cleared again whatever happens.
class Chave7 {
public:
    // Key 7 is also cleared on construction, so the inserts that follow start from an empty key.
    explicit Chave7(const QSqlDatabase& db) : m_db(db) { sessao::LimpaClausulaIn(m_db, 7); }
    ~Chave7() {
        // A destructor that throws during stack unwinding would terminate the program, so any
        // failure of this final clearing is swallowed.
        try {
            sessao::LimpaClausulaIn(m_db, 7);
        } catch (...) {  // the connection is gone: nothing to clear
        }
    }
    // Copies are forbidden so that each guard clears the key only for its own scope.
    Chave7(const Chave7&) = delete;
    Chave7& operator=(const Chave7&) = delete;

private:
    QSqlDatabase m_db;
};

// Maps the account's remittance type to a client mode. Any value other than "PM" or "PA" gives
// nullopt, which the callers treat as a non-PlugBoleto account.
std::optional<int> modoConta(const QString& conexao, double conta) {
    const QString tipo = dp::tipoRemessaConta(conexao, conta);
    if (tipo == QLatin1String("PM")) return 0;
    if (tipo == QLatin1String("PA")) return 1;
    return std::nullopt;
}

}  // namespace

ClientePlugBoleto::ClientePlugBoleto(const QSqlDatabase& db, InteracaoPlugBoleto& interacao, OpcoesPlugBoleto opcoes)
    : m_db(db), m_conexao(db.connectionName()), m_interacao(interacao), m_opcoes(std::move(opcoes)) {
    // The settings are read only when the factory or the automatic folder is missing. Options the
    // caller supplied are kept field by field.
    if (!m_opcoes.clientes || m_opcoes.pastaAutomatica.isEmpty()) {
        const pb::ConfiguracaoPlugBoleto c = pb::leConfiguracaoPlugBoleto();
        if (!m_opcoes.clientes) m_opcoes.clientes = pb::fabricaClientesQt(c, m_interacao.andamento());
        if (m_opcoes.pastaAutomatica.isEmpty()) m_opcoes.pastaAutomatica = c.pastaAutomatica;
    }
}

QByteArray ClientePlugBoleto::pede(const QString& metodo, const QString& caminho, const QByteArray& corpo) {
    // The factory makes a new client for every request. Any method other than "GET" is posted with
    // the body.
    const std::unique_ptr<pb::ClienteHttpPlugBoleto> cliente = m_opcoes.clientes();  // one client per request
    return metodo == QLatin1String("GET") ? cliente->get(caminho) : cliente->post(caminho, corpo);
}

// Only the request's success matters: the parsed situations are dropped. An exception from pede or
// leSituacoes therefore stops the send before any batch is posted.
void ClientePlugBoleto::ConsultaSituacaoBoletos(const std::vector<std::string>& ids) {
    const QByteArray r = pede(QStringLiteral("GET"), kBoletos + QString::fromStdString(pb::consultaSituacao(ids)));
    (void)pb::leSituacoes(r.toStdString());
}

void ClientePlugBoleto::EnviaRemessaPlugBoleto(const std::vector<std::string>& ids, double remessa, int modo,
                                               double empresa) {
    ConsultaSituacaoBoletos(ids);
    const QByteArray corpo = QByteArray::fromStdString(pb::documentoIntegracao(ids));
    // Up to this POST nothing has been sent. Manual mode hands this same answer to
    // TrataResultadoRemessa with an empty protocol; automatic mode records the posted body.
    const QByteArray resposta = pede(QStringLiteral("POST"), kLoteRemessa, corpo);
    if (modo == 0) {
        TrataResultadoRemessa(resposta, remessa, empresa, {});
        return;
    }
    RegistraRemessaAutomatica(remessa, corpo);
    m_interacao.informacao(QStringLiteral("PlugBoleto Automático"),
                           QStringLiteral("Remessa Automática enviada ao PlugBoleto com sucesso!"));
}

void ClientePlugBoleto::EnviaBaixaPlugBoleto(const std::vector<std::string>& ids, double remessa, int modo,
                                             double empresa) {
    ConsultaSituacaoBoletos(ids);
    const QByteArray corpo = QByteArray::fromStdString(pb::documentoIntegracao(ids));
    const QByteArray resposta = pede(QStringLiteral("POST"), kLoteBaixa, corpo);
    // Here the automatic branch is tested first, so any mode other than 1 takes the manual path.
    // EnviaRemessaPlugBoleto instead treats any mode other than 0 as automatic.
    if (modo == 1) {
        RegistraRemessaAutomatica(remessa, corpo);
        m_interacao.informacao(QStringLiteral("PlugBoleto Automático"),
                               QStringLiteral("Remessa Automática enviada ao PlugBoleto com sucesso!"));
        return;
    }
    QString protocolo;
    // The protocol is captured by reference, so the second step sees the value the first one set.
    // Single quotes are removed before the protocol goes into the consultation path. If reading it
    // fails, the error names no protocol.
    aposAceite(protocolo, [&] { protocolo = QString::fromStdString(pb::LeProtocolo(resposta.toStdString())).remove('\''); });
    aposAceite(protocolo, [&] {
        // The pause gives the service time to process the batch before its protocol is consulted;
        // the default is 2500 ms.
        espera(m_opcoes.esperaBaixaMs);
        TrataResultadoRemessa(pede(QStringLiteral("GET"), kLoteBaixa + '/' + protocolo), remessa, empresa, protocolo);
    });
}

bool ClientePlugBoleto::EnviaAlteracaoPlugBoleto(const std::vector<pb::LinhaLote>& linhas, double codigoInstrucao,
                                                 long long operacao, int modo, double remessa, double empresa) {
    // The change batch is built from the rows and the operation code, then unescaped before
    // posting.
    const QByteArray corpo = QByteArray::fromStdString(pb::desescapaLote(pb::MontaLoteAlteracao(linhas, operacao)));
    QByteArray resposta;
    try {
        resposta = pede(QStringLiteral("POST"), kLoteAlteracao, corpo);
    } catch (const pb::ErroHttpPlugBoleto& e) {
        // A status of 0 is rethrown as an error. Any other HTTP status is taken as the service
        // refusing the batch: the warning names codigoInstrucao, nothing is recorded, and the
        // caller gets false.
        if (e.status() == 0) throw;
        m_interacao.advertencia("Não Existe a Instrução " + chave(codigoInstrucao) +
                                " Cadastrada para o Banco Selecionado ou Existe Titulo(s) não transmitidos para o Plug "
                                "Boleto");
        return false;
    }
    if (modo == 1) {
        // Titles are marked before the remittance is recorded. Both steps are wrapped, because the
        // service already holds the batch.
        aposAceite({}, [&] { marcaTitulos(linhas); });
        RegistraRemessaAutomatica(remessa, corpo);
        m_interacao.informacao(QStringLiteral("PlugBoleto Automático"),
                               QStringLiteral("Remessa Automática enviada ao PlugBoleto com sucesso!"));
        return true;
    }
    QString protocolo;
    aposAceite(protocolo, [&] { protocolo = QString::fromStdString(pb::LeProtocolo(resposta.toStdString())); });
    aposAceite(protocolo, [&] {
        // Titles are marked before the pause and the consultation. They stay marked if the
        // consultation then fails, and that failure is reported as an accepted but unrecorded
        // batch.
        marcaTitulos(linhas);
        espera(m_opcoes.esperaAlteracaoMs);
        TrataResultadoRemessa(pede(QStringLiteral("GET"), kLoteAlteracao + '/' + protocolo), remessa, empresa, protocolo);
    });
    return true;
}

void ClientePlugBoleto::espera(int ms) {
    // An injected waiter takes precedence. Otherwise an EsperaQt tied to the progress display
    // performs the pause.
    if (m_opcoes.espera) {
        m_opcoes.espera->espera(ms);
    } else {
        pb::EsperaQt e(m_interacao.andamento());
        e.espera(ms);
    }
}

// The titles of an accepted change batch, marked as sent automatically, all or none.
void ClientePlugBoleto::marcaTitulos(const std::vector<pb::LinhaLote>& linhas) {
    // A title listed on several rows, such as A, B, A, is marked once, A then B. If any mark
    // throws, confirma is never reached and the transaction is not confirmed.
    data::TransacaoEscrita t(m_conexao);
    std::set<std::string> feitos;
    for (const pb::LinhaLote& l : linhas)
        if (feitos.insert(l.idIntegracao).second) MarcaTituloRemessaAutomatica(QString::fromStdString(l.idIntegracao));
    t.confirma();
}

void ClientePlugBoleto::TrataResultadoRemessa(const QByteArray& resposta, double remessa, double empresa,
                                              const QString& protocolo) {
    // Holds what one returned file needs for its database row: the state letter, the decoded text,
    // the service's message, and the file's name and folder.
    struct Gravacao {
        QChar letra;
        QString texto, mensagem, nome, pasta;
    };
    std::vector<Gravacao> gravacoes;
    pb::ResultadoRemessa r;
    // Everything inside runs after the service accepted the batch. Any failure, including bad
    // Base64 or an unwritable file, therefore surfaces as ErroRegistroPlugBoleto naming the
    // protocol.
    aposAceite(protocolo, [&] {
        r = pb::leResultadoRemessa(resposta.toStdString());
        // The remittance folder is looked up only when there is at least one success, to serve as
        // the starting folder for saving.
        const QString pastaInicial = r.sucessos.empty() ? QString() : dp::diretorioRemessa(m_conexao, empresa);
        for (const pb::SucessoRemessa& s : r.sucessos) {
            // With AbortOnBase64DecodingErrors any invalid character makes the result empty-handed
            // instead of being skipped.
            const auto b = QByteArray::fromBase64Encoding(QByteArray::fromStdString(s.remessa),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (!b) throw pb::ErroRespostaPlugBoleto("O arquivo de remessa devolvido pelo PlugBoleto não está em Base64 válido.");
            Gravacao g{QChar(pb::letraSituacao(s.situacao)),
                       QString::fromStdString(texto::decodificaWindows1252((*b).toStdString())),
                       QString::fromStdString(s.mensagem), QString::fromStdString(s.arquivo), {}};
            // When salvaArquivo gives no path, nothing is written to disk. The row then keeps the
            // service's file name and an empty folder, so the stored remittance folder is not
            // updated.
            if (const std::optional<QString> caminho = m_interacao.salvaArquivo(g.nome, pastaInicial)) {
                QSaveFile f(*caminho);
                // QSaveFile writes to a temporary file and commit replaces the target. A failure
                // at any step leaves any previous file intact. The raw decoded bytes are saved
                // with CRLF appended.
                if (!f.open(QIODevice::WriteOnly) || f.write(*b + "\r\n") < 0 || !f.commit())
                    throw ErroArquivo(("Não foi possível gravar o arquivo de remessa \"" + *caminho +
                                       "\": verifique se a pasta existe e se você pode gravar nela.")
                                          .toStdString());
                g.nome = *caminho;
                // The folder gets a trailing separator: /rem/a.txt gives /rem/. Separators are
                // native to the platform.
                g.pasta = QDir::toNativeSeparators(QFileInfo(*caminho).absolutePath() + '/');
            }
            gravacoes.push_back(std::move(g));
        }
        // Files are saved before the transaction opens, so dialogs and disk writes never happen
        // while it is held. The rows for every success and failure are then confirmed together.
        data::TransacaoEscrita t(m_conexao);
        for (const Gravacao& g : gravacoes) {
            AtualizaSituacaoRemessa(g.letra, g.texto, g.mensagem, g.nome, remessa);
            if (!g.pasta.isEmpty()) dp::atualizaDiretorioRemessa(m_conexao, empresa, g.pasta);
        }
        // Each title the service refused becomes its own error row of the remittance.
        for (const pb::FalhaRemessa& f : r.falhas) GravaErroRemessaPlugBoleto(remessa, QString::fromStdString(f.erro));
        t.confirma();
    });
}

void ClientePlugBoleto::AtualizaSituacaoRemessa(const QString& letra, const QString& arquivo, const QString& mensagem,
                                                const QString& nome, double remessa) {
    dp::atualizaSituacaoRemessa(m_conexao, letra, arquivo, mensagem, nome, remessa, QDate::currentDate(),
                                sessao::UsuarioAtual(m_db));
}

void ClientePlugBoleto::RegistraRemessaAutomatica(double remessa, const QByteArray& postado) {
    // CRLF is appended once, so both the recorded text and the local copy end with it.
    const QByteArray texto = postado + "\r\n";
    aposAceite({}, [&] {
        data::TransacaoEscrita t(m_conexao);
        AtualizaSituacaoRemessa(QStringLiteral("E"), QString::fromUtf8(texto), QStringLiteral("Remessa Encaminhada ao Banco"),
                                "Remessa Automatica " + chave(remessa), remessa);
        t.confirma();
    });
    // The local copy is written after the transaction is confirmed and outside aposAceite. Its
    // ErroArquivo message therefore states that the batch was sent and recorded.
    gravaCopiaLocal(texto);
}

// The local copy: a private temporary file in the folder, renamed over the last one.
void ClientePlugBoleto::gravaCopiaLocal(const QByteArray& texto) {
    const QString pasta = m_opcoes.pastaAutomatica;
    const auto falha = [&] {
        return ErroArquivo(("A remessa foi enviada ao PlugBoleto e registrada, mas a cópia local \"" +
                            QString::fromLatin1(kArquivoRemessaAutomatica) + "\" não pôde ser gravada em \"" + pasta +
                            "\": verifique se a pasta existe e se você pode gravar nela.")
                               .toStdString());
    };
    if (!QDir(pasta).exists()) {
        if (!QDir().mkpath(pasta)) throw falha();
        // Owner-only permissions are set only on a folder created here; an existing folder keeps
        // its own.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The temporary file is made in the destination folder itself, so the rename never crosses
    // filesystems.
    QTemporaryFile t(QDir(pasta).filePath(QStringLiteral(".QUELVORARemessaAutomatica-XXXXXX")));
    // A short write counts as a failure: every byte must be written and flushed before the rename.
    if (!t.open() || t.write(texto) != texto.size() || !t.flush()) throw falha();
    const QString destino = QDir(pasta).filePath(QString::fromLatin1(kArquivoRemessaAutomatica));
    // If the rename fails, autoRemove is still on and the temporary file is deleted when t is
    // destroyed. autoRemove is switched off only after the rename succeeds.
    if (std::rename(QFile::encodeName(t.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        throw falha();
    t.setAutoRemove(false);
}

void ClientePlugBoleto::GravaErroRemessaPlugBoleto(double remessa, const QString& erro) {
    // The error row's key comes from the database sequence, one value per refused title.
    const double id = sessao::ProximoSequencial(m_db, "ZORFA_FIN.SQ_ERROS_REMESSA_PLUGBOLETO");
    dp::gravaErro(m_conexao, id, remessa, erro);
}

void ClientePlugBoleto::MarcaTituloRemessaAutomatica(const QString& idIntegracao) {
    dp::marcaTituloRemessaAutomatica(m_conexao, idIntegracao);
}

ResultadoPlugBoleto EnviaRemessaPlugBoleto(const QSqlDatabase& db, qint64 sequencialRemessa, InteracaoPlugBoleto& interacao,
                                           OpcoesPlugBoleto opcoes) {
    const QString c = db.connectionName();
    const std::optional<dp::RemessaPlugBoleto> rem = dp::remessa(c, static_cast<double>(sequencialRemessa));
    if (!rem) throw Erro("A remessa " + std::to_string(sequencialRemessa) + " não existe.");
    // An account that is not a PlugBoleto account is ignored before any instruction is read.
    if (!modoConta(c, rem->conta)) return ResultadoPlugBoleto::Ignorado;
    const QVector<dp::InstrucaoPlugBoleto> instrucoes = dp::instrucoes(c, rem->sequencial);
    if (instrucoes.isEmpty()) {
        interacao.advertencia(QStringLiteral("A remessa não tem instruções para enviar ao PlugBoleto."));
        return ResultadoPlugBoleto::Abandonado;
    }
    // The operation of the first instruction chooses the batch. It must map to an operation and
    // that operation must be registered, or nothing is sent.
    const std::optional<double> operacao = dp::ocorrenciaPlugBoleto(c, instrucoes.first().codigoInstrucao);
    if (!operacao || !dp::ocorrenciaCadastrada(c, *operacao)) {
        interacao.advertencia(QStringLiteral("Esse Tipo de Instrução não esta Cadastrada! Verifique"));
        return ResultadoPlugBoleto::Abandonado;
    }
    // The service takes one kind of batch per remittance: instructions of other operations (added
    // outside the wizard) are refused rather than sent in the wrong batch.
    for (const dp::InstrucaoPlugBoleto& i : instrucoes)
        if (dp::ocorrenciaPlugBoleto(c, i.codigoInstrucao) != operacao) {
            interacao.advertencia("A remessa tem instruções de tipos diferentes para o PlugBoleto (instrução " +
                                  chave(i.codigoInstrucao) + "). Deixe na remessa instruções de um só tipo.");
            return ResultadoPlugBoleto::Abandonado;
        }
    ClientePlugBoleto cliente(db, interacao, std::move(opcoes));
    const auto op = static_cast<long long>(*operacao);
    // Operations other than 98 and 99 make a change batch: one row per instruction, with its
    // optional complement.
    if (op != 98 && op != 99) {
        std::vector<pb::LinhaLote> linhas;
        for (const dp::InstrucaoPlugBoleto& i : instrucoes)
            linhas.push_back({i.idIntegracao.toStdString(),
                              i.complemento ? std::optional<std::string>(i.complemento->toStdString()) : std::nullopt});
        // The mode is read again from the account; if it no longer maps, the remittance is ignored
        // without sending.
        const std::optional<int> modo = modoConta(c, rem->conta);
        if (!modo) return ResultadoPlugBoleto::Ignorado;
        // The last instruction supplies the code named in a refusal warning and the remittance and
        // company that are recorded.
        const dp::InstrucaoPlugBoleto& ultima = instrucoes.last();
        return cliente.EnviaAlteracaoPlugBoleto(linhas, ultima.codigoInstrucao, op, *modo, ultima.remessa, ultima.empresa)
                   ? ResultadoPlugBoleto::Enviado
                   : ResultadoPlugBoleto::Abandonado;
    }
    // The guard clears key 7 now and again when the function leaves, including on a throw.
    Chave7 chave7(db);
    for (const dp::InstrucaoPlugBoleto& i : instrucoes) sessao::InsereClausulaIn(db, 7, i.titulo);
    std::vector<std::string> ids;
    // A single title without an integration id stops the whole send before any request is made.
    for (const dp::TituloPlugBoleto& t : dp::titulosChave7(c)) {
        if (t.idIntegracao.isEmpty())
            throw Erro("O título de chave " + chave(t.titulo).toStdString() +
                       " não foi registrado no PlugBoleto (não tem identificador de integração); nada foi enviado.");
        ids.push_back(t.idIntegracao.toStdString());
    }
    const std::optional<int> modo = modoConta(c, rem->conta);
    if (!modo) return ResultadoPlugBoleto::Ignorado;
    // Operation 98 sends a write-off batch; 99 sends the registration batch.
    if (op == 98) cliente.EnviaBaixaPlugBoleto(ids, rem->sequencial, *modo, rem->empresa);
    else cliente.EnviaRemessaPlugBoleto(ids, rem->sequencial, *modo, rem->empresa);
    return ResultadoPlugBoleto::Enviado;
}

}  // namespace quelvora::remessa
