// The PlugBoleto statements, in the ERP's dialect with bound parameters.
#include "data/plugboleto.hpp"

#include "data/banco.hpp"
#include "data/detalhe_remessa.hpp"

namespace quelvora::data::plugboleto {

// Reads one remittance together with its account's TIPO_REMESSA. The LEFT JOIN keeps the
// remittance even when no account row matches; the kind is then null and comes back as an empty
// string after trimming.
std::optional<RemessaPlugBoleto> remessa(const QString& c, double sequencialRemessa) {
    const Tabela t = consulta(c,
                              QStringLiteral("SELECT /*PRG# 7572*/ R.SEQUENCIAL_REMESSA, R.CODIGO_EMPRESA, "
                                             "R.SEQUENCIAL_CONTA_CORRENTE, C.TIPO_REMESSA FROM ZORFA_FIN.REMESSA R "
                                             "LEFT JOIN ZORFA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = "
                                             "R.SEQUENCIAL_CONTA_CORRENTE WHERE R.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
                              {{"SEQUENCIAL_REMESSA", sequencialRemessa}});
    // An unknown remittance key yields nothing rather than a zeroed struct.
    if (t.linhas.isEmpty()) return std::nullopt;
    // Only the first row is used, and its columns are read by position in SELECT order.
    const auto& l = t.linhas.first();
    return RemessaPlugBoleto{l[0].toDouble(), l[1].toDouble(), l[2].toDouble(), l[3].toString().trimmed()};
}

QString tipoRemessaConta(const QString& c, double conta) {
    // The trim makes a value stored with trailing spaces come back bare, so it can be compared
    // with "PM" or "PA".
    return detalhe::tipoRemessaConta(c, conta).trimmed();
}

QVector<InstrucaoPlugBoleto> instrucoes(const QString& c, double sequencialRemessa) {
    // The WHERE clause ends with the text of detalhe::regraAprovacao, appended as is. The LEFT
    // JOIN of CONFIG_ZORFA on 1 = 1 puts that table's columns on each row under the alias S. Rows
    // are ordered by title number, then instruction code, then instruction key.
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7572*/ I.SEQUENCIAL_INSTRUCAO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA, "
                       "I.SEQUENCIAL_TITULO_RECEBER, I.SEQUENCIAL_REMESSA, T.CODIGO_EMPRESA, T.ID_INTEGRACAO_PLUGBOLETO, "
                       "I.COMPLEMENTO FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                       "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
                       "LEFT JOIN ZORFA.CONFIG_ZORFA S ON 1 = 1 "
                       "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA AND ") +
            detalhe::regraAprovacao() +
            QStringLiteral(" ORDER BY T.NUMERO_TITULO, I.CODIGO_INSTRUCAO_COBRANCA, I.SEQUENCIAL_INSTRUCAO_RECEBER"),
        {{"SEQUENCIAL_REMESSA", sequencialRemessa}});
    QVector<InstrucaoPlugBoleto> r;
    for (const auto& l : t.linhas) {
        InstrucaoPlugBoleto i{l[0].toDouble(), l[1].toDouble(), l[2].toDouble(), l[3].toDouble(), l[4].toDouble(),
                              l[5].toString().trimmed(), std::nullopt};
        // A null COMPLEMENTO stays nullopt, so a caller can tell a missing complement from an
        // empty one.
        if (!l[6].isNull()) i.complemento = l[6].toString();
        r.push_back(i);
    }
    return r;
}

std::optional<double> ocorrenciaPlugBoleto(const QString& c, double codigoInstrucao) {
    const QVariant v = escalar(c,
                               QStringLiteral("SELECT /*PRG# 7572*/ OCORRENCIA_PLUGBOLETO FROM ZORFA_FIN.INSTRUCAO_COBRANCA "
                                              "WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO_INSTRUCAO_COBRANCA"),
                               {{"CODIGO_INSTRUCAO_COBRANCA", codigoInstrucao}});
    // Both cases give nothing: an invalid variant, treated as no row for the code, and a null
    // column.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

bool ocorrenciaCadastrada(const QString& c, double ocorrencia) {
    // Only the validity of the variant is used, not its value. A matching row's column equals the
    // bound value and so is never null; no match is treated, as in ocorrenciaPlugBoleto, as an
    // invalid variant.
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7572*/ OCORRENCIA_PLUGBOLETO FROM ZORFA_FIN.V_TIPO_INSTRUCAO_PLUGBOLETO "
                                  "WHERE OCORRENCIA_PLUGBOLETO = :OCORRENCIA_PLUGBOLETO"),
                   {{"OCORRENCIA_PLUGBOLETO", ocorrencia}})
        .isValid();
}

QVector<TituloPlugBoleto> titulosChave7(const QString& c) {
    // Reads the set a caller must first write into ZORFA.CLAUSULA_IN under CHAVE = 7. With nothing
    // under that key the list is empty. Titles come in ascending key order, and their integration
    // ids are trimmed.
    const Tabela t = consulta(c, QStringLiteral("SELECT /*PRG# 7572*/ SEQUENCIAL_TITULO_RECEBER, ID_INTEGRACAO_PLUGBOLETO "
                                                "FROM ZORFA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
                                                "(SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 7) "
                                                "ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    QVector<TituloPlugBoleto> r;
    for (const auto& l : t.linhas) r.push_back({l[0].toDouble(), l[1].toString().trimmed()});
    return r;
}

QString diretorioRemessa(const QString& c, double empresa) {
    // A company with no PARAMETROS row gives an empty string, because an invalid QVariant converts
    // to an empty QString.
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7572*/ DIRETORIO_REMESSA FROM ZORFA_FIN.PARAMETROS "
                                  "WHERE CODIGO_EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}})
        .toString();
}

void atualizaSituacaoRemessa(const QString& c, const QString& situacao, const QString& arquivo, const QString& mensagem,
                             const QString& nomeArquivo, double remessa, const QDate& dataEnvio, const QString& usuario) {
    // Overwrites the outcome columns of one remittance. The send date is bound as a timestamp at
    // midnight, so no time of day is stored.
    executaComando(c,
                   QStringLiteral("UPDATE /*PRG# 7572*/ ZORFA_FIN.REMESSA SET SITUACAO = :SITUACAO, ARQUIVO = :ARQUIVO, "
                                  "MENSAGEM = :MENSAGEM, NOME_ARQUIVO = :NOME_ARQUIVO, DATA_ENVIO = :DATA_ENVIO, "
                                  "USUARIO = :USUARIO WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
                   {{"SITUACAO", situacao},
                    {"ARQUIVO", arquivo},
                    {"MENSAGEM", mensagem},
                    {"NOME_ARQUIVO", nomeArquivo},
                    {"DATA_ENVIO", QDateTime(dataEnvio, QTime(0, 0))},
                    {"USUARIO", usuario},
                    {"SEQUENCIAL_REMESSA", remessa}});
}

void gravaErro(const QString& c, double id, double remessa, const QString& erro) {
    // The error row's id comes from the caller, not from a sequence. Its moment is the database's
    // SYSDATE.
    executaComando(c,
                   QStringLiteral("INSERT /*PRG# 7572*/ INTO ZORFA_FIN.ERROS_REMESSA_PLUGBOLETO "
                                  "(ID_ERROS_REMESSA_PLUGBOLETO, SEQUENCIAL_REMESSA, ERRO, DATA) "
                                  "VALUES (:ID_ERROS_REMESSA_PLUGBOLETO, :SEQUENCIAL_REMESSA, :ERRO, SYSDATE)"),
                   {{"ID_ERROS_REMESSA_PLUGBOLETO", id}, {"SEQUENCIAL_REMESSA", remessa}, {"ERRO", erro}});
}

void atualizaDiretorioRemessa(const QString& c, double empresa, const QString& diretorio) {
    // When the company has no PARAMETROS row, the statement touches no row and no error is raised.
    executaComando(c,
                   QStringLiteral("UPDATE /*PRG# 7572*/ ZORFA_FIN.PARAMETROS SET DIRETORIO_REMESSA = :DIRETORIO "
                                  "WHERE CODIGO_EMPRESA = :EMPRESA"),
                   {{"DIRETORIO", diretorio}, {"EMPRESA", empresa}});
}

void marcaTituloRemessaAutomatica(const QString& c, const QString& idIntegracao) {
    // Titles are selected by integration id, not by title key, so every title sharing that id
    // becomes 'PA'.
    executaComando(c,
                   QStringLiteral("UPDATE /*PRG# 7572*/ ZORFA_FIN.TITULO_RECEBER SET TIPO_REMESSA = 'PA' "
                                  "WHERE ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO_PLUGBOLETO"),
                   {{"ID_INTEGRACAO_PLUGBOLETO", idIntegracao}});
}

}  // namespace quelvora::data::plugboleto
