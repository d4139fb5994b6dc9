// The reconcile dialog's layout, field rows and answer.
#include "ui/dialogs/reconcile_error_form.hpp"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelvora::ui {

using dataset::ReconcileAction;
using dataset::UpdateKind;

namespace {

// This caption is used both in the type label and in the heading of the second grid column; a kind
// not listed gives an empty string.
QString nomeDoTipo(UpdateKind k) {
    switch (k) {
        case UpdateKind::Modify:
            return QStringLiteral("Alteração");
        case UpdateKind::Insert:
            return QStringLiteral("Inclusão");
        case UpdateKind::Delete:
            return QStringLiteral("Exclusão");
    }
    return {};
}

}  // namespace

// m_conflito is true only when the conflict row has exactly one value per field and at least one
// of those values differs from the old value. For example, with conflito {1,"a",5} and oldValues
// {1,"a",4}, field 2 differs, so it is true. In any other case the grid has no conflict column and
// only three actions are offered.
TReconcileErrorForm::TReconcileErrorForm(dataset::ClientDataSet& ds, dataset::ReconcileError& erro,
                                         QWidget* parent)
    : QDialog(parent), m_ds(ds), m_erro(erro), m_conflito(false) {
    // Conflicting values exist when the database's row differs from the row as it was read.
    if (erro.conflito.size() == ds.fieldCount() && erro.item)
        for (int c = 0; c < ds.fieldCount(); ++c)
            m_conflito = m_conflito || erro.conflito[c] != erro.item->oldValues.value(c);
    setObjectName(QStringLiteral("ReconcileErrorForm"));
    setWindowTitle(QStringLiteral("Erro na Atualização - ") + ds.name());
    auto* raiz = new QVBoxLayout(this);
    auto* tipo =
        new QLabel(QStringLiteral("Tipo de Atualização: <b>%1</b>").arg(nomeDoTipo(erro.kind)), this);
    tipo->setObjectName(QStringLiteral("lblTipo"));
    raiz->addWidget(tipo);
    raiz->addWidget(new QLabel(QStringLiteral("Mensagem de Erro:"), this));
    // The context is added on a new line only when it is not empty.
    auto* mensagem = new QPlainTextEdit(
        erro.mensagem + (erro.contexto.isEmpty() ? QString() : "\n" + erro.contexto), this);
    mensagem->setObjectName(QStringLiteral("memMensagem"));
    mensagem->setReadOnly(true);
    mensagem->setMaximumHeight(60);
    raiz->addWidget(mensagem);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("grdCampos"));
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(m_grade, 1);
    m_soConflitantes = new QCheckBox(QStringLiteral("Mostrar somente campos conflitantes"), this);
    m_soConflitantes->setObjectName(QStringLiteral("chkConflitantes"));
    // The "conflicting only" filter starts checked, and can be used only when there are conflicts.
    m_soConflitantes->setChecked(m_conflito);
    m_soConflitantes->setEnabled(m_conflito);
    m_soAlterados = new QCheckBox(QStringLiteral("Mostrar todos campos alterados"), this);
    m_soAlterados->setObjectName(QStringLiteral("chkAlterados"));
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(m_soConflitantes);
    opcoes->addWidget(m_soAlterados);
    raiz->addLayout(opcoes);
    auto* grupo = new QGroupBox(QStringLiteral("Ação"), this);
    grupo->setObjectName(QStringLiteral("rgAcao"));
    auto* linhaAcoes = new QHBoxLayout(grupo);
    // The order of these names must match kAcoes in acao(): radio i maps to kAcoes[i]. "Atualizar"
    // and "Juntar" are added only when there are conflicts.
    QStringList nomes{"Pular", "Cancelar", "Corrigir"};
    if (m_conflito)
        nomes << "Atualizar"
              << "Juntar";
    for (const QString& n : nomes) {
        auto* r = new QRadioButton(n, grupo);
        r->setObjectName("rb" + n);
        linhaAcoes->addWidget(r);
        m_acoes << r;
        // Any radio toggle rebuilds the grid, so choosing or leaving "Corrigir" switches the value
        // column between editable and read-only.
        connect(r, &QRadioButton::toggled, this, &TReconcileErrorForm::preencheGrade);
    }
    // "Pular" is checked by default. Its toggle already calls preencheGrade, which is why the grid
    // and both check boxes must exist before this line.
    m_acoes.first()->setChecked(true);
    raiz->addWidget(grupo);
    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("btnOK"));
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    raiz->addWidget(botoes);
    for (QCheckBox* c : {m_soConflitantes, m_soAlterados})
        connect(c, &QCheckBox::toggled, this, &TReconcileErrorForm::preencheGrade);
    preencheGrade();
    resize(560, 420);
}

// Binary, list and map values show as placeholder tags instead of being converted. A null value
// shows as an empty cell, and aplicaCorrecao turns an empty cell back into null.
QString TReconcileErrorForm::texto(const QVariant& v) const {
    if (v.metaType().id() == QMetaType::QByteArray) return QStringLiteral("(Binary)");
    if (v.metaType().id() == QMetaType::QVariantList) return QStringLiteral("(Array)");
    if (v.metaType().id() == QMetaType::QVariantMap) return QStringLiteral("(ADT)");
    return v.isNull() ? QString() : v.toString();
}

void TReconcileErrorForm::preencheGrade() {
    const bool modifica = m_erro.kind == UpdateKind::Modify;
    // The second heading is "Valor Original" for a delete and "<kind> do Valor" otherwise. For a
    // modify with conflicts there are four columns: name, sent value, conflicting value and
    // original value.
    QStringList titulos{QStringLiteral("Nome do Campo"), m_erro.kind == UpdateKind::Delete
                                                             ? QStringLiteral("Valor Original")
                                                             : nomeDoTipo(m_erro.kind) + " do Valor"};
    if (m_conflito) titulos << QStringLiteral("Valor Conflitante");
    if (modifica) titulos << QStringLiteral("Valor Original");
    m_grade->clear();
    m_grade->setRowCount(0);
    m_grade->setColumnCount(static_cast<int>(titulos.size()));
    m_grade->setHorizontalHeaderLabels(titulos);
    // "Corrigir" is the third radio; the size check guards a list that is shorter than three.
    const bool corrige = m_acoes.size() > 2 && m_acoes[2]->isChecked();
    // With no fields, one placeholder row is shown and m_erro.item is never dereferenced.
    if (m_ds.fieldCount() == 0) {
        m_grade->insertRow(0);
        m_grade->setItem(0, 0, new QTableWidgetItem(QStringLiteral("<Sem Registros>")));
        return;
    }
    // When there are fields, the refused change must have an item.
    const dataset::UpdateItem& item = *m_erro.item;
    for (int c = 0; c < m_ds.fieldCount(); ++c) {
        const bool alterado = item.changed.value(c);
        const bool conflitante = m_conflito && m_erro.conflito[c] != item.oldValues.value(c);
        // When both filters are checked, a field must be both conflicting and changed to get a
        // row.
        if ((m_soConflitantes->isChecked() && !conflitante) || (m_soAlterados->isChecked() && !alterado))
            continue;
        const int linha = m_grade->rowCount();
        m_grade->insertRow(linha);
        auto fixo = [](const QString& t) {
            auto* i = new QTableWidgetItem(t);
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            return i;
        };
        m_grade->setItem(linha, 0, fixo(m_ds.fields()[c].caption()));
        const QVariant enviado =
            m_erro.kind == UpdateKind::Delete ? item.oldValues.value(c) : item.newValues.value(c);
        // For a modify, unchanged fields show "<Inalterado>". While correcting, the real sent
        // value goes into an editable cell instead.
        const QString t = modifica && !alterado ? QStringLiteral("<Inalterado>") : texto(enviado);
        auto* valor = corrige ? new QTableWidgetItem(texto(enviado)) : fixo(t);
        // The row's field index is stored because filtered rows do not line up with field
        // positions; aplicaCorrecao reads it back.
        valor->setData(Qt::UserRole, c);
        m_grade->setItem(linha, 1, valor);
        int col = 2;
        if (m_conflito) m_grade->setItem(linha, col++, fixo(texto(m_erro.conflito[c])));
        if (modifica) m_grade->setItem(linha, col, fixo(texto(item.oldValues.value(c))));
    }
    m_grade->resizeColumnsToContents();
}

// Only rows currently in the grid are written back, so fields hidden by a filter keep their sent
// values.
void TReconcileErrorForm::aplicaCorrecao() {
    for (int l = 0; l < m_grade->rowCount(); ++l) {
        QTableWidgetItem* i = m_grade->item(l, 1);
        if (!i || !i->data(Qt::UserRole).isValid()) continue;
        const int c = i->data(Qt::UserRole).toInt();
        // Empty text becomes a null value. Other text is converted to the field's type when that
        // type is valid, and stays a string otherwise.
        QVariant v = i->text().isEmpty() ? QVariant() : QVariant(i->text());
        if (v.isValid() && m_ds.fields()[c].type.isValid()) v.convert(m_ds.fields()[c].type);
        m_erro.item->newValues[c] = v;
    }
}

ReconcileAction TReconcileErrorForm::acao() const {
    static constexpr ReconcileAction kAcoes[] = {ReconcileAction::Skip, ReconcileAction::Cancel,
                                                 ReconcileAction::Correct, ReconcileAction::Refresh,
                                                 ReconcileAction::Merge};
    // Anything other than OK gives Abort: the Cancelar button, Esc or closing the window.
    if (result() != QDialog::Accepted) return ReconcileAction::Abort;
    // The index of the checked radio selects the action. For example, with conflicts, checking
    // "Juntar" (index 4) gives Merge.
    for (int i = 0; i < m_acoes.size(); ++i)
        if (m_acoes[i]->isChecked()) return kAcoes[i];
    return ReconcileAction::Skip;
}

ReconcileAction TReconcileErrorForm::HandleReconcileError(QWidget* pai, dataset::ClientDataSet& ds,
                                                          dataset::ReconcileError& erro) {
    TReconcileErrorForm form(ds, erro, pai);
    // The correction is written only on OK with "Corrigir", and it is read from the grid while the
    // local form still exists.
    if (form.exec() == QDialog::Accepted && form.acao() == ReconcileAction::Correct) form.aplicaCorrecao();
    return form.acao();
}

}  // namespace quelvora::ui
