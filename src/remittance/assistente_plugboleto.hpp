// The remittance wizard of PlugBoleto accounts, without its screens: it adds pending collection
// instructions, chosen by a mode (all pending, dated in a range, one title, a batch, closed
// folders) and an optional title kind, to new remittances of the account, one per PlugBoleto
// instruction code; lists them, removes some, lists the remittances created, and finishes or
// undoes. Keys of ZORFA.CLAUSULA_IN: 1 and 2 (bank and company, for the search lists), 99 and 77
// (keys and numbers of the remittances created), 0 (instructions to remove).
//
// Each code's remittance is created and filled in one transaction, so an error midway leaves no
// half-built remittance; leaving the wizard without finishing undoes every addition.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "data/plugboleto.hpp"

namespace quelvora::remessa {

using LinhaAssistente = data::plugboleto::LinhaAssistente;
using RemessaGerada = data::plugboleto::RemessaGerada;

struct ContaAssistente {
    double conta = 0, empresa = 0, banco = 0;
};

enum class ModoAssistente { Todas = 1, Periodo = 2, Titulo = 3, Pastas = 4, Bordero = 5 };

struct FiltrosAssistente {
    ModoAssistente modo = ModoAssistente::Todas;
    QDate inicial, final;
    QString titulo, bordero;
    bool especieMarcada = false;
    QString especie;
};

// A refusal shown in a box: its text, caption and the input to focus (and clear).
struct AvisoAssistente {
    enum class Campo { Nenhum, Datas, DataInicial, Titulo, Bordero, Especie };
    QString mensagem;
    QString titulo = QStringLiteral("Atenção");
    Campo campo = Campo::Nenhum;
};

class AssistentePlugBoleto {
public:
    AssistentePlugBoleto(QString conexao, ContaAssistente conta);
    // Undoes the additions unless the wizard was finished.
    ~AssistentePlugBoleto();
    AssistentePlugBoleto(const AssistentePlugBoleto&) = delete;
    AssistentePlugBoleto& operator=(const AssistentePlugBoleto&) = delete;

    // The first page shown: keys 1 (bank) and 2 (company).
    void paginaMostrada();
    [[nodiscard]] std::optional<AvisoAssistente> ValidaFiltros(const FiltrosAssistente& f) const;
    // Validates and adds; a refusal leaves the database as it was.
    std::optional<AvisoAssistente> AdicionaInstrucoes(const FiltrosAssistente& f);
    [[nodiscard]] QVector<LinhaAssistente> instrucoes() const;
    // Removes the instructions; refused (nothing changed) when one's remittance was generated.
    std::optional<AvisoAssistente> Remove(const QVector<double>& instrucoes);
    [[nodiscard]] QVector<RemessaGerada> remessasGeradas() const;
    void Concluir();
    void DesfazRemessas();

    [[nodiscard]] const QStringList& listaRemessas() const { return m_lista; }  // FListaRemessas
    [[nodiscard]] QString IDRemessas() const { return m_lista.join(','); }
    [[nodiscard]] bool ConcluiuWizard() const { return m_concluiu; }

private:
    QString m_conexao;
    ContaAssistente m_conta;
    QStringList m_lista;
    QVector<double> m_criadas;  // every remittance created since the wizard opened (key 99)
    bool m_concluiu = false;
};

}  // namespace quelvora::remessa
