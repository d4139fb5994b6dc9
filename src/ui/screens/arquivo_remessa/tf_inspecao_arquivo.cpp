// TF_InspecaoArquivo: a table model per kind of record over the inspection, and the tabs.
#include "ui/screens/arquivo_remessa/tf_inspecao_arquivo.hpp"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace quelvora::ui {
namespace {

// The rows of one kind of record, read-only.
class ModeloRegistro final : public QAbstractTableModel {
public:
    // Keeps a reference to one table of the dialog's m_inspecao, not a copy, so that table must
    // outlive the model, and the tables must not be moved or resized after the grids exist.
    ModeloRegistro(const remessa::TabelaInspecao& t, QObject* parent) : QAbstractTableModel(parent), m_t(t) {}

    // The table is flat: child indexes have no rows or columns.
    int rowCount(const QModelIndex& pai) const override {
        return pai.isValid() ? 0 : static_cast<int>(m_t.linhas.size());
    }
    int columnCount(const QModelIndex& pai) const override { return pai.isValid() ? 0 : static_cast<int>(m_t.colunas.size()); }

    // Row r takes its values from linhas[r] and its defect messages from defeitos[r], so defeitos
    // needs an entry for every row. A cell counts as a defect when its message is non-empty.
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid()) return {};
        const auto linha = static_cast<std::size_t>(i.row());
        const QStringList& valores = m_t.linhas[linha];
        const QStringList& defeitos = m_t.defeitos[linha];
        const bool defeito = i.column() < defeitos.size() && !defeitos[i.column()].isEmpty();
        switch (papel) {
            // A row shorter than the column list shows empty cells.
            case Qt::DisplayRole: return i.column() < valores.size() ? valores[i.column()] : QString();
            case Qt::ToolTipRole: return defeito ? defeitos[i.column()] : QVariant();
            case Qt::ForegroundRole: return defeito ? QVariant(QBrush(Qt::red)) : QVariant();
            case Qt::BackgroundRole: return defeito ? QVariant(QBrush(QColor(255, 228, 228))) : QVariant();
            // Only the first column is right-aligned; other roles fall back to the view's
            // defaults.
            case Qt::TextAlignmentRole:
                return i.column() == 0 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
            default: return {};
        }
    }

    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        // Column names come from colunas; vertical headers get no text, and the dialog hides them.
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < m_t.colunas.size()) return m_t.colunas[secao];
        return {};
    }

private:
    const remessa::TabelaInspecao& m_t;
};

}  // namespace

TF_InspecaoArquivo::TF_InspecaoArquivo(const QString& caminho, remessa::InspecaoArquivo inspecao, QWidget* parent)
    : QDialog(parent), m_inspecao(std::move(inspecao)) {
    setObjectName(QStringLiteral("F_InspecaoArquivo"));
    setWindowTitle(QStringLiteral("Inspeção do Arquivo"));
    auto* v = new QVBoxLayout(this);
    m_resumo = new QLabel(this);
    m_resumo->setObjectName(QStringLiteral("LBL_Resumo"));
    m_resumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // 0 gives "sem problemas", 1 gives the singular text, and 3, for example, gives "3 problemas
    // (em vermelho)".
    const QString problemas = m_inspecao.problemas == 0 ? QStringLiteral("sem problemas")
                              : m_inspecao.problemas == 1
                                  ? QStringLiteral("1 problema (em vermelho)")
                                  : QStringLiteral("%1 problemas (em vermelho)").arg(m_inspecao.problemas);
    // The two-argument arg fills %1 with the path and %2 with the layout; then the line count
    // fills %3 and the problem text fills %4.
    m_resumo->setText(QStringLiteral("%1\nLayout: %2 — %3 linhas, %4")
                          .arg(caminho, m_inspecao.layout)
                          .arg(m_inspecao.linhas)
                          .arg(problemas));
    v->addWidget(m_resumo);
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PC_Registros"));
    // One tab per table, in the order of m_inspecao.tabelas.
    for (const remessa::TabelaInspecao& t : m_inspecao.tabelas) {
        auto* grade = new QTableView(m_abas);
        grade->setObjectName(QStringLiteral("Grid_") + t.registro);
        grade->setModel(new ModeloRegistro(t, grade));
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->verticalHeader()->hide();
        grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        // Each row is one font line plus six pixels high.
        grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
        grade->resizeColumnsToContents();
        // The first field that breaks its layout is the current cell, in view once the grid is shown.
        for (std::size_t r = 0; r < t.defeitos.size(); ++r) {
            const auto c = std::find_if(t.defeitos[r].begin(), t.defeitos[r].end(), [](const QString& d) { return !d.isEmpty(); });
            if (c == t.defeitos[r].end()) continue;
            // The column is the offset of the first non-empty message within that row's defects.
            const QModelIndex i = grade->model()->index(static_cast<int>(r), static_cast<int>(c - t.defeitos[r].begin()));
            // NoUpdate makes the cell current without changing the selection.
            grade->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
            // The scroll is queued to the event loop with grade as its context, so it runs after
            // the grid has its size and is dropped if the grid is destroyed first.
            QTimer::singleShot(0, grade, [grade, i] { grade->scrollTo(i, QAbstractItemView::PositionAtCenter); });
            break;
        }
        // When the table holds fewer rows than the record's total, the tab shows both; for
        // example, 500 rows of 1200 give "name (500 de 1200)". Otherwise the tab shows only the
        // total.
        const QString titulo = static_cast<std::size_t>(t.total) > t.linhas.size()
                                   ? QStringLiteral("%1 (%2 de %3)").arg(t.registro).arg(t.linhas.size()).arg(t.total)
                                   : QStringLiteral("%1 (%2)").arg(t.registro).arg(t.total);
        m_abas->addTab(grade, titulo);
    }
    v->addWidget(m_abas, 1);
    auto* botoes = new QHBoxLayout;
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("B_Fechar"));
    // Fechar is the only button and closes the dialog as rejected.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addStretch();
    botoes->addWidget(fechar);
    v->addLayout(botoes);
    resize(1000, 560);
}

}  // namespace quelvora::ui
