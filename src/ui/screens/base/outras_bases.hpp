// The smaller base screens: the record detail screen (new, save, close, child-grid menu), the
// single screen (close and the filter items), the OK / Cancel dialog and the filter dialog.
#pragma once

#include "ui/screens/base/global_form7.hpp"

namespace quelvora::ui {

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* parent = nullptr);
    // The child grids' pop-up menu: "&Adiciona", "&Modifica", "&Exclui"; descendants give their actions.
    [[nodiscard]] QMenu* menuGrades() const { return m_menuGrades; }

protected:
    // The screen's own "shown" handler; "&Novo" runs it again (descendants save there and start a
    // new record).
    virtual void aoMostrar() {}
    void showEvent(QShowEvent* e) override;

private:
    QMenu* m_menuGrades;
};

class TCF_Single_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Single_Form7(QWidget* parent = nullptr);
    bool LocalizaFiltro();

private:
    QAction* m_localizar;
    QAction* m_limparFiltro;
};

class TCF_Dialog_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Dialog_Form7(QWidget* parent = nullptr);
};

class TFilter : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

protected:
    [[nodiscard]] bool enterDoControle(QWidget* foco) const override;
};

}  // namespace quelvora::ui
