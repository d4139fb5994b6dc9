// TF_RemessaPlugBoleto_Detalhe ("Remessas Geradas"): the second page of the PlugBoleto remittance
// wizard. It lists the remittances the wizard created ("Número Remessa", "Tipo Remessa", "Títulos",
// "Valor"); "Voltar" returns to the first page, "Concluir" keeps them and ends the wizard.
#pragma once

#include <QLabel>
#include <QTableWidget>

#include "ui/screens/base/global_form7.hpp"

namespace quelvora::ui {

class TF_RemessaPlugBoleto;

class TF_RemessaPlugBoleto_Detalhe : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TF_RemessaPlugBoleto_Detalhe(TF_RemessaPlugBoleto* FormularioAnterior);

    void Concluir();

private:
    TF_RemessaPlugBoleto* m_anterior;
    QTableWidget* m_grade;
};

}  // namespace quelvora::ui
