// The preview's page widget: one page of a report drawn at the zoom's resolution.
#pragma once

#include <QPainter>
#include <QWidget>

#include "ui/relatorios/relatorio.hpp"

namespace quelvora::ui {

// The page on the screen, drawn at the zoom's resolution.
class PaginaRelatorio : public QWidget {
public:
    using QWidget::QWidget;
    Relatorio* relatorio = nullptr;
    int pagina = 0;
    double pxPorMm = 1;
    void ajusta() {
        if (relatorio) resize((relatorio->tamanhoMm() * pxPorMm).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (relatorio) relatorio->desenhaPagina(p, pagina, pxPorMm);
    }
};

}  // namespace quelvora::ui
