// TF_ArquivoRemessa: resolving the typed account, the account search and PesquisaSequencialCC.
#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/dialogs/pesquisa_global7.hpp"
#include "ui/mensagens.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"

namespace quelvora::ui {

using remessa::ResultadoConta;

// Resolves the typed account number into the screen's current account and reloads the list, or
// clears the account when it cannot be resolved.
void TF_ArquivoRemessa::ResolveConta() {
    // Cleared first so a focus-out during the messages below does not start another resolution
    // through eventFilter.
    V_PesquisarConta = false;
    if (m_conta->text().trimmed().isEmpty()) {
        limpaConta();
        m_novoPermitido = false;
        m_lista->close();
        AtualizaBotoes();
        return;
    }
    // When executaAcao returns false, the block below clears the account just as for an empty
    // number.
    const bool ok = executaAcao(this, [this] {
        const remessa::Resolucao r = m_uso.resolveConta(empresa(), m_conta->text().trimmed());
        switch (r.resultado) {
            case ResultadoConta::Encontrada:
                mostraConta(*r.conta, r.conta->nome);
                break;
            case ResultadoConta::NaoEncontrada:
                mostraErro(this, QStringLiteral("Conta não encontrada! Por favor, verifique!"));
                m_conta->setFocus();
                break;
            case ResultadoConta::Nenhuma:
                mostraErro(this,
                           QStringLiteral("Conta não encontrada ou não pertence a esta empresa, ou não está "
                                          "homologada! Por favor, verifique!"));
                limpaConta();
                m_novoPermitido = false;
                AtualizaBotoes();
                m_conta->setFocus();
                break;
            case ResultadoConta::Duplicada:
                // The flag makes PesquisaConta limit its query to the typed number, and it also
                // stops the Localiza at the end of this method, because PesquisaConta reloads the
                // list itself after a pick.
                FContaDuplicada = true;
                avisa(this,
                      QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa."));
                PesquisaConta();
                break;
        }
    });
    if (!ok) {
        limpaConta();
        m_novoPermitido = false;
        m_lista->close();
        AtualizaBotoes();
        return;
    }
    // The list is reloaded only when an account sequential is set and the number was not
    // ambiguous.
    if (Sequencial_CT_Corrente != 0 && !FContaDuplicada) executaAcao(this, [this] { Localiza(); });
}

void TF_ArquivoRemessa::PesquisaConta() {
    const std::optional<QString> duplicada =
        FContaDuplicada ? std::optional<QString>(m_conta->text().trimmed()) : std::nullopt;
    const remessa::ConsultaPesquisa consulta = m_uso.pesquisaContas(empresa(), duplicada);
    TF_PesquisaGlobal7 dialogo(this);
    dialogo.Connection = m_uso.conexao();
    dialogo.Params = consulta.params;
    QVariant id;
    if (!dialogo.Open(consulta.sql, 4, id, 2, TpgStyle::pgWordSearch, 3, 3) || id.isNull()) {
        // A single space, not an empty text: eventFilter clears a text like this on the next mouse
        // press, so the user starts from an empty edit.
        m_conta->setText(QStringLiteral(" "));
        for (QLabel* l : {m_banco, m_nomeBanco, m_agencia}) l->setText(QStringLiteral("-"));
        Sequencial_CT_Corrente = 0;
        m_novoPermitido = false;
        // No account any more: the previous account's remittances leave the grid with it.
        m_lista->close();
        AtualizaBotoes();
        return;
    }
    FContaDuplicada = false;
    const auto conta = m_uso.conta(id.toDouble());
    // If the picked account cannot be read back, the fields keep their previous contents, but the
    // duplicate flag is already cleared.
    if (!conta) return;
    m_conta->setText(conta->numero);
    mostraConta(*conta, conta->nomeBanco);
    V_PesquisarConta = false;
    Localiza();
}

// Returns the account sequential only when exactly one account of the company has this number; in
// every other case it throws Abort so the caller's action stops.
double TF_ArquivoRemessa::PesquisaSequencialCC(const QString& ANumeroConta) {
    const QVector<double> contas = m_uso.sequenciaisDaConta(empresa(), ANumeroConta);
    if (contas.size() == 1) return contas.first();
    if (contas.isEmpty()) {
        mostraMensagem(this, {TipoMensagem::Erro, QStringLiteral("Atenção"),
                              QStringLiteral("Não existe uma conta com esse número, por favor, verifique!")});
        limpaConta();
        throw dataset::Abort();
    }
    // With several matches the user is sent to the search, and the action is still cancelled after
    // a pick. For example, two accounts numbered "123" open the dialog, then Abort is thrown.
    mostraMensagem(this,
                   {TipoMensagem::Aviso, QStringLiteral("Atenção"),
                    QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa.")});
    FContaDuplicada = true;
    PesquisaConta();
    throw dataset::Abort();
}

QString TF_ArquivoRemessa::TipoParametrizacaoBoleto() {
    const auto conta = m_uso.conta(PesquisaSequencialCC(m_conta->text().trimmed()));
    // An empty string when the account record is not found; callers compare it against "PM" and
    // "PA", so it counts as neither.
    return conta ? conta->tipoRemessa : QString();
}

bool TF_ArquivoRemessa::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == m_conta) {
        // F3 in the account edit works like the search button and is consumed, so the edit never
        // receives it.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
            m_botaoConta->click();
            return true;
        }
        // Catches the single-space text that PesquisaConta leaves after a cancelled search.
        if (e->type() == QEvent::MouseButtonPress && !m_conta->text().isEmpty() &&
            m_conta->text().trimmed().isEmpty())
            m_conta->clear();
        if (e->type() == QEvent::FocusOut && V_PesquisarConta) {
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            // Switching windows or opening a popup does not resolve the account; leaving the field
            // in any other way does, but only while V_PesquisarConta is set.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) ResolveConta();
        }
    }
    return TCF_EntryGrid7::eventFilter(alvo, e);
}

}  // namespace quelvora::ui
