// The remittance detail's use cases, shared by TF_ArquivoRemessaDetalhe and the "quelvora remessa"
// commands: the instruction rows and their summary (the same rows the writers send), the state of
// the screen's buttons, the account rule of a new remittance, removing instructions (the selected
// ones through the key-set protocol, or all), undoing a generated remittance, creating one, and
// adding instructions by one of the five selection modes.
#pragma once

#include <QDate>
#include <QObject>
#include <optional>

#include "data/detalhe_remessa.hpp"
#include "dataset/client_dataset.hpp"

namespace quelvora::remessa {

using data::detalhe::Cabecalho;
using data::detalhe::ModoAdicao;

inline const QString kSituacaoEnviado = QStringLiteral("Enviado");
inline const QString kSituacaoNaoEnviado = QStringLiteral("Não Envio  ");

struct EstadoDetalhe {
    bool gerar = false, incluir = false, excluir = false, excluirTodos = false;
    bool desfazer = false, desfazerVisivel = false;
};

struct ResultadoRemocao {
    bool cancelada = false;  // nothing removed; `mensagem` says why
    QString mensagem;        // the refusal, or the warning about related instructions
    int removidas = 0;
};

// What the adding dialog asks for, as typed.
struct PedidoAdicao {
    ModoAdicao modo = ModoAdicao::Todas;
    double remessa = 0, conta = 0, banco = 0, empresaRemessa = 0, empresaSelecionada = 0;
    QDate dataRemessa, inicial, final;
    QString numeroTitulo, bordero;
    std::optional<QString> especie;  // "Espécie" ticked: the typed code
    QString tipoConta;               // "PM", "PA", "SM" ...
    bool remessaTemLinhas = false;
    QString instrucaoAtual;          // code of the current instruction row, as text
};

enum class FalhaAdicao { Nenhuma, EspecieInexistente, BorderoNaoInformado, BorderoInvalido, ContaDiferente };
struct ResultadoAdicao {
    FalhaAdicao falha = FalhaAdicao::Nenhuma;
    QString mensagem;
    int adicionadas = 0;
};

class DetalheRemessa {
public:
    explicit DetalheRemessa(QString conexao);
    [[nodiscard]] const QString& conexao() const { return m_conexao; }

    // CDS_InstrucaoTitulo and CDS_Resumo, with the screen's captions and formats; opened by `abre`.
    [[nodiscard]] dataset::ClientDataSet* criaInstrucoes(QObject* dono) const;
    [[nodiscard]] dataset::ClientDataSet* criaResumo(QObject* dono) const;
    static void abre(dataset::ClientDataSet& ds, double remessa);

    [[nodiscard]] std::optional<Cabecalho> cabecalho(double remessa) const;
    [[nodiscard]] bool permiteDesfazer() const;
    [[nodiscard]] static EstadoDetalhe estado(bool gerada, bool temLinhas, bool permiteDesfazer);
    [[nodiscard]] QString tipoRemessaConta(double conta) const;
    [[nodiscard]] std::optional<int> layoutConta(double conta) const;
    [[nodiscard]] bool bancoConfigurado(double banco) const;
    [[nodiscard]] QStringList falhas(double remessa) const;
    // The account rule of a remittance being inserted (the list's row): its account by bank, number
    // and company, and its number (yearly numbering restarts each year). False with several accounts.
    bool regraConta(dataset::ClientDataSet& lista, const QString& numeroConta, double empresa,
                    double numeroDaLista) const;

    // Removes the selected instructions of the remittance. An instruction leaves only with every
    // other instruction of its title in the remittance; the others are kept and named in the warning.
    ResultadoRemocao removeSelecionadas(double remessa, const QVector<double>& instrucoes) const;
    void removeTodas(double remessa) const;
    void desfaz(double remessa) const;
    // A new remittance of the account with that number; raises quelvora::Erro when there is none or several.
    [[nodiscard]] double criaRemessa(const QString& numeroConta) const;

    // A request filled from the remittance as stored (the headless commands): its account, bank,
    // company and date, the account's kind, and the first instruction row as the current one.
    [[nodiscard]] PedidoAdicao pedidoDaRemessa(double remessa, ModoAdicao modo) const;
    // The adding run: validations first, then the mode's one UPDATE.
    ResultadoAdicao adiciona(const PedidoAdicao& p) const;
    // The PlugBoleto restriction: a PlugBoleto account whose remittance already has rows.
    [[nodiscard]] static bool restricaoPlugBoleto(const QString& tipoConta, bool temLinhas);
    // The adding dialog's search lists read keys 1 (bank) and 2 (company) of the key set.
    void preparaPesquisas(double banco, double empresa) const;
    [[nodiscard]] static QString sqlPesquisaContas();
    [[nodiscard]] static QString sqlPesquisaTitulos();
    [[nodiscard]] static QString sqlPesquisaEspecies();
    [[nodiscard]] static QString sqlPesquisaBorderos();

private:
    QString m_conexao;
};

}  // namespace quelvora::remessa
