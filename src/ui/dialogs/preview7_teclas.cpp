// The preview's page box keys: scrolling by steps, and paging at the top and bottom of a page.
#include <QKeyEvent>
#include <QScrollBar>

#include "ui/dialogs/pagina_relatorio.hpp"
#include "ui/dialogs/preview7.hpp"

namespace quelvora::ui {

void TCF_Preview7::rola(int passos) {
    QScrollBar* b = m_viewer->verticalScrollBar();
    b->setValue(b->value() + passos * b->singleStep());
}

bool TCF_Preview7::eventFilter(QObject* alvo, QEvent* e) {
    // The first time the page box gets focus, its range widens to the full page count, and
    // m_todasProduzidas keeps this from running again; std::max keeps the upper bound at least 1,
    // so a report with no pages still gets the range 1..1.
    if (alvo == m_numero && e->type() == QEvent::FocusIn && !m_todasProduzidas) {
        m_todasProduzidas = true;
        m_numero->setRange(1, std::max(1, totalPaginas()));
    }
    // A paging key that teclaPagina handles is consumed here, so the numeric box never sees it;
    // any other event goes to the base form's filter.
    if (alvo == m_numero && e->type() == QEvent::KeyPress && teclaPagina(static_cast<QKeyEvent*>(e)))
        return true;
    return TCF_Global_Form7::eventFilter(alvo, e);
}

bool TCF_Preview7::teclaPagina(QKeyEvent* e) {
    QScrollBar* v = m_viewer->verticalScrollBar();
    QScrollBar* h = m_viewer->horizontalScrollBar();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
        case Qt::Key_PageUp:
            // Page Up scrolls ten single steps while the view is not at the top. At the top it
            // moves to the previous page and shows that page's bottom, so reading continues
            // backwards. On page 0 at the top nothing moves, but the key is still consumed.
            if (v->value() > v->minimum())
                rola(-10);
            else if (m_pagina > 0)
                irParaPagina(m_pagina - 1), v->setValue(v->maximum());
            return true;
        case Qt::Key_PageDown:
            // Page Down mirrors Page Up: at the bottom it moves to the next page and shows that
            // page's top.
            if (v->value() < v->maximum())
                rola(10);
            else if (m_pagina + 1 < totalPaginas())
                irParaPagina(m_pagina + 1), v->setValue(v->minimum());
            return true;
        case Qt::Key_Home:
            // Ctrl+Home goes to the first page; plain Home only scrolls to the top of the current
            // page.
            if (ctrl) irParaPagina(0);
            v->setValue(v->minimum());
            return true;
        case Qt::Key_End:
            // Ctrl+End shows the top of the last page, and plain End shows the bottom of the
            // current one; with no pages the index is -1, which irParaPagina clamps.
            if (ctrl) irParaPagina(totalPaginas() - 1);
            v->setValue(ctrl ? v->minimum() : v->maximum());
            return true;
        case Qt::Key_Up:
            rola(-1);
            return true;
        case Qt::Key_Down:
            rola(1);
            return true;
        case Qt::Key_Left:
            h->setValue(h->value() - h->singleStep());
            return true;
        case Qt::Key_Right:
            h->setValue(h->value() + h->singleStep());
            return true;
        // Keys not handled here return false, so the box keeps digits and editing keys.
        default:
            return false;
    }
}

}  // namespace quelvora::ui
