// TF_PesquisaGlobal7 (caption "Pesquisa "): the database search dialog. "Campo" lists the
// result's columns; a search that finds exactly one row closes the dialog with it; clicking a
// column title orders by that column.
#pragma once

#include "ui/dialogs/pesquisa_dialogo.hpp"

namespace quelvora::ui {

class TF_PesquisaGlobal7 : public PesquisaDialogo {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7(QWidget* parent = nullptr);

    // Shows the dialog modally over `sql`; true with the value of column `colunaResultado`
    // (1-based) of the chosen row when the user pressed "&OK". `colunaOrdem` 0 means no order.
    bool Open(const QString& sql, int colunaResultado, QVariant& valor, int colunaOrdem = 0,
              TpgStyle estilo = TpgStyle::pgWordSearch, int indiceOperador = 3, int indiceColuna = 1);
    void Localiza() override;

protected:
    void prepara() override;

private:
    void ordena(int coluna);
    int m_colunaOrdem = 0;
};

}  // namespace quelvora::ui
