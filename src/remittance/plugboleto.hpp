// Sending a remittance of a PlugBoleto account ("PM" manual, "PA" automatic) to the PlugBoleto web
// service instead of writing its file. The remittance's collection instruction chooses the batch:
// operation 99 registers the titles and has the service generate the remittance file, 98 writes
// them off, any other (0 due date, 1 value, 2 rebate, ...) changes them. In manual mode the
// service's result is read (after a pause for a write-off or change batch, whose protocol is then
// consulted): the file it returns is saved where the user chooses, the remittance takes the state
// the service reports, and each refused title becomes an error row of the remittance. In automatic
// mode the service forwards the batch to the bank: the remittance is recorded as sent and a copy of
// the batch is kept in "QUELVORARemessaAutomatica.txt".
//
// The outcome of one batch is written in one transaction, after the service accepted it; titles of
// a change batch are marked only then. When the service accepted a batch but recording it fails,
// the error says so and names the protocol, so that nobody sends it again unknowingly.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "plugboleto/cliente_http_plugboleto.hpp"
#include "plugboleto/json_plugboleto.hpp"
#include "remittance/interacao_plugboleto.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::remessa {

// The service accepted a batch but its outcome could not be recorded (nothing of it was written).
class ErroRegistroPlugBoleto : public Erro {
public:
    using Erro::Erro;
};

struct OpcoesPlugBoleto {
    plugboleto::FabricaClientes clientes;  // CriaClientePlugBoleto; default: Qt Network with the settings
    plugboleto::Espera* espera = nullptr;  // the pauses before consultations; default: an event loop
    QString pastaAutomatica;               // the automatic mode's folder; default: the settings'
    int esperaBaixaMs = 2500, esperaAlteracaoMs = 5000;
};

enum class ResultadoPlugBoleto {
    Enviado,    // a batch went to the service and its outcome was recorded
    Abandonado, // a warning was shown and nothing was sent
    Ignorado,   // the account is not a PlugBoleto account (or the remittance has no instruction)
};

// The generation of a PlugBoleto remittance: reads its instructions, chooses the batch by their
// operation code, sends it and records the outcome, then clears key 7 of the key-set table.
// Throws quelvora::Erro (plugboleto::ErroHttpPlugBoleto, plugboleto::ErroRespostaPlugBoleto,
// ErroRegistroPlugBoleto, ...) with the user's message; the messages never carry the token.
ResultadoPlugBoleto EnviaRemessaPlugBoleto(const QSqlDatabase& db, qint64 sequencialRemessa,
                                           InteracaoPlugBoleto& interacao, OpcoesPlugBoleto opcoes = {});

// The file name of the automatic mode's copy of the last batch.
inline constexpr const char* kArquivoRemessaAutomatica = "QUELVORARemessaAutomatica.txt";

// -- implementation details below --

// The client's operations, one object per generation. Modes: 0 manual, 1 automatic.
class ClientePlugBoleto {
public:
    ClientePlugBoleto(const QSqlDatabase& db, InteracaoPlugBoleto& interacao, OpcoesPlugBoleto opcoes);

    void EnviaRemessaPlugBoleto(const std::vector<std::string>& ids, double remessa, int modo, double empresa);
    void EnviaBaixaPlugBoleto(const std::vector<std::string>& ids, double remessa, int modo, double empresa);
    // False when the service refused the batch (the warning was shown).
    // `codigoInstrucao`: the instruction code the refusal's warning names (the last row's).
    bool EnviaAlteracaoPlugBoleto(const std::vector<plugboleto::LinhaLote>& linhas, double codigoInstrucao,
                                  long long operacao, int modo, double remessa, double empresa);
    // `protocolo`: the batch's protocol, named when recording fails (empty for a remittance batch).
    void TrataResultadoRemessa(const QByteArray& resposta, double remessa, double empresa, const QString& protocolo);
    void RegistraRemessaAutomatica(double remessa, const QByteArray& postado);

private:
    void AtualizaSituacaoRemessa(const QString& letra, const QString& arquivo, const QString& mensagem,
                                 const QString& nome, double remessa);
    void GravaErroRemessaPlugBoleto(double remessa, const QString& erro);
    void MarcaTituloRemessaAutomatica(const QString& idIntegracao);
    void ConsultaSituacaoBoletos(const std::vector<std::string>& ids);
    QByteArray pede(const QString& metodo, const QString& caminho, const QByteArray& corpo = {});
    void gravaCopiaLocal(const QByteArray& texto);
    void marcaTitulos(const std::vector<plugboleto::LinhaLote>& linhas);
    void espera(int ms);

    QSqlDatabase m_db;
    QString m_conexao;
    InteracaoPlugBoleto& m_interacao;
    OpcoesPlugBoleto m_opcoes;
};

}  // namespace quelvora::remessa
