// The homologation check's statements: the homologation row of an account and collection kind,
// the divergence rows of one check, the key stored with its history row, and the divergence
// report's rows. Divergence rows carry the check that wrote them ("<session>/<n>"), so that
// concurrent checks on other sessions never see or delete each other's rows.
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace quelvora::data::homologacao {

// The homologation row (all empty when there is none).
struct Registro {
    double id = 0;
    QVariant homologado;  // the column's text; null when null
    QString chave, data, usuario, versao;
    double especie = 0, conta = 0;
};
[[nodiscard]] Registro carrega(const QString& c, qint64 conta, qint64 especie);

// How many (account, collection kind) pairs the titles of the remittance's instructions have, the
// account being the correspondent account when the title has one (as the title query gives it).
// The title query reads a subset of these titles: with one pair or none, its rows all share it.
[[nodiscard]] qint64 paresContaEspecie(const QString& c, qint64 remessa);

// A new check's identifier on this connection's session; earlier checks of the same session have
// their rows removed (the rows of other sessions stay).
[[nodiscard]] QString iniciaVerificacao(const QString& c);

struct Divergencia {
    qint64 conta = 0, especie = 0, titulo = 0;
    QString campo, valorAntigo, valorNovo;
};
void gravaDivergencia(const QString& c, const QString& verificacao, const Divergencia& d);
[[nodiscard]] bool existemDivergencias(const QString& c, const QString& verificacao);

// Stores the scrambled key on the homologation row and adds the history row of kind "R", both in
// one transaction, at the server's time and as the session's user.
struct Registra {
    double id = 0;
    bool homologadoVazio = false;  // the row's HOMOLOGADO is null: it becomes 0
    QString chave;
    double versao = 1;
    qint64 conta = 0, especie = 0, titulo = 0, remessa = 0;
};
void registraChave(const QString& c, const Registra& r);

// The divergence report's rows of one check, ordered by field label, with the names of the
// company, bank, agency, account and kind of each.
struct LinhaRelatorio {
    Divergencia divergencia;
    QString empresa, banco, agencia, conta, especie;
};
[[nodiscard]] QVector<LinhaRelatorio> relatorio(const QString& c, const QString& verificacao);

}  // namespace quelvora::data::homologacao
