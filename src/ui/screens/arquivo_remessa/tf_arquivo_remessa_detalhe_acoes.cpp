// TF_ArquivoRemessaDetalhe: the account rule, adding, removing, undo, the situation box, the
// selection marks and opening the file.
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "ui/mensagens.hpp"
#include "ui/aparencia.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe.hpp"
#include "ui/screens/arquivo_remessa/tf_inspecao_arquivo.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe_adiciona.hpp"

namespace quelvora::ui {

QString TF_ArquivoRemessaDetalhe::TipoRemessaConta() {
    const double conta = m_lista->Main_CDS()->value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
    // Same fallback as in aoMostrar: the row's account if it has one, else the list's resolved
    // account.
    return m_uso.tipoRemessaConta(conta > 0 ? conta : m_lista->Sequencial_CT_Corrente);
}

void TF_ArquivoRemessaDetalhe::regraConta() {
    // When the use case accepts the typed number, nothing else happens here.
    if (m_uso.regraConta(*m_lista->Main_CDS(), m_conta->text(), m_lista->empresa(), m_lista->Numero_Remessa)) return;
    avisa(this,
          QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada "
                         "clicando no botão de Pesquisa!"));
    m_conta->clear();
    m_conta->setFocus();
    // Abort stops the caller, as in aoMostrar, before the rest of the header is filled in.
    throw dataset::Abort();
}

void TF_ArquivoRemessaDetalhe::defineLayout(double conta) {
    // A zero or negative account, a missing layout or a value outside 0 to 3 leaves the previously
    // checked button as it was.
    if (conta <= 0) return;
    const std::optional<int> layout = m_uso.layoutConta(conta);
    if (layout && *layout >= 0 && *layout < 4) m_layouts[*layout]->setChecked(true);
}

void TF_ArquivoRemessaDetalhe::carregaInstrucoes() {
    remessa::DetalheRemessa::abre(*m_instrucoes, remessaAtual());
    remessa::DetalheRemessa::abre(*m_resumo, remessaAtual());
    // The button state depends on whether instructions exist, so it is refreshed after each
    // reload.
    atualizaBotoes();
}

void TF_ArquivoRemessaDetalhe::MostraSituacaoRemessa() {
    const auto h = m_uso.cabecalho(remessaAtual());
    m_listaFalhas = m_uso.falhas(remessaAtual());
    const QString tipo = TipoRemessaConta();
    // Any type other than "PM" or "PA", the empty string included, is shown as the manual Quelvora
    // type.
    m_tipo->setText(tipo == QLatin1String("PM")   ? QStringLiteral("PlugBoleto (Manual)")
                    : tipo == QLatin1String("PA") ? QStringLiteral("PlugBoleto (Automático)")
                                                  : QStringLiteral("Quelvora (Manual)"));
    m_situacao->setText(h ? h->situacao : QString());
    const QString arquivo = h ? h->nomeArquivo : QString();
    // The name is HTML-escaped because the label shows rich text with a link.
    m_arquivo->setText(arquivo.isEmpty() ? QString()
                                         : QStringLiteral("<a href=\"#\">%1</a>").arg(arquivo.toHtmlEscaped()));
    m_inspecionar->setVisible(!arquivo.isEmpty());
    // Failures take the place of the header's message. For example, three failures show "Existem 3
    // falha(s)" as a red link that opens their list.
    if (!m_listaFalhas.isEmpty()) {
        m_mensagem->setText(QStringLiteral("<a href=\"#\" style=\"color: red;\">Existem %1 falha(s)</a>")
                                .arg(m_listaFalhas.size()));
        m_mensagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold; text-decoration: underline;"));
        m_mensagem->setCursor(Qt::PointingHandCursor);
    } else {
        m_mensagem->setText((h ? h->mensagem : QString()).toHtmlEscaped());
        m_mensagem->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        m_mensagem->unsetCursor();
    }
}

// Only rows whose mark equals de are changed, each one edited and posted separately; the cursor
// goes back to the row that was current before.
void TF_ArquivoRemessaDetalhe::MarcaSelecaoInstrucoes(int de, int para) {
    const int marca = m_instrucoes->fieldIndex(QStringLiteral("SELECIONA"));
    const int atual = m_instrucoes->recNo();
    for (int i = 0; i < m_instrucoes->recordCount(); ++i) {
        if (m_instrucoes->valueAt(i, marca).toInt() != de) continue;
        m_instrucoes->moveTo(i);
        m_instrucoes->edit();
        m_instrucoes->setValue(marca, para);
        m_instrucoes->post();
    }
    m_instrucoes->moveTo(atual);
}

void TF_ArquivoRemessaDetalhe::InverteSelecaoInstrucoes() {
    const int marca = m_instrucoes->fieldIndex(QStringLiteral("SELECIONA"));
    const int atual = m_instrucoes->recNo();
    for (int i = 0; i < m_instrucoes->recordCount(); ++i) {
        m_instrucoes->moveTo(i);
        m_instrucoes->edit();
        // Anything other than 1, a null included, becomes 1; for example, marks 1, 0 and null
        // become 0, 1 and 1.
        m_instrucoes->setValue(marca, m_instrucoes->value(marca).toInt() == 1 ? 0 : 1);
        m_instrucoes->post();
    }
    m_instrucoes->moveTo(atual);
}

void TF_ArquivoRemessaDetalhe::Incluir() {
    dataset::ClientDataSet* ds = m_lista->Main_CDS();
    // Pending header edits are saved before instructions are attached. A positive applyUpdates
    // result cancels with Abort before the dialog opens.
    if (ds->isEditing()) {
        ds->post();
        if (ds->applyUpdates(-1) > 0) throw dataset::Abort();
    }
    // Once the row is saved, its number, account and search are locked as for an existing
    // remittance.
    m_numero->ReadOnly = true;
    marcaSomenteLeitura(m_numero, true);
    marcaSomenteLeitura(m_conta, true);
    m_pesquisaConta->setEnabled(false);
    defineLayout(ds->value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble());
    {
        TF_ArquivoRemessaDetalheAdiciona dialogo(this);
        dialogo.exec();
    }
    carregaInstrucoes();
}

void TF_ArquivoRemessaDetalhe::Excluir() {
    if (!confirma(this, QStringLiteral("Deseja remover o(s) registro(s) selecionado(s) ?"))) return;
    const int marca = m_instrucoes->fieldIndex(QStringLiteral("SELECIONA"));
    const int chave = m_instrucoes->fieldIndex(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"));
    QVector<double> selecionadas;
    // Only the keys of marked rows are sent to removeSelecionadas.
    for (int i = 0; i < m_instrucoes->recordCount(); ++i)
        if (m_instrucoes->valueAt(i, marca).toInt() == 1) selecionadas << m_instrucoes->valueAt(i, chave).toDouble();
    const remessa::ResultadoRemocao r = m_uso.removeSelecionadas(remessaAtual(), selecionadas);
    // An empty message shows nothing; a cancelled removal is reported as information, and any
    // other message as a warning.
    if (!r.mensagem.isEmpty())
        mostraMensagem(this, {r.cancelada ? TipoMensagem::Informacao : TipoMensagem::Aviso,
                              r.cancelada ? QStringLiteral("Informação") : kTituloAtencao, r.mensagem});
    carregaInstrucoes();
}

void TF_ArquivoRemessaDetalhe::ExcluirTodos() {
    if (!confirma(this, QStringLiteral("Deseja remover todos os títulos dessa remessa ?"))) return;
    m_uso.removeTodas(remessaAtual());
    carregaInstrucoes();
}

void TF_ArquivoRemessaDetalhe::Desfazer() {
    if (!confirma(this, QStringLiteral("Deseja desfazer essa remessa ?"))) return;
    dataset::ClientDataSet* ds = m_lista->Main_CDS();
    // Clearing DATA_ENVIO makes gerada() false again, which changes the button state after the
    // reload.
    ds->edit();
    ds->setValue(QStringLiteral("DATA_ENVIO"), QVariant());
    ds->post();
    // A positive applyUpdates result cancels with Abort before anything is reloaded.
    if (ds->applyUpdates(-1) > 0) throw dataset::Abort();
    carregaInstrucoes();
    MostraSituacaoRemessa();
}

void TF_ArquivoRemessaDetalhe::AbreArquivoRemessa() {
    const auto h = m_uso.cabecalho(remessaAtual());
    // With no file name, the fallback text is used as the name, so the message below reads as one
    // phrase ending in "não localizado."
    const QString nome = h && !h->nomeArquivo.isEmpty() ? h->nomeArquivo : QStringLiteral("Arquivo Inexistente ou");
    if (!QFileInfo::exists(nome)) {
        informa(this, QStringLiteral("%1 não localizado.").arg(nome));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(nome));
}

void TF_ArquivoRemessaDetalhe::InspecionaArquivoRemessa() {
    const auto h = m_uso.cabecalho(remessaAtual());
    const QString nome = h && !h->nomeArquivo.isEmpty() ? h->nomeArquivo : QStringLiteral("Arquivo Inexistente ou");
    if (!QFileInfo::exists(nome)) {
        informa(this, QStringLiteral("%1 não localizado.").arg(nome));
        return;
    }
    remessa::InspecaoArquivo inspecao = remessa::inspecionaArquivo(nome);
    if (!inspecao.erro.isEmpty()) {
        avisa(this, inspecao.erro);
        return;
    }
    // Non-modal and deleted when closed, so the user can keep working on the remittance while the
    // inspection is open.
    auto* tela = new TF_InspecaoArquivo(nome, std::move(inspecao), this);
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->open();
}

}  // namespace quelvora::ui
