// The data-entry widgets driven by keys and focus: the numeric box, the data-aware box with its
// CPF / CNPJ check and numeric typing, and the item model over a client dataset.
#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTest>

#include "dataset/provedor_memoria.hpp"
#include "ui/models/dataset_model.hpp"
#include "ui/widgets/num_edit.hpp"
#include "ui/widgets/zf_db_edit.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// A window with a numeric box and a second box to move the focus to.
struct NumEditTest : ::testing::Test {
    QWidget janela;
    TNumEdit* numero = new TNumEdit(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
    void SetUp() override {
        numero->setObjectName("edtValor");
        numero->move(0, 0);
        outro->move(0, 40);
        janela.show();
        QApplication::setActiveWindow(&janela);
        // The window must be active for the focus changes below to deliver focus events.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        outro->setFocus();
    }
    void entra() {
        numero->setFocus();
        // Events are processed twice, so anything posted while the first batch is handled also
        // runs before the checks.
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(NumEditTest, ShowsSeparatorsUnfocusedAndReadsTheNumber) {
    numero->setValue(1234.5);
    // Out of focus the box shows thousand separators and two decimals. On entry it drops the
    // separators and selects all the text.
    EXPECT_EQ(numero->text(), "1.234,50");
    EXPECT_DOUBLE_EQ(numero->Value(), 1234.5);
    entra();
    EXPECT_EQ(numero->text(), "1234,50");
    EXPECT_EQ(numero->selectedText(), "1234,50");
}

TEST_F(NumEditTest, MinusTogglesTheSignWherever) {
    numero->setValue(1234.5);
    entra();
    numero->setCursorPosition(2);
    // Minus toggles the sign wherever the cursor is. The cursor moves one place right, from 2 to
    // 3, so it stays between the same digits.
    QTest::keyClick(numero, Qt::Key_Minus);
    EXPECT_EQ(numero->text(), "-1234,50");
    EXPECT_EQ(numero->cursorPosition(), 3);
    outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(numero->text(), "-1.234,50");
    EXPECT_DOUBLE_EQ(numero->Value(), -1234.5);
}

TEST_F(NumEditTest, SeparatorJumpsAfterTheExistingOneAndDecimalsNeverGrow) {
    numero->setValue(12.3);
    entra();
    numero->setCursorPosition(1);
    // With the cursor at 1 in "12,30", the separator key does not add a second one. It moves the
    // cursor past the existing comma, to 3.
    QTest::keyClick(numero, '.');
    EXPECT_EQ(numero->text(), "12,30");
    EXPECT_EQ(numero->cursorPosition(), 3);
    // Both decimal places are full, so the 7 replaces the digit at the cursor instead of adding a
    // third decimal.
    QTest::keyClick(numero, '7');  // decimals complete: the last one gives way
    EXPECT_EQ(numero->text(), "12,73");
    numero->setCursorPosition(5);
    QTest::keyClick(numero, '9');  // at the end: refused
    EXPECT_EQ(numero->text(), "12,73");
    QTest::keyClick(numero, 'a');
    EXPECT_EQ(numero->text(), "12,73");
}

TEST_F(NumEditTest, LeavingOutsideTheRangeKeepsTheFocus) {
    int chamadas = 0;
    // With a range of 1 to 10, leaving with 15 calls OnOutOfRange once and keeps the focus in the
    // box.
    numero->setRange(1, 10);
    numero->OnOutOfRange = [&](TNumEdit&) { ++chamadas; };
    numero->setValue(5);
    entra();
    numero->selectAll();
    QTest::keyClicks(numero, "15");
    outro->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(numero->hasFocus());
}

struct ZfDBEditTest : ::testing::Test {
    QWidget janela;
    dataset::ClientDataSet cds{"CDS_Cliente"};
    TzfDBEdit* caixa = new TzfDBEdit(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
    teste::CaixasDeMensagem caixas;
    void SetUp() override {
        // A one-row in-memory dataset: a valid CNPJ in CGC and 10 in VALOR.
        cds.setProvider(std::make_shared<dataset::ProvedorMemoria>(
            QVector<dataset::Field>{{"CGC", QMetaType(QMetaType::QString)},
                                    {"VALOR", QMetaType(QMetaType::Double)}},
            QVector<dataset::Values>{{"11.222.333/0001-81", 10.0}}));
        cds.open();
        caixa->setObjectName("EDT_CGC");
        outro->move(0, 40);
        janela.show();
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    void digitaESai(const QString& texto) {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
        outro->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(ZfDBEditTest, InvalidCnpjWarnsAndStillReachesTheField) {
    caixa->QuelvoraOptions = {TTipo::Cnpj, true, false, false};
    caixa->setDataField(&cds, "CGC");
    EXPECT_EQ(caixa->text(), "11.222.333/0001-81");
    // A wrong check digit shows a warning, but the value still reaches the field, the dataset
    // stays in Edit and the focus stays in the box.
    digitaESai("11.222.333/0001-82");
    EXPECT_EQ(caixas.textos(), QStringList{"O CNPJ Informado é Inválido !"});
    EXPECT_EQ(cds.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(cds.value("CGC").toString(), "11.222.333/0001-82");
    EXPECT_TRUE(caixa->hasFocus());
}

TEST_F(ZfDBEditTest, ValidCpfPassesSilently) {
    caixa->QuelvoraOptions = {TTipo::Cpf, true, false, false};
    caixa->setDataField(&cds, "CGC");
    digitaESai("123.456.789-09");
    // A valid CPF shows no message box at all.
    EXPECT_TRUE(caixas.vistas.empty());
    EXPECT_EQ(cds.value("CGC").toString(), "123.456.789-09");
}

TEST_F(ZfDBEditTest, NumberTypingTakesDigitsAndOneSeparator) {
    caixa->QuelvoraOptions.Number = true;
    caixa->setDataField(&cds, "VALOR");
    // Letters are dropped and only the first separator is kept: 1, 2, '.', 3, 4 gives 12.34, and
    // the later ',' is ignored.
    digitaESai("1a2.3,4x");
    EXPECT_DOUBLE_EQ(cds.value("VALOR").toDouble(), 12.34);
}

TEST(DataSetModelTest, FollowsEveryChangeOfTheDataset) {
    dataset::ClientDataSet cds("CDS");
    cds.setProvider(std::make_shared<dataset::ProvedorMemoria>(
        QVector<dataset::Field>{{"ID", QMetaType(QMetaType::Int)},
                                {"SELECIONA", QMetaType(QMetaType::Int)},
                                {"VALOR", QMetaType(QMetaType::Double)}},
        QVector<dataset::Values>{{1, 0, 1234.5}, {2, 1, 10.0}, {3, 0, 0.0}}));
    DataSetModel modelo(&cds);
    modelo.defineCaixaSelecao("SELECIONA");
    // Fatal mode stops the test at the first broken model rule during any of the dataset changes
    // below.
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Set before open, the caption and the format apply to the header and to the cells.
    cds.setDisplay("VALOR", "Valor Título", "###,###,##0.00");
    cds.open();
    ASSERT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(modelo.headerData(2, Qt::Horizontal).toString(), "Valor Título");
    EXPECT_EQ(modelo.data(modelo.index(0, 2)).toString(), "1.234,50");
    // Shown as a check box, SELECIONA's value 1 reads as Checked.
    EXPECT_EQ(modelo.data(modelo.index(1, 1), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // Checking the box writes 1 back into the dataset row.
    EXPECT_TRUE(modelo.setData(modelo.index(0, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(cds.valueAt(0, 1).toInt(), 1);
    cds.moveTo(1);
    // Inserting at row 1 and posting gives four rows.
    cds.insert();
    cds.setValue("ID", 9);
    cds.post();
    EXPECT_EQ(modelo.rowCount(), 4);
    // remove deletes the current row, the one just inserted. append followed by cancel adds
    // nothing, leaving three rows.
    cds.remove();
    cds.append();
    cds.cancel();
    EXPECT_EQ(modelo.rowCount(), 3);
    // Closing the dataset leaves the model empty.
    cds.close();
    EXPECT_EQ(modelo.rowCount(), 0);
}

}  // namespace
