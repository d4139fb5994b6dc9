// TzfFiltro: the filter panel at the top of a list screen. The screen puts its inputs in the
// panel; the search button re-runs the main dataset with the parameters the screen takes from
// them (`OnParam`), the clear button closes the dataset and empties the inputs.
#pragma once

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <functional>

#include "dataset/client_dataset.hpp"

namespace quelvora::ui {

class TzfFiltro : public QFrame {
    Q_OBJECT
public:
    struct Opcoes {
        dataset::ClientDataSet* MainTable = nullptr;
        QString MsgNotFound = QStringLiteral("<...>");
        bool ShowMessage = false;
        bool SearchChace = false;
    };

    explicit TzfFiltro(QWidget* parent = nullptr);

    Opcoes QuelvoraOptions;
    std::function<void(TzfFiltro&)> OnParam;

    // Where the screen lays out its inputs (their parent is the panel itself).
    [[nodiscard]] QHBoxLayout* campos() const { return m_campos; }
    void setHintButton(const QString& dica);

    void Pesquisa();  // raises on a missing dataset or, with ShowMessage, on an empty result
    void Limpa();

public slots:
    void clicaPesquisa();
    void clicaLimpa();

private:
    QHBoxLayout* m_campos;
    QToolButton* m_pesquisa;
    QToolButton* m_limpa;
};

}  // namespace quelvora::ui
