// Building and queueing notifications. The ERP's own routine committed the notification row
// before reading its attachments, so a queued e-mail could leave without the file it announced;
// here the files are read first and the row and its attachments go in one transaction.
#include "remittance/notificacoes.hpp"

#include <QFile>

#include "data/banco.hpp"
#include "data/notificacoes.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::remessa {

namespace {

// An attachment belongs to a notification when it is for every one (0) or for its entity; two
// unset identifiers count as equal.
bool pertence(const TAnexo& a, const TEntidade* e) {
    // With no entity the id is an invalid QVariant.
    const QVariant id = e ? e->idEntidade : QVariant();
    // An attachment for entity "0" belongs to every notification.
    if (a.idEntidade.isValid() && !a.idEntidade.isNull() && a.idEntidade.toString() == QLatin1String("0"))
        return true;
    // An attachment with no entity matches only a notification whose entity id is also unset.
    if (!a.idEntidade.isValid() || a.idEntidade.isNull()) return !id.isValid() || id.isNull();
    // Otherwise ids compare as text, so 5 and "5" match.
    return a.idEntidade.toString() == id.toString();
}

}  // namespace

void TEntidade::adicionarTag(std::unique_ptr<TTag> tag) {
    // The tag list is created on the first tag added.
    if (!ListaTags) ListaTags = std::make_unique<remessa::ListaTags>();
    const QString texto = tag->variavel.toString();
    // Tags are keyed by their variable's text.
    ListaTags->adiciona(texto, std::move(tag));
}

void TEntidade::adicionarTag(const QVariant& variavel, const QVariant& valor) {
    auto tag = std::make_unique<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    adicionarTag(std::move(tag));
}

TNotificacoes::TNotificacoes() : Entidade(std::make_unique<TEntidade>()) {}

TF_Notify7::TF_Notify7(QString conexao) : m_conexao(std::move(conexao)) {}

QString TF_Notify7::SubstituiVariavelMensagem(const ListaTags* tags, const QString& mensagemOriginal) {
    QString texto = mensagemOriginal;
    if (!tags) return texto;
    for (const auto& [nome, tag] : tags->itens()) {
        const QString variavel = tag->variavel.toString();
        // Each variable is replaced everywhere in the text regardless of letter case; tags with an
        // empty variable are skipped.
        if (!variavel.isEmpty()) texto.replace(variavel, tag->valor.toString(), Qt::CaseInsensitive);
    }
    return texto;
}

bool TF_Notify7::notificar(const std::vector<std::pair<QString, TNotificacoes*>>& pListaNotificacoes) {
    // Every non-null notification is sent; the result is only the last one's, and an empty list
    // gives false.
    bool resultado = false;
    for (const auto& [texto, n] : pListaNotificacoes)
        if (n) resultado = notifica(*n);
    return resultado;
}

bool TF_Notify7::notifica(TNotificacoes& n) {
    const auto erro = [this](const QString& m) {
        if (mostraErro) mostraErro(m);
        return false;
    };
    // The id is drawn before the attachments are read, so the row and each attachment share it.
    const double id = sessao::ProximoSequencial(data::conexao(m_conexao), "ZORFA.SQ_NOTIFICACAO");
    QStringList nomes;
    std::vector<std::pair<const TAnexo*, QByteArray>> anexos;
    for (const auto& [nome, anexo] : n.ListaAnexos.itens()) {
        // Attachments of other entities are neither read nor named in the list.
        if (!pertence(*anexo, n.Entidade.get())) continue;
        nomes << anexo->nomeArquivo;
        QFile f(anexo->caminhoArquivo);
        // One unreadable file stops the whole notification before anything is written.
        if (!f.open(QIODevice::ReadOnly))
            return erro(QStringLiteral("Erro ao gerar Notificação. Erro: ") + f.errorString());
        anexos.emplace_back(anexo.get(), f.readAll());
    }
    ListaTags* tags = n.Entidade ? n.Entidade->ListaTags.get() : nullptr;
    // The "<LISTA_ANEXO>" tag, when present, gets the names joined by "; " (e.g. "a.pdf; b.txt")
    // before subject and message are substituted.
    if (TTag* lista = tags ? tags->procura(QStringLiteral("<LISTA_ANEXO>")) : nullptr)
        lista->valor = nomes.join("; ");
    const data::notificacoes::Notificacao linha{id,
                                                n.idProcesso.toDouble(),
                                                n.codigoEmpresa.toDouble(),
                                                QStringLiteral("E"),
                                                n.remetente.toString(),
                                                n.destinatario.toString(),
                                                SubstituiVariavelMensagem(tags, n.assunto.toString()),
                                                SubstituiVariavelMensagem(tags, n.mensagem.toString()),
                                                n.tabela.toString(),
                                                n.chave.toString()};
    try {
        data::TransacaoEscrita transacao(m_conexao);
        // A failed insert returns before `confirma`, leaving the transaction unconfirmed.
        try {
            data::notificacoes::insere(m_conexao, linha);
        } catch (const std::exception& e) {
            return erro(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()));
        }
        for (const auto& [anexo, bytes] : anexos) {
            try {
                // Each attachment's bytes were read earlier, so only database errors can fail
                // here.
                data::notificacoes::insereAnexo(m_conexao, id, bytes, anexo->nomeArquivo);
            } catch (const std::exception& e) {
                return erro(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") +
                            QString::fromUtf8(e.what()));
            }
        }
        transacao.confirma();
    } catch (const std::exception& e) {
        // Catches what the inner blocks do not, such as opening the transaction or `confirma`
        // itself.
        return erro(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()));
    }
    return true;
}

}  // namespace quelvora::remessa
