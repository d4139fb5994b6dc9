// TF_ArquivoRemessaDetalhe: "Gerar Arquivo". The generation's dialogs and boxes are the screen's:
// the fixed-folder dialog, the save dialog, the replacement question, the divergence report.
#include <QFileDialog>
#include <QFileInfo>

#include "ui/mensagens.hpp"
#include "ui/relatorios/divergencia_homologacao.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe_arquivo.hpp"

namespace quelvora::ui {

namespace {

// One Gerador is shared by every detail screen, held in a function-local static; it stays empty
// until defineGerador assigns one, and GerarArquivo refuses to run while it is empty.
TF_ArquivoRemessaDetalhe::Gerador& gerador() {
    static TF_ArquivoRemessaDetalhe::Gerador g;
    return g;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Passes the generation's callbacks to this screen: messages become the screen's message boxes,
// the wait state becomes its status label, and file questions open the dialogs below.
class InteracaoTela : public remessa::InteracaoGeracao {
public:
    explicit InteracaoTela(TF_ArquivoRemessaDetalhe* tela) : m_tela(tela) {}
    void informacao(const std::string& m) override { informa(m_tela, q(m)); }
    void erro(const std::string& m) override { mostraErro(m_tela, q(m)); }
    void advertencia(const std::string& m) override { avisa(m_tela, q(m), kTituloAdvertencia); }
    void alerta(const std::string& m) override { avisa(m_tela, q(m)); }
    void aguarde(bool mostra) override { m_tela->mostraAguarde(mostra); }
    // Returns nothing when the user cancels; otherwise returns the trimmed name typed in the
    // fixed-folder dialog.
    std::optional<std::string> nomeNaPastaFixa(const std::string& pasta, const std::string& nome) override {
        TF_ArquivoRemessaDetalheArquivo dialogo(q(pasta), q(nome), m_tela);
        if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
        return dialogo.nomeArquivo().toStdString();
    }
    // Returns the full path of the first chosen file, or nothing when the dialog is cancelled or
    // yields no file.
    std::optional<std::string> salvarComo(const std::string& pasta, const std::string& nome) override {
        QFileDialog dialogo(m_tela, QStringLiteral("Salvar Arquivo de Remessa"), q(pasta));
        dialogo.setObjectName(QStringLiteral("SaveDialog1"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        // The generation asks before replacing a file of another remittance.
        dialogo.setOption(QFileDialog::DontConfirmOverwrite);
        dialogo.selectFile(q(nome));
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
        return dialogo.selectedFiles().first().toStdString();
    }
    // True only when the user agrees to replace the file.
    bool confirmaSubstituicao(const std::string& caminho) override {
        return confirma(m_tela, QStringLiteral("O arquivo \"%1\" já existe e não é o desta remessa. Deseja substituí-lo?")
                                    .arg(q(caminho)));
    }
    void mostraDivergencias(const remessa::ResultadoHomologacao& r) override { imprimeDivergenciaHomologacao(m_tela, r); }

private:
    TF_ArquivoRemessaDetalhe* m_tela;
};

}  // namespace

void TF_ArquivoRemessaDetalhe::defineGerador(Gerador g) {
    gerador() = std::move(g);
}

// With false, the remittance status text comes back. With true, the wait text replaces it, and
// repaint draws it at once instead of waiting for the event loop.
void TF_ArquivoRemessaDetalhe::mostraAguarde(bool mostra) {
    if (!mostra) {
        MostraSituacaoRemessa();
        return;
    }
    m_mensagem->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    m_mensagem->setText(QString::fromUtf8(remessa::kAguardeGeracao));
    m_mensagem->repaint();
}

// Marks as warned each detail row whose key is in instrucoes, by editing and posting its SITUACAO.
// Keys {12, 40} over rows with keys 7, 12 and 40 mark the second and third rows. If either field
// is missing, nothing is touched.
void TF_ArquivoRemessaDetalhe::marcaAdvertencias(const std::vector<double>& instrucoes) {
    const int chave = m_instrucoes->fieldIndex(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"));
    const int situacao = m_instrucoes->fieldIndex(QStringLiteral("SITUACAO"));
    if (chave < 0 || situacao < 0) return;
    // The cursor moves onto each marked row, so the current row is remembered here and restored
    // after the loop.
    const int atual = m_instrucoes->recNo();
    for (int i = 0; i < m_instrucoes->recordCount(); ++i) {
        const double k = m_instrucoes->valueAt(i, chave).toDouble();
        if (std::find(instrucoes.begin(), instrucoes.end(), k) == instrucoes.end()) continue;
        m_instrucoes->moveTo(i);
        m_instrucoes->edit();
        m_instrucoes->setValue(situacao, remessa::kSituacaoAdvertencia);
        m_instrucoes->post();
    }
    m_instrucoes->moveTo(atual);
}

void TF_ArquivoRemessaDetalhe::GerarArquivo() {
    if (!gerador()) {
        avisa(this, QStringLiteral("A geração do arquivo não está disponível nesta instalação."));
        return;
    }
    dataset::ClientDataSet* ds = m_lista->Main_CDS();
    // Pending edits of the list row are saved before generating, and a positive result from
    // applyUpdates stops the run with dataset::Abort.
    if (ds->isEditing()) {
        ds->post();
        if (ds->applyUpdates(-1) > 0) throw dataset::Abort();
    }
    InteracaoTela interacao(this);
    const remessa::ResultadoFluxo r = gerador()(m_uso.conexao(), remessaAtual(), interacao);
    // Warnings are marked even when no file was generated.
    marcaAdvertencias(r.advertencias);
    if (!r.gerado) return;
    // Only a generated file refreshes the list and closes the screen.
    ds->refresh();
    close();
}

}  // namespace quelvora::ui
