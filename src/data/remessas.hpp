// The statements of the remittance list screen, as plain calls on a named connection: companies,
// account lookups and the account search, the list query, numbering, the save and delete rules,
// the sweep of empty remittances and the "Remessa Bancária" report's rows. Every value typed by
// a user travels as a bound parameter.
#pragma once

#include <QDateTime>
#include <QVariantMap>
#include <optional>

#include <QString>
#include <QVector>

namespace quelvora::data::remessas {

struct Empresa {
    double codigo = 0;
    QString texto;  // "(NN) name"
};
[[nodiscard]] QVector<Empresa> empresasPermitidas(const QString& c);

// Active accounts of the company with exactly this number.
[[nodiscard]] int contaContasAtivas(const QString& c, double empresa, const QString& numero);
[[nodiscard]] QVector<double> contasAtivas(const QString& c, double empresa, const QString& numero);

struct Conta {
    double sequencial = 0;
    QString numero, nome, tipoRemessa;
    double banco = 0;
    QString nomeBanco;
    QString agencia, nomeAgencia;
    int numeracaoAnual = 0;
};
// An active account with its bank and branch.
[[nodiscard]] std::optional<Conta> leConta(const QString& c, double sequencial);

// The account search: active accounts of the company or of the companies whose branch is the
// session's company; restricted to one number when `numero` is given (bound, never spliced).
struct ConsultaPesquisa {
    QString sql;
    QVariantMap params;
};
[[nodiscard]] ConsultaPesquisa pesquisaContas(double empresa, double empresaSessao,
                                              const std::optional<QString>& numero);

// The list query (Main_QRY) and the table its changes go to.
[[nodiscard]] QString sqlLista();
inline const QString kTabelaRemessa = QStringLiteral("ZORFA_FIN.REMESSA");

// NUMERO_REMESSA for a new remittance of the account: greatest + 1, or 1; with `ano`, among the
// remittances dated in that year only.
[[nodiscard]] double proximoNumero(const QString& c, double empresa, double conta,
                                   std::optional<int> ano = {});
// Whether another remittance of the account already has this number (in that year, with `ano`).
[[nodiscard]] bool numeroEmUso(const QString& c, double empresa, double conta, double numero,
                               std::optional<int> ano, double excetoRemessa);
// Locks the account's row until the transaction ends (the ERP's database; the embedded one
// serialises writers by itself).
void travaConta(const QString& c, double conta);

// Remittances of the bank on that day other than `excetoRemessa`.
[[nodiscard]] int remessasDoDia(const QString& c, double banco, const QDateTime& data, double excetoRemessa);
void gravaBancoPadrao(const QString& c, double empresa, double banco);
// The active account of the bank with the number, of the company or of the companies whose branch
// it is; nothing when there is none.
[[nodiscard]] std::optional<double> contaParaGravacao(const QString& c, double banco, const QString& numero,
                                                      double empresa);
[[nodiscard]] int instrucoesDaRemessa(const QString& c, double remessa);

// Deletes the remittances listed under key 22 of the key-set table that are, at this moment,
// still without instructions and collection parameters and dated on `dia`. Returns how many.
int apagaRemessasVazias(const QString& c, const QDate& dia);

struct LinhaRelatorio {
    QString numeroTitulo, sacado;
    QDateTime emissao, vencimento;
    double valor = 0;
    QString instrucao;
    double abatimento = 0;
};
struct CabecalhoRelatorio {
    QString empresa, banco;
    double remessa = 0, numero = 0;
    QDateTime data;
};
[[nodiscard]] CabecalhoRelatorio cabecalhoRelatorio(const QString& c, double remessa);
[[nodiscard]] QVector<LinhaRelatorio> linhasRelatorio(const QString& c, double remessa);

}  // namespace quelvora::data::remessas
