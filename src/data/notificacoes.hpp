// The two statements that queue an e-mail in the ERP: one row of ZORFA.NOTIFICACAO (sent = 0,
// created today by the session user) and one row of ZORFA.NOTIFICACAO_ANEXO per attached file.
// Neither commits: the caller writes a notification and its attachments in one transaction.
#pragma once

#include <QByteArray>
#include <QString>

namespace quelvora::data::notificacoes {

struct Notificacao {
    double id = 0;
    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString tipo, remetente, destinatario, assunto, mensagem, tabela, chave;
};

// qryInserirNotificacoes, without its commit.
void insere(const QString& c, const Notificacao& n);
// qryInserirAnexoNotificacao.
void insereAnexo(const QString& c, double idNotificacao, const QByteArray& anexo, const QString& nomeArquivo);

}  // namespace quelvora::data::notificacoes
