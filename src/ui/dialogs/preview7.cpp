// The preview's tool bar, zoom, page navigation and page box keys.
#include "ui/dialogs/preview7.hpp"

#include "ui/dialogs/pagina_relatorio.hpp"
#include "ui/mensagens.hpp"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QWidgetAction>

namespace quelvora::ui {

namespace {

// Maps a file error to the reason shown in the PDF error message. Any other error gets the generic
// text.
QString motivoArquivo(QFileDevice::FileError e) {
    switch (e) {
        case QFileDevice::PermissionsError: return QStringLiteral("permissão negada");
        case QFileDevice::OpenError: return QStringLiteral("a pasta não existe ou não pode ser gravada");
        case QFileDevice::ResourceError: return QStringLiteral("não há espaço livre no disco");
        default: return QStringLiteral("erro do sistema de arquivos");
    }
}

}  // namespace

// The page widget lives inside a scroll area, centred at the top over a dark background, with the
// status line below it. `montaBarra` creates `m_numero`, which `irParaPagina` writes, so it must
// run before any report is set.
TCF_Preview7::TCF_Preview7(QWidget* parent) : TCF_Global_Form7(parent) {
    setObjectName(QStringLiteral("CF_Preview7"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_viewer = new QScrollArea(this);
    m_viewer->setObjectName(QStringLiteral("Viewer"));
    m_viewer->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_viewer->setBackgroundRole(QPalette::Dark);
    m_folha = new PaginaRelatorio(m_viewer);
    m_folha->setObjectName(QStringLiteral("Pagina"));
    m_viewer->setWidget(m_folha);
    corpo()->setContentsMargins(0, 0, 0, 0);
    corpo()->addWidget(m_viewer, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setContentsMargins(6, 2, 6, 2);
    corpo()->addWidget(m_status);
    montaBarra();
    resize(900, 700);
}

// Builds the tool bar (close, print, PDF, four page-navigation buttons, page box, zoom list) and
// rebuilds the popup menu with keyboard shortcuts for the same commands.
void TCF_Preview7::montaBarra() {
    QAction* sair = adicionaBotao("B_Sair", "&Sair", "Fechar a janela", glifo(QStyle::SP_DialogCloseButton));
    QAction* imprimir =
        adicionaBotao("B_Imprime", "&Imprime", "Imprimir o relatório", glifo(QStyle::SP_DialogSaveButton));
    QAction* pdf = adicionaBotao("B_SalvaPdf", "Salvar &PDF", "Salvar o relatório num arquivo PDF",
                                 glifo(QStyle::SP_DriveFDIcon));
    adicionaDivisor();
    // `paginas` and `glifos` are parallel arrays indexed by `i`.
    const std::pair<const char*, const char*> paginas[] = {{"B_Primeira", "Primeira página"},
                                                           {"B_Anterior", "Página anterior"},
                                                           {"B_Proxima", "Próxima página"},
                                                           {"B_Ultima", "Última página"}};
    const int glifos[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                          QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    for (int i = 0; i < 4; ++i) {
        QAction* a = adicionaBotao(paginas[i].first, {}, paginas[i].second, glifo(glifos[i]));
        a->setToolTip(paginas[i].second);
        connect(a, &QAction::triggered, this, [this, i] {
            // The target is computed at click time from the current page. On page index 4 of 10,
            // the buttons go to 0, 3, 5 and 9. `irParaPagina` clamps, so "anterior" on page 0
            // stays on 0.
            const int alvo[] = {0, m_pagina - 1, m_pagina + 1, totalPaginas() - 1};
            irParaPagina(alvo[i]);
        });
        botao(paginas[i].first)->setStyleSheet(QStringLiteral("min-width: 24px;"));
    }
    adicionaDivisor();
    toolBar()->addWidget(new QLabel(QStringLiteral(" Paginação "), this));
    m_numero = new TNumEdit(this);
    m_numero->setObjectName(QStringLiteral("edtPagina"));
    m_numero->setDecimals(0);
    m_numero->setToolTip(QStringLiteral("Ir para a página ..."));
    m_numero->setFixedWidth(50);
    m_numero->installEventFilter(this);
    // The box holds a 1-based number. Typing 3 goes to page index 2, and typing 0 gives -1, which
    // is clamped to the first page.
    connect(m_numero, &TNumEdit::confirmado, this,
            [this] { irParaPagina(static_cast<int>(m_numero->Value()) - 1); });
    toolBar()->addWidget(m_numero);
    toolBar()->addWidget(new QLabel(QStringLiteral("  Zoom "), this));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    // Items 0 to 2 are fit modes and normal size. Items 3 to 8 map to `kPercentuais[i - 3]` in
    // `aplicaZoom`, so this order must match that table.
    m_zoom->addItems({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
                      "100%", "150%"});
    // `activated` fires only on a user choice, not on `setCurrentIndex` from `showEvent`. Focus
    // then returns to the page box.
    connect(m_zoom, &QComboBox::activated, this, [this] {
        aplicaZoom();
        m_numero->setFocus();
    });
    toolBar()->addWidget(m_zoom);
    popupMenu()->clear();
    connect(sair, &QAction::triggered, this, &QWidget::close);
    connect(imprimir, &QAction::triggered, this, [this] { imprime(); });
    connect(pdf, &QAction::triggered, this, [this] { salvaPdf(); });
    QAction* mImprime = adicionaItemMenu("mnImprime", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction* mPagina =
        adicionaItemMenu("mnIrPagina", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G));
    QAction* mZoom = adicionaItemMenu("mnZoom", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Escape closes the window through the menu item.
    QAction* mSair = adicionaItemMenu("mnSair", "Sair", Qt::Key_Escape);
    QAction* mPdf = adicionaItemMenu("mnSalvaPdf", "Salvar PDF", QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mImprime, &QAction::triggered, imprimir, &QAction::trigger);
    connect(mPdf, &QAction::triggered, pdf, &QAction::trigger);
    connect(mPagina, &QAction::triggered, m_numero, qOverload<>(&QWidget::setFocus));
    connect(mZoom, &QAction::triggered, m_zoom, qOverload<>(&QWidget::setFocus));
    connect(mSair, &QAction::triggered, this, &QWidget::close);
}

// Only a pointer to the report is kept, so the report must outlive this window's use of it. The
// view restarts on the first page.
void TCF_Preview7::defineRelatorio(Relatorio& relatorio) {
    m_relatorio = &relatorio;
    m_folha->relatorio = &relatorio;
    m_pagina = 0;
    m_todasProduzidas = false;
    irParaPagina(0);
}

// Blocks until the window closes, with `relatorio` shown throughout.
void TCF_Preview7::Execute(Relatorio& relatorio) {
    defineRelatorio(relatorio);
    exec();
}

// Zero when no report is set.
int TCF_Preview7::totalPaginas() const {
    return m_relatorio ? m_relatorio->paginas() : 0;
}

void TCF_Preview7::irParaPagina(int pagina) {
    if (!m_relatorio) return;
    // Out-of-range requests are clamped to the first or last page. The page box and the status
    // line show the page as a 1-based number.
    m_pagina = std::clamp(pagina, 0, totalPaginas() - 1);
    m_folha->pagina = m_pagina;
    m_numero->setValue(m_pagina + 1);
    m_folha->update();
    atualizaStatus();
}

void TCF_Preview7::atualizaStatus() {
    m_status->setText(QStringLiteral("Página %1 de %2").arg(m_pagina + 1).arg(totalPaginas()));
}

// Only shows not caused by the window system reset the zoom to page width, such as the one from
// `exec`. A spontaneous show, like restoring a minimized window, keeps the user's zoom.
void TCF_Preview7::showEvent(QShowEvent* e) {
    TCF_Global_Form7::showEvent(e);
    if (e->spontaneous()) return;
    m_zoom->setCurrentIndex(0);
    m_todasProduzidas = false;
    aplicaZoom();
}

// Recomputing on every resize keeps the fit-width and whole-page modes matched to the window.
void TCF_Preview7::resizeEvent(QResizeEvent* e) {
    TCF_Global_Form7::resizeEvent(e);
    aplicaZoom();
}

// Works in pixels per millimetre. At 96 dpi, `tela` is about 3.78. Page width with a 820 px
// viewport and a 210 mm page gives 800 / 210, about 3.81. Whole page takes the smaller of the
// width and height ratios. Normal size keeps `tela`. "50%" (index 5) gives `tela` × 0.50, about
// 1.89. The 20 px margin can make `area` negative in a tiny window, and the 0.2 floor keeps the
// page from vanishing.
void TCF_Preview7::aplicaZoom() {
    if (!m_relatorio) return;
    const QSizeF pagina = m_relatorio->tamanhoMm();
    const QSize area = m_viewer->viewport()->size() - QSize(20, 20);
    const double tela = logicalDpiX() / 25.4;
    const int i = m_zoom->currentIndex();
    static constexpr double kPercentuais[] = {0.10, 0.25, 0.50, 0.75, 1.00, 1.50};
    double u = tela;
    if (i == 0)
        u = area.width() / pagina.width();
    else if (i == 1)
        u = std::min(area.width() / pagina.width(), area.height() / pagina.height());
    else if (i >= 3)
        u = tela * kPercentuais[i - 3];
    m_folha->pxPorMm = std::max(u, 0.2);
    m_folha->ajusta();
}

// With a destination, the report is printed straight to it with no dialog. Otherwise a
// high-resolution printer named after the report is offered through the print dialog, and nothing
// prints if the user cancels.
void TCF_Preview7::imprime(QPagedPaintDevice* destino) {
    if (!m_relatorio) return;
    if (destino) {
        m_relatorio->imprime(*destino);
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(m_relatorio->dados().nome);
    QPrintDialog dialogo(&impressora, this);
    if (dialogo.exec() == QDialog::Accepted) m_relatorio->imprime(impressora);
}

// Uses the documents folder, or the home folder when that is unknown or missing. Characters not
// allowed in file names become "-". A report named "Vendas 1/2" becomes "Vendas 1-2", then a
// space, the current date as yyyy-MM-dd and ".pdf".
QString TCF_Preview7::caminhoPadraoPdf() const {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QDir(pasta).exists()) pasta = QDir::homePath();
    QString nome = m_relatorio && !m_relatorio->dados().nome.isEmpty() ? m_relatorio->dados().nome
                                                                       : QStringLiteral("Relatório");
    static const QRegularExpression kProibidos(QStringLiteral(R"([\\/:*?"<>|])"));
    nome.replace(kProibidos, QStringLiteral("-"));
    return QDir(pasta).filePath(nome + QLatin1Char(' ') + QDate::currentDate().toString(Qt::ISODate) +
                                QStringLiteral(".pdf"));
}

// An empty `caminho` opens the save dialog, and cancelling it returns false. ".pdf" is appended
// unless the name already ends with it in any case, so "a.PDF" is kept. Opening the file for
// writing first creates or empties it and reports a specific reason on failure. The test file is
// closed at the end of the inner block, before `exportaPdf` writes to the same path.
bool TCF_Preview7::salvaPdf(const QString& caminho) {
    if (!m_relatorio) return false;
    QString destino = caminho;
    if (destino.isEmpty()) {
        destino = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), caminhoPadraoPdf(),
                                               QStringLiteral("Documentos PDF (*.pdf)"));
        if (destino.isEmpty()) return false;
    }
    if (!destino.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) destino += QStringLiteral(".pdf");
    {
        QFile teste(destino);
        if (!teste.open(QIODevice::WriteOnly)) {
            mostraErro(this, QStringLiteral("Não foi possível gravar o PDF em %1: %2.")
                                 .arg(QDir::toNativeSeparators(destino), motivoArquivo(teste.error())));
            return false;
        }
    }
    return m_relatorio->exportaPdf(destino);
}

}  // namespace quelvora::ui
