// Fields of a client dataset: name, type, the provider flags that say whether a field is written
// back and how it locates its row, and the display settings the grids use.
#pragma once

#include <QFlags>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>

namespace quelvora::dataset {

// How the provider uses a field when it applies changes: written (in-update), compared in the
// WHERE clause (in-where) and part of the key (in-key). An empty set means "never written".
enum class ProviderFlag { InUpdate = 0x1, InWhere = 0x2, InKey = 0x4 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

struct Field {
    QString name;
    QMetaType type{};
    ProviderFlags flags{ProviderFlag::InUpdate | ProviderFlag::InWhere};
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    QString displayLabel{};   // grid caption; the name when empty
    QString displayFormat{};  // "###,###,##0.00", "#,0.00;-#,0.00", "dd/mm/yyyy" ...

    [[nodiscard]] QString caption() const { return displayLabel.isEmpty() ? name : displayLabel; }
    [[nodiscard]] bool isNumeric() const;
    [[nodiscard]] bool isInteger() const;
    [[nodiscard]] bool isDate() const;
};

using Values = QVector<QVariant>;

// The kind of change a row carries in the change log.
enum class UpdateKind { Modify, Insert, Delete };

// One row of the change log as the provider sees it: old values (as read), new values (as
// posted) and which fields changed. A provider may rewrite `newValues` (a number it assigned
// when it wrote the row); the dataset takes them back after a successful apply.
struct UpdateItem {
    UpdateKind kind = UpdateKind::Modify;
    Values oldValues;
    Values newValues;
    QVector<bool> changed;
};

// Text of a value as grids and reports show it, following a display format.
[[nodiscard]] QString formataValor(const QVariant& valor, const Field& campo);
// A number in the ERP's pictures: "###,###,##0.00", "#,0.00;-#,0.00", "#,0", ",0.00".
[[nodiscard]] QString formataNumero(double valor, const QString& formato);

}  // namespace quelvora::dataset
