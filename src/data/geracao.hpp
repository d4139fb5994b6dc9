// The statements of a remittance's generation (program tag 7572) that are not the writers' own
// queries: the two checks over the remittance's instructions (bank code of each instruction code,
// homologation of each collection kind), the day's counter of the file-name masks, the account's
// fixed folder and the folders remembered after a generation, and the stamping of the titles with
// the account's remittance kind. Every value travels as a bound parameter.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

namespace quelvora::data::geracao {

// An instruction of the remittance whose code has no bank code (INSTRUCAO_BANCO) for the bank.
struct InstrucaoSemBanco {
    double instrucao = 0;  // SEQUENCIAL_INSTRUCAO_RECEBER
    double codigo = 0;
    QString descricao;
};
// Ordered by code.
[[nodiscard]] QVector<InstrucaoSemBanco> instrucoesSemCodigoDoBanco(const QString& c, double remessa, double banco);

// The remittance's instructions of titles not marked as homologation titles, one row per effective
// account (the correspondent's when set), collection kind and instruction, ordered by kind.
struct InstrucaoEspecie {
    double conta = 0, especie = 0, instrucao = 0;
    QString descricao;  // the kind's
};
[[nodiscard]] QVector<InstrucaoEspecie> instrucoesPorEspecie(const QString& c, double remessa);

// Remittances of the same company, bank, account (none counting as 0) and calendar day as this
// one, itself included.
[[nodiscard]] int remessasDoDia(const QString& c, double remessa);

// The account's fixed remittance folder; empty when it has none.
[[nodiscard]] QString diretorioRemessaConta(const QString& c, double conta);
// The folder a generation chose, kept as the company's last folder and as the account's own.
void memorizaDiretorio(const QString& c, double empresa, double conta, const QString& diretorio);

// The account's TIPO_REMESSA stamped on every title of the remittance, under the ERP's replication
// mode. The mode is switched back whatever happens to the update; a failing update is raised after.
void gravaTipoRemessaTitulos(const QString& c, double remessa, double conta);

}  // namespace quelvora::data::geracao
