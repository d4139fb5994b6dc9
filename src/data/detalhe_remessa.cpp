// The detail screen's statements (program tag 7572): rows, summary, situation, removal, undo.
#include "data/detalhe_remessa.hpp"

#include "data/banco.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::data::detalhe {

namespace {

// Statements and readers for the detail screen of one remessa, each run through banco's
// executa-based helpers, with numero turning null or invalid numbers into 0. The instruction list
// and the summary share regraAprovacao's filter, which needs the aliases T, S and I. Removal works
// on the session's CLAUSULA_IN list under key 0. listaParaRemocao fills that list, relacionadas
// reads it to find instructions that would split a title, and retiraDaRemocao trims it through
// scratch key 99. removeInstrucoes and desfazRemessa then change the data, and contasPorNumero and
// insereRemessa serve remessa creation.
double numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0;
}

}  // namespace

// A null title approval counts as 'A'. When the config's APROVACAO_PAGAMENTO is 0 or null (also
// when there is no config row, since S is left-joined on 1 = 1), the instruction's own approval is
// ignored; otherwise it must be 'A'. For example, title 'A', config 1 and instruction 'P' leaves
// that row out.
QString regraAprovacao() {
    return QStringLiteral(
        "NVL(T.SITUACAO_APROVACAO, 'A') = 'A' AND (NVL(S.APROVACAO_PAGAMENTO, 0) = 0 OR I.SITUACAO_APROVACAO = 'A')");
}

// Every row starts with SELECIONA = 0. With IMPRESSAO_VENCIMENTO_FAT 'O' the due date shown is the
// original one, falling back to the current one. SITUACAO depends on whether the remessa has a
// send date. The account is the title's own, or else its bank's account.
QString sqlInstrucoes() {
    return QStringLiteral(
               "SELECT /*PRG# 7572*/ 0 SELECIONA, T.NUMERO_TITULO, ET.CODIGO_ESPECIE, CL.RAZAO_SOCIAL, T.DATA_EMISSAO, "
               "DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO), "
               "T.DATA_VENCIMENTO) DATA_VENCIMENTO_ORIGINAL, "
               "CASE WHEN R.DATA_ENVIO IS NULL THEN 'Não Envio  ' ELSE 'Enviado' END SITUACAO, T.VALOR, "
               "IC.DESCRICAO, T.NUMERO_TITULO_BANCO, T.NOSSO_NUMERO_BCOCORRESPONDENTE, "
               "NVL(CT.NUMERO_CONTA, CB.NUMERO_CONTA) CONTA_CORRENTE_TITULO, I.SEQUENCIAL_BORDERO, "
               "T.ID_ESPECIE_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, I.SEQUENCIAL_INSTRUCAO_RECEBER, "
               "I.SEQUENCIAL_REMESSA, I.CODIGO_INSTRUCAO_COBRANCA, I.SEQUENCIAL_TITULO_RECEBER, I.DATA, I.USUARIO, "
               "I.COMPLEMENTO, T.ID_INTEGRACAO_PLUGBOLETO, T.CODIGO_EMPRESA, T.HOMOLOGACAO "
               "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
               "JOIN ZORFA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA "
               "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
               "LEFT JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
               "LEFT JOIN ZORFA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
               "LEFT JOIN ZORFA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
               "LEFT JOIN ZORFA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
               "LEFT JOIN ZORFA_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
               "LEFT JOIN ZORFA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
               "LEFT JOIN ZORFA_FIN.CONTA_CORRENTE CB ON CB.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
               "LEFT JOIN ZORFA.CONFIG_ZORFA S ON 1 = 1 "
               "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA AND ") +
           regraAprovacao() + QStringLiteral(" ORDER BY T.NUMERO_TITULO, I.CODIGO_INSTRUCAO_COBRANCA");
}

// One row per instruction code. QUANTIDADE counts distinct titles, so a title with two rows of the
// same code counts once. VALOR adds up the complement as a number when TIPO_COMPLEMENTO is 'N'
// (complements "10" and "5" give 15), and otherwise the title value of each row.
QString sqlResumo() {
    return QStringLiteral(
               "SELECT /*PRG# 7572*/ IC.CODIGO_INSTRUCAO_COBRANCA INSTRUCAO, IC.DESCRICAO, "
               "COUNT(DISTINCT I.SEQUENCIAL_TITULO_RECEBER) QUANTIDADE, "
               "SUM(CASE WHEN IC.TIPO_COMPLEMENTO = 'N' THEN TO_NUMBER(I.COMPLEMENTO) ELSE T.VALOR END) VALOR "
               "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
               "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
               "JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
               "LEFT JOIN ZORFA.CONFIG_ZORFA S ON 1 = 1 "
               "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA AND ") +
           regraAprovacao() +
           QStringLiteral(" GROUP BY IC.CODIGO_INSTRUCAO_COBRANCA, IC.DESCRICAO ORDER BY IC.DESCRICAO");
}

// The quoted aliases are the headers the search shows. :EMPRESA appears twice but is one
// parameter, so it is bound from one map entry. Accounts belong to the company itself or to
// companies whose filial link points to it.
QString sqlPesquisaContas() {
    return QStringLiteral(
        "SELECT /*PRG# 7572*/ C.NUMERO_CONTA \"Conta\", C.NOME_CONTA_CORRENTE \"Nome\", "
        "C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM ZORFA_FIN.CONTA_CORRENTE C "
        "WHERE C.ATIVA = 'S' AND C.CODIGO_BANCO = :CODIGO_BANCO AND (C.CODIGO_EMPRESA = :EMPRESA OR "
        "C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZORFA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = "
        ":EMPRESA)) ORDER BY C.NUMERO_CONTA");
}

// The indexes below follow the SELECT list, so a column added to it must be read in the same
// position. Unknown situation codes pass through as they are. When the account is missing, the
// type falls back to 'SM' and the layout to 1. No remessa row gives nullopt.
std::optional<Cabecalho> leCabecalho(const QString& c, double remessa) {
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7572*/ R.SEQUENCIAL_REMESSA, R.CODIGO_EMPRESA, R.CODIGO_BANCO, "
                       "R.SEQUENCIAL_CONTA_CORRENTE, R.NUMERO_REMESSA, R.DATA, R.DATA_ENVIO, R.NOME_ARQUIVO, "
                       "DECODE(R.SITUACAO, 'G', 'Gerada', 'E', 'Enviada', 'F', 'Falha', R.SITUACAO) SITUACAO, "
                       "R.MENSAGEM, NVL(C.TIPO_REMESSA, 'SM') TIPO_REMESSA, NVL(C.LAYOUT_REMESSA, 1) LAYOUT "
                       "FROM ZORFA_FIN.REMESSA R LEFT JOIN ZORFA_FIN.CONTA_CORRENTE C "
                       "ON C.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE "
                       "WHERE R.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
        {{"SEQUENCIAL_REMESSA", remessa}});
    if (t.linhas.isEmpty()) return std::nullopt;
    const auto& l = t.linhas.first();
    Cabecalho h;
    h.sequencial = numero(l[0]);
    h.empresa = numero(l[1]);
    h.banco = numero(l[2]);
    h.conta = numero(l[3]);
    h.numero = numero(l[4]);
    h.data = l[5].toDateTime();
    // A null send date is kept as an invalid QDateTime, so callers can test isValid to tell
    // whether the remessa was sent.
    h.dataEnvio = l[6].isNull() ? QDateTime() : l[6].toDateTime();
    h.nomeArquivo = l[7].toString();
    h.situacao = l[8].toString();
    h.mensagem = l[9].toString();
    h.tipoRemessa = l[10].toString();
    h.layout = l[11].toInt();
    return h;
}

// When there is no such account, the invalid result becomes an empty string.
QString tipoRemessaConta(const QString& c, double conta) {
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7572*/ TIPO_REMESSA FROM ZORFA_FIN.CONTA_CORRENTE "
                                  "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                   {{"CONTA", conta}})
        .toString();
}

std::optional<int> layoutConta(const QString& c, double conta) {
    const QVariant v = escalar(c,
                               QStringLiteral("SELECT /*PRG# 7572*/ LAYOUT_REMESSA FROM ZORFA_FIN.CONTA_CORRENTE "
                                              "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                               {{"CONTA", conta}});
    // Both no row and a null layout give nullopt, so callers can tell an unset layout from layout
    // 0.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toInt();
}

// Looks up the database's current user. No employee row gives nullopt, and a null flag is read as
// 0 through NVL.
std::optional<int> permiteDesfazer(const QString& c) {
    const QVariant v = escalar(c, QStringLiteral("SELECT /*PRG# 7572*/ NVL(PERMITE_DESFAZER_REMESSA_BANC, 0) "
                                                 "FROM ZORFA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

// The bank counts as configured when its electronic remittance setting is not blank, or when any
// of its accounts has UTILIZA_COBREBEMX = 1.
bool bancoConfigurado(const QString& c, double banco) {
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7572*/ COUNT(*) FROM ZORFA_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO "
                                  "AND (TRIM(B.REMESSA_COBRANCA_ELETRONICA) IS NOT NULL OR EXISTS (SELECT 1 FROM "
                                  "ZORFA_FIN.CONTA_CORRENTE C WHERE C.CODIGO_BANCO = B.CODIGO_BANCO "
                                  "AND C.UTILIZA_COBREBEMX = 1))"),
                   {{"BANCO", banco}})
               .toInt() > 0;
}

QStringList falhas(const QString& c, double remessa) {
    const Tabela t = consulta(c,
                              QStringLiteral("SELECT /*PRG# 7572*/ ERRO FROM ZORFA_FIN.ERROS_REMESSA_PLUGBOLETO "
                                             "WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA "
                                             "ORDER BY ID_ERROS_REMESSA_PLUGBOLETO"),
                              {{"SEQUENCIAL_REMESSA", remessa}});
    QStringList r;
    // The messages come in the table's ID order, one string per row.
    for (const auto& l : t.linhas) r << l[0].toString();
    return r;
}

void listaParaRemocao(const QString& c, const QVector<double>& instrucoes) {
    const QSqlDatabase db = conexao(c);
    // Clearing first makes key 0 hold exactly these instruction keys. relacionadas and
    // retiraDaRemocao read this list, so it must be filled before them.
    sessao::LimpaClausulaIn(db, 0);
    for (double k : instrucoes) sessao::InsereClausulaIn(db, 0, k);
}

QVector<Relacionada> relacionadas(const QString& c, double remessa) {
    // Returns listed instructions whose title has instructions in this remessa that are not all
    // listed. A title with 3 instructions, 2 of them listed, compares 3 with 2, so both listed
    // ones are returned; with all 3 listed the counts match and none are.
    const Tabela t = consulta(
        c,
        QStringLiteral(
            "SELECT /*PRG# 7572*/ I.CODIGO_INSTRUCAO_COBRANCA, T.NUMERO_TITULO, I.SEQUENCIAL_INSTRUCAO_RECEBER "
            "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
            "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
            "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA "
            "AND I.SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 0) "
            "AND (SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I2 WHERE I2.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA "
            "AND I2.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER) <> "
            "(SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I3 WHERE I3.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA "
            "AND I3.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
            "AND I3.SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 0)) "
            "ORDER BY T.NUMERO_TITULO, I.CODIGO_INSTRUCAO_COBRANCA"),
        {{"SEQUENCIAL_REMESSA", remessa}});
    QVector<Relacionada> r;
    for (const auto& l : t.linhas)
        r.push_back({QString::number(numero(l[0]), 'f', 0), l[1].toString(), numero(l[2])});
    return r;
}

void retiraDaRemocao(const QString& c, const QVector<double>& instrucoes) {
    const QSqlDatabase db = conexao(c);
    // Key 99 is scratch: it holds the keys to drop so that one DELETE can take them out of key 0,
    // and it is cleared before and after use.
    sessao::LimpaClausulaIn(db, 99);
    for (double k : instrucoes) sessao::InsereClausulaIn(db, 99, k);
    executaComando(c, QStringLiteral("DELETE /*PRG# 7572*/ FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO IN "
                                     "(SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 99)"));
    sessao::LimpaClausulaIn(db, 99);
}

void limpaRemocao(const QString& c) {
    // Empties the removal list under key 0.
    sessao::LimpaClausulaIn(conexao(c), 0);
}

void removeInstrucoes(const QString& c, std::optional<double> remessa) {
    // With a remessa, the procedure gets its key; without one, it is called with no argument. The
    // block ends with COMMIT, and executa may run an anonymous block as several translated
    // statements.
    if (remessa)
        executaComando(c,
                       QStringLiteral("BEGIN /*PRG# 7572*/ ZORFA_FIN.PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA("
                                      ":SEQUENCIAL_REMESSA); COMMIT; END;"),
                       {{"SEQUENCIAL_REMESSA", *remessa}});
    else
        executaComando(c, QStringLiteral("BEGIN /*PRG# 7572*/ ZORFA_FIN.PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA; "
                                         "COMMIT; END;"));
}

void desfazRemessa(const QString& c, double remessa) {
    // With DATA_ENVIO null, the instruction list shows the remessa as not sent.
    executaComando(c,
                   QStringLiteral("UPDATE /*PRG# 7572*/ ZORFA_FIN.REMESSA SET DATA_ENVIO = NULL "
                                  "WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
                   {{"SEQUENCIAL_REMESSA", remessa}});
}

QVector<ContaRemessa> contasPorNumero(const QString& c, const QString& numeroConta) {
    // Tagged 7571, unlike the rest of this file. Only an active account with
    // NUMERACAO_REMESSA_ANUAL exactly 1 gets the flag set to true; null is read as 0 and gives
    // false.
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7571*/ C.SEQUENCIAL_CONTA_CORRENTE, C.CODIGO_EMPRESA, A.CODIGO_BANCO, "
                       "NVL(C.NUMERACAO_REMESSA_ANUAL, 0) FROM ZORFA_FIN.CONTA_CORRENTE C "
                       "JOIN ZORFA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                       "WHERE C.ATIVA = 'S' AND (C.NUMERO_CONTA = :NUMERO_CONTA "
                       // "528" names the account "0000528" too, unless an account is numbered "528"
                       "OR (LTRIM(TRIM(C.NUMERO_CONTA), '0') = LTRIM(TRIM(:NUMERO_CONTA), '0') "
                       "AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.CONTA_CORRENTE X "
                       "WHERE X.ATIVA = 'S' AND X.NUMERO_CONTA = :NUMERO_CONTA))) ORDER BY 1"),
        {{"NUMERO_CONTA", numeroConta}});
    QVector<ContaRemessa> r;
    for (const auto& l : t.linhas) r.push_back({numero(l[0]), numero(l[1]), numero(l[2]), l[3].toInt() == 1});
    return r;
}

double insereRemessa(const QString& c, double empresa, double banco, double conta, double numeroRemessa) {
    const QSqlDatabase db = conexao(c);
    // The sequence value is taken before the insert so the new key can be returned. The date comes
    // from the server rather than the local clock.
    const double chave = sessao::ProximoSequencial(db, "ZORFA_FIN.SQ_REMESSA");
    executaComando(c,
                   QStringLiteral("INSERT /*PRG# 7571*/ INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, "
                                  "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA, NUMERO_REMESSA) VALUES "
                                  "(:SEQUENCIAL_REMESSA, :EMPRESA, :BANCO, :CONTA, :DATA, :NUMERO)"),
                   {{"SEQUENCIAL_REMESSA", chave},
                    {"EMPRESA", empresa},
                    {"BANCO", banco},
                    {"CONTA", conta},
                    {"DATA", sessao::DataHoraServidor(db)},
                    {"NUMERO", numeroRemessa}});
    return chave;
}

}  // namespace quelvora::data::detalhe
