// TCF_EntryGrid7: the list screen over a main client dataset (`Main_CDS`). On every show it reads
// the user's insert / change / delete permissions and opens the list; the buttons follow the
// permissions and whether the list has records. "&Imprime" prints the grid through the preview.
#pragma once

#include <functional>

#include "app/servicos.hpp"
#include "ui/screens/base/global_form7.hpp"
#include "ui/widgets/grade_dados.hpp"

namespace quelvora::ui {

class TzfFiltro;

class TCF_EntryGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_EntryGrid7(QWidget* parent = nullptr);
    ~TCF_EntryGrid7() override;

    // The list's dataset; the screen does not own it.
    void defineMainCDS(dataset::ClientDataSet* cds);
    [[nodiscard]] dataset::ClientDataSet* Main_CDS() const { return m_cds; }
    [[nodiscard]] GradeDados* grade() const { return m_grade; }

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Where the permissions come from (the session's main connection unless a screen says
    // otherwise).
    std::function<app::Permissoes()> fontePermissoes;

    // Wires "Localizar" and "Limpar Filtro" to the first filter panel of the screen; false when
    // there is none (both items are then hidden).
    bool LocalizaFiltro();
    virtual void AtualizaBotoes();

protected:
    void showEvent(QShowEvent* e) override;
    // "&Imprime": the base prints the grid; screens replace it with their report.
    virtual void imprime();
    // Runs after the permissions were read and the list opened on show.
    virtual void aoMostrar() {}

private:
    GradeDados* m_grade;
    dataset::ClientDataSet* m_cds = nullptr;
    QAction* m_localizar;
    QAction* m_limparFiltro;
};

}  // namespace quelvora::ui
