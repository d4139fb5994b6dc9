// The list screen's statements (program tag 7571), in the ERP's dialect.
#include "data/remessas.hpp"

#include "data/banco.hpp"

#include "session/consulta.hpp"

namespace quelvora::data::remessas {

namespace {

// A null or invalid variant reads as 0, as with a null key or an absent result.
double numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0;
}

}  // namespace

QVector<Empresa> empresasPermitidas(const QString& c) {
    // Builds the label in SQL: the code is left-padded with zeros to at least two digits and put
    // in parentheses before the name. Code 5 gives "(05) name" and code 123 gives "(123) name".
    // Companies are sorted by that label.
    const Tabela t = consulta(c, QStringLiteral("SELECT /*PRG# 7571*/ '(' || "
                                                "LPAD(CODIGO_EMPRESA, GREATEST(2, LENGTH(CODIGO_EMPRESA)), '0') || "
                                                "') ' || RAZAO_SOCIAL TEXTO, CODIGO_EMPRESA "
                                                "FROM ZORFA.EMPRESAS_PERMITIDAS ORDER BY 1"));
    QVector<Empresa> r;
    for (const auto& l : t.linhas) r.push_back({numero(l[1]), l[0].toString()});
    return r;
}

int contaContasAtivas(const QString& c, double empresa, const QString& numeroConta) {
    // Counts only active accounts ('S') of that company with that number; several may match.
    return escalar(c,
                   QStringLiteral(
                       "SELECT /*PRG# 7571*/ COUNT(*) QTDE FROM ZORFA_FIN.CONTA_CORRENTE "
                       "WHERE ATIVA = 'S' AND CODIGO_EMPRESA = :EMPRESA AND NUMERO_CONTA = :NUMERO_CONTA"),
                   {{"EMPRESA", empresa}, {"NUMERO_CONTA", numeroConta}})
        .toInt();
}

QVector<double> contasAtivas(const QString& c, double empresa, const QString& numeroConta) {
    // Keys of the same accounts that contaAtivas counts, in the order the database returns them.
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7571*/ SEQUENCIAL_CONTA_CORRENTE FROM ZORFA_FIN.CONTA_CORRENTE "
                       "WHERE ATIVA = 'S' AND CODIGO_EMPRESA = :EMPRESA AND NUMERO_CONTA = :NUMERO_CONTA"),
        {{"EMPRESA", empresa}, {"NUMERO_CONTA", numeroConta}});
    QVector<double> r;
    for (const auto& l : t.linhas) r << numero(l[0]);
    return r;
}

std::optional<Conta> leConta(const QString& c, double sequencial) {
    // Inner joins to agency and bank mean an account missing either row gives nothing, as does an
    // inactive or unknown account. NVL turns a null yearly flag into 0.
    const Tabela t =
        consulta(c,
                 QStringLiteral("SELECT /*PRG# 7571*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, "
                                "C.NOME_CONTA_CORRENTE, C.TIPO_REMESSA, "
                                "B.CODIGO_BANCO, B.NOME, A.CODIGO_AGENCIA, A.NOME_AGENCIA, "
                                "NVL(C.NUMERACAO_REMESSA_ANUAL, 0) ANUAL "
                                "FROM ZORFA_FIN.CONTA_CORRENTE C JOIN ZORFA_FIN.AGENCIA A ON "
                                "A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                                "JOIN ZORFA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO "
                                "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL AND C.ATIVA = 'S'"),
                 {{"SEQUENCIAL", sequencial}});
    if (t.linhas.isEmpty()) return std::nullopt;
    const auto& l = t.linhas.first();
    return Conta{numero(l[0]),    l[1].toString(), l[2].toString(), l[3].toString(), numero(l[4]),
                 l[5].toString(), l[6].toString(), l[7].toString(), l[8].toInt()};
}

ConsultaPesquisa pesquisaContas(double empresa, double empresaSessao,
                                const std::optional<QString>& numeroConta) {
    // Builds the search without running it. It covers active accounts of the company, plus those
    // of every company whose FILIAL row has the session company as CODIGO_EMPRESA_FILIAL. The
    // quoted aliases are the column captions. In the kind column, PM and PA are named, and any
    // other value, null included, shows the Quelvora default.
    QString sql = QStringLiteral(
        "SELECT /*PRG# 7571*/ C.CODIGO_BANCO \"Banco\", C.NUMERO_CONTA \"Número Conta\", "
        "C.NOME_CONTA_CORRENTE \"Nome\", "
        "C.SEQUENCIAL_CONTA_CORRENTE \"ID\", DECODE(C.TIPO_REMESSA, 'PM', 'PlugBoleto Manual', 'PA', "
        "'PlugBoleto Automático', 'Quelvora Manual') \"Tipo Remessa\" FROM ZORFA_FIN.CONTA_CORRENTE C "
        "WHERE C.ATIVA = 'S' AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT "
        "F.CODIGO_EMPRESA "
        "FROM ZORFA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA_SESSAO))");
    QVariantMap params{{"EMPRESA", empresa}, {"EMPRESA_SESSAO", empresaSessao}};
    // The account number condition is appended and bound only when a number is given.
    if (numeroConta) {
        sql += QStringLiteral(" AND C.NUMERO_CONTA = :NUMERO_CONTA");
        params.insert("NUMERO_CONTA", *numeroConta);
    }
    return {sql, params};
}

QString sqlLista() {
    // Lists one account's, company's and bank's remittances, newest date first and, within a date,
    // highest number first. Each row has subqueries counting titles, summing their values (0 when
    // none) and counting PARAMETROS_COBRANCA rows. This kind decode has no default, so a kind
    // other than SM, PM or PA, or a missing account, gives null.
    return QStringLiteral(
        "SELECT /*PRG# 7571*/ R.SEQUENCIAL_REMESSA, R.DATA, R.NUMERO_REMESSA, "
        "DECODE(C.TIPO_REMESSA, 'SM', 'Quelvora (Manual)', 'PM', 'PlugBoleto (Manual)', 'PA', "
        "'PlugBoleto (Automático)') DESC_TIPO_REMESSA, "
        "(SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I WHERE I.SEQUENCIAL_REMESSA = "
        "R.SEQUENCIAL_REMESSA) TITULOS, "
        "R.NOME_ARQUIVO, R.DATA_ENVIO, R.USUARIO, R.CODIGO_EMPRESA, R.CODIGO_BANCO, "
        "R.SEQUENCIAL_CONTA_CORRENTE, "
        "R.ID_LAYOUT_REM, R.SITUACAO, R.ARQUIVO, R.MENSAGEM, C.NUMERO_CONTA, C.NOME_CONTA_CORRENTE, "
        "C.NUMERACAO_REMESSA_ANUAL, "
        "(SELECT NVL(SUM(T.VALOR), 0) FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.TITULO_RECEBER T "
        "ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
        "WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA) VALOR_AGREGADO, "
        "(SELECT COUNT(*) FROM ZORFA_FIN.PARAMETROS_COBRANCA P WHERE P.SEQUENCIAL_REMESSA = "
        "R.SEQUENCIAL_REMESSA) "
        "REMESSA_PARAMETRO_COBRANCA, "
        "CAST(NULL AS VARCHAR2(20)) IDENTIFICADOR_REMESSA, CAST(NULL AS VARCHAR2(20)) "
        "IDENTIFICADOR_REMESSA_SEM_EXT "
        "FROM ZORFA_FIN.REMESSA R LEFT JOIN ZORFA_FIN.CONTA_CORRENTE C "
        "ON C.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE "
        "WHERE R.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CT_CORRENTE AND R.CODIGO_EMPRESA = :EMPRESA "
        "AND R.CODIGO_BANCO = :CODIGO_BANCO ORDER BY R.DATA DESC, R.NUMERO_REMESSA DESC");
}

double proximoNumero(const QString& c, double empresa, double conta, std::optional<int> ano) {
    // Next number is the highest used plus 1, or 1 when none exists. With ano, only remittances
    // dated in [1 Jan ano, 1 Jan ano+1) count, so yearly numbering restarts at 1 each year. Two
    // sessions reading at once get the same number unless the account row is locked first.
    QString sql = QStringLiteral(
        "SELECT /*PRG# 7571*/ NVL(MAX(NUMERO_REMESSA), 0) + 1 NUMERO_REMESSA FROM ZORFA_FIN.REMESSA "
        "WHERE CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_CONTA_CORRENTE = :CONTA");
    QVariantMap p{{"EMPRESA", empresa}, {"CONTA", conta}};
    if (ano) {
        sql += QStringLiteral(" AND DATA >= :INICIO AND DATA < :FIM");
        p.insert("INICIO", QDateTime(QDate(*ano, 1, 1), QTime(0, 0)));
        p.insert("FIM", QDateTime(QDate(*ano + 1, 1, 1), QTime(0, 0)));
    }
    return numero(escalar(c, sql, p));
}

bool numeroEmUso(const QString& c, double empresa, double conta, double numeroRemessa, std::optional<int> ano,
                 double excetoRemessa) {
    // True when another remittance of that account and company already holds the number.
    // excetoRemessa leaves out the remittance being edited, and the same year window applies when
    // ano is given.
    QString sql = QStringLiteral(
        "SELECT /*PRG# 7571*/ COUNT(*) QTDE FROM ZORFA_FIN.REMESSA WHERE CODIGO_EMPRESA = :EMPRESA "
        "AND SEQUENCIAL_CONTA_CORRENTE = :CONTA AND NUMERO_REMESSA = :NUMERO AND SEQUENCIAL_REMESSA <> "
        ":EXCETO");
    QVariantMap p{
        {"EMPRESA", empresa}, {"CONTA", conta}, {"NUMERO", numeroRemessa}, {"EXCETO", excetoRemessa}};
    if (ano) {
        sql += QStringLiteral(" AND DATA >= :INICIO AND DATA < :FIM");
        p.insert("INICIO", QDateTime(QDate(*ano, 1, 1), QTime(0, 0)));
        p.insert("FIM", QDateTime(QDate(*ano + 1, 1, 1), QTime(0, 0)));
    }
    return escalar(c, sql, p).toInt() > 0;
}

void travaConta(const QString& c, double conta) {
    // Locks the account row with SELECT ... FOR UPDATE, so another session locking the same
    // account waits until this transaction ends. The lock lasts only while a transaction is open.
    // SQLite has no FOR UPDATE, so the lock is skipped there.
    if (sessao::dialetoDe(conexao(c)) == sessao::Dialeto::Sqlite) return;
    executa(c,
            QStringLiteral("SELECT /*PRG# 7571*/ SEQUENCIAL_CONTA_CORRENTE FROM ZORFA_FIN.CONTA_CORRENTE "
                           "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA FOR UPDATE"),
            {{"CONTA", conta}});
}

}  // namespace quelvora::data::remessas
