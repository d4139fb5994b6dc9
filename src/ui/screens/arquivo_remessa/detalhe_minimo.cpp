// The minimal remittance detail form: its fields bound to the list's current row.
#include "ui/screens/arquivo_remessa/detalhe_minimo.hpp"

#include <QFormLayout>

#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"

namespace quelvora::ui {

// The date and number boxes are bound to the list's main dataset fields, so edits here change the
// list's current row directly. The account box and its name label are not bound; aoMostrar() fills
// them.
TF_ArquivoRemessaDetalheMinimo::TF_ArquivoRemessaDetalheMinimo(TF_ArquivoRemessa* lista, QWidget* parent)
    : TCF_DetailGrid7(parent), m_lista(lista) {
    setObjectName(QStringLiteral("F_ArquivoRemessaDetalhe"));
    setWindowTitle(QStringLiteral("Arquivo de Remessa Detalhe"));
    auto* f = new QFormLayout;
    m_data = new TzfDBEdit(this);
    m_data->setObjectName(QStringLiteral("EDT_Data"));
    m_data->setReadOnly(true);
    // The date box is read-only here, so it only displays the date in this format.
    m_data->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    m_data->setDataField(lista->Main_CDS(), QStringLiteral("DATA"));
    m_numero = new TzfDBEdit(this);
    m_numero->setObjectName(QStringLiteral("EDT_NumeroRemessa"));
    m_numero->QuelvoraOptions.Number = true;
    m_numero->setDataField(lista->Main_CDS(), QStringLiteral("NUMERO_REMESSA"));
    m_conta = new QLineEdit(this);
    m_conta->setObjectName(QStringLiteral("EDT_NumeroConta"));
    m_conta->setReadOnly(true);
    m_nomeConta = new QLabel(this);
    m_nomeConta->setObjectName(QStringLiteral("LBL_NomeContaCorrente"));
    f->addRow(QStringLiteral("Data Remessa"), m_data);
    f->addRow(QStringLiteral("Número Remessa"), m_numero);
    f->addRow(QStringLiteral("Conta Corrente"), m_conta);
    f->addRow(QString(), m_nomeConta);
    corpo()->addLayout(f);
    corpo()->addStretch();
    resize(420, 220);
}

// The account is copied from the list's filter box, which is found by object name. The account's
// name appears only when an account was typed. The number stays editable only while the dataset is
// inserting, so a saved remittance keeps its number here.
void TF_ArquivoRemessaDetalheMinimo::aoMostrar() {
    const QString conta =
        m_lista->findChild<QLineEdit*>(QStringLiteral("EDT_ContaCorrente"))->text().trimmed();
    m_conta->setText(conta);
    m_nomeConta->setText(conta.isEmpty() ? QString() : m_lista->FNomeConta);
    const bool inserindo = m_lista->Main_CDS()->state() == dataset::DataSetState::Insert;
    m_numero->setReadOnly(!inserindo);
}

}  // namespace quelvora::ui
