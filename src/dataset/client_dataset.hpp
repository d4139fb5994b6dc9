// The client dataset: rows loaded through a provider and kept in memory, a current row, browse /
// edit / insert states with post and cancel, field access by name (case ignored), the dataset
// events the screens hook into, and a change log applied to the database row by row. A refused
// row goes to the reconcile callback, whose answer decides what happens to it.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>

#include "dataset/campo.hpp"
#include "dataset/provedor.hpp"

namespace quelvora::dataset {

enum class DataSetState { Inactive, Browse, Edit, Insert };

// The answer to a refused change.
enum class ReconcileAction { Skip, Abort, Merge, Correct, Cancel, Refresh };

struct ReconcileError {
    UpdateKind kind;
    QString mensagem;
    QString contexto;
    Values conflito;   // the row as the database has it now, when known
    UpdateItem* item;  // "Corrigir" edits item->newValues
};

// Thrown by an event handler to stop the running action silently (the message, if any, was
// already shown).
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operação cancelada"; }
};

class ClientDataSet : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(ClientDataSet&)>;

    explicit ClientDataSet(QString name, QObject* parent = nullptr);
    ~ClientDataSet() override;

    [[nodiscard]] const QString& name() const { return m_name; }
    void setProvider(std::shared_ptr<DataSetProvider> provider) { m_provider = std::move(provider); }
    [[nodiscard]] DataSetProvider* provider() const { return m_provider.get(); }

    void setParam(const QString& nome, const QVariant& valor);
    [[nodiscard]] QVariant param(const QString& nome) const;
    [[nodiscard]] const QVariantMap& params() const { return m_params; }

    void open();
    void close();
    void refresh();
    [[nodiscard]] bool isActive() const { return m_state != DataSetState::Inactive; }
    [[nodiscard]] DataSetState state() const { return m_state; }
    [[nodiscard]] bool isEditing() const;

    // Navigation.
    [[nodiscard]] int recordCount() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] bool isEmpty() const { return m_rows.isEmpty(); }
    [[nodiscard]] int recNo() const { return m_current; }  // -1 when empty
    bool moveTo(int row);
    bool first() { return moveTo(0); }
    bool next();
    bool last() { return moveTo(recordCount() - 1); }
    [[nodiscard]] bool eof() const { return m_eof; }
    bool locate(const QString& campo, const QVariant& valor);

    // Editing the current row.
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();

    // Fields.
    [[nodiscard]] int fieldCount() const { return static_cast<int>(m_fields.size()); }
    [[nodiscard]] int fieldIndex(const QString& nome) const;  // -1 when absent
    [[nodiscard]] const QVector<Field>& fields() const { return m_fields; }
    [[nodiscard]] Field& field(int indice) { return m_fields[indice]; }
    [[nodiscard]] Field& fieldByName(const QString& nome);
    [[nodiscard]] QVariant value(const QString& campo) const;
    [[nodiscard]] QVariant value(int campo) const;
    [[nodiscard]] QVariant valueAt(int row, int campo) const;
    [[nodiscard]] QVariant oldValue(const QString& campo) const;
    void setValue(const QString& campo, const QVariant& valor);
    void setValue(int campo, const QVariant& valor);
    // Settings kept by name and applied to the fields each time they are created (on open).
    void setProviderFlags(const QString& campo, ProviderFlags flags, bool required = false);
    // Locate rows by these fields only: they get in-update, in-where and in-key; every other
    // field loses in-where.
    void setKeyFields(const QStringList& chaves);
    void setDisplay(const QString& campo, const QString& rotulo, const QString& formato = {},
                    bool visivel = true);

    // Change log.
    [[nodiscard]] int changeCount() const;
    int applyUpdates(int maxErrors = -1);  // number of rows refused
    void cancelUpdates();
    void mergeChangeLog();

    // Events, in the order of the dataset's own life.
    Handler onAfterOpen, onNewRecord, onAfterInsert, onBeforePost, onAfterPost, onAfterCancel;
    Handler onBeforeDelete, onAfterDelete, onAfterScroll, onBeforeClose;
    std::function<ReconcileAction(ClientDataSet&, ReconcileError&)> onReconcileError;
    // Fills the computed columns of each row read (at every open), before anything sees it.
    std::function<void(const ClientDataSet&, Values&)> onCalcFields;

signals:
    // Each change of the row set is announced before it happens and reported after, as item
    // models need.
    void aboutToReset();
    void reset();  // opened, closed or refreshed
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);  // values of a row changed (edit buffer included)
    void currentChanged(int row);
    void stateChanged(quelvora::dataset::DataSetState state);
    // At the start of a post: controls bound to the dataset write their pending text now.
    void updateRecord();

private:
    enum class Status { Unmodified, Modified, Inserted };
    struct Row {
        Values values;
        Values original;
        Status status = Status::Unmodified;
    };

    void setState(DataSetState s);
    void exigeAtivo() const;
    void exigeEdicao() const;
    void applySettings();
    void insertAt(int posicao);
    struct Aplicacao {
        int maxErros;
        int erros = 0;
        bool parar = false;
        QString primeiroErro{};
    };
    ReconcileAction reconcilia(const UpdateError& e, UpdateItem& item, Aplicacao& ap);
    void aplicaExclusoes(Aplicacao& ap);
    void aplicaLinhas(Aplicacao& ap);
    void resolveLinha(int& linha, ReconcileAction a, const UpdateItem& item, const Values& conflito);
    [[nodiscard]] int indiceOuErro(const QString& campo) const;
    void emite(const Handler& h) {
        if (h) h(*this);
    }

    QString m_name;
    std::shared_ptr<DataSetProvider> m_provider;
    QVariantMap m_params;
    QVector<Field> m_fields;
    QVector<Row> m_rows;
    QVector<Row> m_deleted;
    int m_current = -1;
    bool m_eof = true;
    DataSetState m_state = DataSetState::Inactive;
    Values m_buffer;  // edit / insert buffer of the current row
    struct Ajuste {
        bool temFlags = false;
        ProviderFlags flags;
        bool required = false;
        bool temDisplay = false;
        QString rotulo, formato;
        bool visivel = true;
    };
    QMap<QString, Ajuste> m_ajustes;  // by upper-case field name
    QStringList m_chaves;
};

}  // namespace quelvora::dataset
