// TF_RemessaPlugBoleto: the modes' controls, the instruction grid and the page's actions.
#include "ui/wizards/remessa_plugboleto/tf_remessa_plugboleto.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QScopeGuard>
#include <QStyle>

#include "remittance/detalhe_remessa.hpp"
#include "ui/mensagens.hpp"
#include "ui/wizards/remessa_plugboleto/tf_remessa_plugboleto_detalhe.hpp"

namespace quelvora::ui {
namespace {

using Campo = remessa::AvisoAssistente::Campo;
// Being the date boxes' minimum, this date is shown as the special text " ", and filtros() treats
// it as no date.
const QDate kVazia(1900, 1, 1);  // a date box showing nothing
constexpr int kExcluir = 0, kInstrucao = 8;

// An enabled widget gets a white background; a disabled one goes back to the default style.
void habilita(QWidget* w, bool sim) {
    w->setEnabled(sim);
    w->setStyleSheet(sim ? QStringLiteral("background: white;") : QString());
}

QDateEdit* caixaData(QWidget* pai, const char* nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumDate(kVazia);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setCalendarPopup(true);
    d->setDate(kVazia);
    return d;
}

}  // namespace

TF_RemessaPlugBoleto::TF_RemessaPlugBoleto(QWidget* pai, const QString& conexao, remessa::ContaAssistente conta,
                                           const QString& descricaoConta)
    : TCF_Global_Form7(pai), m_conexao(conexao), m_assistente(std::make_unique<remessa::AssistentePlugBoleto>(conexao, conta)) {
    setObjectName(QStringLiteral("F_RemessaPlugBoleto"));
    setWindowTitle(QStringLiteral("Adicionar Instruções na Remessa"));
    // Each toolbar action calls its member function through executaAcao with this page as the
    // window.
    const auto botao = [this](const char* nome, const char* legenda, const char* dica, int icone, auto acao) {
        QAction* a = adicionaBotao(QString::fromLatin1(nome), QString::fromUtf8(legenda), QString::fromUtf8(dica),
                                   glifo(icone));
        connect(a, &QAction::triggered, this, [this, acao] { executaAcao(this, [this, acao] { (this->*acao)(); }); });
    };
    botao("B_Adiciona", "Adiciona", "Adiciona", QStyle::SP_FileDialogNewFolder, &TF_RemessaPlugBoleto::Adiciona);
    botao("B_Remove", "Remove", "Remove", QStyle::SP_TrashIcon, &TF_RemessaPlugBoleto::Remove);
    adicionaDivisor();
    QAction* todos = adicionaBotao(QStringLiteral("B_SelecionarTodos"), {}, QStringLiteral("Selecionar Todos"), glifo(QStyle::SP_DialogYesButton));
    QAction* nenhum = adicionaBotao(QStringLiteral("B_DesmarcarTodos"), {}, QStringLiteral("Desmarcar Todos"), glifo(QStyle::SP_DialogNoButton));
    QAction* inverte = adicionaBotao(QStringLiteral("B_InverterSelecao"), {}, QStringLiteral("Inverter Seleção"), glifo(QStyle::SP_BrowserReload));
    // MarcaSelecao(0, 1) checks every unchecked row, and MarcaSelecao(1, 0) unchecks every checked
    // row.
    connect(todos, &QAction::triggered, this, [this] { MarcaSelecao(0, 1); });
    connect(nenhum, &QAction::triggered, this, [this] { MarcaSelecao(1, 0); });
    connect(inverte, &QAction::triggered, this, [this] { InverteSelecao(); });
    adicionaDivisor();
    botao("B_Proximo", "Próximo", "Próximo", QStyle::SP_ArrowForward, &TF_RemessaPlugBoleto::Proximo);
    botao("B_Sair", "&Cancela", "Cancela", QStyle::SP_DialogCancelButton, &TF_RemessaPlugBoleto::Cancela);

    m_todas = new QRadioButton(QStringLiteral("Todas instruções não enviadas"), this);
    m_geradasEm = new QRadioButton(QStringLiteral("Instruções geradas em"), this);
    m_avulso = new QRadioButton(QStringLiteral("Título Avulso"), this);
    m_bordero = new QRadioButton(QStringLiteral("Borderô"), this);
    m_pastas = new QRadioButton(QStringLiteral("Todos os Títulos de Pastas Fechadas"), this);
    const char* nomes[] = {"RB_Todas", "RB_GeradasEm", "RB_TituloAvuslo", "RB_Bordero", "RB_PastaFechada"};
    int i = 0;
    for (QRadioButton* r : {m_todas, m_geradasEm, m_avulso, m_bordero, m_pastas}) {
        r->setObjectName(QString::fromLatin1(nomes[i++]));
        // The clicked signal comes only from the user, so the constructor calls aoEscolherModo
        // itself after checking the first button.
        connect(r, &QRadioButton::clicked, this, [this] { aoEscolherModo(); });
    }
    m_inicial = caixaData(this, "CXD_DataInicial");
    m_final = caixaData(this, "CXD_DataFinal");
    m_dataRemessa = caixaData(this, "CXD_DataRemessa");
    m_dataRemessa->setReadOnly(true);
    m_dataRemessa->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_dataRemessa->setFocusPolicy(Qt::NoFocus);
    m_edtAvulso = new QLineEdit(this);
    m_edtAvulso->setObjectName(QStringLiteral("EDT_Avulso"));
    m_edtBordero = new QLineEdit(this);
    m_edtBordero->setObjectName(QStringLiteral("EDT_Bordero"));
    m_edtEspecie = new QLineEdit(this);
    m_edtEspecie->setObjectName(QStringLiteral("EDT_Especie"));
    m_especie = new QCheckBox(QStringLiteral("Espécie"), this);
    m_especie->setObjectName(QStringLiteral("CHK_Especie"));
    connect(m_especie, &QCheckBox::clicked, this, [this] { aoMarcarEspecie(); });
    using R = remessa::DetalheRemessa;
    // The three search buttons must exist before aoEscolherModo runs, because it enables and
    // disables them.
    m_pAvulso = pesquisa("zfP_Avulsos", m_edtAvulso, R::sqlPesquisaTitulos(), "Título Não Encontrado");
    m_pBordero = pesquisa("zfP_Bordero", m_edtBordero, R::sqlPesquisaBorderos(), "Borderô Não Encontrado");
    m_pEspecie = pesquisa("zfP_Especie", m_edtEspecie, R::sqlPesquisaEspecies(), "Espécie Não Encontrada");
    // For the title-kind search, the value put in the box is the second column, the dialog starts
    // on the second column, and the description stays in the first column.
    m_pEspecie->QuelvoraOptions.Result = m_pEspecie->QuelvoraOptions.Default = 2;
    m_conta = new QLabel(descricaoConta, this);
    m_conta->setObjectName(QStringLiteral("LBL_Conta"));
    m_conta->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Data Remessa"), this), 0, 0);
    g->addWidget(m_dataRemessa, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Conta Corrente"), this), 0, 2);
    g->addWidget(m_conta, 0, 3, 1, 3);
    g->addWidget(m_todas, 1, 0, 1, 2);
    g->addWidget(m_pastas, 1, 2, 1, 4);
    g->addWidget(m_geradasEm, 2, 0);
    g->addWidget(m_inicial, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 2, 2, Qt::AlignCenter);
    g->addWidget(m_final, 2, 3);
    g->addWidget(m_avulso, 3, 0);
    g->addWidget(m_edtAvulso, 3, 1);
    g->addWidget(m_pAvulso, 3, 2, Qt::AlignLeft);
    g->addWidget(m_bordero, 3, 3);
    g->addWidget(m_edtBordero, 3, 4);
    g->addWidget(m_pBordero, 3, 5, Qt::AlignLeft);
    g->addWidget(m_especie, 4, 0);
    g->addWidget(m_edtEspecie, 4, 1);
    g->addWidget(m_pEspecie, 4, 2, Qt::AlignLeft);
    corpo()->addLayout(g);
    m_aguarde = new QLabel(QStringLiteral("Adicionando os Títulos à Remessa. Por favor, aguarde..."), this);
    m_aguarde->setObjectName(QStringLiteral("LBL_Aguarde"));
    m_aguarde->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    m_aguarde->hide();
    corpo()->addWidget(m_aguarde);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("GRD_Instrucoes"));
    m_grade->setColumnCount(11);
    m_grade->setHorizontalHeaderLabels({"Excluir", "Chave", "Nº Título", "Espécie", "Sacado", "Emissão", "Vencimento",
                                        "Valor", "Seq. Instrução", "Instrução", "Nosso Número"});
    m_grade->setColumnHidden(kInstrucao, true);
    m_grade->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    m_grade->verticalHeader()->hide();
    corpo()->addWidget(m_grade, 1);
    m_rodape = new QLabel(this);
    m_rodape->setObjectName(QStringLiteral("LBL_Rodape"));
    m_rodape->setAlignment(Qt::AlignRight);
    corpo()->addWidget(m_rodape);
    // setChecked does not emit clicked, so aoEscolherModo is called here to set the first enabled
    // states.
    m_todas->setChecked(true);
    aoEscolherModo();
    // The page shown: today's date, and the bank and company the search lists use.
    m_dataRemessa->setDate(QDate::currentDate());
    // The assistant learns that the page is shown before the first recarrega fills the grid from
    // it.
    executaAcao(this, [this] { m_assistente->paginaMostrada(); });
    recarrega();
    resize(980, 560);
}

TF_RemessaPlugBoleto::~TF_RemessaPlugBoleto() = default;

TzfPesquisa* TF_RemessaPlugBoleto::pesquisa(const char* nome, QLineEdit* retorno, const QString& sql, const QString& naoAchou) {
    auto* p = new TzfPesquisa(this);
    p->setObjectName(QString::fromLatin1(nome));
    p->setIcon(glifo(QStyle::SP_FileDialogContentsView));
    p->QuelvoraOptions.Connection = m_conexao;
    // Iniciado passes the starts-with operator to the search dialog, and every column setting
    // starts at 1.
    p->QuelvoraOptions.Operator = app::TOperador::Iniciado;
    p->QuelvoraOptions.Result = p->QuelvoraOptions.ResultDesc = p->QuelvoraOptions.Default = 1;
    p->QuelvoraOptions.MsgNotFound = naoAchou;
    // setSQL must come before any OnParam, because it rebuilds Params from the statement and
    // clears their values.
    p->setSQL(sql);
    // Attaching the box installs the filter that gives F3 and the lookup on leaving the box.
    p->setReturn(retorno);
    return p;
}

void TF_RemessaPlugBoleto::aoEscolherModo() {
    const bool datas = m_geradasEm->isChecked(), avulso = m_avulso->isChecked(), bordero = m_bordero->isChecked();
    for (QDateEdit* d : {m_inicial, m_final}) {
        habilita(d, datas);
        // In period mode both dates start at today; in every other mode they go to kVazia, so they
        // show blank and filtros() leaves them unset.
        d->setDate(datas ? QDate::currentDate() : kVazia);
    }
    habilita(m_edtAvulso, avulso);
    m_pAvulso->setEnabled(avulso);
    habilita(m_edtBordero, bordero);
    m_pBordero->setEnabled(bordero);
    // The title-kind filter is offered only in modes other than a single title or a batch; in
    // those two modes it is also unchecked.
    m_especie->setEnabled(!avulso && !bordero);
    if (avulso || bordero) m_especie->setChecked(false);
    // Runs after the checkbox may have been unchecked, so the kind box and its search button
    // follow the checkbox.
    aoMarcarEspecie();
}

void TF_RemessaPlugBoleto::aoMarcarEspecie() {
    const bool sim = m_especie->isChecked();
    habilita(m_edtEspecie, sim);
    m_pEspecie->setEnabled(sim);
    // Focus goes to the kind box only when the filter is turned on.
    if (sim) m_edtEspecie->setFocus();
}

remessa::FiltrosAssistente TF_RemessaPlugBoleto::filtros() const {
    using M = remessa::ModoAssistente;
    remessa::FiltrosAssistente f;
    // The checks are made in this order, and no period, title, batch or closed-folder choice means
    // Todas.
    f.modo = m_geradasEm->isChecked() ? M::Periodo : m_avulso->isChecked() ? M::Titulo : m_bordero->isChecked() ? M::Bordero
             : m_pastas->isChecked() ? M::Pastas : M::Todas;
    // Dates equal to kVazia stay unset in the filters; the title, batch and kind texts are copied
    // whatever the mode.
    if (m_inicial->date() != kVazia) f.inicial = m_inicial->date();
    if (m_final->date() != kVazia) f.final = m_final->date();
    f.titulo = m_edtAvulso->text();
    f.bordero = m_edtBordero->text();
    f.especieMarcada = m_especie->isChecked();
    f.especie = m_edtEspecie->text();
    return f;
}

void TF_RemessaPlugBoleto::mostraAviso(const remessa::AvisoAssistente& a) {
    // Only the exact title ".:: Erro ::." is shown as an error; any other title is shown as a
    // warning.
    mostraMensagem(this, {a.titulo == QLatin1String(".:: Erro ::.") ? TipoMensagem::Erro : TipoMensagem::Aviso, a.titulo,
                          a.mensagem, QMessageBox::Ok});
    // After the message, focus goes to the field the warning names: the dates and the title box
    // are also cleared, while the batch and kind boxes keep their text.
    if (a.campo == Campo::Datas || a.campo == Campo::DataInicial) {
        m_inicial->setDate(kVazia);
        m_final->setDate(kVazia);
        m_inicial->setFocus();
    } else if (a.campo == Campo::Titulo) {
        m_edtAvulso->clear();
        m_edtAvulso->setFocus();
    } else if (a.campo == Campo::Bordero) {
        m_edtBordero->setFocus();
    } else if (a.campo == Campo::Especie) {
        m_edtEspecie->setFocus();
    }
}

void TF_RemessaPlugBoleto::Adiciona() {
    m_aguarde->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grade->setUpdatesEnabled(false);
    // The guard reloads the grid and undoes the wait label, the cursor and the frozen grid when
    // Adiciona returns and also if AdicionaInstrucoes throws.
    const auto fim = qScopeGuard([this] {
        recarrega();
        m_grade->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        m_aguarde->hide();
    });
    if (const auto aviso = m_assistente->AdicionaInstrucoes(filtros())) mostraAviso(*aviso);
}

void TF_RemessaPlugBoleto::recarrega() {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The grid is always rebuilt from the assistant's list, so every row's Excluir mark starts
    // unchecked again after any reload.
    const auto linhas = m_assistente->instrucoes();
    m_grade->setRowCount(static_cast<int>(linhas.size()));
    double soma = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        soma += l.valor;
        auto* marca = new QTableWidgetItem;
        // The mark cell can only be checked; the data cells below have no editable flag, so they
        // are read-only.
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Unchecked);
        m_grade->setItem(i, kExcluir, marca);
        // Whole numbers are written with no decimals, e.g. 1234.0 gives "1234"; values use
        // Brazilian format, e.g. 1234.5 gives "1.234,50".
        const QStringList v{QString::number(l.titulo, 'f', 0), l.numeroTitulo, l.especie, l.sacado,
                            l.emissao.toString(QStringLiteral("dd/MM/yyyy")), l.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                            br.toString(l.valor, 'f', 2), QString::number(l.instrucao, 'f', 0), l.descricao, l.nossoNumero};
        for (int c = 0; c < v.size(); ++c) {
            auto* item = new QTableWidgetItem(v[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Entry 6 of the list is the value, so it lands in column 7 (Valor), one column to the
            // right because of the mark column.
            if (c == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grade->setItem(i, c + 1, item);
        }
    }
    m_grade->resizeColumnsToContents();
    m_grade->resizeRowsToContents();
    // The footer counts the rows and adds up the value of every row listed.
    m_rodape->setText(QStringLiteral("Títulos: %1    Valor: %2").arg(linhas.size()).arg(br.toString(soma, 'f', 3)));
}

void TF_RemessaPlugBoleto::MarcaSelecao(int de, int para) {
    // Each row's check state is read as 1 (checked) or 0 (unchecked), and only rows whose state
    // equals de are set to para; every row has a mark item because recarrega creates one.
    for (int i = 0; i < m_grade->rowCount(); ++i)
        if ((m_grade->item(i, kExcluir)->checkState() == Qt::Checked ? 1 : 0) == de)
            m_grade->item(i, kExcluir)->setCheckState(para ? Qt::Checked : Qt::Unchecked);
}

void TF_RemessaPlugBoleto::InverteSelecao() {
    for (int i = 0; i < m_grade->rowCount(); ++i) {
        QTableWidgetItem* m = m_grade->item(i, kExcluir);
        // Every row flips, whatever its state.
        m->setCheckState(m->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TF_RemessaPlugBoleto::Remove() {
    if (m_grade->rowCount() == 0) {
        avisa(this, QStringLiteral("Não existem títulos para serem removidos."));
        return;
    }
    if (!confirma(this, QStringLiteral("Deseja remover o(s) registro(s) selecionado(s) ?"))) return;
    QVector<double> marcadas;
    // The keys sent to the assistant are read from the hidden Seq. Instrução column of the checked
    // rows.
    for (int i = 0; i < m_grade->rowCount(); ++i)
        if (m_grade->item(i, kExcluir)->checkState() == Qt::Checked) marcadas << m_grade->item(i, kInstrucao)->text().toDouble();
    if (const auto aviso = m_assistente->Remove(marcadas)) mostraAviso(*aviso);
    // The grid is reloaded even when the assistant returns a warning, so it shows what is really
    // left.
    recarrega();
}

void TF_RemessaPlugBoleto::Proximo() {
    if (m_grade->rowCount() == 0) {
        avisa(this, QStringLiteral("Não existem títulos para gerar essa remessa. Por Favor, Verifique."));
        return;
    }
    // The detail page's parent is this page's parent, so hiding this page does not hide the modal
    // detail page.
    TF_RemessaPlugBoleto_Detalhe segunda(this);
    hide();
    segunda.exec();
    // The wizard is finished only when the detail page completed it; Voltar brings this page back
    // with a fresh grid.
    if (ConcluiuWizard()) {
        accept();
        return;
    }
    show();
    recarrega();
}

void TF_RemessaPlugBoleto::Cancela() {
    // The additions are undone before the page closes as rejected.
    m_assistente->DesfazRemessas();
    reject();
}

}  // namespace quelvora::ui
