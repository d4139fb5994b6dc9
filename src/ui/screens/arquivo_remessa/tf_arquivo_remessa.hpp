// TF_ArquivoRemessa ("Arquivo de Remessa"): the remittance list of a company's bank account. The
// user picks the company and types (or searches) the account; the list shows its remittances,
// creates new ones through the detail form, deletes empty ones, prints the "Remessa Bancária"
// report and e-mails the electronic-invoice XML files behind a remittance's titles.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <memory>

#include "remittance/lista_remessas.hpp"
#include "ui/screens/base/entry_grid7.hpp"
#include "ui/widgets/zf_data_control.hpp"
#include "ui/widgets/zf_filtro.hpp"

namespace quelvora::remessa {
class ClienteHttp;
}

namespace quelvora::ui {

class TF_ArquivoRemessa : public TCF_EntryGrid7 {
    Q_OBJECT
public:
    explicit TF_ArquivoRemessa(QString conexao, QWidget* parent = nullptr);
    ~TF_ArquivoRemessa() override;

    // The list screen opened last (the detail screen and generation read it).
    [[nodiscard]] static TF_ArquivoRemessa* atual();

    double Sequencial_CT_Corrente = 0;
    double Codigo_Banco = 0;
    QString DescricaoContaBanco;
    double Numero_Remessa = 0;
    bool FContaDuplicada = false;
    bool V_PesquisarConta = false;
    QString FNomeConta;
    void SetSequencial_CT_Corrente(double v) { Sequencial_CT_Corrente = v; }
    void SetCodigo_Banco(double v) { Codigo_Banco = v; }
    void SetDescricaoContaBanco(const QString& v) { DescricaoContaBanco = v; }

    [[nodiscard]] double empresa() const;
    [[nodiscard]] QString TipoParametrizacaoBoleto();
    // The key of the active account with that number in the company; raises a silent abort after
    // its message (none, or several: then the search opens) when there is not exactly one.
    double PesquisaSequencialCC(const QString& ANumeroConta);
    void VerificaEDeletaRemessasZeradas();
    void Localiza();
    void ResolveConta();   // leaving the account box
    void PesquisaConta();  // B_Conta
    void EnviaXml();       // B_XML
    void AtualizaBotoes() override;
    // The HTTP client of the XML sending (the network by default).
    void defineClienteHttp(std::shared_ptr<remessa::ClienteHttp> http) { m_http = std::move(http); }
    [[nodiscard]] remessa::ListaRemessas& casoDeUso() { return m_uso; }

protected:
    void aoMostrar() override;
    void imprime() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaFiltro();
    void ligaDataSet();
    void limpaConta();
    void mostraConta(const remessa::Conta& c, const QString& rotuloNome);
    void novoAntes();
    void aoNovoRegistro(dataset::ClientDataSet& ds);

    remessa::ListaRemessas m_uso;
    dataset::ClientDataSet* m_lista;
    TzfDataControl* m_controle;
    TzfFiltro* m_filtro;
    QComboBox* m_empresa;
    QLineEdit* m_conta;
    QToolButton* m_botaoConta;
    QLabel* m_banco;
    QLabel* m_nomeBanco;
    QLabel* m_agencia;
    QFrame* m_painelXml;
    QLabel* m_avisoVazias = nullptr;  // why a remittance saved empty left the list
    QProgressBar* m_progresso;
    bool m_novoPermitido = false;
    std::shared_ptr<remessa::ClienteHttp> m_http;
};

}  // namespace quelvora::ui
