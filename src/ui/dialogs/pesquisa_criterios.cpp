// The search dialog's criteria panel: "Campo", "Operador", "Procurar por" and the case options.
#include <QGridLayout>
#include <QLabel>

#include "ui/dialogs/pesquisa_dialogo.hpp"

namespace quelvora::ui {

// Builds the panel into `m_criterios` and appends it to the dialog's body. The constructor calls
// it before creating the grid, so the panel sits above the results. All three radio buttons share
// `m_criterios` as parent, so Qt keeps them mutually exclusive. Maiúsculas starts checked, which
// makes `caixa()` start as Maiusculas.
void PesquisaDialogo::montaCriterios() {
    m_criterios = new QWidget(this);
    m_criterios->setObjectName(QStringLiteral("pnCriterios"));
    auto* g = new QGridLayout(m_criterios);
    g->setContentsMargins(0, 0, 0, 4);
    m_campo = new QComboBox(m_criterios);
    m_campo->setObjectName(QStringLiteral("cbCampo"));
    m_operador = new QComboBox(m_criterios);
    m_operador->setObjectName(QStringLiteral("cbOperador"));
    // The order of these items is what `executa` indexes with its 1-based `indiceOperador`.
    m_operador->addItems(app::textosOperador());
    m_procurar = new QLineEdit(m_criterios);
    m_procurar->setObjectName(QStringLiteral("edtProcurar"));
    m_maiusculas = new QRadioButton(QStringLiteral("&Maiúsculas"), m_criterios);
    m_maiusculas->setObjectName(QStringLiteral("rbMaiusculas"));
    m_maiusculas->setChecked(true);
    m_minusculas = new QRadioButton(QStringLiteral("Mi&núsculas"), m_criterios);
    m_minusculas->setObjectName(QStringLiteral("rbMinusculas"));
    m_identico = new QRadioButton(QStringLiteral("&Idêntico"), m_criterios);
    m_identico->setObjectName(QStringLiteral("rbIdentico"));
    g->addWidget(new QLabel(QStringLiteral("Campo"), m_criterios), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Operador"), m_criterios), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Procurar por"), m_criterios), 0, 2);
    g->addWidget(m_campo, 1, 0);
    g->addWidget(m_operador, 1, 1);
    g->addWidget(m_procurar, 1, 2);
    // Adding this layout to the grid gives it its parent. Spanning three columns puts the case
    // options under all three boxes.
    auto* casos = new QHBoxLayout;
    for (QRadioButton* r : {m_maiusculas, m_minusculas, m_identico}) casos->addWidget(r);
    casos->addStretch();
    g->addLayout(casos, 2, 0, 1, 3);
    // Only the "Procurar por" column stretches, so the text box takes the spare width.
    g->setColumnStretch(2, 1);
    corpo()->addWidget(m_criterios);
}

}  // namespace quelvora::ui
