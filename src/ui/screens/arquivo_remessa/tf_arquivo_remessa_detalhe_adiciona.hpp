// TF_ArquivoRemessaDetalheAdiciona ("Adicionar Instruções na Remessa"): the detail screen's dialog
// that fills the remittance. The user picks one of five selection modes (all unsent instructions,
// instructions generated in a date range, one title, titles of closed folders, one batch),
// optionally one title kind, and presses "&OK": remessa::DetalheRemessa::adiciona validates and
// stamps every eligible instruction with the remittance's key in one statement.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/screens/base/outras_bases.hpp"
#include "ui/widgets/zf_pesquisa.hpp"

namespace quelvora::ui {

class TF_ArquivoRemessaDetalhe;

class TF_ArquivoRemessaDetalheAdiciona : public TCF_Dialog_Form7 {
    Q_OBJECT
public:
    // The detail screen is the dialog's only caller; the dialog reads its rows and the list's row.
    explicit TF_ArquivoRemessaDetalheAdiciona(TF_ArquivoRemessaDetalhe* detalhe);

    void Confirma();  // "&OK"

private:
    void aoEscolherModo();
    void aoMarcarEspecie();
    TzfPesquisa* pesquisa(const char* nome, QLineEdit* retorno, const QString& sql, const QString& naoAchou);

    TF_ArquivoRemessaDetalhe* m_detalhe;
    QRadioButton* m_modos[5];
    QDateEdit *m_inicio, *m_fim;
    QLineEdit *m_titulo, *m_bordero, *m_especie;
    TzfPesquisa *m_pesquisaTitulo, *m_pesquisaEspecie, *m_pesquisaBordero;
    QCheckBox* m_comEspecie;
    QLabel* m_descricaoEspecie;
};

}  // namespace quelvora::ui
