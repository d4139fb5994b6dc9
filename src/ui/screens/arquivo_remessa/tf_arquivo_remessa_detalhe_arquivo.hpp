// TF_ArquivoRemessaDetalheArquivo ("Remessa Detalhe Salvar Arquivo"): the file name of a remittance
// generated into its account's fixed folder. The folder is shown read-only; the name is editable
// but must stay a plain name inside that folder.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "ui/screens/base/outras_bases.hpp"

namespace quelvora::ui {

class TF_ArquivoRemessaDetalheArquivo : public TCF_Dialog_Form7 {
    Q_OBJECT
public:
    TF_ArquivoRemessaDetalheArquivo(const QString& diretorio, const QString& nomeArquivo, QWidget* parent = nullptr);

    [[nodiscard]] QString nomeArquivo() const { return m_nome->text().trimmed(); }
    void Confirma();  // "&OK"

private:
    QLineEdit* m_diretorio;
    QLineEdit* m_nome;
};

}  // namespace quelvora::ui
