// The remittance list screen driven as a user would, on a demo ERP database: the account box with
// one, no and two matching accounts, "Novo" and its numbering, the delete rule, the sweep of
// today's empty remittances, printing in the preview and the XML sending against the stand-in.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include "banco_erp.hpp"
#include "remittance/cliente_http.hpp"
#include "servidor_nfe.hpp"
#include "ui/dialogs/preview7.hpp"
#include "ui/screens/arquivo_remessa/relatorio_remessa_bancaria.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// Each test gets a fresh demo database, a recorder of message boxes and the remittance list screen
// opened on that database. Members are built in declaration order, and tela is built from
// banco.nome(), so banco must stay declared before tela.
struct ArquivoRemessaTest : ::testing::Test {
    teste::BancoErp banco;
    // Collects the message boxes the screen shows; tests read them back through vistas (text,
    // title and type of each box) and through textos().
    teste::CaixasDeMensagem caixas;
    TF_ArquivoRemessa tela{banco.nome()};
    // The account number box, looked up by object name in SetUp and null until then.
    QLineEdit* conta = nullptr;

    // The screen is shown, made active and waited on until exposed, so that the focus changes and
    // key clicks in digitaConta reach real widgets; the ASSERT stops the test if the window never
    // appears.
    void SetUp() override {
        tela.show();
        QApplication::setActiveWindow(&tela);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        // findChild gives null when no child has this object name, and every test that types an
        // account would then fail on conta.
        conta = tela.findChild<QLineEdit*>("EDT_ContaCorrente");
    }
    // Types an account number as a user would. selectAll makes the keys replace any earlier
    // number, and processEvents lets the focus-out handling and the list refresh it causes finish
    // before the test checks anything.
    void digitaConta(const QString& numero) {
        conta->setFocus();
        conta->selectAll();
        QTest::keyClicks(conta, numero);
        tela.grade()->setFocus();  // leaving the box resolves it
        QApplication::processEvents();
    }
    // Text of a named label of the screen; the label must exist.
    QString texto(const char* nome) { return tela.findChild<QLabel*>(nome)->text(); }
    // Whether the screen's named button is enabled, for example B_Novo, which the tests show is
    // enabled only once an account has been resolved.
    bool ativo(const char* nome) { return tela.botao(nome)->isEnabled(); }
    // A remittance of account 1, optionally with an instruction or a collection parameter.
    void remessa(int chave, const QDateTime& data, bool instrucao = false, bool parametro = false) {
        // Creates a remittance of company 1, bank 237 and account 1. The key K is used both as the
        // sequential key and as the remittance number, so remessa(901, ...) creates remittance
        // number 901.
        banco.exec(
            "INSERT INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_BANCO, "
            "SEQUENCIAL_CONTA_CORRENTE, DATA, NUMERO_REMESSA) VALUES (:K, 1, 237, 1, :D, :K)",
            {{"K", chave}, {"D", data}});
        // Moves up to four still unassigned instructions of account 1's titles onto this
        // remittance, lowest instruction keys first. The tests show such a remittance survives the
        // sweep even when dated today, cannot be deleted, and prints as four report lines.
        if (instrucao)
            banco.exec(
                "UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = :K WHERE "
                "SEQUENCIAL_INSTRUCAO_RECEBER IN "
                "(SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN "
                "ZORFA_FIN.TITULO_RECEBER T "
                "ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER WHERE I.SEQUENCIAL_REMESSA IS "
                "NULL "
                "AND T.SEQUENCIAL_CONTA_CORRENTE = 1 ORDER BY 1 LIMIT 4)",
                {{"K", chave}});
        // A collection parameters row that points at the remittance; the sweep test shows this
        // alone keeps a remittance dated today.
        if (parametro)
            banco.exec("INSERT INTO ZORFA_FIN.PARAMETROS_COBRANCA (SEQUENCIAL_REMESSA) VALUES (:K)",
                       {{"K", chave}});
    }
    // True when exactly one remittance row has this key. It is read from the database, not from
    // the screen's dataset, so it also shows rows the screen has already dropped.
    bool existe(int chave) {
        return banco
                   .valor("SELECT COUNT(*) FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :K",
                          {{"K", chave}})
                   .toInt() == 1;
    }
};

// The state before any account is typed: a company box with three entries that starts on company
// 01, "-" in the bank and agency labels, Novo and Altera disabled, the XML action present but its
// panel hidden, and the account search flag off.
TEST_F(ArquivoRemessaTest, ShouldHaveDefaultValues) {
    EXPECT_EQ(tela.windowTitle(), "Arquivo de Remessa");
    auto* empresa = tela.findChild<QComboBox*>("DBKLP_Empresa");
    EXPECT_EQ(empresa->count(), 3);
    EXPECT_EQ(empresa->currentText(), "(01) Zorfa Distribuição de Alimentos Ltda");
    for (const char* l : {"LBL_Banco", "LBL_NomeBanco", "LBL_Agencia"}) EXPECT_EQ(texto(l), "-");
    EXPECT_FALSE(ativo("B_Novo"));
    EXPECT_FALSE(ativo("B_Altera"));
    EXPECT_EQ(tela.findChild<QAction*>("actXML")->text(), "&XML");
    EXPECT_EQ(tela.findChild<QAction*>("actXML")->toolTip(), "Enviar XML");
    EXPECT_FALSE(tela.findChild<QWidget*>("pXML")->isVisible());
    EXPECT_FALSE(tela.V_PesquisarConta);
}

// 0012345 matches exactly one account of company 1, with key 1. No box is shown, each label joins
// a code and a name, DescricaoContaBanco joins the number and the account name, and Novo is
// enabled.
TEST_F(ArquivoRemessaTest, OneMatchingAccountFillsTheLabelsAndTheList) {
    digitaConta("0012345");
    EXPECT_TRUE(caixas.vistas.empty()) << caixas.textos().join("|").toStdString();
    EXPECT_EQ(tela.Sequencial_CT_Corrente, 1);
    EXPECT_EQ(texto("LBL_Banco"), "237      Banco Bradesco S.A.");
    EXPECT_EQ(texto("LBL_Agencia"), "1234      Agência Avenida Paulista");
    EXPECT_EQ(texto("LBL_NomeBanco"), "Bradesco Cobrança Zorfa");
    EXPECT_EQ(tela.DescricaoContaBanco, "0012345 - Bradesco Cobrança Zorfa");
    EXPECT_TRUE(ativo("B_Novo"));
    EXPECT_EQ(tela.Main_CDS()->recordCount(), 1);
    teste::salvaTela(&tela, "arquivo_remessa_lista");
}

// The number exists only under another company, so the error box appears, the box is emptied so
// the stale number cannot be used, and Novo stays disabled.
TEST_F(ArquivoRemessaTest, NoMatchingAccountEmptiesTheBox) {
    digitaConta("0098765");  // the other company's
    EXPECT_EQ(caixas.textos(),
              QStringList{"Conta não encontrada ou não pertence a esta empresa, ou não está homologada! "
                          "Por favor, verifique!"});
    EXPECT_EQ(caixas.vistas[0].tipo, TipoMensagem::Erro);
    EXPECT_TRUE(conta->text().isEmpty());
    EXPECT_FALSE(ativo("B_Novo"));
}

// A second account with the same number in company 1 (key 30) makes the lookup ambiguous, so the
// screen warns and opens the global search.
TEST_F(ArquivoRemessaTest, TwoMatchingAccountsOpenTheSearchOnThatNumber) {
    banco.exec(
        "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
        "SEQUENCIAL_AGENCIA, "
        "CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, NUMERACAO_REMESSA_ANUAL) "
        "VALUES (30, 1, 3, 341, '0012345', 'Itaú com o mesmo número', 'S', 'SM', 0)");
    // Registered before digitaConta, because the search opens modally inside the focus change and
    // only this handler can answer it. It checks that both accounts are listed and picks the
    // second row, which the expectations below show to be account 30.
    teste::quandoModal(
        [](QWidget* d) {
            auto* grade = d->findChild<QAbstractItemView*>("Grid");
            EXPECT_EQ(grade->model()->rowCount(), 2);
            teste::salvaTela(d, "arquivo_remessa_pesquisa_conta");
            grade->setCurrentIndex(grade->model()->index(1, 0));
            d->findChild<QToolButton*>("B_OK")->click();
        },
        "F_PesquisaGlobal7");
    digitaConta("0012345");
    EXPECT_EQ(caixas.textos(),
              QStringList{"Existe mais de uma conta com esse número, por favor, use a pesquisa."});
    // After the choice, the key and the bank label follow account 30, the duplicate flag is
    // cleared and the list's dataset is open again.
    EXPECT_EQ(tela.Sequencial_CT_Corrente, 30);
    EXPECT_EQ(texto("LBL_NomeBanco"), "Itaú Unibanco S.A.");
    EXPECT_FALSE(tela.FContaDuplicada);
    EXPECT_TRUE(tela.Main_CDS()->isActive());
}

// Novo proposes number 2 for account 1, one above its greatest remittance number. Saving inserts
// that row, and a later refresh through B_Localiza deletes it again because it was created today
// and nothing is attached to it.
TEST_F(ArquivoRemessaTest, NovoNumbersFromTheGreatestAndEmptyOnesAreSweptOnRefresh) {
    digitaConta("0012345");
    // Registered before B_Novo is clicked: the detail form is modal, and the click returns only
    // after B_Grava has saved and closed it.
    teste::quandoModal(
        [](QWidget* form) {
            EXPECT_EQ(form->windowTitle(), "Arquivo de Remessa Detalhe");
            EXPECT_EQ(form->findChild<QLineEdit*>("EDT_NumeroRemessa")->text(), "2");
            EXPECT_EQ(form->findChild<QLineEdit*>("EDT_NumeroConta")->text(), "0012345");
            teste::salvaTela(form, "arquivo_remessa_detalhe");
            form->findChild<QToolButton*>("B_Grava")->click();
        },
        "F_ArquivoRemessaDetalhe");
    tela.botao("B_Novo")->click();
    EXPECT_TRUE(caixas.vistas.empty()) << caixas.textos().join("|").toStdString();
    EXPECT_EQ(tela.Numero_Remessa, 2);
    // The greatest key is taken to be the row just saved by the form.
    const int nova = banco.valor("SELECT MAX(SEQUENCIAL_REMESSA) FROM ZORFA_FIN.REMESSA").toInt();
    EXPECT_EQ(banco
                  .valor("SELECT NUMERO_REMESSA FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :K",
                         {{"K", nova}})
                  .toInt(),
              2);
    tela.botao("B_Localiza")->click();
    EXPECT_FALSE(existe(nova));  // created today and still empty
}

// An account with no remittances yet (key 31) gets number 1 from Novo.
TEST_F(ArquivoRemessaTest, FirstRemittanceOfAnAccountIsNumberOne) {
    banco.exec(
        "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
        "SEQUENCIAL_AGENCIA, "
        "CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, NUMERACAO_REMESSA_ANUAL) "
        "VALUES (31, 1, 1, 237, '55555', 'Conta nova', 'S', 'SM', 0)");
    digitaConta("55555");
    teste::quandoModal(
        [](QWidget* form) {
            EXPECT_EQ(form->findChild<QLineEdit*>("EDT_NumeroRemessa")->text(), "1");
            form->findChild<QToolButton*>("B_Grava")->click();
        },
        "F_ArquivoRemessaDetalhe");
    tela.botao("B_Novo")->click();
    // Account 31 has only this remittance, so the single value read is the new one.
    EXPECT_EQ(banco.valor("SELECT NUMERO_REMESSA FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_CONTA_CORRENTE = 31")
                  .toInt(),
              1);
}

TEST_F(ArquivoRemessaTest, NovoWithoutAccountIsRefused) {
    // The action is forced on so the click reaches the handler with no account. The handler must
    // still refuse, with exactly one warning titled "Atenção".
    tela.findChild<QAction*>("actNovo")->setEnabled(true);
    tela.botao("B_Novo")->click();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "É Obrigatório informar a conta corrente para gerar uma nova remessa.");
    EXPECT_EQ(caixas.vistas[0].titulo, "Atenção");
}

// The remittances are inserted before the account is typed, because resolving the account runs the
// sweep. 901 (today, empty) is deleted, 902 (yesterday) and 903 (today, with collection
// parameters) are kept, and the screen's dataset agrees with the table.
TEST_F(ArquivoRemessaTest, SweepKeepsYesterdaysAndThoseWithCollectionParameters) {
    const QDateTime agora = QDateTime::currentDateTime();
    remessa(901, agora);
    remessa(902, agora.addDays(-1));
    remessa(903, agora, false, true);
    digitaConta("0012345");
    EXPECT_FALSE(existe(901));
    EXPECT_TRUE(existe(902));
    EXPECT_TRUE(existe(903));
    EXPECT_FALSE(tela.Main_CDS()->locate("SEQUENCIAL_REMESSA", 901));
    EXPECT_TRUE(tela.Main_CDS()->locate("SEQUENCIAL_REMESSA", 903));
}

TEST_F(ArquivoRemessaTest, DeletingARemittanceWithInstructionsIsRefused) {
    // Dated today but holding instructions, so it outlives the sweep that digitaConta triggers.
    remessa(904, QDateTime::currentDateTime(), true);
    digitaConta("0012345");
    ASSERT_TRUE(tela.Main_CDS()->locate("SEQUENCIAL_REMESSA", 904));
    tela.botao("B_Exclui")->click();
    // The refusal comes after the confirmation question, so the check for instructions runs only
    // once deleting has been confirmed.
    EXPECT_EQ(caixas.textos(),
              (QStringList{"Deseja excluir registro?",
                           "Não é possível excluir esta Remessa pois existem instruções adicionadas.\r\n"
                           "Exclua as instruções para continuar."}));
    // Neither the table row nor the dataset row is removed by the refused delete.
    EXPECT_TRUE(existe(904));
    EXPECT_TRUE(tela.Main_CDS()->locate("SEQUENCIAL_REMESSA", 904));
}

// A logo is drawn and stored as PNG in company 1 so the report has an image, and remittance 905,
// dated in the past and holding instructions, is printed through the modal preview. The report is
// then rebuilt straight from the use case to check its data and export it as a PDF.
TEST_F(ArquivoRemessaTest, PrintShowsTheRemessaBancariaReport) {
    QImage logo(240, 100, QImage::Format_RGB32);
    logo.fill(QColor(0x0A, 0x24, 0x6A));
    QPainter pintor(&logo);
    pintor.setPen(Qt::white);
    pintor.setFont(QFont("DejaVu Sans", 28, QFont::Bold));
    pintor.drawText(logo.rect(), Qt::AlignCenter, "ZORFA");
    // Painting is ended before the image is encoded, so the PNG holds the finished drawing.
    pintor.end();
    QByteArray png;
    QBuffer buffer(&png);
    logo.save(&buffer, "PNG");
    banco.exec("UPDATE ZORFA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1", {{"L", png}});
    remessa(905, QDateTime(QDate(2024, 10, 5), QTime(9, 0)), true);
    digitaConta("0012345");
    ASSERT_TRUE(tela.Main_CDS()->locate("SEQUENCIAL_REMESSA", 905));
    // The preview is modal, so the handler is registered before B_Imprime is clicked and must
    // close the preview for the click to return.
    teste::quandoModal(
        [](QWidget* p) {
            auto* preview = static_cast<TCF_Preview7*>(p);
            EXPECT_EQ(preview->windowTitle(), "Visualização");
            EXPECT_EQ(preview->totalPaginas(), 1);
            p->resize(1000, 800);
            QApplication::processEvents();
            teste::salvaTela(p, "arquivo_remessa_relatorio");
            p->close();
        },
        "CF_Preview7");
    tela.botao("B_Imprime")->click();
    EXPECT_TRUE(caixas.vistas.empty()) << caixas.textos().join("|").toStdString();
    // Four lines matches the four instructions that remessa(..., true) links; the first totals
    // cell reads "Total", and the logo comes from the company row updated above.
    RelatorioRemessaBancaria relatorio(tela.casoDeUso().relatorio(905));
    EXPECT_EQ(relatorio.dados().linhas.size(), 4);
    EXPECT_EQ(relatorio.dados().totais.value(0), "Total");
    EXPECT_FALSE(relatorio.dados().logotipo.isNull());
    EXPECT_TRUE(relatorio.exportaPdf(QStringLiteral(QUELVORA_TELAS_DIR) + "/remessa_bancaria.pdf"));
}

// XML fixture: starts a local NFe server, points the parameters' port at it and gives the screen
// an HTTP client. It then creates remittance 906, dated two days ago and holding instructions so
// the sweep keeps it, and selects it before each test.
struct XmlTelaTest : ArquivoRemessaTest {
    ferramenta::ServidorNfe servidor;
    void SetUp() override {
        ArquivoRemessaTest::SetUp();
        ASSERT_TRUE(servidor.inicia());
        banco.exec("UPDATE ZORFA_NFE.PARAMETROS SET PORTA = :P", {{"P", servidor.porta()}});
        tela.defineClienteHttp(std::make_shared<remessa::ClienteHttpQt>(5000));
        remessa(906, QDateTime::currentDateTime().addDays(-2), true);
        digitaConta("0012345");
        ASSERT_TRUE(tela.Main_CDS()->locate("SEQUENCIAL_REMESSA", 906));
    }
};

// Sending asks the server for keys, shows only the success box, leaves the panel hidden and
// records an attachment named after the remittance key, XML_906.zip.
TEST_F(XmlTelaTest, SendsTheArchiveAndSaysSo) {
    tela.botao("B_XML")->click();
    EXPECT_EQ(caixas.textos(), QStringList{"Arquivo XML enviado com sucesso."});
    EXPECT_FALSE(servidor.chavesPedidas().isEmpty());
    EXPECT_FALSE(tela.findChild<QWidget*>("pXML")->isVisible());
    EXPECT_EQ(banco.valor("SELECT NOME_ARQUIVO FROM ZORFA.NOTIFICACAO_ANEXO").toString(), "XML_906.zip");
}

TEST_F(XmlTelaTest, MissingSettingIsAnErrorBox) {
    // With no group configured, the send stops at one error box naming the missing setting.
    banco.exec("UPDATE ZORFA_NFE.PARAMETROS SET GRUPO = NULL");
    tela.botao("B_XML")->click();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "Atenção! Grupo não configurado!");
    EXPECT_EQ(caixas.vistas[0].tipo, TipoMensagem::Erro);
}

}  // namespace
