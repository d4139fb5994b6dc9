// TF_ArquivoRemessa: the list refresh and its sweep, "Novo", printing and the XML sending.
#include <QApplication>

#include "remittance/envio_xml.hpp"
#include "ui/dialogs/preview7.hpp"
#include "ui/mensagens.hpp"
#include "ui/screens/arquivo_remessa/relatorio_remessa_bancaria.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui/wizards/remessa_plugboleto/tf_remessa_plugboleto.hpp"

namespace quelvora::ui {

void TF_ArquivoRemessa::Localiza() {
    // Closing first means a blank account leaves the grid empty instead of still showing the
    // previous account's remittances.
    m_lista->close();
    if (m_conta->text().trimmed().isEmpty()) {
        avisa(this, QStringLiteral("Informe uma conta corrente!"));
        return;
    }
    // The list is filtered by the resolved account's sequential, the company and the bank code, so
    // ResolveConta or PesquisaConta must have set Sequencial_CT_Corrente and Codigo_Banco before
    // this runs.
    remessa::ListaRemessas::defineParametros(*m_lista, Sequencial_CT_Corrente, empresa(), Codigo_Banco);
    m_lista->open();
    // The sweep runs on the list just opened, and it may call Localiza again, so reloading repeats
    // for as long as the sweep reports removed remittances and the screen is visible.
    VerificaEDeletaRemessasZeradas();
}

void TF_ArquivoRemessa::VerificaEDeletaRemessasZeradas() {
    // A false result means nothing was deleted, so there is no notice and no reload.
    if (!m_uso.verificaEDeletaRemessasZeradas(*m_lista)) return;
    // Told once per screen, without a box to close: the sweep runs at every refresh.
    if (m_avisoVazias->isHidden()) {
        m_avisoVazias->setText(QStringLiteral(
            "Remessas de hoje gravadas sem instruções foram excluídas ao atualizar a lista. "
            "Adicione as instruções logo depois de gravar uma remessa nova."));
        m_avisoVazias->show();
    }
    // The reload goes back through Localiza, which runs the sweep once more on the refreshed list;
    // while the screen is hidden the list is not reopened here.
    if (isVisible()) Localiza();
}

// Runs before a new row is inserted; each throw of dataset::Abort cancels that insert.
void TF_ArquivoRemessa::novoAntes() {
    if (m_conta->text().trimmed().isEmpty()) {
        mostraMensagem(
            this, {TipoMensagem::Erro, QStringLiteral("Atenção"),
                   QStringLiteral("É Obrigatório informar a conta corrente para gerar uma nova remessa.")});
        throw dataset::Abort();
    }
    // ResolveConta clears this flag again as its first step.
    V_PesquisarConta = true;
    ResolveConta();
    // A zero sequential after resolving means no account was taken, so there is nothing to attach
    // a new remittance to.
    if (Sequencial_CT_Corrente == 0) throw dataset::Abort();
    // This goes through PesquisaSequencialCC, so it can itself throw Abort when the typed number
    // matches no account or more than one.
    const QString tipo = TipoParametrizacaoBoleto();
    if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
        // PlugBoleto accounts get their remittances from the wizard; the new row is abandoned.
        TF_RemessaPlugBoleto assistente(this, m_uso.conexao(), {Sequencial_CT_Corrente, empresa(), Codigo_Banco},
                                        m_conta->text().trimmed() + " - " + m_nomeBanco->text());
        assistente.exec();
        Localiza();
        throw dataset::Abort();
    }
}

void TF_ArquivoRemessa::aoNovoRegistro(dataset::ClientDataSet& ds) {
    // PesquisaSequencialCC throws Abort unless exactly one account has this number, so the row is
    // filled only with an unambiguous account.
    const double conta = PesquisaSequencialCC(m_conta->text().trimmed());
    // The returned number is kept on the screen; the detail's regraConta receives it.
    Numero_Remessa = m_uso.preencheNova(ds, Codigo_Banco, empresa(), conta);
}

void TF_ArquivoRemessa::imprime() {
    // With no active list or no current row there is no remittance to print.
    if (!m_lista->isActive() || m_lista->recNo() < 0) return;
    RelatorioRemessaBancaria relatorio(m_uso.relatorio(m_lista->value("SEQUENCIAL_REMESSA").toDouble()));
    TCF_Preview7 preview(this);
    preview.Execute(relatorio);
}

void TF_ArquivoRemessa::EnviaXml() {
    if (!m_lista->isActive() || m_lista->recNo() < 0) return;
    remessa::EnvioXml envio(m_uso.conexao(), *m_http);
    // ExcludeUserInputEvents lets the panel and the progress bar repaint before sending starts,
    // while clicks and keys typed meanwhile are not processed.
    envio.aoIniciar = [this](int maximo) {
        m_progresso->setRange(0, maximo);
        m_progresso->setValue(0);
        m_painelXml->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    envio.aoProgredir = [this](int v) { m_progresso->setValue(v); };
    envio.aoTerminar = [this] {
        m_progresso->reset();
        m_painelXml->hide();
    };
    envio.mostraErro = [this](const QString& m) { mostraErro(this, m); };
    if (envio.envia(m_lista->value("SEQUENCIAL_REMESSA").toDouble(), empresa()))
        informa(this, QStringLiteral("Arquivo XML enviado com sucesso."));
    else
        mostraErro(this, QStringLiteral("Erro ao enviar arquivo XML."));
}

}  // namespace quelvora::ui
