// TF_RemessaPlugBoleto_Detalhe: the remittances created and the wizard's end.
#include "ui/wizards/remessa_plugboleto/tf_remessa_plugboleto_detalhe.hpp"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>

#include "ui/mensagens.hpp"
#include "ui/wizards/remessa_plugboleto/tf_remessa_plugboleto.hpp"

namespace quelvora::ui {

// The parent is the first page's parent, not the first page, so this dialog stays visible while
// Proximo hides the first page.
TF_RemessaPlugBoleto_Detalhe::TF_RemessaPlugBoleto_Detalhe(TF_RemessaPlugBoleto* FormularioAnterior)
    : TCF_Global_Form7(FormularioAnterior->parentWidget()), m_anterior(FormularioAnterior) {
    setObjectName(QStringLiteral("F_RemessaPlugBoleto_Detalhe"));
    setWindowTitle(QStringLiteral("Remessas Geradas"));
    QAction* voltar = adicionaBotao(QStringLiteral("B_Voltar"), QStringLiteral("Voltar"), QStringLiteral("Voltar"),
                                    glifo(QStyle::SP_ArrowBack));
    QAction* concluir = adicionaBotao(QStringLiteral("B_Concluir"), QStringLiteral("Concluir"), QStringLiteral("Concluir"),
                                      glifo(QStyle::SP_DialogApplyButton));
    // Voltar only rejects; the first page then shows itself again, since the wizard was not
    // finished.
    connect(voltar, &QAction::triggered, this, &QDialog::reject);
    connect(concluir, &QAction::triggered, this, [this] { executaAcao(this, [this] { Concluir(); }); });
    auto* topo = new QHBoxLayout;
    // Shows the first page's remittance date, read-only and with no buttons or focus.
    auto* dataRemessa = new QDateEdit(m_anterior->dataRemessa(), this);
    dataRemessa->setObjectName(QStringLiteral("CXD_DataRemessa"));
    dataRemessa->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dataRemessa->setReadOnly(true);
    dataRemessa->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dataRemessa->setFocusPolicy(Qt::NoFocus);
    auto* conta = new QLabel(m_anterior->descricaoConta(), this);
    conta->setObjectName(QStringLiteral("LBL_Conta"));
    conta->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    topo->addWidget(new QLabel(QStringLiteral("Data Remessa"), this));
    topo->addWidget(dataRemessa);
    topo->addSpacing(16);
    topo->addWidget(new QLabel(QStringLiteral("Conta Corrente"), this));
    topo->addWidget(conta, 1);
    corpo()->addLayout(topo);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("GRD_Remessas"));
    m_grade->setColumnCount(4);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Número Remessa"), QStringLiteral("Tipo Remessa"),
                                        QStringLiteral("Títulos"), QStringLiteral("Valor")});
    // The grid only shows data: no cell can be edited.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grade->verticalHeader()->hide();
    corpo()->addWidget(m_grade);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto remessas = m_anterior->assistente().remessasGeradas();
    m_grade->setRowCount(static_cast<int>(remessas.size()));
    for (int i = 0; i < remessas.size(); ++i) {
        const auto& r = remessas[i];
        // The remittance number is written with no decimals and the value in Brazilian format,
        // e.g. 2500 gives "2.500,00".
        const QStringList v{QString::number(r.numero, 'f', 0), r.tipo, QString::number(r.titulos), br.toString(r.valor, 'f', 2)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(v[c]);
            // Every column except Tipo Remessa is right-aligned.
            if (c != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grade->setItem(i, c, item);
        }
    }
    m_grade->resizeColumnsToContents();
    // The stretch is set again after sizing the columns to their contents, so Tipo Remessa fills
    // the remaining width.
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    resize(640, 360);
}

void TF_RemessaPlugBoleto_Detalhe::Concluir() {
    // The assistant is told first, then the dialog closes; Proximo on the first page then checks
    // ConcluiuWizard to decide whether to close too.
    m_anterior->assistente().Concluir();
    accept();
}

}  // namespace quelvora::ui
