// Boxes, save dialog and progress of the PlugBoleto sending.
#include "ui/dialogs/interacao_plugboleto.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "ui/mensagens.hpp"

namespace quelvora::ui {

// `m_progresso` is a guarded pointer. If the dialog was already destroyed together with `m_pai`,
// it reads null and the delete does nothing.
InteracaoPlugBoletoTela::~InteracaoPlugBoletoTela() { delete m_progresso; }

void InteracaoPlugBoletoTela::informacao(const QString& titulo, const QString& mensagem) {
    mostraMensagem(m_pai, {TipoMensagem::Informacao, titulo, mensagem, QMessageBox::Ok});
}

void InteracaoPlugBoletoTela::advertencia(const QString& mensagem) {
    mostraMensagem(m_pai, {TipoMensagem::Aviso, kTituloAtencao, mensagem, QMessageBox::Ok});
}

// Returns nullopt when the user cancels or selects nothing. `nomeProposto` is preselected inside
// `pasta`, and the default suffix adds ".txt" to a typed name that has no extension.
std::optional<QString> InteracaoPlugBoletoTela::salvaArquivo(const QString& nomeProposto, const QString& pasta) {
    QFileDialog d(m_pai, QStringLiteral("Salvar arquivo de remessa"), pasta, QStringLiteral("txt (*.txt)"));
    d.setObjectName(QStringLiteral("SD_RemessaPlugBoleto"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("txt"));
    d.selectFile(nomeProposto);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().first();
}

// The progress box is created on the first call and reused afterwards. Range 0..0 shows a busy bar
// with no percentage, and minimum duration 0 shows it at once. With auto reset and auto close off,
// it stays up until `termina`. Qt stacks override cursors, so each `inicia` needs one matching
// `termina`.
void InteracaoPlugBoletoTela::inicia(const QString& texto) {
    if (!m_progresso) {
        m_progresso = new QProgressDialog(m_pai);
        m_progresso->setObjectName(QStringLiteral("PD_PlugBoleto"));
        m_progresso->setWindowTitle(QStringLiteral("PlugBoleto"));
        m_progresso->setCancelButtonText(QStringLiteral("Cancelar"));
        m_progresso->setRange(0, 0);
        m_progresso->setMinimumDuration(0);
        m_progresso->setWindowModality(Qt::WindowModal);
        m_progresso->setAutoReset(false);
        m_progresso->setAutoClose(false);
    }
    m_progresso->setLabelText(texto);
    m_progresso->show();
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

// False until the progress box exists.
bool InteracaoPlugBoletoTela::cancelado() { return m_progresso && m_progresso->wasCanceled(); }

void InteracaoPlugBoletoTela::termina() {
    if (m_progresso) {
        m_progresso->hide();
        // `reset` also clears the cancelled flag, so the next `inicia` starts with `cancelado()`
        // false.
        m_progresso->reset();
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace quelvora::ui
