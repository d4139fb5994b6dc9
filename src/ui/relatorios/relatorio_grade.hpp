// The report of a list screen's grid ("&Imprime" of the base list screen): the grid's columns
// and rows as shown, laid out across the page.
#pragma once

#include <QAbstractItemModel>

#include "ui/relatorios/relatorio.hpp"

namespace quelvora::ui {

class RelatorioGrade : public Relatorio {
public:
    RelatorioGrade(const QString& titulo, const QAbstractItemModel* modelo);

private:
    static DadosRelatorio monta(const QString& titulo, const QAbstractItemModel* modelo);
};

}  // namespace quelvora::ui
