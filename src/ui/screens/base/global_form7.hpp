// TCF_Global_Form7: the root of every screen. A white tool bar panel at the top, a body below it
// for the descendant's controls, a pop-up menu whose items share the tool bar's actions, and the
// Enter key moving through the controls (in a data grid, to the next column).
#pragma once

#include <QDialog>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "dataset/client_dataset.hpp"

namespace quelvora::ui {

class TCF_Global_Form7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);
    ~TCF_Global_Form7() override;

    // Provider flags of the named fields set to `flags`, and the fields made optional.
    static void SetFlagField(dataset::ClientDataSet& ds, const QStringList& campos,
                             dataset::ProviderFlags flags);
    // The named fields get exactly in-update, in-where and in-key; every other field loses in-where.
    static void SetFlagKey(dataset::ClientDataSet& ds, const QStringList& chaves);

    [[nodiscard]] QToolBar* toolBar() const { return m_toolBar; }
    [[nodiscard]] QMenu* popupMenu() const { return m_popup; }
    [[nodiscard]] QVBoxLayout* corpo() const { return m_corpo; }

    // A tool bar button (object name `nome`) and its action (object name "act" + name without
    // "B_"), with a shortcut that works anywhere on the screen.
    QAction* adicionaBotao(const QString& nome, const QString& legenda, const QString& dica,
                           const QIcon& icone, const QKeySequence& atalho = {});
    void adicionaDivisor();
    [[nodiscard]] QToolButton* botao(const QString& nome) const;
    // A pop-up item that is not on the tool bar.
    QAction* adicionaItemMenu(const QString& nome, const QString& legenda, const QKeySequence& atalho);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // Whether Enter belongs to the focused control itself (a multi-line box in the filter dialog).
    [[nodiscard]] virtual bool enterDoControle(QWidget* foco) const;
    [[nodiscard]] static QIcon glifo(int padrao);

private:
    bool trataEnter(QWidget* foco);

    QWidget* m_painel;
    QToolBar* m_toolBar;
    QMenu* m_popup;
    QVBoxLayout* m_corpo;
};

}  // namespace quelvora::ui
