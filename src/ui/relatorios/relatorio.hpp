// Banded reports for the preview and the printer: a header with logo, title and header fields,
// column titles, one line per detail row, a footer on every page and a summary with totals.
// Pages are laid out in millimetres and drawn at any resolution (screen zoom, printer, PDF).
#pragma once

#include <QDateTime>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QVector>

namespace quelvora::ui {

struct ColunaRelatorio {
    QString titulo;
    double largura = 20;  // mm
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

struct DadosRelatorio {
    QString nome;    // report name ("Remessa Bancária"), also the PDF title
    QString titulo;  // title drawn in the header
    QImage logotipo;
    QVector<QPair<QString, QString>> cabecalho;  // label, value
    QVector<ColunaRelatorio> colunas;
    QVector<QStringList> linhas;
    QStringList totais;  // summary texts per column; empty: no summary
    QString rodape;      // left of the footer
    QString usuario;
    QDateTime emissao = QDateTime::currentDateTime();
    bool paisagem = false;
};

class Relatorio {
public:
    explicit Relatorio(DadosRelatorio dados);
    virtual ~Relatorio() = default;

    [[nodiscard]] const DadosRelatorio& dados() const { return m_dados; }
    // A report with bands of its own (another paper, growing lines) overrides these four.
    [[nodiscard]] virtual QPageLayout layoutPagina() const;
    [[nodiscard]] virtual QSizeF tamanhoMm() const;  // whole page
    // Lays out every page (at most once) and returns how many there are.
    virtual int paginas();
    [[nodiscard]] bool paginado() const { return !m_quebras.isEmpty(); }
    // Draws page `pagina` (0-based) with its top-left corner at the painter's origin.
    virtual void desenhaPagina(QPainter& p, int pagina, double pxPorMm);
    // Prints every page on a printer or PDF writer.
    void imprime(QPagedPaintDevice& destino);
    bool exportaPdf(const QString& arquivo);

private:
    void pagina(QPainter& p, double u, int pagina, int total);
    double cabecalho(QPainter& p, double u);
    double titulosColunas(QPainter& p, double u, double y);
    void linha(QPainter& p, double u, double y, const QStringList& textos, bool negrito);
    void rodape(QPainter& p, double u, int pagina, int total);

    DadosRelatorio m_dados;
    QVector<int> m_quebras;  // first detail row of each page
    bool m_resumoSozinho = false;
};

}  // namespace quelvora::ui
