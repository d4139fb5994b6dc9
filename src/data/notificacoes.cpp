// The notification statements, in the ERP's dialect.
#include "data/notificacoes.hpp"

#include "data/banco.hpp"

namespace quelvora::data::notificacoes {

// Writes one notification row with every value bound. The statement fills three columns itself:
// the creation date is today truncated to midnight, the creator is the trimmed session user, and
// the sent flag is 0. Notificacao therefore carries none of these three.
void insere(const QString& c, const Notificacao& n) {
    executaComando(
        c,
        QStringLiteral(
            "INSERT INTO zorfa.notificacao (id_notificacao, id_processo_notificacao, data_criacao, "
            "usuario_criacao, tipo, remetente, destinatario, assunto, mensagem, enviado, tabela, chave, "
            "codigo_empresa) VALUES (:id_notificacao, :id_processo_notificacao, trunc(sysdate), trim(user), "
            ":tipo, :remetente, :destinatario, :assunto, :mensagem, 0, :tabela, :chave, :codigo_empresa)"),
        {{"id_notificacao", n.id},
         {"id_processo_notificacao", n.idProcesso},
         {"tipo", n.tipo},
         {"remetente", n.remetente},
         {"destinatario", n.destinatario},
         {"assunto", n.assunto},
         {"mensagem", n.mensagem},
         {"tabela", n.tabela},
         {"chave", n.chave},
         {"codigo_empresa", n.codigoEmpresa}});
}

// Attaches one file to the notification whose id is given. The attachment's own key comes from the
// sequence ZORFA.SQ_NOTIFICACAO_ANEXO, so calling this twice with the same file adds two rows.
void insereAnexo(const QString& c, double idNotificacao, const QByteArray& anexo,
                 const QString& nomeArquivo) {
    executaComando(
        c,
        QStringLiteral("INSERT INTO zorfa.notificacao_anexo (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, "
                       "NOME_ARQUIVO) VALUES (ZORFA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, "
                       ":NOME_ARQUIVO)"),
        {{"ID_NOTIFICACAO", idNotificacao}, {"ANEXO", anexo}, {"NOME_ARQUIVO", nomeArquivo}});
}

}  // namespace quelvora::data::notificacoes
