// The search dialog both search components open: criteria panel ("Campo", "Operador", "Procurar
// por", case options), results grid and tool bar. The database search rewrites the statement
// after its WHERE and ORDER BY markers and sends the typed text as a bound parameter.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/pesquisa.hpp"
#include "app/servicos.hpp"
#include "dataset/provedor_memoria.hpp"
#include "ui/screens/base/global_form7.hpp"
#include "ui/widgets/grade_dados.hpp"

namespace quelvora::ui {

enum class TpgStyle { pgSingle, pgWordSearch };

class PesquisaDialogo : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit PesquisaDialogo(QWidget* parent = nullptr);

    QString Connection;  // connection of the search (the session's main connection by default)
    QVariantMap Params;  // values of the statement's parameters, bound on every run

    // The result rows as last shown (all of them, unfiltered).
    [[nodiscard]] const app::Resultado& resultado() const { return m_resultado; }
    [[nodiscard]] QString textoSql() const { return m_sql.texto(); }

    // Runs the search with the current criteria (what "&Localizar" does).
    virtual void Localiza();

protected:
    [[nodiscard]] bool enterDoControle(QWidget*) const override { return true; }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

    // Prepares the dialog for `sql` and runs it unfiltered; true when the user pressed "&OK".
    bool executa(const QString& sql, int colunaResultado, QVariant& valor, TpgStyle estilo,
                 int indiceOperador, int indiceColuna);
    // Runs the statement for the first time and fills "Campo" (called by `executa`).
    virtual void prepara() = 0;
    void recarrega();  // runs the current statement and shows its rows
    void preencheCampos(const QStringList& nomes);
    void confirma();
    [[nodiscard]] app::Caixa caixa() const;
    [[nodiscard]] QString colunaEscolhida() const;
    [[nodiscard]] app::Resultado& resultadoMutavel() { return m_resultado; }

    app::SqlPesquisa m_sql{QString()};
    dataset::ClientDataSet* m_cds;
    std::shared_ptr<dataset::ProvedorMemoria> m_provedor;
    GradeDados* m_grade;
    QWidget* m_criterios;
    QComboBox* m_campo;
    QComboBox* m_operador;
    QLineEdit* m_procurar;
    QRadioButton* m_maiusculas;
    QRadioButton* m_minusculas;
    QRadioButton* m_identico;
    QAction* m_localizar;
    int m_colunaResultado = 1;
    QStringList m_nomesCampo;  // column name behind each "Campo" item
    app::Resultado m_resultado;

private:
    void montaCriterios();
};

}  // namespace quelvora::ui
