// The root screen: tool bar panel, pop-up menu, field flag routines and Enter navigation (the
// screen sees keys before its controls, like a key preview).
#include "ui/screens/base/global_form7.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

#include "ui/widgets/grade_dados.hpp"

namespace quelvora::ui {

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    // These flags replace the defaults; descendant screens can call setWindowFlags again to change
    // them, as the detail screen does to swap the close button for a minimize button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    m_painel = new QWidget(this);
    m_painel->setObjectName(QStringLiteral("Panel_ToolBar"));
    m_painel->setFixedHeight(37);
    m_painel->setAutoFillBackground(true);
    m_painel->setStyleSheet(
        QStringLiteral("#Panel_ToolBar { background: white; border-bottom: 1px solid #9aa5b8; }"));
    auto* lp = new QVBoxLayout(m_painel);
    lp->setContentsMargins(4, 5, 4, 1);
    m_toolBar = new QToolBar(m_painel);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(20, 20));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setStyleSheet(QStringLiteral(
        "QToolBar { background: white; border: none; spacing: 2px; }"
        "QToolButton { color: navy; font-weight: bold; min-width: 62px; min-height: 24px; max-height: 26px; }"
        "QToolButton:disabled { color: #9a9a9a; }"));
    lp->addWidget(m_toolBar);
    raiz->addWidget(m_painel);
    m_corpo = new QVBoxLayout;
    m_corpo->setContentsMargins(6, 6, 6, 6);
    // Stretch factor 1 gives the body all the spare height, because the tool bar panel above it
    // has a fixed height of 37.
    raiz->addLayout(m_corpo, 1);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // The filter is installed on the whole application, so eventFilter sees key presses for every
    // widget, even in other windows, before those widgets do. eventFilter then narrows them down
    // to this screen; the destructor removes the filter again.
    qApp->installEventFilter(this);
}

TCF_Global_Form7::~TCF_Global_Form7() {
    qApp->removeEventFilter(this);
}

QIcon TCF_Global_Form7::glifo(int padrao) {
    // padrao is cast to QStyle::StandardPixmap, so callers pass values such as
    // QStyle::SP_FileIcon. The icon comes from the current application style.
    return QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(padrao));
}

QAction* TCF_Global_Form7::adicionaBotao(const QString& nome, const QString& legenda, const QString& dica,
                                         const QIcon& icone, const QKeySequence& atalho) {
    auto* acao = new QAction(icone, legenda, this);
    // The copy is needed because remove changes the string in place. For example, "B_Novo" becomes
    // "actNovo"; every "B_" in the name is dropped, not only a leading one.
    acao->setObjectName("act" + QString(nome).remove(QStringLiteral("B_")));
    acao->setToolTip(dica);
    acao->setStatusTip(dica);
    if (!atalho.isEmpty()) {
        acao->setShortcut(atalho);
        // WindowShortcut makes the key fire whenever any widget in this screen's window has the
        // focus.
        acao->setShortcutContext(Qt::WindowShortcut);
    }
    m_toolBar->addAction(acao);
    // The tool button that the tool bar created for the action takes the given name, which is the
    // name botao() looks up.
    m_toolBar->widgetForAction(acao)->setObjectName(nome);
    addAction(acao);
    // The pop-up holds the same QAction object, so enabling, disabling or hiding it changes the
    // tool bar button and the menu item together.
    m_popup->addAction(acao);
    return acao;
}

void TCF_Global_Form7::adicionaDivisor() {
    m_toolBar->addSeparator();
    m_popup->addSeparator();
}

QAction* TCF_Global_Form7::adicionaItemMenu(const QString& nome, const QString& legenda,
                                            const QKeySequence& atalho) {
    auto* acao = new QAction(legenda, this);
    acao->setObjectName(nome);
    // Unlike adicionaBotao, the shortcut is set even when it is empty.
    acao->setShortcut(atalho);
    acao->setShortcutContext(Qt::WindowShortcut);
    addAction(acao);
    m_popup->addAction(acao);
    return acao;
}

QToolButton* TCF_Global_Form7::botao(const QString& nome) const {
    // findChild searches the tool bar's children recursively by object name and returns null when
    // no tool button has that name.
    return m_toolBar->findChild<QToolButton*>(nome);
}

void TCF_Global_Form7::contextMenuEvent(QContextMenuEvent* e) {
    // exec blocks until an item is chosen or the menu is dismissed, and it opens at the cursor's
    // screen position.
    m_popup->exec(e->globalPos());
}

void TCF_Global_Form7::SetFlagField(dataset::ClientDataSet& ds, const QStringList& campos,
                                    dataset::ProviderFlags flags) {
    // Each named field gets the same flags; an empty list changes nothing.
    for (const QString& c : campos) ds.setProviderFlags(c, flags, false);
}

void TCF_Global_Form7::SetFlagKey(dataset::ClientDataSet& ds, const QStringList& chaves) {
    ds.setKeyFields(chaves);
}

bool TCF_Global_Form7::enterDoControle(QWidget*) const {
    // In the base screen Enter never belongs to the focused control; TFilter overrides this for
    // multi-line text boxes.
    return false;
}

// Returns true when the key is consumed here. A grid always takes Enter to move one column. Next,
// a control that owns Enter, or a button, gets the key so the button can activate itself. Any
// other widget passes the focus on in tab order, as Tab would.
bool TCF_Global_Form7::trataEnter(QWidget* foco) {
    if (auto* grade = qobject_cast<GradeDados*>(foco)) {
        grade->proximaColuna();
        return true;
    }
    if (enterDoControle(foco)) return false;
    if (qobject_cast<QAbstractButton*>(foco)) return false;
    focusNextChild();
    return true;
}

bool TCF_Global_Form7::eventFilter(QObject* alvo, QEvent* e) {
    // Only key presses are handled; every other event passes through untouched.
    if (e->type() != QEvent::KeyPress) return false;
    auto* tecla = static_cast<QKeyEvent*>(e);
    // Only a bare Return or keypad Enter counts, because KeypadModifier is masked out. Shift+Enter
    // and Ctrl+Return, which is the shortcut of mnModifica, pass through.
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
        (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* w = qobject_cast<QWidget*>(alvo);
    // Because the filter is application-wide, the key must come from a widget in this screen's
    // window. It must also be the focused widget itself, so a copy of the event passed on to a
    // parent widget does not move the focus a second time.
    if (!w || w->window() != this || w != QApplication::focusWidget()) return false;
    return trataEnter(w);
}

}  // namespace quelvora::ui
