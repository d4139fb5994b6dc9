// TF_PesquisaGlobal7: first run, ordering by column title and the one-row close.
#include "ui/dialogs/pesquisa_global7.hpp"

#include <QHeaderView>

#include "ui/mensagens.hpp"

namespace quelvora::ui {

// View-side sorting is off. A click on a column title re-runs the query with an ORDER BY instead,
// so the order comes from the database.
TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* parent) : PesquisaDialogo(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    m_grade->setSortingEnabled(false);
    m_grade->horizontalHeader()->setSectionsClickable(true);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { executaAcao(this, [this, coluna] { ordena(coluna); }); });
}

bool TF_PesquisaGlobal7::Open(const QString& sql, int colunaResultado, QVariant& valor, int colunaOrdem,
                              TpgStyle estilo, int indiceOperador, int indiceColuna) {
    // Stored before `executa`, because `prepara` reads it during the first run.
    m_colunaOrdem = colunaOrdem;
    return executa(sql, colunaResultado, valor, estilo, indiceOperador, indiceColuna);
}

// The first run has no ORDER BY and is used to learn the column names. If `m_colunaOrdem` is
// within 1..n, the statement is run again, ordered. With columns A, B, C and `m_colunaOrdem` 2,
// the second run orders by the quoted name of B. The names here still include ROWID.
void TF_PesquisaGlobal7::prepara() {
    recarrega();
    QStringList nomes;
    for (const dataset::Field& f : resultado().campos) nomes << f.name;
    preencheCampos(nomes);
    if (m_colunaOrdem > 0 && m_colunaOrdem <= nomes.size()) {
        m_sql.defineOrderBy("ORDER BY " + app::nomeEntreAspas(nomes[m_colunaOrdem - 1]));
        recarrega();
    }
}

// The view column is mapped to its dataset field, since grid columns need not match field
// positions. Columns with no field are ignored.
void TF_PesquisaGlobal7::ordena(int coluna) {
    const int campo = m_grade->modelo()->campoDaColuna(coluna);
    if (campo < 0) return;
    m_sql.defineOrderBy("ORDER BY " + app::nomeEntreAspas(m_cds->fields()[campo].name));
    recarrega();
}

// After the base search, exactly one row selects it and confirms, which closes the dialog. More
// than one moves to the first row. Zero rows leave the grid as it is.
void TF_PesquisaGlobal7::Localiza() {
    PesquisaDialogo::Localiza();
    if (m_cds->recordCount() == 1) {
        m_cds->first();
        confirma();
    } else if (m_cds->recordCount() > 1) {
        m_cds->first();
    }
}

}  // namespace quelvora::ui
