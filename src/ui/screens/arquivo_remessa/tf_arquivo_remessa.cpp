// TF_ArquivoRemessa: layout, the list dataset's rules, showing and the buttons' state.
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>

#include "remittance/cliente_http.hpp"
#include "ui/dialogs/reconcile_error_form.hpp"
#include "ui/mensagens.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe.hpp"

namespace quelvora::ui {

namespace {

// The QPointer becomes null when the screen is destroyed, so atual() returns null rather than a
// dangling pointer once the list is closed.
QPointer<TF_ArquivoRemessa>& ultima() {
    static QPointer<TF_ArquivoRemessa> tela;
    return tela;
}

QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome = {}) {
    auto* l = new QLabel(texto, pai);
    if (!nome.isEmpty()) l->setObjectName(nome);
    return l;
}

}  // namespace

TF_ArquivoRemessa::TF_ArquivoRemessa(QString conexao, QWidget* parent)
    : TCF_EntryGrid7(parent), m_uso(std::move(conexao)), m_http(std::make_shared<remessa::ClienteHttpQt>()) {
    setObjectName(QStringLiteral("F_ArquivoRemessa"));
    setWindowTitle(QStringLiteral("Arquivo de Remessa"));
    ultima() = this;
    // Permissions are read through the use case's connection each time they are asked for.
    fontePermissoes = [this] { return app::lePermissoes(m_uso.conexao()); };
    montaFiltro();
    // The XML action is placed before the Sair action on the toolbar, and its tool button gets the
    // B_XML object name too.
    QAction* xml = adicionaBotao("B_XML", "&XML", "Enviar XML", glifo(QStyle::SP_ArrowUp));
    toolBar()->insertAction(findChild<QAction*>("actSair"), xml);
    toolBar()->widgetForAction(xml)->setObjectName(QStringLiteral("B_XML"));
    connect(xml, &QAction::triggered, this, [this] { executaAcao(this, [this] { EnviaXml(); }); });
    // The compression progress panel starts hidden.
    m_painelXml = new QFrame(this);
    m_painelXml->setObjectName(QStringLiteral("pXML"));
    m_painelXml->setFrameShape(QFrame::StyledPanel);
    auto* lx = new QHBoxLayout(m_painelXml);
    lx->addWidget(rotulo(QStringLiteral("Aguarde... Compactando Arquivo"), m_painelXml));
    m_progresso = new QProgressBar(m_painelXml);
    m_progresso->setObjectName(QStringLiteral("pbXML"));
    lx->addWidget(m_progresso, 1);
    m_painelXml->hide();
    corpo()->addWidget(m_painelXml);
    // The notice about remittances that left the list starts hidden, with no text.
    m_avisoVazias = rotulo({}, this, QStringLiteral("LBL_RemessasExcluidas"));
    m_avisoVazias->setWordWrap(true);
    m_avisoVazias->setContentsMargins(6, 2, 6, 2);
    m_avisoVazias->hide();
    corpo()->addWidget(m_avisoVazias);
    // The use case creates the list dataset. Its rules are hooked in before it becomes the
    // screen's main dataset.
    m_lista = m_uso.criaLista(this);
    ligaDataSet();
    defineMainCDS(m_lista);
    // The data control drives the Novo, Altera and Exclui buttons against the list. Its detail
    // form is a TF_ArquivoRemessaDetalhe tied to this list, and novoAntes() is its include hook.
    m_controle = new TzfDataControl(this);
    m_controle->MainTable = m_lista;
    m_controle->FirstTabField = QStringLiteral("EDT_NumeroRemessa");
    m_controle->FormDetail = [this](QWidget* dono) { return new TF_ArquivoRemessaDetalhe(this, dono); };
    m_controle->aoIncluir = [this] { novoAntes(); };
    m_controle->setButtonInsert(botao("B_Novo"));
    m_controle->setButtonEdit(botao("B_Altera"));
    m_controle->setButtonDelete(botao("B_Exclui"));
    connect(findChild<QAction*>("actLocaliza"), &QAction::triggered, this,
            [this] { executaAcao(this, [this] { Localiza(); }); });
    LocalizaFiltro();
    // The screen opens with no account: key 0 and "-" in the bank, name and agency labels.
    limpaConta();
    resize(860, 520);
}

// The detail form goes first: its boxes are bound to the list's dataset, which goes with the list.
TF_ArquivoRemessa::~TF_ArquivoRemessa() {
    delete m_controle->formDetalhe();
}

TF_ArquivoRemessa* TF_ArquivoRemessa::atual() {
    return ultima();
}

void TF_ArquivoRemessa::montaFiltro() {
    m_filtro = new TzfFiltro(this);
    m_filtro->setHintButton(QStringLiteral("Localiza as remessas da conta"));
    auto* g = new QGridLayout;
    m_empresa = new QComboBox(m_filtro);
    m_empresa->setObjectName(QStringLiteral("DBKLP_Empresa"));
    m_empresa->setMinimumWidth(320);
    m_conta = new QLineEdit(m_filtro);
    m_conta->setObjectName(QStringLiteral("EDT_ContaCorrente"));
    m_conta->setMaximumWidth(140);
    m_conta->installEventFilter(this);
    m_botaoConta = new QToolButton(m_filtro);
    m_botaoConta->setObjectName(QStringLiteral("B_Conta"));
    m_botaoConta->setIcon(glifo(QStyle::SP_FileDialogContentsView));
    m_botaoConta->setAutoRaise(true);
    m_botaoConta->setFocusPolicy(Qt::NoFocus);
    m_banco = rotulo("-", m_filtro, "LBL_Banco");
    m_nomeBanco = rotulo("-", m_filtro, "LBL_NomeBanco");
    m_agencia = rotulo("-", m_filtro, "LBL_Agencia");
    g->addWidget(rotulo("Empresa", m_filtro), 0, 0);
    g->addWidget(m_empresa, 0, 1, 1, 3);
    g->addWidget(rotulo("Conta Corrente", m_filtro), 1, 0);
    g->addWidget(m_conta, 1, 1);
    g->addWidget(m_botaoConta, 1, 2);
    // The account's name gives way (cut, whole in its tip) rather than run into "Agência:".
    m_nomeBanco->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nomeBanco->setMinimumWidth(80);
    g->addWidget(m_nomeBanco, 1, 3);
    g->setColumnStretch(3, 1);
    g->setHorizontalSpacing(12);
    g->addWidget(rotulo("Banco:", m_filtro), 0, 4);
    g->addWidget(m_banco, 0, 5);
    g->addWidget(rotulo("Agência:", m_filtro), 1, 4);
    g->addWidget(m_agencia, 1, 5);
    g->setColumnStretch(5, 1);
    m_filtro->campos()->addLayout(g);
    m_filtro->QuelvoraOptions.MainTable = m_lista;
    // On each search, the typed account number is resolved to its key first, and that lookup may
    // abort. The company and the bank code then go into the list's parameters with that key.
    m_filtro->OnParam = [this](TzfFiltro&) {
        remessa::ListaRemessas::defineParametros(*m_lista, PesquisaSequencialCC(m_conta->text().trimmed()),
                                                 empresa(), Codigo_Banco);
    };
    corpo()->insertWidget(0, m_filtro);
    // Typing in the account box marks a search as pending and clears the duplicate-account flag.
    // Choosing a company also marks a search as pending.
    connect(m_conta, &QLineEdit::textEdited, this, [this] {
        V_PesquisarConta = true;
        FContaDuplicada = false;
    });
    connect(m_empresa, &QComboBox::activated, this, [this] { V_PesquisarConta = true; });
    connect(m_botaoConta, &QToolButton::clicked, this,
            [this] { executaAcao(this, [this] { PesquisaConta(); }); });
}

void TF_ArquivoRemessa::ligaDataSet() {
    m_lista->onNewRecord = [this](dataset::ClientDataSet& ds) { aoNovoRegistro(ds); };
    m_lista->onBeforePost = [this](dataset::ClientDataSet& ds) {
        // The use case decides whether the row may be saved. When it refuses, a warning is shown
        // and Abort cancels the post.
        if (m_uso.regraGravacao(ds, m_conta->text(), empresa())) return;
        mostraMensagem(this,
                       {TipoMensagem::Aviso, kTituloAdvertencia,
                        QStringLiteral("Conta Corrente não informada ou inválida para o banco informado !")});
        throw dataset::Abort();
    };
    m_lista->onBeforeDelete = [this](dataset::ClientDataSet& ds) {
        // A remittance that still has instructions cannot be deleted. The error is shown and Abort
        // cancels the delete.
        if (!m_uso.possuiInstrucoes(ds.value("SEQUENCIAL_REMESSA").toDouble())) return;
        mostraErro(this, QStringLiteral(
                             "Não é possível excluir esta Remessa pois existem instruções adicionadas.\r\n"
                             "Exclua as instruções para continuar."));
        throw dataset::Abort();
    };
    m_lista->onReconcileError = [this](dataset::ClientDataSet& ds, dataset::ReconcileError& e) {
        return TReconcileErrorForm::HandleReconcileError(this, ds, e);
    };
}

// The company code is the selected item's data. With no item selected, the QVariant is invalid and
// this yields 0.
double TF_ArquivoRemessa::empresa() const {
    return m_empresa->currentData().toDouble();
}

// The company list is rebuilt, and the current company is selected when it is among them. The
// pending-search flag is then cleared.
void TF_ArquivoRemessa::aoMostrar() {
    executaAcao(this, [this] {
        m_empresa->clear();
        for (const auto& e : m_uso.empresas()) m_empresa->addItem(e.texto, e.codigo);
        const int i = m_empresa->findData(m_uso.empresaAtual());
        if (i >= 0) m_empresa->setCurrentIndex(i);
    });
    V_PesquisarConta = false;
}

void TF_ArquivoRemessa::AtualizaBotoes() {
    TCF_EntryGrid7::AtualizaBotoes();
    // The base class enables the buttons first. Novo stays off until an account has been shown,
    // and XML is enabled only when the active list has rows.
    if (!m_novoPermitido) findChild<QAction*>("actNovo")->setEnabled(false);
    if (QAction* xml = findChild<QAction*>("actXML"))
        xml->setEnabled(Main_CDS() && Main_CDS()->isActive() && !Main_CDS()->isEmpty());
}

// This resets only the account's key, its box and the three labels. Codigo_Banco and the Novo
// permission keep their values.
void TF_ArquivoRemessa::limpaConta() {
    Sequencial_CT_Corrente = 0;
    m_conta->clear();
    for (QLabel* l : {m_banco, m_nomeBanco, m_agencia}) l->setText(QStringLiteral("-"));
}

void TF_ArquivoRemessa::mostraConta(const remessa::Conta& c, const QString& rotuloNome) {
    Sequencial_CT_Corrente = c.sequencial;
    Codigo_Banco = c.banco;
    const QString seis(6, ' ');
    // The bank code is printed with no decimals and six spaces before the name, so code 1 gives
    // "1" followed by the spaces and the name. The agency uses the same spacing.
    m_banco->setText(QString::number(c.banco, 'f', 0) + seis + c.nomeBanco);
    m_agencia->setText(c.agencia + seis + c.nomeAgencia);
    m_nomeBanco->setText(rotuloNome);
    m_nomeBanco->setToolTip(rotuloNome);
    // The description joins the typed account number and its shown name with " - ".
    DescricaoContaBanco = m_conta->text() + " - " + m_nomeBanco->text();
    FNomeConta = c.nome;
    // Showing an account allows Novo, and the buttons are refreshed at once.
    m_novoPermitido = true;
    AtualizaBotoes();
}

}  // namespace quelvora::ui
