// TReconcileErrorForm ("Erro na Atualização - " + dataset name): shows a record the database
// refused, its fields with the values sent, conflicting and original, and lets the user choose
// what happens to it: skip, cancel, correct (editing the values sent), refresh or merge.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QTableWidget>

#include "dataset/client_dataset.hpp"

namespace quelvora::ui {

class TReconcileErrorForm : public QDialog {
    Q_OBJECT
public:
    TReconcileErrorForm(dataset::ClientDataSet& ds, dataset::ReconcileError& erro, QWidget* parent = nullptr);

    // "OK": the chosen action ("Corrigir" writes the edited values into the refused change);
    // "Cancelar": abort.
    [[nodiscard]] dataset::ReconcileAction acao() const;
    // Shows the dialog for a refused record and returns the answer (the client dataset's
    // reconcile handler of the list screens).
    static dataset::ReconcileAction HandleReconcileError(QWidget* pai, dataset::ClientDataSet& ds,
                                                         dataset::ReconcileError& erro);

private:
    void preencheGrade();
    void aplicaCorrecao();
    [[nodiscard]] QString texto(const QVariant& v) const;

    dataset::ClientDataSet& m_ds;
    dataset::ReconcileError& m_erro;
    bool m_conflito;
    QTableWidget* m_grade;
    QCheckBox* m_soConflitantes;
    QCheckBox* m_soAlterados;
    QList<QRadioButton*> m_acoes;
};

}  // namespace quelvora::ui
