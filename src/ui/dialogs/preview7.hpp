// TCF_Preview7 ("Visualização"): the report preview. Page buttons, a page box (a numeric box)
// with the paging keys, a zoom list (page width, whole page, normal size and percentages), a
// status line, printing, and a pop-up menu with the shortcuts.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>

#include "ui/relatorios/relatorio.hpp"
#include "ui/screens/base/global_form7.hpp"
#include "ui/widgets/num_edit.hpp"

namespace quelvora::ui {

class PaginaRelatorio;

class TCF_Preview7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Preview7(QWidget* parent = nullptr);

    // Attaches the report and shows the preview modally.
    void Execute(Relatorio& relatorio);
    // Attaches the report without showing (tests and screens that show it themselves).
    void defineRelatorio(Relatorio& relatorio);

    [[nodiscard]] int paginaAtual() const { return m_pagina; }
    [[nodiscard]] int totalPaginas() const;
    void irParaPagina(int pagina);  // 0-based, clamped
    // Prints on a printer chosen by the user, or on `destino` when given.
    void imprime(QPagedPaintDevice* destino = nullptr);
    // "Salvar PDF": writes the report as a PDF file, asking where (a file dialog opened on the
    // default name) when no path is given. False when cancelled or not written (the user is told).
    bool salvaPdf(const QString& caminho = {});
    // "<report name> <yyyy-mm-dd>.pdf" in the user's documents folder (the home folder without one).
    [[nodiscard]] QString caminhoPadraoPdf() const;

protected:
    [[nodiscard]] bool enterDoControle(QWidget*) const override { return true; }
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void montaBarra();
    void aplicaZoom();
    bool teclaPagina(QKeyEvent* e);
    void rola(int passos);
    void atualizaStatus();

    Relatorio* m_relatorio = nullptr;
    int m_pagina = 0;
    bool m_todasProduzidas = false;
    QScrollArea* m_viewer;
    PaginaRelatorio* m_folha;
    TNumEdit* m_numero;
    QComboBox* m_zoom;
    QLabel* m_status;
};

}  // namespace quelvora::ui
