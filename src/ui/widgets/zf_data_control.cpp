// TzfDataControl's button wiring, insert / edit / delete / post, and the detail form's close
// question.
#include "ui/widgets/zf_data_control.hpp"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/mensagens.hpp"

namespace quelvora::ui {

// The owner is both this object's Qt parent and the parent of its messages and detail form.
TzfDataControl::TzfDataControl(QWidget* owner) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("zfDataControl"));
}

TzfDataControl::~TzfDataControl() = default;

void TzfDataControl::setButtonInsert(QAbstractButton* b) {
    // The button's own handler runs first, then Insert(true) opens the form.
    connect(b, &QAbstractButton::clicked, this, [this] {
        executaAcao(m_owner, [this] {
            if (aoIncluir) aoIncluir();
            Insert(true);
        });
    });
}

// exec inside Edit blocks, so aoAlterar runs only after the detail form closes.
void TzfDataControl::setButtonEdit(QAbstractButton* b) {
    connect(b, &QAbstractButton::clicked, this, [this] {
        executaAcao(m_owner, [this] {
            Edit();
            if (aoAlterar) aoAlterar();
        });
    });
}

// aoExcluir runs whenever Delete returns normally, including when the question is answered no or
// the table is empty.
void TzfDataControl::setButtonDelete(QAbstractButton* b) {
    connect(b, &QAbstractButton::clicked, this, [this] {
        executaAcao(m_owner, [this] {
            Delete();
            if (aoExcluir) aoExcluir();
        });
    });
}

void TzfDataControl::OpenDataSet() {
    if (MainTable && !MainTable->isActive()) MainTable->open();
}

// Insert(true) opens the form modally. Insert(false) is used from inside the already open form and
// only focuses its first field.
void TzfDataControl::Insert(bool mostraForm) {
    OpenDataSet();
    MainTable->insert();
    if (mostraForm)
        CreateFormDetail();
    else
        FirstFucus();
}

void TzfDataControl::Edit() {
    // The form opens only when there is a current record to change.
    if (MainTable && MainTable->isActive() && !MainTable->isEmpty()) CreateFormDetail();
}

void TzfDataControl::Post() {
    if (!MainTable || !MainTable->isEditing()) return;
    MainTable->post();
    // post ends the edit, then applyUpdates sends the table's pending changes to the provider.
    MainTable->applyUpdates(-1);
}

void TzfDataControl::Delete() {
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty()) return;
    if (!confirma(m_owner, QStringLiteral("Deseja excluir registro?"))) return;
    dataset::DataSetProvider* p = MainTable->provider();
    // The transaction covers both the removal and its apply, and an error count above 0 aborts it.
    // The catch rolls back, cancels the table's pending updates and rethrows, so the error reaches
    // the executaAcao around the button.
    p->startTransaction();
    try {
        MainTable->remove();
        const int erros = MainTable->applyUpdates(0);
        if (erros > 0) throw dataset::Abort();
        p->commit();
    } catch (...) {
        p->rollback();
        MainTable->cancelUpdates();
        throw;
    }
}

QDialog* TzfDataControl::criaForm() {
    // The form is kept and reused. m_form is a QPointer, so if the form is deleted a later call
    // creates it again; without FormDetail the result is null.
    if (m_form || !FormDetail) return m_form;
    m_form = FormDetail(m_owner);
    m_form->installEventFilter(this);
    // The buttons are found by object name. TCF_DetailGrid7 names its tool buttons "B_Grava" and
    // "B_Novo", which match the defaults of ButtonPost and ButtonPostInsert.
    ligaBotoesDoForm();
    return m_form;
}

void TzfDataControl::ligaBotoesDoForm() {
    if (auto* grava = m_form->findChild<QAbstractButton*>(ButtonPost)) {
        connect(grava, &QAbstractButton::clicked, this, [this] {
            executaAcao(m_form, [this] {
                if (aoGravar) aoGravar();
                Post();
                // After Post the table is no longer editing, so the close passes podeFechar
                // without a question.
                m_form->close();
            });
        });
    }
    if (auto* novo = m_form->findChild<QAbstractButton*>(ButtonPostInsert)) {
        connect(novo, &QAbstractButton::clicked, this, [this] {
            executaAcao(m_form, [this] {
                Post();
                Insert(false);
                if (aoGravarIncluir) aoGravarIncluir();
            });
        });
    }
}

void TzfDataControl::CreateFormDetail() {
    QDialog* form = criaForm();
    if (!form) return;
    FirstFucus();
    // exec is modal and returns when the form closes.
    form->exec();
}

void TzfDataControl::FirstFucus() {
    if (!m_form || FirstTabField.isEmpty()) return;
    if (auto* w = m_form->findChild<QWidget*>(FirstTabField)) w->setFocus();
}

bool TzfDataControl::podeFechar() {
    if (!MainTable || !MainTable->isEditing()) return true;
    // The question appears only while the table is in edit mode.
    const auto r = mostraMensagem(m_form, {TipoMensagem::Confirmacao, QStringLiteral("Confirmação"),
                                           QStringLiteral("Deseja gravar os dados alterados ?"),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
    if (r == QMessageBox::Cancel) return false;
    // On Yes the form closes only if executaAcao reports that Post succeeded.
    if (r == QMessageBox::Yes) return executaAcao(m_form, [this] { Post(); });
    // On No the edit is discarded and the form closes.
    MainTable->cancel();
    return true;
}

bool TzfDataControl::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo != m_form) return false;
    // Esc is routed through close so that the unsaved-changes question runs as well.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        m_form->close();
        return true;
    }
    if (e->type() == QEvent::Close && !podeFechar()) {
        // Ignoring the close event keeps the form open.
        e->ignore();
        return true;
    }
    return false;
}

}  // namespace quelvora::ui
