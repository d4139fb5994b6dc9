// The scripted session of "quelvora tela --roteiro".
#include "roteiro_tela.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QRadioButton>
#include <QTextStream>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

namespace quelvora::ferramenta {

namespace {

// Only a visible top-level widget counts, so a form that was closed but not destroyed is not
// found; the first match by object name wins.
QWidget* janela(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

// One KeyPress per character, with key code 0 and the character as text, delivered synchronously
// by sendEvent, so the text is in the widget when digita returns.
void digita(QWidget* alvo, const QString& texto) {
    for (QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(alvo, &tecla);
    }
}

}  // namespace

// All four timers call the same vigia; only the first starts here. Each other one is started just
// around a button click whose handler opens a modal window, so vigia keeps running inside that
// window's event loop.
RoteiroTela::RoteiroTela(QString capturas) : m_capturas(std::move(capturas)) {
    if (!m_capturas.isEmpty()) QDir().mkpath(m_capturas);
    connect(&m_vigia, &QTimer::timeout, this, &RoteiroTela::vigia);
    connect(&m_vigiaDetalhe, &QTimer::timeout, this, &RoteiroTela::vigia);
    connect(&m_vigiaAdiciona, &QTimer::timeout, this, &RoteiroTela::vigia);
    connect(&m_vigiaGeracao, &QTimer::timeout, this, &RoteiroTela::vigia);
    m_vigia.start(50);
}

void RoteiroTela::falha(const QString& texto) {
    m_falhas << texto;
}

void RoteiroTela::captura(QWidget* w, const QString& nome) {
    if (!m_capturas.isEmpty()) w->grab().save(QDir(m_capturas).filePath(nome + ".png"));
}

void RoteiroTela::vigia() {
    // Step 7 waits only for the file dialog; any other modal window is left alone until the dialog
    // is accepted and the step becomes 8.
    if (m_etapa == 7) {
        if (auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) salva(dialogo);
        return;
    }
    // At step 8 the conclusion message moves the script to 9 before Ok is clicked, so the code
    // after the "Gerar Arquivo" click sees step 9.
    if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        caixa && m_etapa == 8 && caixa->text() == QStringLiteral("Processo de Geração do Arquivo concluído!")) {
        m_espera = 0;
        m_passos << "gerar arquivo: " + caixa->text();
        captura(caixa, "2d-gerado");
        m_etapa = 9;
        caixa->button(QMessageBox::Ok)->click();
        return;
    }
    // Any other message box is a failure; it is answered with No when it has that button, else Ok,
    // so a question is never confirmed and the modal loop ends.
    if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        falha("mensagem inesperada: " + caixa->text());
        caixa->button(caixa->standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok)
            ->click();
        return;
    }
    // Ticks come every 50 ms and each step handler resets the counter, so 600 ticks without
    // progress give the 30 s. Only the first timer stops; closing the list ends the session.
    if (++m_espera > 600) {  // 30 s without reaching the next step
        falha(QStringLiteral("o roteiro não terminou a tempo (etapa %1)").arg(m_etapa));
        m_vigia.stop();
        if (QWidget* t = janela("F_ArquivoRemessa")) t->close();
        return;
    }
    // Steps 0 to 2 belong to the list, 3 to the detail form, 4 to the adding dialog; steps 5, 6
    // and 9 do nothing here.
    if (m_etapa < 3) {
        if (QWidget* t = janela("F_ArquivoRemessa")) lista(t);
    } else if (m_etapa == 3) {
        if (QWidget* f = janela("F_ArquivoRemessaDetalhe")) detalhe(f);
    } else if (m_etapa == 4) {
        if (QWidget* d = janela("F_ArquivoRemessaDetalheAdiciona")) adiciona(d);
    }
}

void RoteiroTela::lista(QWidget* tela) {
    m_espera = 0;
    auto* conta = tela->findChild<QLineEdit*>("EDT_ContaCorrente");
    auto* grade = tela->findChild<QAbstractItemView*>("Grid");
    // Typing the account and then moving focus to the grid mimics leaving the box; the bank and
    // rows are read on the next tick, at step 1.
    if (m_etapa == 0) {
        QApplication::setActiveWindow(tela);
        conta->setFocus();
        digita(conta, QStringLiteral("0012345"));
        grade->setFocus();
        m_etapa = 1;
        return;
    }
    if (m_etapa == 1) {
        m_linhasAntes = grade->model()->rowCount();
        const QString banco = tela->findChild<QLabel*>("LBL_Banco")->text();
        if (!banco.startsWith(QLatin1String("237"))) falha("o banco da conta não apareceu: " + banco);
        m_passos << QStringLiteral("lista: conta 0012345, %1 remessa(s), banco %2")
                        .arg(m_linhasAntes)
                        .arg(banco.simplified());
        captura(tela, "1-lista");
        // The click returns only after the detail form has run its whole part and closed, so the
        // lines below see the list after the new remittance.
        m_etapa = 3;  // the detail form opens inside the click; the second watch takes over there
        m_vigiaDetalhe.start(50);
        tela->findChild<QToolButton*>("B_Novo")->click();
        m_vigiaDetalhe.stop();
        // Back from the detail form (filled, saved and closed): the list shows the new remittance.
        const int linhas = grade->model()->rowCount();
        m_passos << QStringLiteral("de volta à lista: %1 remessa(s)").arg(linhas);
        m_passos << QStringLiteral("remessa: %1").arg(grade->model()->index(0, 0).data().toString());
        // Exactly one more row is expected: the new remittance, read from row 0.
        if (linhas != m_linhasAntes + 1) falha(QStringLiteral("a nova remessa não apareceu na lista"));
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            // Only a column captioned "Arquivo" is compared with the saved path; with no such
            // column nothing is checked.
            if (grade->model()->headerData(c, Qt::Horizontal).toString() != QLatin1String("Arquivo")) continue;
            const QString arquivo = grade->model()->index(0, c).data().toString();
            m_passos << "lista: arquivo " + arquivo;
            if (arquivo != m_arquivo) falha("a lista não mostra o arquivo gerado: " + arquivo);
        }
        captura(tela, "3-lista-depois");
        // Step 6 and the stopped timer end the script; no later tick matches a step.
        m_etapa = 6;
        m_vigia.stop();
        tela->close();
    }
}

void RoteiroTela::detalhe(QWidget* form) {
    m_espera = 0;
    const QString numero = form->findChild<QLineEdit*>("EDT_NumeroRemessa")->text();
    m_passos << "detalhe: nova remessa número " + numero;
    if (numero.isEmpty()) falha(QStringLiteral("a nova remessa não tem número"));
    captura(form, "2-detalhe");
    // "Incluir Registro": the adding dialog opens inside the click; the third watch answers it.
    m_etapa = 4;
    m_vigiaAdiciona.start(50);
    form->findChild<QToolButton*>("B_Incluir")->click();
    m_vigiaAdiciona.stop();
    auto* grade = form->findChild<QAbstractItemView*>("GridInstrucoes");
    const int linhas = grade->model()->rowCount();
    m_passos << QStringLiteral("detalhe: %1 instruções adicionadas").arg(linhas);
    if (linhas == 0) falha(QStringLiteral("nenhuma instrução foi adicionada à remessa"));
    if (!m_capturas.isEmpty()) {
        QFile f(QDir(m_capturas).filePath("linhas-tela.txt"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream s(&f);
            // Writes column 1 of each instruction row, one per line, for comparison outside the
            // tool.
            for (int r = 0; r < linhas; ++r) s << grade->model()->index(r, 1).data().toString() << "\n";
        }
    }
    captura(form, "2b-detalhe-com-instrucoes");
    // "Gerar Arquivo": the save dialog and the closing message open inside the click; the fourth
    // watch answers them. The detail form closes once the file is written.
    m_etapa = 7;
    m_vigiaGeracao.start(50);
    form->findChild<QToolButton*>("B_GerarArquivo")->click();
    m_vigiaGeracao.stop();
    // Only the conclusion-message branch of vigia sets step 9.
    if (m_etapa != 9) falha(QStringLiteral("a geração não terminou com a mensagem de conclusão"));
    QFile arquivo(m_arquivo);
    if (m_arquivo.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) {
        falha("o arquivo da remessa não foi gravado: " + m_arquivo);
    } else {
        // Counts LF bytes; the file must have at least two lines more than the grid has
        // instructions, e.g. 10 instructions need 12 lines.
        const int linhasArquivo = static_cast<int>(arquivo.readAll().count('\n'));
        m_passos << QStringLiteral("arquivo gravado: %1 (%2 linhas)").arg(m_arquivo).arg(linhasArquivo);
        if (linhasArquivo < linhas + 2) falha(QStringLiteral("o arquivo tem menos linhas que a remessa"));
    }
    // A form still open is saved and closed with B_Grava so the click in lista can return; step 5
    // keeps vigia from acting on it meanwhile.
    if (form->isVisible()) {
        falha(QStringLiteral("o detalhe continuou aberto depois da geração"));
        m_etapa = 5;
        form->findChild<QToolButton*>("B_Grava")->click();
    }
}

void RoteiroTela::salva(QFileDialog* dialogo) {
    m_espera = 0;
    const QString nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    // The file goes to the "arquivos" subfolder of the capture folder, or to the temporary folder
    // when no captures are taken.
    const QString pasta = m_capturas.isEmpty() ? m_pastaArquivos.path() : QDir(m_capturas).filePath("arquivos");
    QDir().mkpath(pasta);
    m_arquivo = QDir(pasta).filePath(nome);
    // Removing it first means the read after generation checks only what this session wrote.
    QFile::remove(m_arquivo);  // a file of an earlier session under the same name
    m_passos << "salvar como: " + nome;
    if (nome.isEmpty()) falha(QStringLiteral("o diálogo não propôs um nome de arquivo"));
    captura(dialogo, "2c-salvar");
    m_etapa = 8;
    // Step 8 is set before accepting, so the conclusion message that follows is recognised; accept
    // is invoked by name on the dialog with the full path already selected.
    dialogo->selectFile(m_arquivo);
    QMetaObject::invokeMethod(dialogo, "accept");
}

void RoteiroTela::adiciona(QWidget* dialogo) {
    m_espera = 0;
    auto* todas = dialogo->findChild<QRadioButton*>("cxRadioButton1");
    // The radio button is only checked, never clicked, so the dialog adds with the mode it opened
    // with.
    if (!todas || !todas->isChecked()) falha(QStringLiteral("\"Todas instruções não enviadas\" não veio marcado"));
    m_passos << QStringLiteral("adicionar: todas as instruções não enviadas");
    captura(dialogo, "2a-adicionar");
    // Step 5 is set before OK so vigia does nothing more once the dialog closes.
    m_etapa = 5;
    dialogo->findChild<QToolButton*>("B_OK")->click();
}

}  // namespace quelvora::ferramenta
