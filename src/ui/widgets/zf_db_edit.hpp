// TzfDBEdit: an edit box bound to a field of a client dataset. Typing puts the dataset in edit
// mode and leaving the box writes the text to the field. Its options can make it check a CPF or
// CNPJ when it is left, or take only numbers.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "dataset/client_dataset.hpp"

namespace quelvora::ui {

enum class TTipo { Normal, Cpf, Cnpj };

// The box's option object.
struct Tquelvora {
    TTipo Types = TTipo::Normal;
    bool Validate = false;
    bool Number = false;
    bool Required = false;  // kept for the screens; nothing depends on it
    [[nodiscard]] static bool ValidaCPF(const QString& texto);
    [[nodiscard]] static bool ValidaCNPJ(const QString& texto);
};

class TzfDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TzfDBEdit(QWidget* parent = nullptr);

    Tquelvora QuelvoraOptions;
    QString DisplayFormat;  // shows the value in this format instead of the field's
    bool ReadOnly = false;  // read-only whatever the field says (a screen's own rule)

    void setDataField(dataset::ClientDataSet* ds, const QString& campo);
    [[nodiscard]] dataset::ClientDataSet* dataSet() const { return m_dataset; }
    [[nodiscard]] const QString& dataField() const { return m_campo; }
    // Writes the text to the field now (what leaving the box does).
    void updateRecord();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void carrega();
    bool validaDocumento();

    QPointer<dataset::ClientDataSet> m_dataset;
    QString m_campo;
    bool m_carregando = false;
    bool m_alterado = false;
};

}  // namespace quelvora::ui
