// The remittance's detail form as the list needs it until the full detail screen takes its
// place: the list's current row (date, number, account) edited in place, with the detail base
// screen's "&Novo" (save and start another), "&Grava" (save and close) and "&Sair".
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "ui/screens/base/outras_bases.hpp"
#include "ui/widgets/zf_db_edit.hpp"

namespace quelvora::ui {

class TF_ArquivoRemessa;

class TF_ArquivoRemessaDetalheMinimo : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    TF_ArquivoRemessaDetalheMinimo(TF_ArquivoRemessa* lista, QWidget* parent = nullptr);

protected:
    void aoMostrar() override;

private:
    TF_ArquivoRemessa* m_lista;
    TzfDBEdit* m_data;
    TzfDBEdit* m_numero;
    QLineEdit* m_conta;
    QLabel* m_nomeConta;
};

}  // namespace quelvora::ui
