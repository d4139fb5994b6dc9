// TzfDataControl: ties a list screen's new, change and delete buttons and a detail form's save
// buttons to the list's client dataset. The detail form is created on first use and kept; closing
// it with unsaved changes asks whether to save them. Deleting runs in a transaction.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <functional>

#include "dataset/client_dataset.hpp"

namespace quelvora::ui {

class TzfDataControl : public QObject {
    Q_OBJECT
public:
    explicit TzfDataControl(QWidget* owner);
    ~TzfDataControl() override;

    dataset::ClientDataSet* MainTable = nullptr;
    // Creates the detail form (parented to the list screen).
    std::function<QDialog*(QWidget* owner)> FormDetail;
    // Object names, in the detail form, of its save buttons and of the control focused first.
    QString ButtonPost = QStringLiteral("B_Grava");
    QString ButtonPostInsert = QStringLiteral("B_Novo");
    QString FirstTabField;

    // The buttons' own click handlers, run before or after the control's step as each button
    // prescribes.
    std::function<void()> aoIncluir, aoAlterar, aoExcluir, aoGravar, aoGravarIncluir;

    void setButtonInsert(QAbstractButton* b);
    void setButtonEdit(QAbstractButton* b);
    void setButtonDelete(QAbstractButton* b);

    void Insert(bool mostraForm);
    void Edit();
    void Delete();
    void Post();
    void CreateFormDetail();
    void OpenDataSet();
    void FirstFucus();
    [[nodiscard]] QDialog* formDetalhe() const { return m_form; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QDialog* criaForm();
    bool podeFechar();
    void ligaBotoesDoForm();

    QWidget* m_owner;
    QPointer<QDialog> m_form;
};

}  // namespace quelvora::ui
