// TF_RemessaPlugBoleto ("Adicionar Instruções na Remessa"): the first page of the PlugBoleto
// remittance wizard. The user picks a mode (all unsent instructions, instructions generated in a
// range, one title, a batch, titles of closed folders) and optionally a title kind, adds: one new
// remittance per PlugBoleto instruction code takes the matching instructions; the grid lists what
// was added, rows marked in "Excluir" can be removed; "Próximo" shows the remittances created
// (TF_RemessaPlugBoleto_Detalhe), "&Cancela" undoes everything. Leaving the wizard in any way but
// "Concluir" undoes the additions. The decisions are remessa::AssistentePlugBoleto's.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>

#include "remittance/assistente_plugboleto.hpp"
#include "ui/screens/base/global_form7.hpp"
#include "ui/widgets/zf_pesquisa.hpp"

namespace quelvora::ui {

class TF_RemessaPlugBoleto : public TCF_Global_Form7 {
    Q_OBJECT
public:
    TF_RemessaPlugBoleto(QWidget* pai, const QString& conexao, remessa::ContaAssistente conta, const QString& descricaoConta);
    ~TF_RemessaPlugBoleto() override;

    [[nodiscard]] bool ConcluiuWizard() const { return m_assistente->ConcluiuWizard(); }
    [[nodiscard]] remessa::AssistentePlugBoleto& assistente() { return *m_assistente; }
    [[nodiscard]] QDate dataRemessa() const { return m_dataRemessa->date(); }
    [[nodiscard]] QString descricaoConta() const { return m_conta->text(); }

    void Adiciona();
    void Remove();
    void MarcaSelecao(int de, int para);
    void InverteSelecao();
    void Proximo();
    void Cancela();

private:
    void aoEscolherModo();
    void aoMarcarEspecie();
    void recarrega();
    [[nodiscard]] remessa::FiltrosAssistente filtros() const;
    void mostraAviso(const remessa::AvisoAssistente& a);
    TzfPesquisa* pesquisa(const char* nome, QLineEdit* retorno, const QString& sql, const QString& naoAchou);

    QString m_conexao;
    std::unique_ptr<remessa::AssistentePlugBoleto> m_assistente;
    QRadioButton *m_todas, *m_geradasEm, *m_avulso, *m_bordero, *m_pastas;
    QDateEdit *m_inicial, *m_final, *m_dataRemessa;
    QLineEdit *m_edtAvulso, *m_edtBordero, *m_edtEspecie;
    TzfPesquisa *m_pAvulso, *m_pBordero, *m_pEspecie;
    QCheckBox* m_especie;
    QLabel *m_conta, *m_aguarde, *m_rodape;
    QTableWidget* m_grade;
};

}  // namespace quelvora::ui
