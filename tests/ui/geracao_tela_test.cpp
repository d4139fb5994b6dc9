// "Gerar Arquivo" from the detail screen, as a user does it, on the demo database's adding cases
// (account "0033333"): an instruction without the bank's code turns its row into "Advertência";
// a batch's instructions generate through the save dialog, the rows become "Enviado" and the list
// shows the file; generated again, the account's fixed folder takes only a plain file name.
#include <gtest/gtest.h>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "banco_erp.hpp"
#include "data/banco.hpp"
#include "remittance/geracao_fluxo.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe.hpp"
#include "ui_teste.hpp"

namespace quelvora {
namespace {

using ui::kTituloAtencao;

// Base fixture: the list screen is resolved to demo account 0033333, a new remittance is created
// for that account, and the detail screen is opened on it. The list comes first because abre finds
// the key in the list's dataset and builds the detail screen with the list as its parent.
struct GeracaoTelaBase : ::testing::Test {
    teste::BancoErp banco;
    teste::CaixasDeMensagem caixas;
    ui::TF_ArquivoRemessa lista{banco.nome()};
    std::unique_ptr<ui::TF_ArquivoRemessaDetalhe> tela;
    double remessa = 0;

    void SetUp() override {
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
        auto* conta = lista.findChild<QLineEdit*>("EDT_ContaCorrente");
        conta->setFocus();
        QTest::keyClicks(conta, "0033333");
        lista.grade()->setFocus();
        QApplication::processEvents();
        // criaRemessa returns the new key, which is kept as double because abre takes a double
        // key.
        remessa = remessa::DetalheRemessa(banco.nome()).criaRemessa("0033333");
        abre(remessa);
    }
    // The refresh brings the newly created row into the list's dataset, and the cursor is placed
    // on it before the detail screen is built. Assigning to tela destroys any detail screen opened
    // before.
    void abre(double chave) {
        lista.Main_CDS()->refresh();
        ASSERT_TRUE(lista.Main_CDS()->locate("SEQUENCIAL_REMESSA", chave));
        tela = std::make_unique<ui::TF_ArquivoRemessaDetalhe>(&lista);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
    }
    // Registers a handler for the modal add dialog before B_Incluir is clicked; the handler lets
    // the caller fill the dialog and then presses OK.
    void adiciona(const std::function<void(QWidget*)>& preenche) {
        teste::quandoModal(
            [preenche](QWidget* d) {
                preenche(d);
                d->findChild<QToolButton*>("B_OK")->click();
            },
            "F_ArquivoRemessaDetalheAdiciona");
        tela->botao("B_Incluir")->click();
    }
};

// Clicks the n-th radio button 8 px from its left edge, at mid height, the way a user picks a
// mode.
void modo(QWidget* d, int n) {
    auto* b = d->findChild<QRadioButton*>(QStringLiteral("cxRadioButton%1").arg(n));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}
// Focuses the named box and types into it; the keys are added to any text already there.
void digita(QWidget* d, const char* caixa, const QString& texto) {
    auto* e = d->findChild<QLineEdit*>(caixa);
    e->setFocus();
    QTest::keyClicks(e, texto);
}

// A writer of this test: header, one line per title row, trailer.
void escritorDeTeste(::TF_ArquivoRemessaDetalhe** t) {
    // Writes to the screen's nome_arquivo, one line per row of qryRemessaCNAB400. For titles RG-17
    // and RG-18 the file holds "0\r\n1RG-17\r\n1RG-18\r\n9\r\n".
    std::ofstream f((*t)->nome_arquivo, std::ios::binary);
    f << "0\r\n";
    RowSource& q = *(*t)->qryRemessaCNAB400;
    for (bool l = q.first(); l; l = q.next()) f << "1" << q.value(q.columnIndex("NUMERO_TITULO")) << "\r\n";
    f << "9\r\n";
}

// Always reports itself available and hands out escritorDeTeste for any routine name, so every
// generation writes through that function.
class RotinaDeTeste : public remessa::LocalizadorRotinas {
public:
    bool disponivel() const override { return true; }
    void* procura(const std::string&) const override { return reinterpret_cast<void*>(&escritorDeTeste); }
};

// The screen's generator is swapped for one that uses this locator and a homologation step
// returning an empty result, and then runs GeraArquivoRemessa on the named connection. The
// generator is set through a static, so TearDown clears it to keep it out of later tests.
struct GeracaoTelaTest : GeracaoTelaBase {
    QTemporaryDir pasta;
    RotinaDeTeste rotina;
    void SetUp() override {
        GeracaoTelaBase::SetUp();
        ui::TF_ArquivoRemessaDetalhe::defineGerador([this](const QString& c, double chave, remessa::InteracaoGeracao& t) {
            remessa::ProdutoresGeracao p;
            p.localizador = &rotina;
            p.homologacao = [](const QSqlDatabase&, ::TF_ArquivoRemessaDetalhe&, remessa::Avisos&) {
                return remessa::ResultadoHomologacao{};
            };
            return remessa::GeraArquivoRemessa(data::conexao(c), static_cast<qint64>(chave), p, t);
        });
    }
    void TearDown() override { ui::TF_ArquivoRemessaDetalhe::defineGerador({}); }
    // Scans every row of the instruction dataset for the title number and returns the SITUACAO of
    // the first match, or an empty string if none matches.
    QString situacao(const QString& titulo) const {
        dataset::ClientDataSet* ds = tela->CDS_InstrucaoTitulo();
        for (int i = 0; i < ds->recordCount(); ++i)
            if (ds->valueAt(i, ds->fieldIndex("NUMERO_TITULO")).toString() == titulo)
                return ds->valueAt(i, ds->fieldIndex("SITUACAO")).toString();
        return {};
    }
};

// An instruction added with the dialog's defaults has no bank code. Generation then stops with one
// "Atenção" box whose last line names instruction 42, RG-15's row turns to "Advertência", RG-01
// keeps "Não Envio  " with its two trailing spaces, and the screen stays open.
TEST_F(GeracaoTelaTest, InstrucaoSemCodigoDoBancoFicaEmAdvertencia) {
    adiciona([](QWidget*) {});
    tela->botao("B_GerarArquivo")->click();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].titulo, kTituloAtencao);
    EXPECT_TRUE(caixas.vistas[0].texto.endsWith("Por favor verifique!\r42-Instrução especial")) << caixas.vistas[0].texto.toStdString();
    EXPECT_EQ(situacao("RG-15"), "Advertência");
    EXPECT_EQ(situacao("RG-01"), "Não Envio  ");
    EXPECT_TRUE(tela->isVisible());
    teste::salvaTela(tela.get(), "arquivo_remessa_detalhe_advertencia");
}

TEST_F(GeracaoTelaTest, GerarArquivoGravaMarcaEnviadoEAListaMostraOArquivo) {
    // Mode 5 with 501 in Edit3 adds instructions that do generate.
    adiciona([](QWidget* d) { modo(d, 5); digita(d, "Edit3", "501"); });
    const QString destino = pasta.filePath("CR_TELA.REM");
    QString proposto;
    // Handles the save dialog. It records the proposed name, picks a file in the temporary folder
    // and accepts; the expectations then check the written file, the completion box, the closed
    // detail screen and the full path shown in the list's row and grid.
    teste::quandoModal(
        [&](QWidget* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialogo, nullptr);
            proposto = dialogo->findChild<QLineEdit*>("fileNameEdit")->text();
            teste::salvaTela(d, "arquivo_remessa_salvar");
            dialogo->selectFile(destino);
            // accept is what ends the modal dialog with the selected file; selectFile only fills
            // it in.
            QMetaObject::invokeMethod(dialogo, "accept");
        },
        "SaveDialog1");
    tela->botao("B_GerarArquivo")->click();
    EXPECT_TRUE(proposto.startsWith("CR") && proposto.endsWith(".REM")) << proposto.toStdString();
    EXPECT_EQ(caixas.textos(), QStringList{"Processo de Geração do Arquivo concluído!"});
    EXPECT_FALSE(tela->isVisible());
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0\r\n1RG-17\r\n1RG-18\r\n9\r\n"));
    ASSERT_TRUE(lista.Main_CDS()->locate("SEQUENCIAL_REMESSA", remessa));
    EXPECT_EQ(lista.Main_CDS()->value("NOME_ARQUIVO").toString(), destino);
    bool naGrade = false;
    for (int r = 0; r < lista.grade()->model()->rowCount(); ++r)
        for (int c = 0; c < lista.grade()->model()->columnCount(); ++c)
            naGrade = naGrade || lista.grade()->model()->index(r, c).data().toString() == destino;
    EXPECT_TRUE(naGrade);
    teste::salvaTela(&lista, "arquivo_remessa_lista_gerada");
    // Reopening shows RG-17 as "Enviado" and the file label naming the generated path.
    abre(remessa);
    EXPECT_EQ(situacao("RG-17"), "Enviado");
    EXPECT_TRUE(tela->findChild<QLabel*>("LBL_Arquivo")->text().contains(destino));

    // Undone and generated again: the account's folder is now fixed, the name is kept, and a name
    // that leaves the folder is refused in the dialog.
    banco.exec("INSERT INTO ZORFA_RH.FUNCIONARIO VALUES ('TESTE', 1)");
    tela->close();
    abre(remessa);
    // Undoing the generation shows boxes of its own, which are cleared so only the next
    // generation's boxes are counted.
    tela->botao("B_Desfazer")->click();
    caixas.vistas.clear();
    QString pastaMostrada, nomeMostrado;
    // This time the file dialog shows the account's folder and the kept name. A name that goes up
    // out of the folder is refused with an "invalid name" box while the dialog stays open, and the
    // plain name is then accepted.
    teste::quandoModal(
        [&](QWidget* d) {
            pastaMostrada = d->findChild<QLineEdit*>("EDT_Diretorio")->text();
            auto* nome = d->findChild<QLineEdit*>("EDT_NomeArquivo");
            nomeMostrado = nome->text();
            teste::salvaTela(d, "arquivo_remessa_detalhe_arquivo");
            nome->setText("../fora.REM");
            d->findChild<QToolButton*>("B_OK")->click();
            EXPECT_TRUE(d->isVisible());
            nome->setText("CR_TELA.REM");
            d->findChild<QToolButton*>("B_OK")->click();
        },
        "F_ArquivoRemessaDetalheArquivo");
    tela->botao("B_GerarArquivo")->click();
    EXPECT_EQ(pastaMostrada, pasta.path());
    EXPECT_EQ(nomeMostrado, "CR_TELA.REM");
    ASSERT_EQ(caixas.vistas.size(), 2u) << caixas.textos().join("|").toStdString();
    EXPECT_TRUE(caixas.vistas[0].texto.startsWith("Nome de Arquivo inválido!"));
    EXPECT_EQ(caixas.vistas[1].texto, "Processo de Geração do Arquivo concluído!");
    // The refused name left no file outside the folder.
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("../fora.REM")));
}

}  // namespace
}  // namespace quelvora
