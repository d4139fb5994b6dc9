// TF_RelacaoFalhas ("Relação de Falhas - Remessa"): the PlugBoleto failures of a remittance, one
// column "Mensagem", shown modally from the detail screen's message label.
#pragma once

#include <QDialog>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace quelvora::ui {

class TF_RelacaoFalhas : public QDialog {
public:
    TF_RelacaoFalhas(const QStringList& falhas, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("F_RelacaoFalhas"));
        setWindowTitle(QStringLiteral("Relação de Falhas - Remessa"));
        auto* modelo = new QStandardItemModel(static_cast<int>(falhas.size()), 1, this);
        modelo->setHorizontalHeaderLabels({QStringLiteral("Mensagem")});
        for (int i = 0; i < falhas.size(); ++i) modelo->setItem(i, 0, new QStandardItem(falhas[i]));
        auto* grade = new QTableView(this);
        grade->setObjectName(QStringLiteral("GridFalhas"));
        grade->setModel(modelo);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->horizontalHeader()->setStretchLastSection(true);
        grade->verticalHeader()->hide();
        (new QVBoxLayout(this))->addWidget(grade);
        resize(640, 320);
    }
};

}  // namespace quelvora::ui
