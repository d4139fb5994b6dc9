// Helpers of the screen tests: answering message boxes, acting on the next modal window,
// screenshots under the build folder.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/mensagens.hpp"

// Lets GoogleTest print Qt texts in its failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join("|").toStdString() << ']';
}

namespace quelvora::teste {

// Records every message box and answers with the next scripted button (OK / Yes by default).
class CaixasDeMensagem {
public:
    CaixasDeMensagem() {
        ui::defineInterceptador([this](const ui::Mensagem& m) {
            vistas.push_back(m);
            if (!respostas.empty()) {
                const auto r = respostas.front();
                respostas.erase(respostas.begin());
                return r;
            }
            return m.botoes.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }
    ~CaixasDeMensagem() { ui::defineInterceptador({}); }
    [[nodiscard]] QStringList textos() const {
        QStringList t;
        for (const auto& m : vistas) t << m.texto;
        return t;
    }
    std::vector<ui::Mensagem> vistas;
    std::vector<QMessageBox::StandardButton> respostas;
};

// Runs `acao` on the next modal window that opens (polling the event loop), e.g. to drive a
// dialog that a click opens with exec(). With `nome`, only a window of that object name counts.
inline void quandoModal(std::function<void(QWidget*)> acao, QString nome = {}, int limiteMs = 5000) {
    auto* relogio = new QElapsedTimer;
    relogio->start();
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, relogio, acao = std::move(acao), nome, limiteMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !nome.isEmpty() && modal->objectName() != nome) modal = nullptr;
        if (!modal && relogio->elapsed() < limiteMs) return;
        timer->stop();
        timer->deleteLater();
        delete relogio;
        if (modal)
            acao(modal);
        else
            ADD_FAILURE() << "nenhuma janela modal abriu";
    });
    timer->start(10);
}

// Saves a picture of the widget as <build>/telas/<nome>.png.
inline QString salvaTela(QWidget* w, const QString& nome) {
    const QString pasta = QStringLiteral(QUELVORA_TELAS_DIR);
    QDir().mkpath(pasta);
    const QString arquivo = pasta + '/' + nome + ".png";
    w->grab().save(arquivo);
    return arquivo;
}

}  // namespace quelvora::teste
