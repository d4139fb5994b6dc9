// The screens' side of sending a remittance to PlugBoleto: the ERP's message boxes, the save dialog
// for the file the service generates ("txt"), and a window-modal progress box while a request or
// a pause runs, whose "Cancelar" stops the wait (the screen keeps painting meanwhile).
#pragma once

#include <QPointer>
#include <QProgressDialog>

#include "remittance/interacao_plugboleto.hpp"

namespace quelvora::ui {

class InteracaoPlugBoletoTela : public remessa::InteracaoPlugBoleto, private plugboleto::Andamento {
public:
    explicit InteracaoPlugBoletoTela(QWidget* pai) : m_pai(pai) {}
    ~InteracaoPlugBoletoTela() override;

    void informacao(const QString& titulo, const QString& mensagem) override;
    void advertencia(const QString& mensagem) override;
    std::optional<QString> salvaArquivo(const QString& nomeProposto, const QString& pasta) override;
    plugboleto::Andamento* andamento() override { return this; }

private:
    void inicia(const QString& texto) override;
    bool cancelado() override;
    void termina() override;

    QWidget* m_pai;
    QPointer<QProgressDialog> m_progresso;
};

}  // namespace quelvora::ui
