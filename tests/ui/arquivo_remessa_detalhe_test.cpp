// The remittance detail screen and its adding dialog driven as a user would, on the demo database's
// adding cases (account "0033333"): each selection mode through the dialog, the dialog's refusals,
// selecting and removing rows, removing all, the summary, a generated remittance, undo.
#include <gtest/gtest.h>
#include <QBrush>
#include <QCheckBox>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "banco_erp.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe.hpp"
#include "ui/screens/arquivo_remessa/tf_inspecao_arquivo.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// Picks selection mode `n` through the radio button named cxRadioButton<n>. The cases in this file
// use 2 for a period, 3 for a single title, 4 for a kind and 5 for a borderô; mode 1 is checked by
// default.
void modo(QWidget* d, int n) {
    auto* b = d->findChild<QRadioButton*>(QStringLiteral("cxRadioButton%1").arg(n));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));  // on its circle
}
// Focuses the box and types, appending to whatever it already holds.
void digita(QWidget* d, const char* caixa, const QString& texto) {
    auto* e = d->findChild<QLineEdit*>(caixa);
    e->setFocus();
    QTest::keyClicks(e, texto);
}

// Toggles the kind box with a real click, so it reacts exactly as it would to a user.
void marcaEspecie(QWidget* d) {
    auto* b = d->findChild<QCheckBox*>("CheckBox1");
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Each test opens the list on its own demo database and types account "0033333", which must
// resolve to account sequence 11. A fresh remittance is created for that account through
// DetalheRemessa, and the detail screen is opened on it.
struct DetalheTest : ::testing::Test {
    teste::BancoErp banco;
    teste::CaixasDeMensagem caixas;
    TF_ArquivoRemessa lista{banco.nome()};
    std::unique_ptr<TF_ArquivoRemessaDetalhe> tela;
    // Key of the remittance created in SetUp; the generation test compares the key handed to the
    // generator against it.
    double remessa = 0;

    void SetUp() override {
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
        auto* conta = lista.findChild<QLineEdit*>("EDT_ContaCorrente");
        conta->setFocus();
        QTest::keyClicks(conta, "0033333");
        lista.grade()->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(lista.Sequencial_CT_Corrente, 11);
        remessa = remessa::DetalheRemessa(banco.nome()).criaRemessa("0033333");
        abre(remessa);
    }
    // The refresh makes rows added after the list loaded visible to locate, such as the remittance
    // from SetUp or rows inserted with banco.exec. The detail is built on the list once locate has
    // made that remittance current. Reassigning `tela` destroys the detail opened before.
    void abre(double chave) {
        lista.Main_CDS()->refresh();
        ASSERT_TRUE(lista.Main_CDS()->locate("SEQUENCIAL_REMESSA", chave));
        tela = std::make_unique<TF_ArquivoRemessaDetalhe>(&lista);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
    }
    // Opens the adding dialog, lets `preenche` fill it and presses "&OK".
    void adiciona(const std::function<void(QWidget*)>& preenche, bool fecha = true) {
        // Armed before Incluir is clicked, because the dialog runs modally. If OK was refused and
        // the dialog is still visible, Cancelar closes it so the click can return. Pass `fecha`
        // false when `preenche` closes the dialog itself.
        teste::quandoModal(
            [preenche, fecha](QWidget* d) {
                preenche(d);
                d->findChild<QToolButton*>("B_OK")->click();
                if (d->isVisible() && fecha) d->findChild<QToolButton*>("B_Cancela")->click();
            },
            "F_ArquivoRemessaDetalheAdiciona");
        tela->botao("B_Incluir")->click();
    }
    // Each instruction row as "title/code", in the dataset's order; for example "RG-16/4".
    QStringList linhas() const {
        QStringList r;
        dataset::ClientDataSet* ds = tela->CDS_InstrucaoTitulo();
        for (int i = 0; i < ds->recordCount(); ++i)
            r << ds->valueAt(i, ds->fieldIndex("NUMERO_TITULO")).toString() + "/" +
                     ds->valueAt(i, ds->fieldIndex("CODIGO_INSTRUCAO_COBRANCA")).toString();
        return r;
    }
    bool ativo(const char* nome) const { return tela->botao(nome)->isEnabled(); }
    // Ticks the "Excluir" box of the rows of that title, with the space bar on the grid's cell.
    void marca(const QString& titulo) {
        // Column 1 holds the title number and column 0 the "Excluir" box. Every row of the title
        // is toggled, not just the first.
        auto* grade = tela->findChild<GradeDados*>("GridInstrucoes");
        grade->setFocus();
        for (int r = 0; r < grade->model()->rowCount(); ++r) {
            if (grade->model()->index(r, 1).data().toString() != titulo) continue;
            grade->setCurrentIndex(grade->model()->index(r, 0));
            QTest::keyClick(grade, Qt::Key_Space);
        }
    }
};

TEST_F(DetalheTest, ShouldHaveDefaultValuesAndTheColumnsCaptions) {
    EXPECT_EQ(tela->windowTitle(), "Arquivo de Remessa Detalhe");
    EXPECT_EQ(tela->findChild<QLineEdit*>("EDT_NumeroConta")->text(), "0033333");
    EXPECT_TRUE(tela->findChild<QLineEdit*>("EDT_Data")->isReadOnly());
    EXPECT_TRUE(tela->findChild<QRadioButton*>("rgLayout_1")->isChecked());
    EXPECT_TRUE(ativo("B_Incluir"));
    EXPECT_TRUE(ativo("B_GerarArquivo"));
    EXPECT_FALSE(ativo("B_Excluir"));
    EXPECT_FALSE(ativo("B_ExcluirTodos"));
    EXPECT_FALSE(tela->findChild<QAction*>("actDesfazer")->isVisible());  // user TESTE has no employee row
    EXPECT_EQ(tela->findChild<QLabel*>("LBL_Tipo")->text(), "Quelvora (Manual)");
    // Pressing OK in the default mode 1 must add 15 rows.
    adiciona([](QWidget* d) { EXPECT_TRUE(d->findChild<QRadioButton*>("cxRadioButton1")->isChecked()); });
    EXPECT_EQ(linhas().size(), 15);
    auto* grade = tela->findChild<GradeDados*>("GridInstrucoes");
    QStringList cabecalhos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        cabecalhos << grade->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabecalhos, (QStringList{"Excluir", "No. Título", "Espécie", "Sacado", "Emissão", "Vencimento", "Situação",
                                       "Valor Título", "Instrução", "Número Título Banco", "Nosso Nº Corresp.",
                                       "Conta Corrente", "Borderô", "Código", "Espécie de Cobrança"}));
    // The situation text carries two trailing spaces, and values use a comma as the decimal mark.
    EXPECT_EQ(grade->model()->index(0, 6).data().toString(), "Não Envio  ");
    EXPECT_EQ(grade->model()->index(0, 7).data().toString(), "100,50");
    EXPECT_TRUE(ativo("B_Excluir"));
    EXPECT_TRUE(ativo("B_ExcluirTodos"));
    teste::salvaTela(tela.get(), "arquivo_remessa_detalhe_linhas");
    // The summary: one row per code, titles counted once, abatements summed by their complement.
    dataset::ClientDataSet* resumo = tela->CDS_Resumo();
    // Columns 1 to 3 of the summary are joined as "description count total", with the total shown
    // to two decimals.
    QStringList r;
    for (int i = 0; i < resumo->recordCount(); ++i)
        r << QStringLiteral("%1 %2 %3").arg(resumo->valueAt(i, 1).toString(), resumo->valueAt(i, 2).toString(),
                                            QString::number(resumo->valueAt(i, 3).toDouble(), 'f', 2));
    EXPECT_EQ(r, (QStringList{"Alteração de dados do sacado 1 1407.00", "Alteração de vencimento 1 2512.50",
                              "Cancelamento de abatimento 1 15.00", "Entrada de título 10 17386.50",
                              "Instrução especial 1 1507.50", "Pedido de baixa 1 703.50"}));
    // Tab 1 holds the summary; it is opened only for the screenshot.
    tela->findChild<QTabWidget*>("pcRemessa")->setCurrentIndex(1);
    teste::salvaTela(tela.get(), "arquivo_remessa_detalhe_resumo");
}

// `nome` becomes the suffix of the test's name, `preenche` fills the dialog, and `esperado` lists
// the rows expected, in order.
struct CasoTela {
    const char* nome;
    std::function<void(QWidget*)> preenche;
    QStringList esperado;
};

class ModosTelaTest : public DetalheTest, public ::testing::WithParamInterface<CasoTela> {};

// Whatever the mode, the demo titles listed in `nunca` must never be added.
TEST_P(ModosTelaTest, EachModeAddsExactlyTheEligibleInstructions) {
    adiciona(GetParam().preenche);
    EXPECT_TRUE(caixas.vistas.empty()) << caixas.textos().join("|").toStdString();
    EXPECT_EQ(linhas(), GetParam().esperado);
    for (const char* nunca : {"RG-02", "RG-03", "RG-04", "RG-05", "RG-06", "RG-09", "RG-11", "RG-12", "RG-13"})
        EXPECT_FALSE(linhas().join(' ').contains(nunca)) << nunca;
}

INSTANTIATE_TEST_SUITE_P(
    Modos, ModosTelaTest,
    ::testing::Values(
        CasoTela{"Periodo",
                 [](QWidget* d) {
                     modo(d, 2);
                     // The period starts yesterday.
                     d->findChild<QDateEdit*>("cxDateEdit1")->setDate(QDate::currentDate().addDays(-1));
                     teste::salvaTela(d, "arquivo_remessa_adiciona");
                 },
                 {"RG-01/1", "RG-07/2", "RG-08/1", "RG-14/41", "RG-16/5", "RG-17/1", "RG-18/1", "RG-19/1", "RG-20/1",
                  "RG-21/1", "RG-22/1", "RG-23/1"}},
        CasoTela{"TituloAvulso", [](QWidget* d) { modo(d, 3); digita(d, "Edit2", "RG-16"); }, {"RG-16/4", "RG-16/5"}},
        CasoTela{"PastasFechadas",
                 [](QWidget* d) {
                     // Selection by kind, with "NP" typed after the kind box is ticked.
                     modo(d, 4);
                     marcaEspecie(d);
                     digita(d, "Edit1", "NP");
                 },
                 {"RG-17/1", "RG-18/1"}},
        CasoTela{"Bordero", [](QWidget* d) { modo(d, 5); digita(d, "Edit3", "501"); }, {"RG-17/1", "RG-18/1"}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Ticking the kind enables its box and leaves the date disabled. Mode 3 unticks and disables the
// kind, and mode 5 disables the single-title box.
TEST_F(DetalheTest, ModesEnableTheirOwnBoxesAndUntickTheKind) {
    adiciona(
        [](QWidget* d) {
            marcaEspecie(d);
            EXPECT_TRUE(d->findChild<QLineEdit*>("Edit1")->isEnabled());
            EXPECT_FALSE(d->findChild<QDateEdit*>("cxDateEdit1")->isEnabled());
            modo(d, 3);
            EXPECT_TRUE(d->findChild<QLineEdit*>("Edit2")->isEnabled());
            EXPECT_FALSE(d->findChild<QCheckBox*>("CheckBox1")->isChecked());
            EXPECT_FALSE(d->findChild<QCheckBox*>("CheckBox1")->isEnabled());
            EXPECT_FALSE(d->findChild<QLineEdit*>("Edit1")->isEnabled());
            modo(d, 5);
            EXPECT_TRUE(d->findChild<QLineEdit*>("Edit3")->isEnabled());
            EXPECT_FALSE(d->findChild<QLineEdit*>("Edit2")->isEnabled());
            // The dialog is cancelled here, which is why `fecha` is false and no row may appear.
            d->findChild<QToolButton*>("B_Cancela")->click();
        },
        false);
    EXPECT_TRUE(linhas().isEmpty());
}

// Kind "XX" is refused with an error and the dialog stays open. After switching to mode 5 with no
// borderô, the OK pressed by adiciona is refused with a warning, and adiciona then closes the
// dialog with Cancelar.
TEST_F(DetalheTest, RefusalsKeepTheDialogOpenAndChangeNothing) {
    adiciona([](QWidget* d) {
        marcaEspecie(d);
        digita(d, "Edit1", "XX");
        d->findChild<QToolButton*>("B_OK")->click();
        EXPECT_TRUE(d->isVisible());
        modo(d, 5);
    });
    // Leaving the kind box also looks the typed code up ("Espécie Não Encontrada", the search's own).
    std::vector<Mensagem> doDialogo;
    for (const auto& m : caixas.vistas)
        if (m.texto != "Espécie Não Encontrada") doDialogo.push_back(m);
    ASSERT_EQ(doDialogo.size(), 2u) << caixas.textos().join("|").toStdString();
    EXPECT_EQ(doDialogo[0].texto, "Espécie inexistente !");
    EXPECT_EQ(doDialogo[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(doDialogo[1].texto, "Borderô não informado!");
    EXPECT_EQ(doDialogo[1].titulo, "Atenção");
    EXPECT_TRUE(linhas().isEmpty());
}

// Moving RG-05 to local company 1 gives it another account. Once RG-01 is in, RG-05 must be
// refused and RG-01/1 must stay the only row.
TEST_F(DetalheTest, SingleTitleOfAnotherAccountIsRefused) {
    banco.exec("UPDATE ZORFA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1 WHERE NUMERO_TITULO = 'RG-05'");
    adiciona([](QWidget* d) { modo(d, 3); digita(d, "Edit2", "RG-01"); });
    adiciona([](QWidget* d) { modo(d, 3); digita(d, "Edit2", "RG-05"); });
    EXPECT_EQ(caixas.textos(), QStringList{"A conta da instrução a ser inserida é diferente das que já foram inseridas !"});
    EXPECT_EQ(linhas(), QStringList{"RG-01/1"});
}

// The two additions give RG-17/1, RG-18/1, RG-16/4 and RG-16/5. RG-17 and RG-16 are ticked, and
// inverting twice restores that choice, so removing leaves RG-18/1. The first "remove all" is
// answered No and keeps the row; the second gets the default Yes and empties the list.
TEST_F(DetalheTest, RemoveSelectedRemoveAllAndTheSelectionButtons) {
    adiciona([](QWidget* d) { modo(d, 5); digita(d, "Edit3", "501"); });
    adiciona([](QWidget* d) { modo(d, 3); digita(d, "Edit2", "RG-16"); });
    ASSERT_EQ(linhas().size(), 4);
    marca("RG-17");
    marca("RG-16");
    tela->findChild<GradeDados*>("GridInstrucoes")->setCurrentIndex({});
    QTest::mouseClick(tela->findChild<QPushButton*>("B_InverterSelecao"), Qt::LeftButton);
    QTest::mouseClick(tela->findChild<QPushButton*>("B_InverterSelecao"), Qt::LeftButton);
    tela->botao("B_Excluir")->click();
    EXPECT_EQ(caixas.textos(), QStringList{"Deseja remover o(s) registro(s) selecionado(s) ?"});
    EXPECT_EQ(linhas(), (QStringList{"RG-18/1"}));
    QTest::mouseClick(tela->findChild<QPushButton*>("B_SelecionarTodos"), Qt::LeftButton);
    QTest::mouseClick(tela->findChild<QPushButton*>("B_DesmarcarTodos"), Qt::LeftButton);
    caixas.respostas = {QMessageBox::No};
    tela->botao("B_ExcluirTodos")->click();
    EXPECT_EQ(linhas().size(), 1);
    tela->botao("B_ExcluirTodos")->click();
    EXPECT_EQ(caixas.textos().last(), "Deseja remover todos os títulos dessa remessa ?");
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_FALSE(ativo("B_Excluir"));
}

// Only RG-16/4 is ticked while RG-16/5 stays. After the confirmation, a second box refuses the
// removal and names code 4 of RG-16, and both rows remain.
TEST_F(DetalheTest, PartOfATitlesInstructionsStaysWithAWarning) {
    adiciona([](QWidget* d) { modo(d, 3); digita(d, "Edit2", "RG-16"); });
    auto* grade = tela->findChild<GradeDados*>("GridInstrucoes");
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 0));
    QTest::keyClick(grade, Qt::Key_Space);
    tela->botao("B_Excluir")->click();
    ASSERT_EQ(caixas.vistas.size(), 2u);
    EXPECT_EQ(caixas.vistas[1].texto, "Não é permitido excluir a instrução pois existem outras relacionadas nesta "
                                      "remessa. Por favor verifique!\rCódigo Instrução 4 do Título RG-16");
    EXPECT_EQ(linhas().size(), 2);
}

// An employee row for user TESTE makes undo available. The demo's already generated remittance of
// account 11 opens read-only. Undoing it clears DATA_ENVIO but keeps NOME_ARQUIVO, enables editing
// again and disables undo.
TEST_F(DetalheTest, GeneratedRemittanceIsReadOnlyAndUndoReopensIt) {
    banco.exec("INSERT INTO ZORFA_RH.FUNCIONARIO VALUES ('TESTE', 1)");
    const QVariant gerada = banco.valor("SELECT SEQUENCIAL_REMESSA FROM ZORFA_FIN.REMESSA WHERE "
                                        "SEQUENCIAL_CONTA_CORRENTE = 11 AND DATA_ENVIO IS NOT NULL");
    abre(gerada.toDouble());
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_EQ(tela->CDS_InstrucaoTitulo()->value("SITUACAO").toString(), "Enviado");
    EXPECT_EQ(tela->findChild<QLabel*>("LBL_Situacao")->text(), "Gerada");
    EXPECT_TRUE(tela->findChild<QLabel*>("LBL_Arquivo")->text().contains("/srv/remessas/CR0001.REM"));
    for (const char* b : {"B_Incluir", "B_Excluir", "B_ExcluirTodos", "B_GerarArquivo"}) EXPECT_FALSE(ativo(b)) << b;
    EXPECT_TRUE(tela->findChild<QAction*>("actDesfazer")->isVisible());
    EXPECT_TRUE(ativo("B_Desfazer"));
    tela->botao("B_Desfazer")->click();
    EXPECT_EQ(caixas.textos(), QStringList{"Deseja desfazer essa remessa ?"});
    EXPECT_TRUE(banco.valor("SELECT DATA_ENVIO FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :R", {{"R", gerada}}).isNull());
    EXPECT_EQ(banco.valor("SELECT NOME_ARQUIVO FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :R", {{"R", gerada}}).toString(),
              "/srv/remessas/CR0001.REM");
    for (const char* b : {"B_Incluir", "B_Excluir", "B_ExcluirTodos", "B_GerarArquivo"}) EXPECT_TRUE(ativo(b)) << b;
    EXPECT_FALSE(ativo("B_Desfazer"));
}

TEST_F(DetalheTest, GerarArquivoHandsTheRemittanceToTheLibrarysGeneration) {
    adiciona([](QWidget*) {});
    double gerada = 0;
    // The generator is a static hook. This stub records the key it receives, reports completion
    // and claims the file was generated.
    TF_ArquivoRemessaDetalhe::defineGerador([&](const QString&, double chave, remessa::InteracaoGeracao& t) {
        gerada = chave;
        t.informacao(remessa::kGeracaoConcluida);
        remessa::ResultadoFluxo r;
        r.gerado = true;
        return r;
    });
    tela->botao("B_GerarArquivo")->click();
    // Cleared right after the click, so later tests get the default generation back.
    TF_ArquivoRemessaDetalhe::defineGerador({});
    EXPECT_EQ(gerada, remessa);
    EXPECT_EQ(caixas.textos(), QStringList{"Processo de Geração do Arquivo concluído!"});
    // After a successful generation, the detail screen is no longer visible.
    EXPECT_FALSE(tela->isVisible());
}

// A PlugBoleto failure is recorded for this remittance, and the screen is reopened so that it
// reads the failure when it opens.
TEST_F(DetalheTest, PlugBoletoFailuresShowInTheMessageLabel) {
    banco.exec("INSERT INTO ZORFA_FIN.ERROS_REMESSA_PLUGBOLETO VALUES (1, :R, 'CPF do sacado inválido', NULL)",
               {{"R", remessa}});
    tela->close();
    abre(remessa);
    EXPECT_TRUE(tela->findChild<QLabel*>("LBL_Mensagem")->text().contains("Existem 1 falha(s)"));
}

// "Inspecionar" beside the generated file's name: the file field by field, one read-only tab per
// kind of record, the field that breaks its layout in red with what is wrong as its tooltip.
TEST_F(DetalheTest, InspecionarShowsTheGeneratedFileFieldByField) {
    const QString golden = QStringLiteral(QV_GOLDEN_UI) + "/ex_gera_remessa_cobranca_santander/titulos/esperado.rem";
    QFile origem(golden);
    ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
    QByteArray bytes = origem.readAll();
    // indexOf finds the first line's CRLF, +2 moves to the start of the first detail line, and
    // +126 is its 1-based column 127.
    bytes[bytes.indexOf("\r\n") + 2 + 126] = 'A';  // letters in the first detail's value (127-139)
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + "/CR0001.REM";
    QFile destino(arquivo);
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly));
    destino.write(bytes);
    destino.close();
    const QVariant gerada = banco.valor("SELECT SEQUENCIAL_REMESSA FROM ZORFA_FIN.REMESSA WHERE "
                                        "SEQUENCIAL_CONTA_CORRENTE = 11 AND DATA_ENVIO IS NOT NULL");
    // Points the generated remittance at the altered copy, so Inspecionar reads that copy.
    banco.exec("UPDATE ZORFA_FIN.REMESSA SET NOME_ARQUIVO = :A WHERE SEQUENCIAL_REMESSA = :R", {{"A", arquivo}, {"R", gerada}});
    abre(gerada.toDouble());
    auto* link = tela->findChild<QLabel*>("LBL_Inspecionar");
    ASSERT_TRUE(link->isVisible());
    teste::salvaTela(tela.get(), "detalhe_inspecionar");
    // Emitting the signal runs the same slot a click on the link would.
    emit link->linkActivated("#");
    auto* inspecao = tela->findChild<TF_InspecaoArquivo*>("F_InspecaoArquivo");
    ASSERT_NE(inspecao, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(inspecao));
    QTabWidget* abas = inspecao->abas();
    QStringList titulos;
    for (int i = 0; i < abas->count(); ++i) titulos << abas->tabText(i);
    EXPECT_EQ(titulos, (QStringList{"header (1)", "detalhe (2)", "trailer (1)"}));
    // Tab 1 holds the detail records, one row per record.
    auto* grade = qobject_cast<QTableView*>(abas->widget(1));
    ASSERT_NE(grade, nullptr);
    QAbstractItemModel* m = grade->model();
    int valor = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().startsWith("127-139")) valor = c;
    ASSERT_GE(valor, 0);
    EXPECT_EQ(m->index(0, 0).data().toString(), "2");  // the file's line number
    EXPECT_EQ(m->index(0, valor).data(Qt::ToolTipRole).toString(), "letras ou brancos em campo numérico");
    EXPECT_EQ(m->index(0, valor).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(m->index(1, valor).data().toString().startsWith("R$ "));  // the second title, sound
    EXPECT_FALSE(m->index(1, valor).data(Qt::ToolTipRole).isValid());
    abas->setCurrentIndex(1);
    // Switching to the tab must make the first defective cell the current one.
    EXPECT_EQ(grade->currentIndex(), m->index(0, valor));  // the first defect is the current cell
    QApplication::processEvents();
    EXPECT_FALSE(teste::salvaTela(inspecao, "inspecao_arquivo").isEmpty());
    EXPECT_TRUE(inspecao->findChild<QLabel*>("LBL_Resumo")->text().contains("1 problema"));
    inspecao->close();
}

}  // namespace
