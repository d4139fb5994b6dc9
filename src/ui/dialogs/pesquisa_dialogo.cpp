// The search dialog's layout, the database search and the "&OK" result.
#include "ui/dialogs/pesquisa_dialogo.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

#include "app/servicos.hpp"
#include "ui/mensagens.hpp"

namespace quelvora::ui {

PesquisaDialogo::PesquisaDialogo(QWidget* parent)
    : TCF_Global_Form7(parent), Connection(app::conexaoPrincipal()) {
    QAction* ok = adicionaBotao("B_OK", "&OK", "Confirma a operação", glifo(QStyle::SP_DialogOkButton));
    QAction* cancela =
        adicionaBotao("B_Cancela", "&Cancela", "Cancelar a operação", glifo(QStyle::SP_DialogCancelButton));
    m_localizar = adicionaBotao("B_Localizar", "&Localizar", "Localiza um registro",
                                glifo(QStyle::SP_FileDialogContentsView), Qt::Key_F3);
    QAction* tabela =
        adicionaBotao("B_Tabela", "&Tabela", "Vai para a tabela", glifo(QStyle::SP_FileDialogListView));
    // The popup menu is rebuilt to hold only Localizar, OK and Cancela. Tabela stays on the tool
    // bar only.
    popupMenu()->clear();
    popupMenu()->addAction(m_localizar);
    popupMenu()->addAction(ok);
    popupMenu()->addAction(cancela);
    connect(ok, &QAction::triggered, this, &PesquisaDialogo::confirma);
    connect(cancela, &QAction::triggered, this, &QDialog::reject);
    // Localiza runs through `executaAcao` with this dialog. `executa` relies on the boolean result
    // of the same helper to decide whether to go on.
    connect(m_localizar, &QAction::triggered, this, [this] { executaAcao(this, [this] { Localiza(); }); });
    montaCriterios();
    // The dataset reads from an in-memory provider. `recarrega` loads the query rows into that
    // provider and reopens the dataset.
    m_cds = new dataset::ClientDataSet(QStringLiteral("CDS_Pesquisa"), this);
    m_provedor = std::make_shared<dataset::ProvedorMemoria>();
    m_cds->setProvider(m_provedor);
    m_grade = new GradeDados(this);
    m_grade->setObjectName(QStringLiteral("Grid"));
    m_grade->defineDataSet(m_cds);
    corpo()->addWidget(m_grade, 1);
    connect(tabela, &QAction::triggered, m_grade, qOverload<>(&QWidget::setFocus));
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &PesquisaDialogo::confirma);
    // Localizar is enabled only while the search text has non-blank characters. It is disabled
    // explicitly below because the box starts empty and no textChanged signal fires for that.
    connect(m_procurar, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_localizar->setEnabled(!t.trimmed().isEmpty()); });
    m_localizar->setEnabled(false);
    resize(468, 380);
}

// Maiúsculas is the fallback when neither of the other two buttons is checked.
app::Caixa PesquisaDialogo::caixa() const {
    if (m_minusculas->isChecked()) return app::Caixa::Minusculas;
    if (m_identico->isChecked()) return app::Caixa::Identico;
    return app::Caixa::Maiusculas;
}

// `m_nomesCampo` runs parallel to the "Campo" items, index for index. An empty string means no
// valid selection, and `Localiza` then does nothing.
QString PesquisaDialogo::colunaEscolhida() const {
    const int i = m_campo->currentIndex();
    return i >= 0 && i < m_nomesCampo.size() ? m_nomesCampo[i] : QString();
}

// ROWID (in any letter case) is left out of both the combo and `m_nomesCampo` together, so their
// indices stay aligned.
void PesquisaDialogo::preencheCampos(const QStringList& nomes) {
    m_campo->clear();
    m_nomesCampo.clear();
    for (const QString& n : nomes) {
        if (n.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) continue;
        m_campo->addItem(n);
        m_nomesCampo << n;
    }
}

// The wait cursor is restored on both the normal and the exception path before the exception is
// rethrown. A failed query leaves the shown rows and `m_resultado` untouched.
void PesquisaDialogo::recarrega() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_resultado = app::executaPesquisa(Connection, m_sql.texto(), Params);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_provedor->defineLinhas(m_resultado.campos, m_resultado.linhas);
    // Closing and reopening makes the dataset take the provider's new rows and fields.
    m_cds->close();
    m_cds->open();
    // Each ROWID field, matched without regard to case, gets a `setDisplay` call with its own name
    // and false as the last argument.
    for (const dataset::Field& f : m_cds->fields())
        if (f.name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0)
            m_cds->setDisplay(f.name, f.name, {}, false);
}

// Returns early with no column chosen. The typed text goes into `Params` under
// `kParametroPesquisa` and reaches `recarrega` as a bound value, not as part of the statement.
// `defineWhere` replaces the previous condition, so each search starts from the unfiltered
// statement.
void PesquisaDialogo::Localiza() {
    const QString coluna = colunaEscolhida();
    if (coluna.isEmpty()) return;
    const app::Caixa c = caixa();
    const auto p = app::predicadoVinculado(
        m_operador->currentText(), app::textoPorCaixa(m_procurar->text(), c), app::kParametroPesquisa);
    m_sql.defineWhere("WHERE " + app::expressaoColuna(coluna, c) + ' ' + p.texto);
    Params.insert(app::kParametroPesquisa, p.valor);
    recarrega();
}

// `valor` is cleared first, so every early return leaves it empty. If `prepara` fails through
// `executaAcao`, the dialog is never shown. The indices are 1-based and clamped. With five
// operators, `indiceOperador` 3 selects item 2, 0 selects item 0, and 9 selects item 4. "Campo" is
// guarded because it can be empty.
bool PesquisaDialogo::executa(const QString& sql, int colunaResultado, QVariant& valor, TpgStyle estilo,
                              int indiceOperador, int indiceColuna) {
    m_sql = app::SqlPesquisa(sql);
    m_colunaResultado = colunaResultado;
    valor = QVariant();
    if (!executaAcao(parentWidget(), [this] { prepara(); })) return false;
    const bool palavras = estilo == TpgStyle::pgWordSearch;
    // The criteria panel and Localizar show only in word-search style. The single style leaves
    // just the grid.
    m_criterios->setVisible(palavras);
    m_localizar->setVisible(palavras);
    m_operador->setCurrentIndex(std::clamp(indiceOperador - 1, 0, static_cast<int>(m_operador->count()) - 1));
    if (m_campo->count() > 0)
        m_campo->setCurrentIndex(std::clamp(indiceColuna - 1, 0, static_cast<int>(m_campo->count()) - 1));
    if (palavras) {
        m_procurar->setFocus();
        m_procurar->selectAll();
    } else {
        m_grade->setFocus();
    }
    // A value is returned only when the dialog was accepted and a row is current.
    // `colunaResultado` is 1-based, so 1 reads field 0 of that row.
    if (exec() != QDialog::Accepted || m_cds->recNo() < 0) {
        valor = QVariant();
        return false;
    }
    valor = m_cds->value(m_colunaResultado - 1);
    return true;
}

// Ignores the request while the dataset is closed or has no current row. A double click or Enter
// on an empty grid therefore does not close the dialog.
void PesquisaDialogo::confirma() {
    if (m_cds->isActive() && m_cds->recNo() >= 0) accept();
}

// Escape always rejects here, before the base form sees the key.
void PesquisaDialogo::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    TCF_Global_Form7::keyPressEvent(e);
}

// For key presses on the search box or the grid, Enter is consumed. In the grid it confirms the
// current row. In the search box it runs Localizar, but only while that action is enabled. All
// other events go to the base form.
bool PesquisaDialogo::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (alvo == m_procurar || alvo == m_grade)) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (alvo == m_grade)
                confirma();
            else if (m_localizar->isEnabled())
                m_localizar->trigger();
            return true;
        }
    }
    return TCF_Global_Form7::eventFilter(alvo, e);
}

}  // namespace quelvora::ui
