// TF_ArquivoRemessaDetalhe ("Arquivo de Remessa Detalhe"): one remittance, the list screen's current
// row edited in place. Its header (date, number, account, layout), the collection instructions it
// holds with their selection marks, the per-instruction summary, the PlugBoleto situation and
// failures; from it the user adds instructions (TF_ArquivoRemessaDetalheAdiciona), removes the
// selected ones or all, undoes a generated remittance and generates its file. The rules live in
// remessa::DetalheRemessa.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "remittance/detalhe_remessa.hpp"
#include "remittance/interacao_geracao.hpp"
#include "ui/screens/base/outras_bases.hpp"
#include "ui/widgets/grade_dados.hpp"
#include "ui/widgets/zf_db_edit.hpp"
#include "ui/widgets/zf_pesquisa.hpp"

namespace quelvora::ui {

class TF_ArquivoRemessa;

class TF_ArquivoRemessaDetalhe : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_ArquivoRemessaDetalhe(TF_ArquivoRemessa* lista, QWidget* parent = nullptr);

    // Generation of the remittance's file (the library sets it: the writers are found through it).
    // Dialogs and messages go through the screen's InteracaoGeracao; throws on failure.
    using Gerador =
        std::function<remessa::ResultadoFluxo(const QString& conexao, double remessa, remessa::InteracaoGeracao& tela)>;
    static void defineGerador(Gerador g);

    [[nodiscard]] TF_ArquivoRemessa* lista() const { return m_lista; }
    [[nodiscard]] dataset::ClientDataSet* CDS_InstrucaoTitulo() const { return m_instrucoes; }
    [[nodiscard]] dataset::ClientDataSet* CDS_Resumo() const { return m_resumo; }
    [[nodiscard]] remessa::DetalheRemessa& casoDeUso() { return m_uso; }
    [[nodiscard]] double remessaAtual() const;

    QString TipoRemessaConta();
    void MostraSituacaoRemessa();
    void MarcaSelecaoInstrucoes(int de, int para);
    void InverteSelecaoInstrucoes();
    void AbreArquivoRemessa();
    // The generated file field by field in read-only grids, one per kind of record (non-modal).
    void InspecionaArquivoRemessa();
    void Incluir();
    void Excluir();
    void ExcluirTodos();
    void Desfazer();
    void GerarArquivo();
    // Marks the instructions' rows "Advertência" (shown in red).
    void marcaAdvertencias(const std::vector<double>& instrucoes);
    void mostraAguarde(bool mostra);

protected:
    void aoMostrar() override;

private:
    void montaCabecalho();
    void montaAbas();
    void montaSituacao();
    void montaBotoes();
    void carregaInstrucoes();
    void atualizaBotoes();
    void defineLayout(double conta);
    void regraConta();
    [[nodiscard]] bool gerada() const;

    TF_ArquivoRemessa* m_lista;
    remessa::DetalheRemessa m_uso;
    dataset::ClientDataSet* m_instrucoes;
    dataset::ClientDataSet* m_resumo;
    TzfDBEdit* m_data;
    TzfDBEdit* m_numero;
    QLineEdit* m_conta;
    TzfPesquisa* m_pesquisaConta;
    QLabel* m_nomeConta;
    QGroupBox* m_layout;
    QRadioButton* m_layouts[4];
    QTabWidget* m_abas;
    GradeDados* m_grade;
    GradeDados* m_gradeResumo;
    QLabel *m_tipo, *m_situacao, *m_arquivo, *m_mensagem, *m_falhas, *m_inspecionar;
    QStringList m_listaFalhas;
};

}  // namespace quelvora::ui
