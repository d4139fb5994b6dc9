// The statements of the remittance detail screen (program tag 7572) and of the adding dialog (tag
// 7574), as plain calls on a named connection: the instruction rows and their summary, the
// remittance's situation and failures, the removal protocol over the key-set table, undo, and the
// one UPDATE per adding mode that stamps every eligible instruction with the remittance's key.
// Every value travels as a bound parameter; statement texts come from this file only.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <optional>

namespace quelvora::data::detalhe {

// Which instructions of a remittance are shown and sent: approved titles (approval null or "A")
// and, when the ERP approves payments (CONFIG_ZORFA.APROVACAO_PAGAMENTO = 1), approved
// instructions. The writers' title query applies this same text (aliases I, T, S).
[[nodiscard]] QString regraAprovacao();

// Q_InstrucaoTitulo: the remittance's instruction rows (parameter SEQUENCIAL_REMESSA), with the
// screen's selection column SELECIONA at 0.
[[nodiscard]] QString sqlInstrucoes();
// Q_Resumo: one row per instruction code (INSTRUCAO, DESCRICAO, QUANTIDADE, VALOR).
[[nodiscard]] QString sqlResumo();

struct Cabecalho {
    double sequencial = 0, empresa = 0, banco = 0, conta = 0, numero = 0;
    QDateTime data;
    QDateTime dataEnvio;  // null while not generated
    QString nomeArquivo, situacao, mensagem, arquivo;
    QString tipoRemessa;  // the account's TIPO_REMESSA
    int layout = 1;
};
[[nodiscard]] std::optional<Cabecalho> leCabecalho(const QString& c, double remessa);
// TipoRemessaConta: TIPO_REMESSA of the account.
[[nodiscard]] QString tipoRemessaConta(const QString& c, double conta);
[[nodiscard]] std::optional<int> layoutConta(const QString& c, double conta);
// The session user's PERMITE_DESFAZER_REMESSA_BANC; nothing without an employee row.
[[nodiscard]] std::optional<int> permiteDesfazer(const QString& c);
// The bank has a routine name, or one of its accounts uses the CobreBemX component.
[[nodiscard]] bool bancoConfigurado(const QString& c, double banco);
[[nodiscard]] QStringList falhas(const QString& c, double remessa);

// Removal. The keys go to key 0 of the key-set table; `relacionadas` lists those whose title has
// other instructions in the remittance not listed under key 0 (code, title number, key).
struct Relacionada {
    QString codigo, titulo;
    double instrucao = 0;
};
void listaParaRemocao(const QString& c, const QVector<double>& instrucoes);
[[nodiscard]] QVector<Relacionada> relacionadas(const QString& c, double remessa);
// Takes those keys off key 0 (through key 99, emptied afterwards).
void retiraDaRemocao(const QString& c, const QVector<double>& instrucoes);
void limpaRemocao(const QString& c);
// The ERP's REMOVE_INSTRUCAO_REMESSA: without a remittance, the instructions under key 0; with
// one, every instruction of it.
void removeInstrucoes(const QString& c, std::optional<double> remessa);
// Clears the generation date (the file name and user stay).
void desfazRemessa(const QString& c, double remessa);

// The active accounts with that number, of any company.
struct ContaRemessa {
    double sequencial = 0, empresa = 0, banco = 0;
    bool numeracaoAnual = false;
};
[[nodiscard]] QVector<ContaRemessa> contasPorNumero(const QString& c, const QString& numero);
// A new remittance of the account: key from ZORFA_FIN.SQ_REMESSA, the server's date.
double insereRemessa(const QString& c, double empresa, double banco, double conta, double numero);

// The account search of a new remittance: active accounts of the bank (:CODIGO_BANCO) of the
// company (:EMPRESA) or of the companies whose branch it is ("Conta", "Nome", "ID").
[[nodiscard]] QString sqlPesquisaContas();

// -- adding instructions --
enum class ModoAdicao { Todas = 1, Periodo = 2, Titulo = 3, Pastas = 4, Bordero = 5 };
struct CriteriosAdicao {
    double remessa = 0, conta = 0, banco = 0;
    double empresaRemessa = 0, empresaSelecionada = 0;
    QDate dataRemessa;
    QDate inicial, final;
    QString numeroTitulo;
    double bordero = 0;
    std::optional<QString> especie;         // the kind filter, when ticked
    std::optional<QString> instrucaoAtual;  // the PlugBoleto restriction, when it applies
};
// The mode's UPDATE, as sent (with or without the optional kind and PlugBoleto lines).
[[nodiscard]] QString sqlAdicao(ModoAdicao modo, bool especie, bool plugBoleto);
// Runs it once; the number of instructions stamped.
int adicionaInstrucoes(const QString& c, ModoAdicao modo, const CriteriosAdicao& k);
[[nodiscard]] bool especieExiste(const QString& c, const QString& codigo);
// The distinct effective accounts of the typed title's pending instructions and of the
// instructions already in the remittance (Q_RB3).
[[nodiscard]] int contasDoTituloEDaRemessa(const QString& c, const CriteriosAdicao& k);
// Keys 1 (bank) and 2 (company) of the key-set table, read by the search lists.
void preparaPesquisas(const QString& c, double banco, double empresa);
[[nodiscard]] QString sqlPesquisaTitulos();
[[nodiscard]] QString sqlPesquisaEspecies();
[[nodiscard]] QString sqlPesquisaBorderos();

}  // namespace quelvora::data::detalhe
