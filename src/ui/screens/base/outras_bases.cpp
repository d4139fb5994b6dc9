// Tool bars and menus of the detail, single, dialog and filter base screens.
#include "ui/screens/base/outras_bases.hpp"

#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStyle>
#include <QTextEdit>

#include "ui/widgets/zf_filtro.hpp"

namespace quelvora::ui {

// The detail screen has Novo (Insert), Grava (Ctrl+S), a divider and Sair (Ctrl+F4), plus a
// separate menu for its child grids.
TCF_DetailGrid7::TCF_DetailGrid7(QWidget* parent) : TCF_Global_Form7(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    // Qt::Key_Insert converts implicitly into a one-key QKeySequence.
    QAction* novo = adicionaBotao("B_Novo", "&Novo", "Gravar e inserir um registro",
                                  glifo(QStyle::SP_FileIcon), Qt::Key_Insert);
    adicionaBotao("B_Grava", "&Grava", "Gravar e fechar a tela", glifo(QStyle::SP_DialogSaveButton),
                  QKeySequence(Qt::CTRL | Qt::Key_S));
    adicionaDivisor();
    QAction* sair = adicionaBotao("B_Sair", "&Sair", "Fechar a janela", glifo(QStyle::SP_DialogCloseButton),
                                  QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Novo reruns the same handler that opening the screen runs.
    connect(novo, &QAction::triggered, this, [this] { aoMostrar(); });
    connect(sair, &QAction::triggered, this, &QWidget::close);
    // This menu is not attached to the tool bar or to the screen's pop-up; descendants reach it
    // through menuGrades().
    m_menuGrades = new QMenu(this);
    m_menuGrades->setObjectName(QStringLiteral("PopupMenuGrades"));
    for (const auto& [nome, legenda, atalho] :
         {std::tuple{"mnAdiciona", "&Adiciona", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
          std::tuple{"mnModifica", "&Modifica", QKeySequence(Qt::CTRL | Qt::Key_Return)},
          std::tuple{"mnExcluiGrade", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)}}) {
        // addAction creates the action as a child of the menu.
        QAction* a = m_menuGrades->addAction(legenda);
        a->setObjectName(nome);
        a->setShortcut(atalho);
    }
}

void TCF_DetailGrid7::showEvent(QShowEvent* e) {
    TCF_Global_Form7::showEvent(e);
    // Spontaneous show events come from the window system, for example restoring from minimized.
    // Only shows requested by the application, such as show() or exec(), run aoMostrar.
    if (!e->spontaneous()) aoMostrar();
}

TCF_Single_Form7::TCF_Single_Form7(QWidget* parent) : TCF_Global_Form7(parent) {
    setWindowTitle(QStringLiteral("<coloque um título aqui>"));
    // Sair is first added without a shortcut. The clear below removes it from the pop-up, and it
    // is re-added last with Ctrl+F4, so it ends up below the filter items.
    QAction* sair = adicionaBotao("B_Sair", "&Sair", "Fechar a janela", glifo(QStyle::SP_DialogCloseButton));
    // The Sair action belongs to the screen, so clearing the menu leaves it alive and still on the
    // tool bar.
    popupMenu()->clear();
    m_localizar = adicionaItemMenu("mnLocalizar", "Localizar", Qt::Key_F9);
    m_limparFiltro = adicionaItemMenu("mnLimparFiltro", "Limpar Filtro", Qt::Key_F10);
    popupMenu()->addSeparator();
    sair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    popupMenu()->addAction(sair);
    connect(sair, &QAction::triggered, this, &QWidget::close);
    // At this point the only children are those the base constructors made, so no TzfFiltro is
    // found and both items start hidden. Descendants can call this again once their filter exists.
    LocalizaFiltro();
}

bool TCF_Single_Form7::LocalizaFiltro() {
    // findChild searches recursively and takes the first TzfFiltro it finds.
    TzfFiltro* filtro = findChild<TzfFiltro*>();
    m_localizar->setVisible(filtro != nullptr);
    m_limparFiltro->setVisible(filtro != nullptr);
    if (!filtro) return false;
    // UniqueConnection keeps repeated calls from connecting twice, so each menu choice runs the
    // filter's action only once.
    connect(m_localizar, &QAction::triggered, filtro, &TzfFiltro::clicaPesquisa, Qt::UniqueConnection);
    connect(m_limparFiltro, &QAction::triggered, filtro, &TzfFiltro::clicaLimpa, Qt::UniqueConnection);
    return true;
}

TCF_Dialog_Form7::TCF_Dialog_Form7(QWidget* parent) : TCF_Global_Form7(parent) {
    QAction* ok = adicionaBotao("B_OK", "&OK", "Confirma a operação", glifo(QStyle::SP_DialogOkButton));
    QAction* cancela =
        adicionaBotao("B_Cancela", "&Cancela", "Cancelar a operação", glifo(QStyle::SP_DialogCancelButton));
    // The dialog's right-click menu is left empty, while OK and Cancela stay on the tool bar.
    popupMenu()->clear();
    // accept and reject close the dialog and set the result that exec returns.
    connect(ok, &QAction::triggered, this, &QDialog::accept);
    connect(cancela, &QAction::triggered, this, &QDialog::reject);
}

TFilter::TFilter(QWidget* parent) : TCF_Global_Form7(parent) {
    setWindowTitle(QStringLiteral("Filter"));
    QAction* ok = adicionaBotao("B_OK", "&OK", {}, glifo(QStyle::SP_DialogOkButton));
    QAction* cancela = adicionaBotao("B_Cancela", "&Cancela", {}, glifo(QStyle::SP_DialogCancelButton));
    popupMenu()->clear();
    connect(ok, &QAction::triggered, this, &QDialog::accept);
    connect(cancela, &QAction::triggered, this, &QDialog::reject);
}

bool TFilter::enterDoControle(QWidget* foco) const {
    // Multi-line boxes keep Enter for new lines; a true result makes trataEnter return false, so
    // the box receives the key.
    return qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco);
}

}  // namespace quelvora::ui
