// TF_ArquivoRemessaDetalheAdiciona: the modes' controls, the kind box and the adding run.
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe_adiciona.hpp"

#include <QGridLayout>
#include <QStyle>

#include "ui/mensagens.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe.hpp"

namespace quelvora::ui {

using remessa::ModoAdicao;

namespace {

// Per mode: date boxes, title box and search, batch box and search, "Espécie" enabled.
struct Controles {
    // One flag per row of kControles: the date range boxes, the title box with its search, the
    // batch box with its search, and whether the "Espécie" check box can be used.
    bool datas, titulo, bordero, especie;
};
// Indexed like kModos and m_modos. For example row 2, "Título Avulso", opens only the title box
// and its search and turns "Espécie" off, while rows 0 and 3 open no box but still allow a kind.
constexpr Controles kControles[] = {
    {false, false, false, true}, {true, false, false, true},  {false, true, false, false},
    {false, false, false, true}, {false, false, true, false},
};
constexpr const char* kModos[] = {"Todas instruções não enviadas", "Instruções geradas em", "Título Avulso",
                                  "Todos os Títulos de Pastas Fechadas", "Borderô"};
// The run takes the first checked mode in this order (radio buttons 1, 5, 2, 3, 4).
constexpr int kOrdem[] = {0, 4, 1, 2, 3};
// Maps a button's index to the mode sent in PedidoAdicao, so this table and kControles must keep
// the button order of kModos.
constexpr ModoAdicao kModoDoBotao[] = {ModoAdicao::Todas, ModoAdicao::Periodo, ModoAdicao::Titulo,
                                       ModoAdicao::Pastas, ModoAdicao::Bordero};

// Enables or disables a box and gives it a white background only while it is enabled; the empty
// style sheet removes that background again.
void habilita(QWidget* w, bool sim) {
    w->setEnabled(sim);
    w->setStyleSheet(sim ? QStringLiteral("background: white;") : QString());
}

}  // namespace

TF_ArquivoRemessaDetalheAdiciona::TF_ArquivoRemessaDetalheAdiciona(TF_ArquivoRemessaDetalhe* detalhe)
    : TCF_Dialog_Form7(detalhe), m_detalhe(detalhe) {
    setObjectName(QStringLiteral("F_ArquivoRemessaDetalheAdiciona"));
    setWindowTitle(QStringLiteral("Adicionar Instruções na Remessa"));
    auto* g = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        m_modos[i] = new QRadioButton(QString::fromUtf8(kModos[i]), this);
        m_modos[i]->setObjectName(QStringLiteral("cxRadioButton%1").arg(i + 1));
        // clicked fires only for user clicks, not for setChecked, so the constructor calls
        // aoEscolherModo itself after checking the first button.
        connect(m_modos[i], &QRadioButton::clicked, this, [this] { aoEscolherModo(); });
    }
    m_inicio = new QDateEdit(QDate::currentDate(), this);
    m_fim = new QDateEdit(QDate::currentDate(), this);
    m_inicio->setObjectName(QStringLiteral("cxDateEdit1"));
    m_fim->setObjectName(QStringLiteral("cxDateEdit2"));
    for (QDateEdit* d : {m_inicio, m_fim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    m_titulo = new QLineEdit(this);
    m_titulo->setObjectName(QStringLiteral("Edit2"));
    m_bordero = new QLineEdit(this);
    m_bordero->setObjectName(QStringLiteral("Edit3"));
    m_especie = new QLineEdit(this);
    m_especie->setObjectName(QStringLiteral("Edit1"));
    m_comEspecie = new QCheckBox(QStringLiteral("Espécie"), this);
    m_comEspecie->setObjectName(QStringLiteral("CheckBox1"));
    m_descricaoEspecie = new QLabel(QStringLiteral("-"), this);
    m_descricaoEspecie->setObjectName(QStringLiteral("Label1"));
    m_descricaoEspecie->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    using R = remessa::DetalheRemessa;
    m_pesquisaTitulo = pesquisa("zfPesquisa1", m_titulo, R::sqlPesquisaTitulos(), "Título Não Encontrado");
    m_pesquisaEspecie = pesquisa("zfPesquisa2", m_especie, R::sqlPesquisaEspecies(), "Espécie Não Encontrada");
    m_pesquisaBordero = pesquisa("zfPesquisa3", m_bordero, R::sqlPesquisaBorderos(), "Borderô Não Encontrado");
    // The kind search is the only one that overrides the Result and Default of 1 set in pesquisa,
    // using 2, and it points its Description at the navy label.
    m_pesquisaEspecie->QuelvoraOptions.Result = 2;
    m_pesquisaEspecie->QuelvoraOptions.Default = 2;
    m_pesquisaEspecie->QuelvoraOptions.Description = m_descricaoEspecie;
    g->addWidget(m_modos[0], 0, 0, 1, 4);
    g->addWidget(m_modos[1], 1, 0);
    g->addWidget(m_inicio, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 1, 2);
    g->addWidget(m_fim, 1, 3);
    g->addWidget(m_modos[2], 2, 0);
    g->addWidget(m_titulo, 2, 1, 1, 2);
    g->addWidget(m_pesquisaTitulo, 2, 3, Qt::AlignLeft);
    g->addWidget(m_modos[3], 3, 0, 1, 4);
    g->addWidget(m_modos[4], 4, 0);
    g->addWidget(m_bordero, 4, 1, 1, 2);
    g->addWidget(m_pesquisaBordero, 4, 3, Qt::AlignLeft);
    g->addWidget(m_comEspecie, 5, 0);
    g->addWidget(m_especie, 5, 1);
    g->addWidget(m_pesquisaEspecie, 5, 2, Qt::AlignLeft);
    g->addWidget(m_descricaoEspecie, 5, 3);
    corpo()->addLayout(g);
    corpo()->addStretch();
    connect(m_comEspecie, &QCheckBox::clicked, this, [this] { aoMarcarEspecie(); });
    // OK is re-routed so that accept happens only inside Confirma, when the adding succeeded; any
    // failure leaves the dialog unaccepted.
    QAction* ok = findChild<QAction*>(QStringLiteral("actOK"));
    disconnect(ok, &QAction::triggered, this, &QDialog::accept);
    connect(ok, &QAction::triggered, this, [this] { executaAcao(this, [this] { Confirma(); }); });
    // Starting in "Todas instruções não enviadas" applies row 0 of kControles: dates, title and
    // batch closed, "Espécie" allowed but unchecked.
    m_modos[0]->setChecked(true);
    aoEscolherModo();
    // The searches are prepared for the bank of the list's current row and the list's company
    // before the user can open them.
    const dataset::ClientDataSet* linha = m_detalhe->lista()->Main_CDS();
    executaAcao(this, [&] {
        m_detalhe->casoDeUso().preparaPesquisas(linha->value(QStringLiteral("CODIGO_BANCO")).toDouble(),
                                                m_detalhe->lista()->empresa());
    });
    resize(560, 300);
}

// Builds one lookup button that runs sql on the case's connection and writes its result into
// retorno, showing naoAchou when nothing matches; the caller places it in the grid.
TzfPesquisa* TF_ArquivoRemessaDetalheAdiciona::pesquisa(const char* nome, QLineEdit* retorno, const QString& sql,
                                                        const QString& naoAchou) {
    auto* p = new TzfPesquisa(this);
    p->setObjectName(QString::fromLatin1(nome));
    p->setIcon(glifo(QStyle::SP_FileDialogContentsView));
    p->QuelvoraOptions.Connection = m_detalhe->casoDeUso().conexao();
    p->QuelvoraOptions.Operator = app::TOperador::Iniciado;
    p->QuelvoraOptions.Result = p->QuelvoraOptions.ResultDesc = p->QuelvoraOptions.Default = 1;
    p->QuelvoraOptions.MsgNotFound = naoAchou;
    p->setSQL(sql);
    p->setReturn(retorno);
    return p;
}

void TF_ArquivoRemessaDetalheAdiciona::aoEscolherModo() {
    // Radio buttons sharing a parent are auto-exclusive in Qt, so at most one is checked; when
    // none is checked, the controls of row 0 apply.
    int modo = 0;
    for (int i = 0; i < 5; ++i)
        if (m_modos[i]->isChecked()) modo = i;
    const Controles& c = kControles[modo];
    for (QWidget* w : {static_cast<QWidget*>(m_inicio), static_cast<QWidget*>(m_fim)}) habilita(w, c.datas);
    habilita(m_titulo, c.titulo);
    m_pesquisaTitulo->setEnabled(c.titulo);
    habilita(m_bordero, c.bordero);
    m_pesquisaBordero->setEnabled(c.bordero);
    m_comEspecie->setEnabled(c.especie);
    // Unchecking matters here because Confirma reads the kind only while the box is checked, so a
    // mode without a kind never sends a stale one.
    if (!c.especie) m_comEspecie->setChecked(false);
    // Re-applies the kind box's state, since the check box may have changed above.
    aoMarcarEspecie();
}

void TF_ArquivoRemessaDetalheAdiciona::aoMarcarEspecie() {
    const bool sim = m_comEspecie->isChecked();
    habilita(m_especie, sim);
    m_pesquisaEspecie->setEnabled(sim);
    m_descricaoEspecie->setEnabled(sim);
    // Focus moves to the kind box only when it was just opened.
    if (sim) m_especie->setFocus();
}

void TF_ArquivoRemessaDetalheAdiciona::Confirma() {
    // The request is filled from the list's current remittance row, this dialog's boxes and the
    // detail screen; PedidoAdicao fields not set here keep their defaults.
    const dataset::ClientDataSet* linha = m_detalhe->lista()->Main_CDS();
    const dataset::ClientDataSet* instrucoes = m_detalhe->CDS_InstrucaoTitulo();
    remessa::PedidoAdicao p;
    // Walks the buttons in kOrdem's order and stops at the first checked one.
    for (int i : kOrdem)
        if (m_modos[i]->isChecked()) {
            p.modo = kModoDoBotao[i];
            break;
        }
    p.remessa = linha->value(QStringLiteral("SEQUENCIAL_REMESSA")).toDouble();
    p.banco = linha->value(QStringLiteral("CODIGO_BANCO")).toDouble();
    p.conta = linha->value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
    p.empresaRemessa = linha->value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    p.empresaSelecionada = m_detalhe->lista()->empresa();
    p.dataRemessa = linha->value(QStringLiteral("DATA")).toDateTime().date();
    // Dates, title and batch are sent whichever mode is checked; the dialog does not clear the
    // boxes it closed.
    p.inicial = m_inicio->date();
    p.final = m_fim->date();
    p.numeroTitulo = m_titulo->text();
    p.bordero = m_bordero->text();
    if (m_comEspecie->isChecked()) p.especie = m_especie->text();
    p.tipoConta = m_detalhe->TipoRemessaConta();
    // The current instruction code is read only when the detail grid has rows, since an empty
    // dataset has no current row to read.
    p.remessaTemLinhas = !instrucoes->isEmpty();
    if (p.remessaTemLinhas) p.instrucaoAtual = instrucoes->value(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).toString();
    const remessa::ResultadoAdicao r = m_detalhe->casoDeUso().adiciona(p);
    // Nenhuma closes the dialog accepted. A missing kind also puts the focus back on the kind box,
    // and a missing batch is shown as a warning titled "Atenção" rather than as an error.
    switch (r.falha) {
        case remessa::FalhaAdicao::Nenhuma: accept(); return;
        case remessa::FalhaAdicao::EspecieInexistente: mostraErro(this, r.mensagem); m_especie->setFocus(); break;
        case remessa::FalhaAdicao::BorderoNaoInformado: avisa(this, r.mensagem, QStringLiteral("Atenção")); break;
        default: mostraErro(this, r.mensagem); break;
    }
    // Every failure path reaches this line after its message, so the OK action stops with
    // dataset::Abort instead of accepting.
    throw dataset::Abort();
}

}  // namespace quelvora::ui
