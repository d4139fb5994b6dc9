// TzfPesquisa: the search, the value stored in the return box and the description lookup.
#include "ui/widgets/zf_pesquisa.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

#include "ui/dialogs/pesquisa_global_zf.hpp"
#include "ui/mensagens.hpp"
#include "ui/widgets/zf_db_edit.hpp"

namespace quelvora::ui {

// Starts on the main connection; a screen can change it later through QuelvoraOptions.Connection.
TzfPesquisa::TzfPesquisa(QWidget* parent) : QToolButton(parent) {
    QuelvoraOptions.Connection = app::conexaoPrincipal();
    setAutoRaise(true);
    setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // With no focus policy, clicking the button leaves focus in the return box, so the box gets no
    // focus-out and no description lookup runs before the search.
    setFocusPolicy(Qt::NoFocus);
    // OnClick runs after the search whether or not a value was picked.
    connect(this, &QToolButton::clicked, this, [this] {
        executaAcao(window(), [this] { Pesquisa(); });
        if (OnClick) OnClick(*this);
    });
}

void TzfPesquisa::setSQL(const QString& sql) {
    QuelvoraOptions.SQL = sql;
    QuelvoraOptions.Params.clear();
    // Every named parameter in the statement gets an entry with a null value; OnParam must fill
    // them before each run.
    for (const QString& nome : app::parametrosPesquisa(sql)) QuelvoraOptions.Params.insert(nome, QVariant());
}

void TzfPesquisa::setReturn(QLineEdit* caixa) {
    // The event filter moves from the old box to the new one, so F3 and focus-out are watched on
    // one box at a time.
    if (QuelvoraOptions.Return) QuelvoraOptions.Return->removeEventFilter(this);
    QuelvoraOptions.Return = caixa;
    if (caixa) caixa->installEventFilter(this);
}

bool TzfPesquisa::setActive(bool ativo) {
    // False does nothing and returns false; true runs the statement once and reports success.
    if (!ativo) return false;
    return executaAcao(window(), [this] {
        if (OnParam) OnParam(*this);
        (void)app::executaPesquisa(QuelvoraOptions.Connection, QuelvoraOptions.SQL, QuelvoraOptions.Params);
        informa(window(), QStringLiteral("SQL Executado com Sucesso !"));
    });
}

void TzfPesquisa::Pesquisa() {
    if (OnParam) OnParam(*this);
    TF_PesquisaGlobal_zf dialogo(window());
    dialogo.Connection = QuelvoraOptions.Connection;
    dialogo.Params = QuelvoraOptions.Params;
    // Only the width comes from the options; the dialog keeps its own height.
    dialogo.resize(QuelvoraOptions.Width, dialogo.height());
    QVariant valor;
    const bool escolheu = dialogo.Open(
        QuelvoraOptions.SQL, QuelvoraOptions.Result, valor, 0, QuelvoraOptions.PacketRecords,
        TpgStyle::pgWordSearch, static_cast<int>(QuelvoraOptions.Operator) + 1, QuelvoraOptions.Default);
    // When the dialog is cancelled, the box, the code and the label stay as they were.
    if (!escolheu) return;
    QuelvoraOptions.Linhas = dialogo.resultado();
    guardaValor(valor);
    QuelvoraOptions.Codigo = valor;
    // With PesquisaBanco false, BuscaDescricao takes the description from the rows the dialog
    // returned instead of querying the database again.
    QuelvoraOptions.PesquisaBanco = false;
    BuscaDescricao();
    // Focus returns to the box, so the user can go on from there.
    if (QuelvoraOptions.Return) QuelvoraOptions.Return->setFocus();
}

void TzfPesquisa::guardaValor(const QVariant& valor) {
    QLineEdit* caixa = QuelvoraOptions.Return;
    if (!caixa) return;
    auto* dados = qobject_cast<TzfDBEdit*>(caixa);
    // A TzfDBEdit on an active dataset gets the value written to its field, and the dataset moves
    // from Browse to edit first; any other box just gets the value as text.
    if (dados && dados->dataSet() && dados->dataSet()->isActive()) {
        dataset::ClientDataSet* ds = dados->dataSet();
        if (ds->state() == dataset::DataSetState::Browse) ds->edit();
        ds->setValue(dados->dataField(), valor);
        return;
    }
    caixa->setText(valor.toString());
}

void TzfPesquisa::descricaoDasLinhas() {
    const app::Resultado& r = QuelvoraOptions.Linhas;
    // Result and ResultDesc are 1-based column numbers; they are turned into 0-based indexes here.
    const int res = QuelvoraOptions.Result - 1, desc = QuelvoraOptions.ResultDesc - 1;
    const QString codigo = QuelvoraOptions.Codigo.toString();
    const dataset::Values* achada = nullptr;
    // An exact match ends the loop; otherwise the first row whose code starts with the chosen one
    // is used, e.g. code "12" over rows "123" and "124" picks "123".
    for (const dataset::Values& l : r.linhas) {
        const QString v = l.value(res).toString();
        if (v == codigo) {
            achada = &l;
            break;
        }
        if (!achada && v.startsWith(codigo)) achada = &l;
    }
    if (achada && QuelvoraOptions.Description)
        QuelvoraOptions.Description->setText(achada->value(desc).toString());
    // The rows are used once: after this, later lookups go back to the database.
    QuelvoraOptions.PesquisaBanco = true;
    QuelvoraOptions.Linhas = {};
}

void TzfPesquisa::BuscaDescricao() {
    if (!QuelvoraOptions.PesquisaBanco) {
        descricaoDasLinhas();
        return;
    }
    QLineEdit* caixa = QuelvoraOptions.Return;
    // A blank box clears nothing and queries nothing; the label keeps its last text.
    if (!caixa || caixa->text().trimmed().isEmpty()) return;
    if (OnParam) OnParam(*this);
    const auto d =
        app::buscaDescricao(QuelvoraOptions.Connection, QuelvoraOptions.SQL, QuelvoraOptions.Params,
                            QuelvoraOptions.Result, QuelvoraOptions.ResultDesc, caixa->text());
    if (d) {
        if (QuelvoraOptions.Description) QuelvoraOptions.Description->setText(d->toString());
        return;
    }
    // On no match the error is shown, the label shows the same message, and focus returns to the
    // box so the value can be corrected.
    mostraErro(window(), QuelvoraOptions.MsgNotFound);
    if (QuelvoraOptions.Description) QuelvoraOptions.Description->setText(QuelvoraOptions.MsgNotFound);
    caixa->setFocus();
}

bool TzfPesquisa::eventFilter(QObject* alvo, QEvent* e) {
    // Events of objects other than the current return box pass through untouched.
    if (alvo != QuelvoraOptions.Return) return false;
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        // F3 is consumed so the box never sees it.
        click();
        return true;
    }
    if (e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to a window switch or a popup does not count as leaving the box, so no lookup
        // runs for it.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            executaAcao(window(), [this] { BuscaDescricao(); });
    }
    // The focus-out itself is not consumed; the box still handles it normally.
    return false;
}

}  // namespace quelvora::ui
