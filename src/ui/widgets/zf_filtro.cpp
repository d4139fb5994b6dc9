// The filter panel's buttons and their search and clear actions.
#include "ui/widgets/zf_filtro.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "quelvora/erros.hpp"
#include "ui/mensagens.hpp"

namespace quelvora::ui {

// Lays the panel out as an input row that takes all spare width (stretch 1), then a fixed 29-pixel
// column whose leading stretch pushes the search and clear buttons to its bottom.
TzfFiltro::TzfFiltro(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("zfFiltro"));
    setMinimumHeight(50);
    setFrameShape(QFrame::StyledPanel);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(4, 2, 2, 2);
    m_campos = new QHBoxLayout;
    linha->addLayout(m_campos, 1);
    auto* botoes = new QFrame(this);
    botoes->setObjectName(QStringLiteral("pnBotoes"));
    botoes->setFixedWidth(29);
    botoes->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* coluna = new QVBoxLayout(botoes);
    coluna->setContentsMargins(1, 1, 1, 1);
    coluna->setSpacing(1);
    coluna->addStretch();
    m_pesquisa = new QToolButton(botoes);
    m_pesquisa->setObjectName(QStringLiteral("spdPesquisa"));
    m_pesquisa->setAutoRaise(true);
    m_pesquisa->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_limpa = new QToolButton(botoes);
    m_limpa->setObjectName(QStringLiteral("spdClear"));
    m_limpa->setAutoRaise(true);
    m_limpa->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogResetButton));
    coluna->addWidget(m_pesquisa);
    coluna->addWidget(m_limpa);
    linha->addWidget(botoes);
    connect(m_pesquisa, &QToolButton::clicked, this, &TzfFiltro::clicaPesquisa);
    connect(m_limpa, &QToolButton::clicked, this, &TzfFiltro::clicaLimpa);
}

// The search button's tip comes from the caller; the clear button's tip is always the fixed
// "Limpar Filtro".
void TzfFiltro::setHintButton(const QString& dica) {
    m_pesquisa->setToolTip(dica);
    m_limpa->setToolTip(QStringLiteral("Limpar Filtro"));
}

void TzfFiltro::Pesquisa() {
    dataset::ClientDataSet* ds = QuelvoraOptions.MainTable;
    if (!ds) throw quelvora::Erro("Propriedade MainTable não Informada");
    // OnParam runs before the dataset is reopened, so the screen can move its inputs' values into
    // the dataset's parameters first.
    if (OnParam) OnParam(*this);
    // Closing and then opening makes the dataset run its query again even when it was already
    // open.
    ds->close();
    ds->open();
    // An empty result raises only with ShowMessage set; otherwise the screen just gets an empty
    // dataset.
    if (ds->isEmpty() && QuelvoraOptions.ShowMessage)
        throw quelvora::Erro(QuelvoraOptions.MsgNotFound.toStdString());
}

void TzfFiltro::Limpa() {
    if (QuelvoraOptions.MainTable) QuelvoraOptions.MainTable->close();
    // Only the panel's direct children are examined, which are the inputs the screen puts through
    // campos() and the button frame; the frame matches no branch and is left alone.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A date box goes back to its minimum date; a combo box goes to its first item, or to -1
        // (no selection) when it has no items.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* d = qobject_cast<QDateEdit*>(w))
            d->setDate(d->minimumDate());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
}

void TzfFiltro::clicaPesquisa() {
    // Both buttons run their action through executaAcao with the panel's top-level window.
    executaAcao(window(), [this] { Pesquisa(); });
}

void TzfFiltro::clicaLimpa() {
    executaAcao(window(), [this] { Limpa(); });
}

}  // namespace quelvora::ui
