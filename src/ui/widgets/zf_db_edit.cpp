// TzfDBEdit: the data link to its field, the tax-number check on exit and numeric typing.
#include "ui/widgets/zf_db_edit.hpp"
#include "ui/aparencia.hpp"

#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

#include "app/documentos.hpp"
#include "ui/mensagens.hpp"

namespace quelvora::ui {

using dataset::ClientDataSet;

bool Tquelvora::ValidaCPF(const QString& texto) {
    return app::ValidaCPF(texto);
}

bool Tquelvora::ValidaCNPJ(const QString& texto) {
    return app::ValidaCNPJ(texto);
}

TzfDBEdit::TzfDBEdit(QWidget* parent) : QLineEdit(parent) {
    // textEdited fires only for user typing, not for setText. The first edit on a record switches
    // the dataset from browsing into edit mode.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_carregando || !m_dataset) return;
        m_alterado = true;
        executaAcao(this, [this] {
            if (m_dataset->state() == dataset::DataSetState::Browse && m_dataset->recNo() >= 0)
                m_dataset->edit();
        });
    });
}

void TzfDBEdit::setDataField(ClientDataSet* ds, const QString& campo) {
    // Every connection from the old dataset to this box is dropped before the new one is linked.
    if (m_dataset) disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = ds;
    m_campo = campo;
    if (ds) {
        // The text reloads on reset, on a record move and on a state change. The updateRecord
        // signal writes the typed text back into the field.
        connect(ds, &ClientDataSet::reset, this, &TzfDBEdit::carrega);
        connect(ds, &ClientDataSet::updateRecord, this, &TzfDBEdit::updateRecord);
        connect(ds, &ClientDataSet::currentChanged, this, &TzfDBEdit::carrega);
        connect(ds, &ClientDataSet::stateChanged, this, &TzfDBEdit::carrega);
        connect(ds, &ClientDataSet::rowChanged, this, [this](int linha) {
            // A changed row reloads the box only if it is the current record and nothing has been
            // typed.
            if (linha == m_dataset->recNo() && !m_alterado) carrega();
        });
    }
    carrega();
}

void TzfDBEdit::carrega() {
    m_carregando = true;
    const bool ativo = m_dataset && m_dataset->isActive() && m_dataset->fieldIndex(m_campo) >= 0;
    QString texto;
    // With no record (recNo -1) or no such field, the text is empty.
    if (ativo && m_dataset->recNo() >= 0) {
        dataset::Field f = m_dataset->fields()[m_dataset->fieldIndex(m_campo)];
        // A box-level DisplayFormat overrides the field's format on a local copy of the field.
        if (!DisplayFormat.isEmpty()) f.displayFormat = DisplayFormat;
        texto = dataset::formataValor(m_dataset->value(m_campo), f);
        marcaSomenteLeitura(this, f.readOnly || ReadOnly);
    }
    // While the dataset is editing, pending typing is kept. For example, the stateChanged caused
    // by this box's own edit() call would otherwise wipe the text just typed.
    if (!(m_alterado && m_dataset && m_dataset->isEditing())) {
        setText(texto);
        m_alterado = false;
    }
    m_carregando = false;
}

void TzfDBEdit::updateRecord() {
    if (!m_alterado || !m_dataset || !m_dataset->isEditing()) return;
    const int c = m_dataset->fieldIndex(m_campo);
    if (c < 0) return;
    const dataset::Field& f = m_dataset->fields()[c];
    const QString t = text().trimmed();
    QVariant valor = t;
    // Empty text is stored as null. Numbers are read in Brazilian form, so "1.234,5" gives 1234.5;
    // dates are read as dd/MM/yyyy at the start of the day.
    if (t.isEmpty())
        valor = QVariant();
    else if (f.isNumeric())
        valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t);
    else if (f.isDate())
        valor = QDate::fromString(t, "dd/MM/yyyy").startOfDay();
    // The flag is cleared before setValue, so the resulting rowChanged reloads the box with the
    // formatted value.
    m_alterado = false;
    m_dataset->setValue(c, valor);
}

bool TzfDBEdit::validaDocumento() {
    const bool cnpj = QuelvoraOptions.Types == TTipo::Cnpj;
    const bool cpf = QuelvoraOptions.Types == TTipo::Cpf;
    // The check runs only when validation is on and the type is CPF or CNPJ.
    if (!QuelvoraOptions.Validate || (!cpf && !cnpj)) return true;
    if (cnpj ? Tquelvora::ValidaCNPJ(text()) : Tquelvora::ValidaCPF(text())) return true;
    avisa(this, cnpj ? QStringLiteral("O CNPJ Informado é Inválido !")
                     : QStringLiteral("O CPF Informado é Inválido !"));
    // The focus is taken back after the current focus move completes.
    QTimer::singleShot(0, this, [this] {
        setFocus();
        selectAll();
    });
    return false;
}

void TzfDBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Switching windows or opening a pop-up neither checks the document nor writes the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // The result is not used: the field is written whether the check passes or not, and the check
    // only warns and brings the focus back.
    validaDocumento();
    executaAcao(this, [this] { updateRecord(); });
}

void TzfDBEdit::keyPressEvent(QKeyEvent* e) {
    // In number mode, printable keys other than digits and one decimal separator are dropped;
    // non-printable keys pass through.
    if (QuelvoraOptions.Number && !e->text().isEmpty() && e->text()[0].isPrint()) {
        QString t = e->text();
        if (t == "." || t == ",") {
            const QChar sep = QLocale(QLocale::Portuguese, QLocale::Brazil).decimalPoint().at(0);
            // A second separator is ignored unless the existing one is inside the selection that
            // will be replaced.
            if (text().contains(sep) && !selectedText().contains(sep)) return;
            insert(sep);
            return;
        }
        if (!t[0].isDigit()) return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace quelvora::ui
