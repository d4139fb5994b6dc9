// The search components driven as a user would: the in-memory and database searches of the two
// dialogs, the one-row close, ordering, captions from quoted aliases, and the search button with
// F3, the pick and the description lookup.
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "banco_teste.hpp"
#include "ui/dialogs/pesquisa_global7.hpp"
#include "ui/dialogs/pesquisa_global_zf.hpp"
#include "ui/widgets/zf_pesquisa.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// Each test gets its own database and message-box catcher. SetUp loads four CONTA rows for bank
// 237 and one for bank 341, so binding :banco to 237 leaves four rows to search.
struct PesquisaTest : ::testing::Test {
    teste::BancoTeste banco;
    teste::CaixasDeMensagem caixas;
    // The quoted aliases become the captions in the field combo. The database search also compares
    // on them, since the generated WHERE uses "Nome" rather than NOME.
    const QString sql =
        "SELECT CODIGO \"Código\", NOME \"Nome\", BANCO \"Banco\" FROM CONTA WHERE BANCO = :banco";
    void SetUp() override {
        banco.exec("CREATE TABLE CONTA (CODIGO INTEGER, NOME TEXT, BANCO INTEGER)");
        banco.exec(
            "INSERT INTO CONTA VALUES (15, 'Conta Abc', 237), (150, 'Cobrança xab', 237), "
            "(7, 'D''Avila Conta', 237), (8, 'Outra', 237), (9, 'Fora', 341)");
    }
    // Rows the dialog's grid shows, column 0 as text.
    static QStringList visiveis(QWidget* dialogo) {
        // Reads through the view's model, so it lists the rows the filter or query kept, not the
        // rows stored in the table.
        auto* grade = dialogo->findChild<QAbstractItemView*>("Grid");
        QStringList r;
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            r << grade->model()->index(i, 0).data().toString();
        return r;
    }
    static void procura(QWidget* dialogo, const char* campo, const char* operador, const QString& texto) {
        dialogo->findChild<QComboBox*>("cbCampo")->setCurrentText(campo);
        dialogo->findChild<QComboBox*>("cbOperador")->setCurrentText(operador);
        auto* caixa = dialogo->findChild<QLineEdit*>("edtProcurar");
        // Clearing first makes every call start from an empty box. keyClicks then sends one key
        // per character, so an in-memory filter runs after each key.
        caixa->clear();
        QTest::keyClicks(caixa, texto);
    }
};

TEST_F(PesquisaTest, InMemorySearchFiltersOnEveryKeyWithCaptionsFromAliases) {
    TF_PesquisaGlobal_zf dialogo;
    dialogo.Connection = banco.nome();
    dialogo.Params = {{"banco", 237}};
    QVariant valor;
    teste::quandoModal([](QWidget* d) {
        auto* campo = d->findChild<QComboBox*>("cbCampo");
        EXPECT_EQ(campo->itemText(0), "Código");
        EXPECT_EQ(campo->itemText(1), "Nome");
        // Only the four bank 237 rows come back, because the parameter drops the 341 row.
        EXPECT_EQ(visiveis(d).size(), 4);
        procura(d, "Nome", "Contendo", "ab");  // upper case option: looks for AB
        EXPECT_EQ(visiveis(d), QStringList{});
        // With the upper-case option the text becomes AB, which no name contains. With identical
        // case, "ab" matches only "Cobrança xab" (150), not "Conta Abc".
        d->findChild<QRadioButton*>("rbIdentico")->setChecked(true);
        procura(d, "Nome", "Contendo", "ab");
        EXPECT_EQ(visiveis(d), QStringList{"150"});
        // Código is numeric, so "15" is compared for equality and 150 is left out.
        procura(d, "Código", "Contendo", "15");  // numeric column: equality
        EXPECT_EQ(visiveis(d), QStringList{"15"});
        teste::salvaTela(d, "pesquisa_memoria");
        // Enter on the grid picks the only row left, code 15. With 2 as the column argument, the
        // value returned is its Nome, "Conta Abc". The tests that pass 1 get the Código instead.
        QTest::keyClick(d->findChild<QAbstractItemView*>("Grid"), Qt::Key_Return);
    });
    // Open blocks until the dialog closes, so the callback must be registered with quandoModal
    // before this call.
    ASSERT_TRUE(dialogo.Open(sql, 2, valor, 0, -1));
    EXPECT_EQ(valor.toString(), "Conta Abc");
}

TEST_F(PesquisaTest, DatabaseSearchWithAQuoteStaysOneComparison) {
    TF_PesquisaGlobal7 dialogo;
    dialogo.Connection = banco.nome();
    dialogo.Params = {{"banco", 237}};
    QVariant valor;
    teste::quandoModal([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Pesquisa ");
        d->findChild<QRadioButton*>("rbIdentico")->setChecked(true);
        // Iniciado means starts with. The text carries a quote, which must not break the generated
        // SQL.
        procura(d, "Nome", "Iniciado", "D'A");
        // Only "D'Avila Conta" starts with D'A. Enter runs the search, and a single result closes
        // the dialog with its value.
        QTest::keyClick(d->findChild<QLineEdit*>("edtProcurar"),
                        Qt::Key_Return);  // one row: closes by itself
    });
    ASSERT_TRUE(dialogo.Open(sql, 1, valor));
    EXPECT_EQ(valor.toInt(), 7);
    // The typed text is bound as :QV_PESQUISA with an ESCAPE clause, so the quote never appears in
    // the SQL text.
    EXPECT_TRUE(dialogo.textoSql().contains("WHERE \"Nome\" LIKE :QV_PESQUISA ESCAPE"));
    EXPECT_FALSE(dialogo.textoSql().contains("D'A"));
}

TEST_F(PesquisaTest, DatabaseSearchWithSeveralRowsStaysOnTheFirstAndOrdersByTitle) {
    TF_PesquisaGlobal7 dialogo;
    dialogo.Connection = banco.nome();
    dialogo.Params = {{"banco", 237}};
    QVariant valor;
    teste::quandoModal([](QWidget* d) {
        // Both sides are upper-cased, so "conta" matches "Conta Abc" and "D'Avila Conta", but not
        // "Cobrança xab" or "Outra".
        procura(d, "Nome", "Contendo", "conta");  // upper case on both sides
        d->findChild<QToolButton*>("B_Localizar")->click();
        // With more than one row the dialog stays open and waits for a choice.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(visiveis(d).size(), 2);
        auto* grade = d->findChild<QTableView*>("Grid");
        // Clicking the Nome header orders by that title: "Conta Abc" sorts before "D'Avila Conta",
        // giving 15 then 7.
        emit grade->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(visiveis(d), (QStringList{"15", "7"}));
        teste::salvaTela(d, "pesquisa_banco");
        // B_OK returns the current row, which is still the first one, code 15.
        d->findChild<QToolButton*>("B_OK")->click();
    });
    ASSERT_TRUE(dialogo.Open(sql, 1, valor));
    EXPECT_EQ(valor.toInt(), 15);
}

// Adds a window holding the result box, a second box to move focus to, the description label and
// the search button. All of them are children of janela, so janela deletes them.
struct BotaoTest : PesquisaTest {
    QWidget janela;
    QLineEdit* caixa = new QLineEdit(&janela);
    QLineEdit* outra = new QLineEdit(&janela);
    QLabel* descricao = new QLabel(&janela);
    TzfPesquisa* botao = new TzfPesquisa(&janela);
    // Counts OnParam calls, which shows whether a lookup ran at all.
    int parametros = 0;
    void SetUp() override {
        PesquisaTest::SetUp();
        outra->move(0, 40);
        botao->setSQL(sql);
        botao->QuelvoraOptions.Connection = banco.nome();
        // Result 1 puts the Código into caixa and ResultDesc 2 puts the Nome into the label, as
        // the expected "8" / "Outra" pair shows.
        botao->QuelvoraOptions.Result = 1;
        botao->QuelvoraOptions.ResultDesc = 2;
        botao->QuelvoraOptions.MsgNotFound = "Conta Não Encontrada";
        botao->QuelvoraOptions.Description = descricao;
        botao->setReturn(caixa);
        // Runs before each lookup and binds the bank. Without it the :banco placeholder would have
        // no value.
        botao->OnParam = [this](TzfPesquisa& b) {
            ++parametros;
            b.QuelvoraOptions.Params["banco"] = 237;
        };
        janela.show();
        // Key clicks and focus changes reach the boxes only in the active window with the focus
        // set.
        QApplication::setActiveWindow(&janela);
        caixa->setFocus();
    }
    void sai() {
        // Moving the focus to outra makes caixa lose focus. processEvents delivers that event,
        // which starts the lookup.
        outra->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(BotaoTest, F3PicksAValueAndShowsItsDescription) {
    EXPECT_TRUE(botao->QuelvoraOptions.Params.contains("banco"));
    teste::quandoModal([](QWidget* d) {
        procura(d, "Nome", "Iniciado", "OUTRA");
        QTest::keyClick(d->findChild<QAbstractItemView*>("Grid"), Qt::Key_Return);
    });
    // F3 in the result box opens the search. The callback above picks "Outra", whose code is 8.
    QTest::keyClick(caixa, Qt::Key_F3);
    EXPECT_EQ(caixa->text(), "8");
    EXPECT_EQ(descricao->text(), "Outra");
    // The F3 search and the fill after the pick ran OnParam once in total.
    EXPECT_EQ(parametros, 1);
}

TEST_F(BotaoTest, LeavingTheBoxLooksTheTypedValueUp) {
    sai();
    // Leaving an empty box runs no lookup, so OnParam is never called.
    EXPECT_EQ(parametros, 0);  // empty box: no lookup
    caixa->setFocus();
    QTest::keyClicks(caixa, "150");
    sai();
    EXPECT_EQ(descricao->text(), "Cobrança xab");
    caixa->setFocus();
    // Code 9 belongs to bank 341, so the lookup bound to 237 finds nothing. MsgNotFound then goes
    // both to a message box and to the label.
    caixa->setText("9");  // another bank's account: not in the list
    sai();
    EXPECT_EQ(caixas.textos(), QStringList{"Conta Não Encontrada"});
    EXPECT_EQ(descricao->text(), "Conta Não Encontrada");
}

}  // namespace
