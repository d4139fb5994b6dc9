// The statements behind sending a remittance's electronic-invoice XML files: the company's
// electronic-document server settings, the account's e-mail settings, and the invoices behind
// the remittance's titles (Q_XML).
#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace quelvora::data::envio_xml {

struct ServidorNfe {
    std::optional<QString> host, porta, grupo, usuario, senha, delimitador;  // nothing when not set
    QString cnpj;                                                            // the company's CNPJ as stored
};
[[nodiscard]] ServidorNfe servidorNfe(const QString& c, double empresa);

struct DadosEmail {
    bool gerarXml = false;
    QString destinatario, assunto, mensagem, remetente;
    std::optional<double> idAutoTexto;
    double idProcesso = 0;
    QString numeroConta, agencia;
    QDateTime data;
    double empresa = 0;
};
[[nodiscard]] DadosEmail dadosEmail(const QString& c, double remessa);

struct NotaXml {
    QString chaveAcesso, numero, serie;
};
[[nodiscard]] QVector<NotaXml> notasDaRemessa(const QString& c, double remessa);

}  // namespace quelvora::data::envio_xml
