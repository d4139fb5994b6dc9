// Message boxes and the action guard of the screens.
#include "ui/mensagens.hpp"

#include <QLoggingCategory>
#include <typeinfo>

#include "dataset/client_dataset.hpp"

namespace quelvora::ui {

// The screens' diagnostic log, off until QT_LOGGING_RULES turns "quelvora.telas" on.
Q_LOGGING_CATEGORY(registroTelas, "quelvora.telas", QtCriticalMsg)

namespace {

// This function-local static holds one interceptor for the whole program, created on first use and
// empty until defineInterceptador sets it.
Interceptador& interceptadorAtual() {
    static Interceptador i;
    return i;
}

// A message type not listed here gets no icon.
QMessageBox::Icon icone(TipoMensagem t) {
    switch (t) {
        case TipoMensagem::Informacao:
            return QMessageBox::Information;
        case TipoMensagem::Aviso:
            return QMessageBox::Warning;
        case TipoMensagem::Erro:
            return QMessageBox::Critical;
        case TipoMensagem::Confirmacao:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Passing an empty function brings back real boxes, because mostraMensagem tests whether the
// function is set.
void defineInterceptador(Interceptador interceptador) {
    interceptadorAtual() = std::move(interceptador);
}

QMessageBox::StandardButton mostraMensagem(QWidget* pai, const Mensagem& m) {
    // Each message is logged before it is shown or intercepted, so an intercepted box still leaves
    // a log entry. Errors and warnings log at warning level, the other types at info level.
    if (m.tipo == TipoMensagem::Erro || m.tipo == TipoMensagem::Aviso)
        qCWarning(registroTelas).noquote() << m.titulo << m.texto;
    else
        qCInfo(registroTelas).noquote() << m.titulo << m.texto;
    // The interceptor's answer takes the place of the button the user would press.
    if (interceptadorAtual()) return interceptadorAtual()(m);
    QMessageBox caixa(icone(m.tipo), m.titulo, m.texto, m.botoes, pai);
    caixa.setObjectName(QStringLiteral("CaixaMensagem"));
    // exec returns the clicked standard button as an int.
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

void informa(QWidget* pai, const QString& texto, const QString& titulo) {
    mostraMensagem(pai, {TipoMensagem::Informacao, titulo, texto, QMessageBox::Ok});
}

void avisa(QWidget* pai, const QString& texto, const QString& titulo) {
    mostraMensagem(pai, {TipoMensagem::Aviso, titulo, texto, QMessageBox::Ok});
}

void mostraErro(QWidget* pai, const QString& texto, const QString& titulo) {
    mostraMensagem(pai, {TipoMensagem::Erro, titulo, texto, QMessageBox::Ok});
}

bool confirma(QWidget* pai, const QString& texto, const QString& titulo) {
    // Closing the box without pressing Yes counts as No.
    return mostraMensagem(pai, {TipoMensagem::Confirmacao, titulo, texto,
                                QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
}

bool executaAcao(QWidget* pai, const std::function<void()>& acao) {
    try {
        // A dataset::Abort is caught first and ends the action with no box and no log. Any other
        // std::exception is logged with its type and shown as an error box. Exceptions not derived
        // from std::exception pass through to the caller.
        acao();
        return true;
    } catch (const dataset::Abort&) {
    } catch (const std::exception& e) {
        qCWarning(registroTelas).noquote() << "ação interrompida por" << typeid(e).name() << ":" << QString::fromUtf8(e.what());
        mostraErro(pai, QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace quelvora::ui
