// TF_ArquivoRemessaDetalheArquivo: layout and the name's check.
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe_arquivo.hpp"

#include <QAction>
#include <QGridLayout>

#include "remittance/nome_arquivo.hpp"
#include "ui/mensagens.hpp"

namespace quelvora::ui {

// Shows the fixed folder and a proposed file name; the name is the only thing the user can change.
TF_ArquivoRemessaDetalheArquivo::TF_ArquivoRemessaDetalheArquivo(const QString& diretorio, const QString& nomeArquivo,
                                                                 QWidget* parent)
    : TCF_Dialog_Form7(parent) {
    setObjectName(QStringLiteral("F_ArquivoRemessaDetalheArquivo"));
    setWindowTitle(QStringLiteral("Remessa Detalhe Salvar Arquivo"));
    auto* g = new QGridLayout;
    m_diretorio = new QLineEdit(diretorio, this);
    m_diretorio->setObjectName(QStringLiteral("EDT_Diretorio"));
    // Read-only because the folder comes from the account's parameters, as the red notice
    // explains; only nomeArquivo() is read back from this dialog.
    m_diretorio->setReadOnly(true);
    m_nome = new QLineEdit(nomeArquivo, this);
    m_nome->setObjectName(QStringLiteral("EDT_NomeArquivo"));
    auto* aviso = new QLabel(QStringLiteral("ATENÇÃO: O caminho destino só poderá ser alterado na parametrização da conta "
                                            "corrente por motivos de segurança e consistência na geração do arquivo"),
                             this);
    aviso->setObjectName(QStringLiteral("LBL_Aviso"));
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    g->addWidget(new QLabel(QStringLiteral("Diretório"), this), 0, 0);
    g->addWidget(m_diretorio, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Nome Arquivo"), this), 2, 0);
    g->addWidget(m_nome, 3, 0);
    g->addWidget(aviso, 4, 0);
    corpo()->addLayout(g);
    corpo()->addStretch();
    // OK goes through Confirma instead of accepting directly, so a refused name keeps the dialog
    // open.
    QAction* ok = findChild<QAction*>(QStringLiteral("actOK"));
    disconnect(ok, &QAction::triggered, this, &QDialog::accept);
    connect(ok, &QAction::triggered, this, [this] { executaAcao(this, [this] { Confirma(); }); });
    resize(560, 230);
    m_nome->setFocus();
}

// recusaNomeArquivo returns the reason a name is refused, or nothing when the name is accepted;
// the check sees the untrimmed text, while nomeArquivo() hands back the trimmed one.
void TF_ArquivoRemessaDetalheArquivo::Confirma() {
    if (const auto recusa = remessa::recusaNomeArquivo(m_nome->text().toStdString())) {
        avisa(this, QString::fromStdString(*recusa));
        // Focus returns to the name so the user can correct it right away.
        m_nome->setFocus();
        return;
    }
    accept();
}

}  // namespace quelvora::ui
