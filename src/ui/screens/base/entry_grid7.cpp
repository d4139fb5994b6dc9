// The list screen's tool bar, permissions, button refresh and grid printing.
#include "ui/screens/base/entry_grid7.hpp"

#include <QShowEvent>
#include <QStyle>

#include "ui/dialogs/preview7.hpp"
#include "ui/mensagens.hpp"
#include "ui/relatorios/relatorio_grade.hpp"
#include "ui/widgets/zf_filtro.hpp"

namespace quelvora::ui {

// Builds the tool bar, the locate menu and the grid; the connects below and AtualizaBotoes look
// the actions up as actNovo, actAltera, actExclui, actImprime and actSair.
TCF_EntryGrid7::TCF_EntryGrid7(QWidget* parent) : TCF_Global_Form7(parent) {
    adicionaBotao("B_Novo", "&Novo", "Cria um novo registro", glifo(QStyle::SP_FileIcon), Qt::Key_Insert);
    adicionaBotao("B_Altera", "&Altera", "Altera o registro corrente",
                  glifo(QStyle::SP_FileDialogDetailedView), QKeySequence(Qt::ALT | Qt::Key_Return));
    // Created but never shown.
    QAction* ignorado = adicionaBotao("B_Ignorado", "&Ignorado", {}, {});
    ignorado->setVisible(false);
    adicionaBotao("B_Exclui", "&Exclui", "Exclui o registro corrente", glifo(QStyle::SP_TrashIcon),
                  QKeySequence(Qt::CTRL | Qt::Key_Delete));
    adicionaDivisor();
    adicionaBotao("B_Localiza", "&Localiza", "Localiza um registro",
                  glifo(QStyle::SP_FileDialogContentsView));
    // Both items stay hidden unless LocalizaFiltro finds a filter panel.
    m_localizar = adicionaItemMenu("mnLocalizar", "Localizar", Qt::Key_F9);
    m_limparFiltro = adicionaItemMenu("mnLimparFiltro", "Limpar Filtro", Qt::Key_F10);
    popupMenu()->addSeparator();
    adicionaBotao("B_Imprime", "&Imprime", "Imprime relatório de conferência",
                  glifo(QStyle::SP_DialogSaveButton), QKeySequence(Qt::CTRL | Qt::Key_P));
    adicionaDivisor();
    adicionaBotao("B_Sair", "&Sair", "Fechar a janela", glifo(QStyle::SP_DialogCloseButton),
                  QKeySequence(Qt::CTRL | Qt::Key_F4));
    m_grade = new GradeDados(this);
    m_grade->setObjectName(QStringLiteral("Grid"));
    corpo()->addWidget(m_grade, 1);
    connect(findChild<QAction*>("actImprime"), &QAction::triggered, this,
            [this] { executaAcao(this, [this] { imprime(); }); });
    connect(findChild<QAction*>("actSair"), &QAction::triggered, this, &QWidget::close);
    // By default, permissions are read on the main connection; a screen may replace this source
    // before it is shown.
    fontePermissoes = [] { return app::lePermissoes(app::conexaoPrincipal()); };
    // Can run again once a screen has added its filter, because it first drops any earlier wiring
    // of both items.
    LocalizaFiltro();
    // With no dataset yet, only "&Novo" can be enabled.
    AtualizaBotoes();
}

TCF_EntryGrid7::~TCF_EntryGrid7() {
    // Signals are cut before closing, so nothing the close emits reaches AtualizaBotoes on a
    // screen being destroyed; the dataset itself is closed, not deleted.
    if (m_cds) {
        disconnect(m_cds, nullptr, this, nullptr);
        m_cds->close();
    }
}

void TCF_EntryGrid7::defineMainCDS(dataset::ClientDataSet* cds) {
    m_cds = cds;
    m_grade->defineDataSet(cds);
    // A reset, a removed row or any state change re-checks whether there are records.
    connect(cds, &dataset::ClientDataSet::reset, this, &TCF_EntryGrid7::AtualizaBotoes);
    connect(cds, &dataset::ClientDataSet::rowRemoved, this, &TCF_EntryGrid7::AtualizaBotoes);
    connect(cds, &dataset::ClientDataSet::stateChanged, this, &TCF_EntryGrid7::AtualizaBotoes);
    AtualizaBotoes();
}

bool TCF_EntryGrid7::LocalizaFiltro() {
    // findChild searches all descendants and takes the first TzfFiltro it finds.
    TzfFiltro* filtro = findChild<TzfFiltro*>();
    m_localizar->setVisible(filtro != nullptr);
    m_limparFiltro->setVisible(filtro != nullptr);
    if (!filtro) return false;
    disconnect(m_localizar, &QAction::triggered, nullptr, nullptr);
    disconnect(m_limparFiltro, &QAction::triggered, nullptr, nullptr);
    connect(m_localizar, &QAction::triggered, filtro, &TzfFiltro::clicaPesquisa);
    connect(m_limparFiltro, &QAction::triggered, filtro, &TzfFiltro::clicaLimpa);
    return true;
}

void TCF_EntryGrid7::AtualizaBotoes() {
    // Altera, Exclui and Imprime need an open dataset with at least one record, while Novo depends
    // only on NO_Insert. With NO_Update set and records present, Altera is off while Exclui stays
    // on.
    const bool registros = m_cds && m_cds->isActive() && !m_cds->isEmpty();
    findChild<QAction*>("actNovo")->setEnabled(!NO_Insert);
    findChild<QAction*>("actAltera")->setEnabled(registros && !NO_Update);
    findChild<QAction*>("actExclui")->setEnabled(registros && !NO_Delete);
    findChild<QAction*>("actImprime")->setEnabled(registros);
}

void TCF_EntryGrid7::showEvent(QShowEvent* e) {
    TCF_Global_Form7::showEvent(e);
    // Shows coming from the window system, such as restoring a minimized window, skip re-reading
    // permissions and reopening the list.
    if (e->spontaneous()) return;
    executaAcao(this, [this] {
        // Without a source, the default Permissoes are used.
        const app::Permissoes p = fontePermissoes ? fontePermissoes() : app::Permissoes{};
        NO_Insert = p.noInsert;
        NO_Update = p.noUpdate;
        NO_Delete = p.noDelete;
        if (m_cds && !m_cds->isActive()) m_cds->open();
    });
    // The buttons then follow the permissions just read and the list's state after opening.
    AtualizaBotoes();
    aoMostrar();
}

void TCF_EntryGrid7::imprime() {
    // Nothing is printed when the grid has no model.
    if (!m_grade->model()) return;
    RelatorioGrade relatorio(windowTitle(), m_grade->model());
    TCF_Preview7 preview(this);
    preview.Execute(relatorio);
}

}  // namespace quelvora::ui
