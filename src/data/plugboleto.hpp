// The statements behind sending a remittance to the PlugBoleto web service (program tag 7572): the
// remittance's account kind and instructions, the instruction's PlugBoleto operation and its check
// against the ERP's view, the titles of key 7 of the key-set table, and the writes of the outcome
// (remittance state, error rows with their columns named, the company's remittance folder, the
// titles marked as sent automatically). Each runs on the connection named; the caller groups the
// writes in a transaction.
#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace quelvora::data::plugboleto {

struct RemessaPlugBoleto {
    double sequencial = 0, empresa = 0, conta = 0;
    QString tipoRemessa;  // the account's TIPO_REMESSA ("PM", "PA", ...)
};
[[nodiscard]] std::optional<RemessaPlugBoleto> remessa(const QString& c, double sequencialRemessa);
// The account's TIPO_REMESSA, read afresh (empty when null).
[[nodiscard]] QString tipoRemessaConta(const QString& c, double conta);

// The remittance's instructions as its detail screen lists them (approved), in its order.
struct InstrucaoPlugBoleto {
    double instrucao = 0, codigoInstrucao = 0, titulo = 0, remessa = 0, empresa = 0;
    QString idIntegracao;
    std::optional<QString> complemento;
};
[[nodiscard]] QVector<InstrucaoPlugBoleto> instrucoes(const QString& c, double sequencialRemessa);

// OCORRENCIA_PLUGBOLETO of an instruction code (nothing when the code has none).
[[nodiscard]] std::optional<double> ocorrenciaPlugBoleto(const QString& c, double codigoInstrucao);
// Whether the operation is in ZORFA_FIN.V_TIPO_INSTRUCAO_PLUGBOLETO.
[[nodiscard]] bool ocorrenciaCadastrada(const QString& c, double ocorrencia);

// The titles under key 7 of ZORFA.CLAUSULA_IN (Q_PlugBoleto), by key.
struct TituloPlugBoleto {
    double titulo = 0;
    QString idIntegracao;
};
[[nodiscard]] QVector<TituloPlugBoleto> titulosChave7(const QString& c);

// The company's remittance folder (PARAMETROS.DIRETORIO_REMESSA).
[[nodiscard]] QString diretorioRemessa(const QString& c, double empresa);

void atualizaSituacaoRemessa(const QString& c, const QString& situacao, const QString& arquivo,
                             const QString& mensagem, const QString& nomeArquivo, double remessa,
                             const QDate& dataEnvio, const QString& usuario);
void gravaErro(const QString& c, double id, double remessa, const QString& erro);
void atualizaDiretorioRemessa(const QString& c, double empresa, const QString& diretorio);
void marcaTituloRemessaAutomatica(const QString& c, const QString& idIntegracao);

// -- the remittance wizard of PlugBoleto accounts (program tag 7574) --

// The PlugBoleto instruction codes (OCORRENCIA_PLUGBOLETO set), ascending.
[[nodiscard]] QVector<double> codigosPlugBoleto(const QString& c);
// Whether the account numbers its remittances per year.
[[nodiscard]] bool numeracaoAnual(const QString& c, double conta);
[[nodiscard]] bool remessaPossuiInstrucoes(const QString& c, double remessa);
void excluiRemessa(const QString& c, double remessa);
// The instruction's remittance has been generated (DATA_ENVIO set).
[[nodiscard]] bool instrucaoEnviada(const QString& c, double instrucao);
// Releases the instructions of the remittances under key 99 and deletes those remittances.
void desfazRemessasChave99(const QString& c);

// The wizard's instruction list: the instructions of the remittances under key 99 (approved).
struct LinhaAssistente {
    double instrucao = 0, remessa = 0, codigoInstrucao = 0, titulo = 0, valor = 0;
    QString numeroTitulo, especie, sacado, descricao, nossoNumero, complemento;
    QDate emissao, vencimento;
};
[[nodiscard]] QVector<LinhaAssistente> instrucoesAssistente(const QString& c);

// The second page: the account's and company's remittances of today whose number is under key 77.
struct RemessaGerada {
    double numero = 0;
    QString tipo;  // the description of its first instruction's code
    int titulos = 0;
    double valor = 0;
};
[[nodiscard]] QVector<RemessaGerada> remessasGeradas(const QString& c, double conta, double empresa);

}  // namespace quelvora::data::plugboleto
