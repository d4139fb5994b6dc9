// The user's session that "quelvora tela --roteiro" plays on the remittance list: type the demo's
// Bradesco account, leave the box, check the list, press "Novo", add every unsent instruction in
// the detail form, "Gerar Arquivo" into the capture folder (or a temporary one), check the file
// and the list again, close. Every step is found by the screens'
// object names, as a user sees them; any message box that shows up is a failure (and is answered
// so nothing hangs).
#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

class QWidget;
class QFileDialog;

namespace quelvora::ferramenta {

class RoteiroTela : public QObject {
    Q_OBJECT
public:
    explicit RoteiroTela(QString capturas);

    [[nodiscard]] const QStringList& falhas() const { return m_falhas; }
    [[nodiscard]] const QStringList& passos() const { return m_passos; }

private:
    void vigia();
    void lista(QWidget* tela);
    void detalhe(QWidget* form);
    void adiciona(QWidget* dialogo);
    void salva(QFileDialog* dialogo);
    void captura(QWidget* w, const QString& nome);
    void falha(const QString& texto);

    QString m_capturas;
    QTimer m_vigia;
    QTimer m_vigiaDetalhe;  // a timer does not fire inside its own handler: this one watches the detail form
    QTimer m_vigiaAdiciona;  // and this one the adding dialog the detail form opens
    QTimer m_vigiaGeracao;   // and this one the save dialog and the message of "Gerar Arquivo"
    QTemporaryDir m_pastaArquivos;  // where the file goes when no capture folder is given
    QString m_arquivo;
    int m_etapa = 0;
    int m_linhasAntes = 0;
    int m_espera = 0;
    QStringList m_falhas, m_passos;
};

}  // namespace quelvora::ferramenta
