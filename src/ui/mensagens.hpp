// Message boxes of the screens, with the ERP's captions and icons. Every box goes through
// `mostraMensagem`, so a test can answer boxes and read their texts instead of a user.
#pragma once

#include <QMessageBox>
#include <functional>

namespace quelvora::ui {

enum class TipoMensagem { Informacao, Aviso, Erro, Confirmacao };

struct Mensagem {
    TipoMensagem tipo = TipoMensagem::Informacao;
    QString titulo;
    QString texto;
    QMessageBox::StandardButtons botoes = QMessageBox::Ok;
};

inline const QString kTituloAtencao = QStringLiteral(".::Atenção::.");
inline const QString kTituloErro = QStringLiteral(".:: Erro ::.");
inline const QString kTituloAdvertencia = QStringLiteral(".:: Advertência ::.");

using Interceptador = std::function<QMessageBox::StandardButton(const Mensagem&)>;
// While set, boxes are not shown: the interceptor gets each one and gives the button pressed.
void defineInterceptador(Interceptador interceptador);

QMessageBox::StandardButton mostraMensagem(QWidget* pai, const Mensagem& m);
void informa(QWidget* pai, const QString& texto, const QString& titulo = QStringLiteral("Informação"));
void avisa(QWidget* pai, const QString& texto, const QString& titulo = kTituloAtencao);
void mostraErro(QWidget* pai, const QString& texto, const QString& titulo = kTituloErro);
// Yes / No question; true for Yes.
bool confirma(QWidget* pai, const QString& texto, const QString& titulo = QStringLiteral("Confirmação"));

// Runs a screen action: a silent abort ends it quietly, any other failure shows its text in an
// error box. True when the action ran to its end.
bool executaAcao(QWidget* pai, const std::function<void()>& acao);

}  // namespace quelvora::ui
