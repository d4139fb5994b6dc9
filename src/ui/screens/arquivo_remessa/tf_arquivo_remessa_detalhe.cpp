// TF_ArquivoRemessaDetalhe: layout, the grids' settings, showing and the buttons' state.
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe.hpp"
#include "ui/aparencia.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "ui/mensagens.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui/screens/arquivo_remessa/tf_relacao_falhas.hpp"

namespace quelvora::ui {

namespace {

// Sets the object name only when one is given; code elsewhere finds widgets by these names.
QLabel* rotulo(const QString& texto, QWidget* pai, const char* nome = nullptr) {
    auto* l = new QLabel(texto, pai);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

}  // namespace

TF_ArquivoRemessaDetalhe::TF_ArquivoRemessaDetalhe(TF_ArquivoRemessa* lista, QWidget* parent)
    : TCF_DetailGrid7(parent), m_lista(lista), m_uso(lista->casoDeUso().conexao()) {
    setObjectName(QStringLiteral("F_ArquivoRemessaDetalhe"));
    setWindowTitle(QStringLiteral("Arquivo de Remessa Detalhe"));
    // Both datasets are created before the widgets are built, because montaAbas binds the grids to
    // them and atualizaBotoes reads m_instrucoes.
    m_instrucoes = m_uso.criaInstrucoes(this);
    m_resumo = m_uso.criaResumo(this);
    montaBotoes();
    montaCabecalho();
    montaAbas();
    montaSituacao();
    resize(1180, 640);
}

// Adds the detail's own actions to the inherited toolbar, each one placed before the exit action
// so that exit stays last.
void TF_ArquivoRemessaDetalhe::montaBotoes() {
    QAction* sair = findChild<QAction*>(QStringLiteral("actSair"));
    const auto botaoAntesDeSair = [&](const char* nome, const char* legenda, int icone, auto acao) {
        QAction* a = adicionaBotao(nome, QString::fromUtf8(legenda), QString::fromUtf8(legenda), glifo(icone));
        toolBar()->insertAction(sair, a);
        toolBar()->widgetForAction(a)->setObjectName(QString::fromLatin1(nome));
        // The member runs inside executaAcao, as the other toolbar and pop-up menu handlers do.
        connect(a, &QAction::triggered, this, [this, acao] { executaAcao(this, [this, acao] { (this->*acao)(); }); });
    };
    botaoAntesDeSair("B_Incluir", "Incluir Registro", QStyle::SP_FileDialogNewFolder, &TF_ArquivoRemessaDetalhe::Incluir);
    botaoAntesDeSair("B_Excluir", "Excluir Registro", QStyle::SP_TrashIcon, &TF_ArquivoRemessaDetalhe::Excluir);
    botaoAntesDeSair("B_ExcluirTodos", "Excluir Todos os Registros", QStyle::SP_DialogDiscardButton,
                     &TF_ArquivoRemessaDetalhe::ExcluirTodos);
    botaoAntesDeSair("B_Desfazer", "Desfazer Remessa", QStyle::SP_BrowserReload, &TF_ArquivoRemessaDetalhe::Desfazer);
    botaoAntesDeSair("B_GerarArquivo", "Gerar Arquivo", QStyle::SP_DriveFDIcon, &TF_ArquivoRemessaDetalhe::GerarArquivo);
    // The grid's pop-up menu adds and removes as the buttons do.
    connect(menuGrades()->findChild<QAction*>(QStringLiteral("mnAdiciona")), &QAction::triggered, this,
            [this] { executaAcao(this, [this] { Incluir(); }); });
    connect(menuGrades()->findChild<QAction*>(QStringLiteral("mnExcluiGrade")), &QAction::triggered, this,
            [this] { executaAcao(this, [this] { Excluir(); }); });
}

void TF_ArquivoRemessaDetalhe::montaCabecalho() {
    auto* g = new QGridLayout;
    m_data = new TzfDBEdit(this);
    m_data->setObjectName(QStringLiteral("EDT_Data"));
    // The date is never editable here; the number, the account and the search are unlocked only
    // while inserting (see aoMostrar).
    m_data->ReadOnly = true;
    marcaSomenteLeitura(m_data, true);
    m_data->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    m_data->setDataField(m_lista->Main_CDS(), QStringLiteral("DATA"));
    m_numero = new TzfDBEdit(this);
    m_numero->setObjectName(QStringLiteral("EDT_NumeroRemessa"));
    m_numero->QuelvoraOptions.Number = true;
    m_numero->setDataField(m_lista->Main_CDS(), QStringLiteral("NUMERO_REMESSA"));
    m_conta = new QLineEdit(this);
    m_conta->setObjectName(QStringLiteral("EDT_NumeroConta"));
    m_pesquisaConta = new TzfPesquisa(this);
    m_pesquisaConta->setObjectName(QStringLiteral("zfPesquisa1"));
    m_pesquisaConta->setIcon(glifo(QStyle::SP_FileDialogContentsView));
    m_pesquisaConta->QuelvoraOptions.Connection = m_uso.conexao();
    m_pesquisaConta->QuelvoraOptions.MsgNotFound = QStringLiteral("Conta Não Encontrada");
    m_pesquisaConta->QuelvoraOptions.Operator = app::TOperador::Iniciado;
    m_pesquisaConta->QuelvoraOptions.Result = 1;
    m_pesquisaConta->QuelvoraOptions.ResultDesc = 2;
    m_pesquisaConta->setSQL(remessa::DetalheRemessa::sqlPesquisaContas());
    // Runs at each search, so the query always uses the bank and the company the list currently
    // has, not the ones present when the screen was built.
    m_pesquisaConta->OnParam = [this](TzfPesquisa& p) {
        p.QuelvoraOptions.Params[QStringLiteral("CODIGO_BANCO")] = m_lista->Codigo_Banco;
        p.QuelvoraOptions.Params[QStringLiteral("EMPRESA")] = m_lista->empresa();
    };
    // A picked account is written into m_conta, and its description goes into m_nomeConta.
    m_pesquisaConta->setReturn(m_conta);
    m_nomeConta = rotulo(QString(), this, "LBL_NomeContaCorrente");
    m_pesquisaConta->QuelvoraOptions.Description = m_nomeConta;
    m_layout = new QGroupBox(QStringLiteral(" Layout do Arquivo  "), this);
    m_layout->setObjectName(QStringLiteral("rgLayout"));
    auto* lg = new QHBoxLayout(m_layout);
    // Each item's position is the layout value that layoutConta returns for it, since defineLayout
    // checks m_layouts at that index; reordering these would check the wrong layout.
    const char* itens[] = {"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"};
    for (int i = 0; i < 4; ++i) {
        m_layouts[i] = new QRadioButton(QString::fromUtf8(itens[i]), m_layout);
        m_layouts[i]->setObjectName(QStringLiteral("rgLayout_%1").arg(i));
        lg->addWidget(m_layouts[i]);
    }
    // Disabled, so the buttons only display the account's layout and the user cannot choose it
    // here.
    m_layout->setEnabled(false);
    g->addWidget(rotulo(QStringLiteral("Data Remessa"), this), 0, 0);
    g->addWidget(m_data, 1, 0);
    g->addWidget(rotulo(QStringLiteral("Número Remessa"), this), 0, 1);
    g->addWidget(m_numero, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Conta Corrente"), this), 0, 2);
    auto* conta = new QHBoxLayout;
    conta->addWidget(m_conta);
    conta->addWidget(m_pesquisaConta);
    conta->addWidget(m_nomeConta, 1);
    g->addLayout(conta, 1, 2);
    g->addWidget(m_layout, 0, 3, 2, 1);
    g->setColumnStretch(2, 1);
    corpo()->addLayout(g);
}

void TF_ArquivoRemessaDetalhe::montaAbas() {
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("pcRemessa"));
    auto* remessa = new QWidget(m_abas);
    remessa->setObjectName(QStringLiteral("tsRemessa"));
    auto* v = new QVBoxLayout(remessa);
    m_grade = new GradeDados(remessa);
    m_grade->setObjectName(QStringLiteral("GridInstrucoes"));
    m_grade->defineDataSet(m_instrucoes);
    m_grade->modelo()->defineCaixaSelecao(QStringLiteral("SELECIONA"));
    // Rows are coloured only if the dataset has SITUACAO. A marked row is white on dark blue. An
    // unmarked row is red when its situation starts with 'A' and black otherwise, which is how
    // marked advertências show in red.
    m_grade->modelo()->estiloLinha = [this](int linha, int papel) -> QVariant {
        const int situacao = m_instrucoes->fieldIndex(QStringLiteral("SITUACAO"));
        const int marca = m_instrucoes->fieldIndex(QStringLiteral("SELECIONA"));
        if (situacao < 0) return {};
        const bool marcada = m_instrucoes->valueAt(linha, marca).toInt() == 1;
        if (papel == Qt::BackgroundRole) return marcada ? QVariant(QColor(0x0A, 0x24, 0x6A)) : QVariant();
        if (papel != Qt::ForegroundRole) return {};
        if (marcada) return QColor(Qt::white);
        return m_instrucoes->valueAt(linha, situacao).toString().startsWith('A') ? QColor(Qt::red) : QColor(Qt::black);
    };
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuGrades()->popup(m_grade->viewport()->mapToGlobal(p)); });
    v->addWidget(m_grade);
    auto* botoes = new QHBoxLayout;
    // The buttons are connected below by looking them up through these object names, so a name and
    // its lookup must be changed together.
    for (const auto& [nome, legenda] : {std::pair{"B_SelecionarTodos", "Selecionar Todos"},
                                        std::pair{"B_DesmarcarTodos", "Desmarcar Todos"},
                                        std::pair{"B_InverterSelecao", "Inverter Seleção"}}) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), remessa);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
    }
    botoes->addStretch();
    v->addLayout(botoes);
    // (0, 1) marks every unmarked row and (1, 0) unmarks every marked one; rows holding any other
    // value are left alone.
    connect(findChild<QPushButton*>("B_SelecionarTodos"), &QPushButton::clicked, this, [this] { MarcaSelecaoInstrucoes(0, 1); });
    connect(findChild<QPushButton*>("B_DesmarcarTodos"), &QPushButton::clicked, this, [this] { MarcaSelecaoInstrucoes(1, 0); });
    connect(findChild<QPushButton*>("B_InverterSelecao"), &QPushButton::clicked, this, [this] { InverteSelecaoInstrucoes(); });
    m_abas->addTab(remessa, QStringLiteral("Remessa"));
    // The summary is a plain grid on its own tab, with no selection column and no pop-up menu.
    m_gradeResumo = new GradeDados(m_abas);
    m_gradeResumo->setObjectName(QStringLiteral("GridResumo"));
    m_gradeResumo->defineDataSet(m_resumo);
    m_abas->addTab(m_gradeResumo, QStringLiteral("Resumo"));
    corpo()->addWidget(m_abas, 1);
}

// Builds the situation box. The file name and the message labels become links only when
// MostraSituacaoRemessa writes an anchor into them, and linkActivated only fires for such text.
void TF_ArquivoRemessaDetalhe::montaSituacao() {
    auto* box = new QGroupBox(QStringLiteral("Situação da Remessa"), this);
    box->setObjectName(QStringLiteral("gbSituacao"));
    auto* g = new QGridLayout(box);
    m_tipo = rotulo(QString(), box, "LBL_Tipo");
    m_situacao = rotulo(QString(), box, "LBL_Situacao");
    m_arquivo = rotulo(QString(), box, "LBL_Arquivo");
    m_arquivo->setCursor(Qt::PointingHandCursor);
    connect(m_arquivo, &QLabel::linkActivated, this, [this] { executaAcao(this, [this] { AbreArquivoRemessa(); }); });
    m_inspecionar = rotulo(QStringLiteral("<a href=\"#\">Inspecionar</a>"), box, "LBL_Inspecionar");
    m_inspecionar->setCursor(Qt::PointingHandCursor);
    m_inspecionar->setToolTip(QStringLiteral("Mostra o arquivo gerado campo a campo, um registro por aba"));
    // Hidden until MostraSituacaoRemessa finds a generated file name.
    m_inspecionar->hide();
    connect(m_inspecionar, &QLabel::linkActivated, this,
            [this] { executaAcao(this, [this] { InspecionaArquivoRemessa(); }); });
    m_mensagem = rotulo(QString(), box, "LBL_Mensagem");
    // Shows the failures loaded by the latest MostraSituacaoRemessa.
    connect(m_mensagem, &QLabel::linkActivated, this, [this] { TF_RelacaoFalhas(m_listaFalhas, this).exec(); });
    g->addWidget(rotulo(QStringLiteral("Tipo:"), box), 0, 0);
    g->addWidget(m_tipo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Situação:"), box), 0, 2);
    g->addWidget(m_situacao, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Arquivo:"), box), 1, 0);
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(m_arquivo);
    arquivo->addSpacing(12);
    arquivo->addWidget(m_inspecionar);
    arquivo->addStretch();
    g->addLayout(arquivo, 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Mensagem:"), box), 2, 0);
    g->addWidget(m_mensagem, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    corpo()->addWidget(box);
    // m_falhas and m_mensagem are the same label.
    m_falhas = m_mensagem;
}

double TF_ArquivoRemessaDetalhe::remessaAtual() const {
    // Reads the list's current row; a null key converts to 0.
    return m_lista->Main_CDS()->value(QStringLiteral("SEQUENCIAL_REMESSA")).toDouble();
}

bool TF_ArquivoRemessaDetalhe::gerada() const {
    const QVariant envio = m_lista->Main_CDS()->value(QStringLiteral("DATA_ENVIO"));
    // The remittance counts as generated only when DATA_ENVIO holds a non-empty value; Desfazer
    // nulls it to go back.
    return envio.isValid() && !envio.isNull() && !envio.toString().isEmpty();
}

void TF_ArquivoRemessaDetalhe::aoMostrar() {
    dataset::ClientDataSet* ds = m_lista->Main_CDS();
    // Only a row being inserted may have its number and account edited; an existing remittance
    // keeps its header locked.
    const bool inserindo = ds->state() == dataset::DataSetState::Insert;
    m_numero->ReadOnly = !inserindo;
    marcaSomenteLeitura(m_numero, !inserindo);
    marcaSomenteLeitura(m_conta, !inserindo);
    m_pesquisaConta->setEnabled(inserindo);
    m_abas->setCurrentIndex(0);
    carregaInstrucoes();
    // The bank configuration is checked only for new remittances.
    if (inserindo && !m_uso.bancoConfigurado(m_lista->Codigo_Banco))
        avisa(this, QStringLiteral("É necessário configurar a Remessa no Cadastro de Bancos!"));
    m_mensagem->clear();
    MostraSituacaoRemessa();
    const QString conta = m_lista->findChild<QLineEdit*>(QStringLiteral("EDT_ContaCorrente"))->text().trimmed();
    // When the list has an account typed, it is copied in, checked by regraConta and locked, even
    // while inserting. regraConta throws Abort when the number is ambiguous, and then the name,
    // layout and caption below are not set.
    if (!conta.isEmpty()) {
        m_conta->setText(conta);
        regraConta();
        marcaSomenteLeitura(m_conta, true);
        m_pesquisaConta->setEnabled(false);
    }
    m_nomeConta->setText(m_conta->text().isEmpty() ? QString() : m_lista->FNomeConta);
    const double chaveConta = ds->value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
    // The row's own account takes precedence; a new row without one falls back to the list's
    // resolved account.
    defineLayout(chaveConta > 0 ? chaveConta : m_lista->Sequencial_CT_Corrente);
    findChild<QAction*>(QStringLiteral("actGerarArquivo"))
        ->setText(TipoRemessaConta() == QLatin1String("PA") ? QStringLiteral("Enviar Arquivo")
                                                           : QStringLiteral("Gerar Arquivo"));
}

void TF_ArquivoRemessaDetalhe::atualizaBotoes() {
    // Every enabled and visible state comes from DetalheRemessa::estado, using three facts:
    // generated, has instructions, undo allowed.
    const remessa::EstadoDetalhe e =
        remessa::DetalheRemessa::estado(gerada(), !m_instrucoes->isEmpty(), m_uso.permiteDesfazer());
    findChild<QAction*>(QStringLiteral("actGerarArquivo"))->setEnabled(e.gerar);
    findChild<QAction*>(QStringLiteral("actIncluir"))->setEnabled(e.incluir);
    findChild<QAction*>(QStringLiteral("actExcluir"))->setEnabled(e.excluir);
    findChild<QAction*>(QStringLiteral("actExcluirTodos"))->setEnabled(e.excluirTodos);
    QAction* desfazer = findChild<QAction*>(QStringLiteral("actDesfazer"));
    desfazer->setEnabled(e.desfazer);
    desfazer->setVisible(e.desfazerVisivel);
    // The pop-up menu's add and remove items follow the same state as the toolbar buttons.
    menuGrades()->findChild<QAction*>(QStringLiteral("mnAdiciona"))->setEnabled(e.incluir);
    menuGrades()->findChild<QAction*>(QStringLiteral("mnExcluiGrade"))->setEnabled(e.excluir);
}

}  // namespace quelvora::ui
