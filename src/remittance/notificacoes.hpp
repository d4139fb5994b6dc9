// Queued e-mail notifications: a message (TNotificacoes) about an entity (TEntidade) whose tags
// (TTag) replace placeholders in the subject and message templates, with attached files (TAnexo).
// TF_Notify7 writes them to the ERP's notification tables, where the ERP's notification process
// picks them up; the library never talks to a mail server. A notification and the attachments it
// lists are written together or not at all.
#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quelvora::remessa {

class TTag {
public:
    QVariant variavel;  // the placeholder, e.g. "<CONTA_REMESSA>"
    QVariant valor;
};

// An ordered list of (text, owned object); lookups by text ignore case.
template <typename T>
class ListaObjetos {
public:
    void adiciona(QString texto, std::unique_ptr<T> objeto) {
        m_itens.emplace_back(std::move(texto), std::move(objeto));
    }
    [[nodiscard]] T* procura(const QString& texto) const {
        for (const auto& [t, o] : m_itens)
            if (t.compare(texto, Qt::CaseInsensitive) == 0) return o.get();
        return nullptr;
    }
    [[nodiscard]] std::size_t tamanho() const { return m_itens.size(); }
    [[nodiscard]] const std::vector<std::pair<QString, std::unique_ptr<T>>>& itens() const { return m_itens; }

private:
    std::vector<std::pair<QString, std::unique_ptr<T>>> m_itens;
};

using ListaTags = ListaObjetos<TTag>;

class TEntidade {
public:
    QVariant idEntidade;
    std::unique_ptr<ListaObjetos<TTag>> ListaTags;  // created by the first adicionarTag

    void adicionarTag(std::unique_ptr<TTag> tag);
    void adicionarTag(const QVariant& variavel, const QVariant& valor);
};

class TAnexo {
public:
    QString nomeArquivo;
    QString caminhoArquivo;
    qint64 tamanhoArquivo = 0;
    QVariant idEntidade;  // 0: every notification of the list
};

class TNotificacoes {
public:
    TNotificacoes();
    QVariant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    ListaObjetos<TAnexo> ListaAnexos;
    std::unique_ptr<TEntidade> Entidade;
};

class TF_Notify7 {
public:
    explicit TF_Notify7(QString conexao);

    // Shows an error to the user ("Erro ao gerar Notificação. Erro: ..." and the like).
    std::function<void(const QString&)> mostraErro;

    // Every tag's placeholder replaced by its value, in list order, ignoring case.
    [[nodiscard]] static QString SubstituiVariavelMensagem(const ListaTags* tags,
                                                           const QString& mensagemOriginal);
    // Queues every notification of the list; the result is that of the last one attempted
    // (false for an empty list).
    bool notificar(const std::vector<std::pair<QString, TNotificacoes*>>& pListaNotificacoes);

private:
    bool notifica(TNotificacoes& n);

    QString m_conexao;
};

}  // namespace quelvora::remessa
