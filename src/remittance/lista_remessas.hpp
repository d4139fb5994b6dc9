// The remittance list's use case: what TF_ArquivoRemessa decides, without widgets. Companies and
// accounts, the account's resolution from a typed number, the list's dataset (with identifiers
// computed on each read and numbers checked under a lock when a new remittance is written), the
// new-remittance values, the save and delete rules, the sweep of today's empty remittances and
// the "Remessa Bancária" report's data.
#pragma once

#include <QObject>
#include <optional>

#include "data/remessas.hpp"
#include "dataset/client_dataset.hpp"

namespace quelvora::remessa {

using data::remessas::ConsultaPesquisa;
using data::remessas::Conta;
using data::remessas::Empresa;

enum class ResultadoConta { Encontrada, NaoEncontrada, Nenhuma, Duplicada };
struct Resolucao {
    ResultadoConta resultado = ResultadoConta::Nenhuma;
    std::optional<Conta> conta;
};

struct RelatorioRemessa {
    data::remessas::CabecalhoRelatorio cabecalho;
    QVector<data::remessas::LinhaRelatorio> linhas;
    double totalValor = 0, totalAbatimento = 0;
    QString usuario;
    QByteArray logotipo;
};

class ListaRemessas {
public:
    explicit ListaRemessas(QString conexao);

    [[nodiscard]] const QString& conexao() const { return m_conexao; }
    [[nodiscard]] QVector<Empresa> empresas() const;
    [[nodiscard]] double empresaAtual() const;
    [[nodiscard]] QDateTime dataHoraServidor() const;

    // Steps 2 to 5 of leaving the account box: how many active accounts of the company have the
    // number, and the account when there is exactly one.
    [[nodiscard]] Resolucao resolveConta(double empresa, const QString& numero) const;
    [[nodiscard]] std::optional<Conta> conta(double sequencial) const;
    // The account search's statement; restricted to `numeroDuplicado` when given.
    [[nodiscard]] ConsultaPesquisa pesquisaContas(double empresa,
                                                  const std::optional<QString>& numeroDuplicado) const;
    // PesquisaSequencialCC: the keys of the company's active accounts with the number.
    [[nodiscard]] QVector<double> sequenciaisDaConta(double empresa, const QString& numero) const;

    // Main_CDS: the list over ZORFA_FIN.REMESSA, written by SEQUENCIAL_REMESSA only.
    [[nodiscard]] dataset::ClientDataSet* criaLista(QObject* dono) const;
    static void defineParametros(dataset::ClientDataSet& lista, double conta, double empresa, double banco);
    // Fills a record just inserted: key, bank, company, server date and the next number of the
    // account (`contaDaNumeracao`); returns the number.
    double preencheNova(dataset::ClientDataSet& lista, double banco, double empresa,
                        double contaDaNumeracao) const;
    // The save rule; false when the record has no account and none is found for the typed number.
    [[nodiscard]] bool regraGravacao(dataset::ClientDataSet& lista, const QString& numeroDigitado,
                                     double empresa) const;
    [[nodiscard]] bool possuiInstrucoes(double remessa) const;
    // Today's remittances without instructions and collection parameters, marked in the list and
    // deleted when they are still empty; true when any was deleted (the list is reopened).
    bool verificaEDeletaRemessasZeradas(dataset::ClientDataSet& lista) const;
    [[nodiscard]] RelatorioRemessa relatorio(double remessa) const;

private:
    QString m_conexao;
};

}  // namespace quelvora::remessa
