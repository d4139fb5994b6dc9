// qryLocalizaTitulo, the title-and-account query that completes a return item: the title's row with
// the account to credit (a parameter), its agency, the company's posting parameters, and the
// history, write-off type and wallet of the ERP's return rules for the original account when they
// give them; or, when the title does not exist but the account does, a row with the account only
// (nosso número "." and the rest null). History, write-off type and wallet come from the first row
// of the ERP's pipelined function; the embedded database keeps those rules in a table instead, and
// its text is run as written (the stored routine under its flat name).
#include "session/sql_retorno.hpp"

namespace quelvora::sessao::sql {
namespace {

// The title's row: its columns, the account to credit (a parameter) and the rule's columns.
#define QV_LINHA_TITULO(VALOR_ABERTO, REGRA_HISTORICO, REGRA_BAIXA, REGRA_CARTEIRA, JUNCAO_REGRA)                      \
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.NUMERO_TITULO, "               \
    "COALESCE(T.NUMERO_TITULO_BANCO, '.') NOSSO_NUMERO, "                                                               \
    VALOR_ABERTO "(T.SEQUENCIAL_TITULO_RECEBER) VALOR, "                               \
    "T.VALOR_MORA_DIARIA, T.PORCENTAGEM_MORA_DIARIA, T.DATA_BAIXA, T.DATA_DESCONTO, T.DESCONTO, T.DATA_VENCIMENTO, " \
    "(SELECT COUNT(*) FROM ZORFA_FIN.RECEBIMENTO RC "                                                              \
    "  WHERE RC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTD_RECEBIMENTO, "                          \
    "C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.DIGITO DIGITO_CONTA, A.CODIGO_AGENCIA, A.DIGITO_AGENCIA, "       \
    "P.CODIGO_ESPECIE_MOVIMENTO, COALESCE(" REGRA_HISTORICO ", P.CODIGO_HISTORICO) CODIGO_HISTORICO, "                   \
    "COALESCE(" REGRA_BAIXA ", P.CODIGO_TIPO_BAIXA) CODIGO_TIPO_BAIXA, P.CONTA_ACRESCIMO1, P.TIPO_DESCONTO_COBRANCA, "   \
    "P.INSTRUCAO_ABATIMENTO_COBRANCA, P.CONTA_DESCONTO1, COALESCE(" REGRA_CARTEIRA ", P.CARTEIRA_TITULO) CARTEIRA_TITULO, " \
    "E.CODIGO_CARTEIRA CARTEIRA_ESP_COBRANCA "                                                                     \
    "FROM ZORFA_FIN.TITULO_RECEBER T "                                                                             \
    "LEFT JOIN ZORFA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente "            \
    "LEFT JOIN ZORFA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "                                 \
    "LEFT JOIN ZORFA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "                               \
    "LEFT JOIN ZORFA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "                      \
    JUNCAO_REGRA

#define QV_COLUNAS_TITULO(VALOR_ABERTO, REGRA_HISTORICO, REGRA_BAIXA, REGRA_CARTEIRA, JUNCAO_REGRA)                     \
    QV_LINHA_TITULO(VALOR_ABERTO, REGRA_HISTORICO, REGRA_BAIXA, REGRA_CARTEIRA, JUNCAO_REGRA)                          \
    "WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber "                                               \
    "UNION ALL "                                                                                                   \
    "SELECT NULL, NULL, NULL, NULL, '.', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "                          \
    "C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.DIGITO, A.CODIGO_AGENCIA, A.DIGITO_AGENCIA, "                   \
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL "                                                        \
    "FROM ZORFA_FIN.CONTA_CORRENTE C LEFT JOIN ZORFA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA " \
    "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente "                                               \
    "AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.TITULO_RECEBER X "                                                    \
    "  WHERE X.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber)"

// The same rows for every title whose key lies in a range, in key order: what the query above gives
// for each of those titles (a title outside the range, or a key without title, is asked one by one).
#define QV_FAIXA_TITULOS(VALOR_ABERTO, REGRA_HISTORICO, REGRA_BAIXA, REGRA_CARTEIRA, JUNCAO_REGRA)                      \
    QV_LINHA_TITULO(VALOR_ABERTO, REGRA_HISTORICO, REGRA_BAIXA, REGRA_CARTEIRA, JUNCAO_REGRA)                          \
    "WHERE T.SEQUENCIAL_TITULO_RECEBER BETWEEN :DE AND :ATE ORDER BY T.SEQUENCIAL_TITULO_RECEBER"

#define QV_REGRA_ORACLE(COLUNA, TITULO)                                                                            \
    "(SELECT R." COLUNA " FROM TABLE(ZORFA_FIN.PKG_CONTA_CORRENTE.PPL_CONTA_CORRENTE_RETORNO("                      \
    ":SEQUENCIAL_CONTA_ORIGINAL, " TITULO ", :CARTEIRA_BANCO)) R WHERE ROWNUM = 1)"
// The embedded database reads its rule once per row, in a join: the rule of the bank wallet, else
// the account's rule for any wallet.
#define QV_REGRA_SQLITE                                                                                            \
    "LEFT JOIN ZORFA_FIN.REGRA_CONTA_RETORNO R ON R.ROWID = COALESCE("                                             \
    "(SELECT X.ROWID FROM ZORFA_FIN.REGRA_CONTA_RETORNO X WHERE X.SEQUENCIAL_CONTA_CORRENTE = "                   \
    ":SEQUENCIAL_CONTA_ORIGINAL AND X.CARTEIRA_BANCO = :CARTEIRA_BANCO LIMIT 1), "                                  \
    "(SELECT X.ROWID FROM ZORFA_FIN.REGRA_CONTA_RETORNO X WHERE X.SEQUENCIAL_CONTA_CORRENTE = "                   \
    ":SEQUENCIAL_CONTA_ORIGINAL AND X.CARTEIRA_BANCO IS NULL LIMIT 1)) "

}  // namespace

const Sql kQryLocalizaTitulo{
    QV_COLUNAS_TITULO("ZORFA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
                      QV_REGRA_ORACLE("CODIGO_HISTORICO", ":sequencial_titulo_receber"),
                      QV_REGRA_ORACLE("CODIGO_TIPO_BAIXA", ":sequencial_titulo_receber"),
                      QV_REGRA_ORACLE("CARTEIRA", ":sequencial_titulo_receber"), ""),
    QV_COLUNAS_TITULO("ZORFA_FIN__PKG_TITULO_RECEBER__VALOR_ABERTO", "R.CODIGO_HISTORICO", "R.CODIGO_TIPO_BAIXA",
                      "R.CARTEIRA", QV_REGRA_SQLITE),
    "the ERP computes its return rules in a pipelined table function, which SQLite cannot express; the embedded "
    "database keeps them in a table (as for kContaCorrenteRetorno)"};

const Sql kFaixaLocalizaTitulo{
    QV_FAIXA_TITULOS("ZORFA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
                     QV_REGRA_ORACLE("CODIGO_HISTORICO", "T.SEQUENCIAL_TITULO_RECEBER"),
                     QV_REGRA_ORACLE("CODIGO_TIPO_BAIXA", "T.SEQUENCIAL_TITULO_RECEBER"),
                     QV_REGRA_ORACLE("CARTEIRA", "T.SEQUENCIAL_TITULO_RECEBER"), ""),
    QV_FAIXA_TITULOS("ZORFA_FIN__PKG_TITULO_RECEBER__VALOR_ABERTO", "R.CODIGO_HISTORICO", "R.CODIGO_TIPO_BAIXA",
                     "R.CARTEIRA", QV_REGRA_SQLITE),
    "as kQryLocalizaTitulo"};

#undef QV_REGRA_SQLITE
#undef QV_REGRA_ORACLE
#undef QV_COLUNAS_TITULO
#undef QV_FAIXA_TITULOS
#undef QV_LINHA_TITULO

}  // namespace quelvora::sessao::sql
