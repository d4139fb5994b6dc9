// TF_InspecaoArquivo ("Inspeção do Arquivo"): a generated remittance field by field, read-only, one
// tab per kind of record (header, detail, trailer ...), every field a column named by its positions
// and the layout table's name. A field that breaks its layout is shown in red with what is wrong
// as its tooltip. The reading is remessa::inspecionaArquivo's.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTabWidget>

#include "remittance/inspecao_arquivo.hpp"

namespace quelvora::ui {

class TF_InspecaoArquivo : public QDialog {
    Q_OBJECT
public:
    TF_InspecaoArquivo(const QString& caminho, remessa::InspecaoArquivo inspecao, QWidget* parent = nullptr);

    [[nodiscard]] QTabWidget* abas() const { return m_abas; }

private:
    remessa::InspecaoArquivo m_inspecao;
    QTabWidget* m_abas;
    QLabel* m_resumo;
};

}  // namespace quelvora::ui
