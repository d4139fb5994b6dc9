// TF_PesquisaGlobal_zf: the search dialog of the search button. With packet records -1 it reads
// every row once and filters them in memory on each change of the search text; otherwise it
// searches the database like TF_PesquisaGlobal7 and orders by the grid's sorted column. Column
// titles come from the statement's quoted aliases.
#pragma once

#include "ui/dialogs/pesquisa_dialogo.hpp"

namespace quelvora::ui {

class FiltroMemoria;

class TF_PesquisaGlobal_zf : public PesquisaDialogo {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal_zf(QWidget* parent = nullptr);

    bool Open(const QString& sql, int colunaResultado, QVariant& valor, int colunaOrdem = 0,
              int packetRecords = -1, TpgStyle estilo = TpgStyle::pgWordSearch, int indiceOperador = 3,
              int indiceColuna = 1);
    void Localiza() override;

protected:
    void prepara() override;

private:
    void ordenaNoBanco(int coluna, Qt::SortOrder ordem);

    FiltroMemoria* m_filtro;
    int m_packetRecords = -1;
    int m_colunaOrdem = 0;
};

}  // namespace quelvora::ui
