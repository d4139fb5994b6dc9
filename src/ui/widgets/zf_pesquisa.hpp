// TzfPesquisa: the search button beside an edit box. Clicking it (or F3 in the box) opens the
// search dialog over the button's statement and puts the chosen value in the box and its
// description in a label; leaving the box with a typed value looks the value up. The statement's
// parameters are bound with the values `OnParam` gives, never written into its text.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>

#include "app/pesquisa.hpp"
#include "app/servicos.hpp"

namespace quelvora::ui {

class TzfPesquisa : public QToolButton {
    Q_OBJECT
public:
    struct Opcoes {
        QString SQL;
        QVariantMap Params;  // one entry per parameter of SQL; `OnParam` gives the values
        QString Connection;
        QPointer<QLineEdit> Return;
        QPointer<QLabel> Description;
        int Result = 0;
        int ResultDesc = 0;
        int Default = 1;
        app::TOperador Operator = app::TOperador::Contendo;
        int PacketRecords = -1;
        QString MsgNotFound = QStringLiteral("...Não Encontrado");
        int Width = 468;
        // State.
        QVariant Codigo;
        bool PesquisaBanco = true;
        app::Resultado Linhas;
    };

    explicit TzfPesquisa(QWidget* parent = nullptr);

    Opcoes QuelvoraOptions;
    std::function<void(TzfPesquisa&)> OnParam;
    std::function<void(TzfPesquisa&)> OnClick;  // the button's own click event, after the search

    // Sets the statement and rebuilds the parameter list from it.
    void setSQL(const QString& sql);
    void setReturn(QLineEdit* caixa);
    // Design aid: runs the statement once; true with "SQL Executado com Sucesso !".
    bool setActive(bool ativo);

    void Pesquisa();
    void BuscaDescricao();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void guardaValor(const QVariant& valor);
    void descricaoDasLinhas();
};

}  // namespace quelvora::ui
