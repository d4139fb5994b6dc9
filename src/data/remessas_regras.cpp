// The list screen's save, delete and sweep statements and the report's rows (program tag 7571).
#include "data/remessas.hpp"

#include "data/banco.hpp"

namespace quelvora::data::remessas {

namespace {

// Reads a database value as a double, with null or invalid values becoming 0. Null amounts in
// report rows therefore show as 0.
double numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0;
}

// Builds the half-open range [INICIO, FIM) for one calendar day: INICIO is the day at 00:00 and
// FIM is the next day at 00:00. A row stamped 23:59:59 on that day matches; one at midnight of the
// next day does not.
QVariantMap dia(const QDate& d) {
    return {{"INICIO", QDateTime(d, QTime(0, 0))}, {"FIM", QDateTime(d.addDays(1), QTime(0, 0))}};
}

}  // namespace

// Counts the bank's remittances dated on the same calendar day as `data`, whatever its time of
// day. Passing the remittance being saved as `excetoRemessa` keeps it out of its own count.
int remessasDoDia(const QString& c, double banco, const QDateTime& data, double excetoRemessa) {
    QVariantMap p = dia(data.date());
    p.insert("BANCO", banco);
    p.insert("EXCETO", excetoRemessa);
    return escalar(
               c,
               QStringLiteral(
                   "SELECT /*PRG# 7571*/ COUNT(*) QTDE FROM ZORFA_FIN.REMESSA WHERE CODIGO_BANCO = :BANCO "
                   "AND DATA >= :INICIO AND DATA < :FIM AND SEQUENCIAL_REMESSA <> :EXCETO"),
               p)
        .toInt();
}

// Sets the company's default bank in ZORFA_FIN.PARAMETROS. A company with no row there is left
// without one, because the UPDATE matches nothing.
void gravaBancoPadrao(const QString& c, double empresa, double banco) {
    executaComando(
        c,
        QStringLiteral("UPDATE /*PRG# 7571*/ ZORFA_FIN.PARAMETROS SET BANCO_PADRAO = :CODIGO_BANCO "
                       "WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{"CODIGO_BANCO", banco}, {"EMPRESA", empresa}});
}

// Accepts an account of the company itself, or of any company whose FILIAL row names this company
// as CODIGO_EMPRESA_FILIAL. Matches are ordered by sequence, lowest first.
std::optional<double> contaParaGravacao(const QString& c, double banco, const QString& numeroConta,
                                        double empresa) {
    const QVariant v = escalar(
        c,
        QStringLiteral(
            "SELECT /*PRG# 7571*/ C.SEQUENCIAL_CONTA_CORRENTE FROM ZORFA_FIN.CONTA_CORRENTE C "
            "WHERE C.ATIVA = 'S' AND C.CODIGO_BANCO = :CODIGO_BANCO AND C.NUMERO_CONTA = :NUMERO_CONTA "
            "AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
            "FROM ZORFA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
            "ORDER BY C.SEQUENCIAL_CONTA_CORRENTE"),
        {{"CODIGO_BANCO", banco}, {"NUMERO_CONTA", numeroConta}, {"EMPRESA", empresa}});
    // No row, or a null column, means there is no matching account. This returns nullopt here
    // rather than letting `numero` turn it into account 0.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return numero(v);
}

// Counts the instruction rows attached to the remittance; 0 means the remittance has no
// instructions yet.
int instrucoesDaRemessa(const QString& c, double remessa) {
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7571*/ COUNT(*) QTDE FROM ZORFA_FIN.INSTRUCAO_TITULO "
                                  "WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
                   {{"SEQUENCIAL_REMESSA", remessa}})
        .toInt();
}

// The day window comes from `dia`, so a listed remittance dated on any other day stays even when
// empty. A remittance with either an instruction row or a collection-parameters row also stays.
int apagaRemessasVazias(const QString& c, const QDate& hoje) {
    // The emptiness and the day are checked again here, in the same statement that deletes: a
    // remittance that received instructions since the list was read stays.
    return executaComando(
        c,
        QStringLiteral("DELETE /*PRG# 7571*/ FROM ZORFA_FIN.REMESSA "
                       "WHERE SEQUENCIAL_REMESSA IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 22) "
                       "AND DATA >= :INICIO AND DATA < :FIM "
                       "AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                       "WHERE I.SEQUENCIAL_REMESSA = REMESSA.SEQUENCIAL_REMESSA) "
                       "AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.PARAMETROS_COBRANCA P "
                       "WHERE P.SEQUENCIAL_REMESSA = REMESSA.SEQUENCIAL_REMESSA)"),
        dia(hoje));
}

// Left joins keep the header row even when the company or bank is missing. The company code is
// zero-padded to at least two digits: 5 becomes "(05) name" and 123 stays "(123) name".
CabecalhoRelatorio cabecalhoRelatorio(const QString& c, double remessa) {
    const Tabela t = consulta(
        c,
        QStringLiteral(
            "SELECT /*PRG# 7571*/ '(' || LPAD(R.CODIGO_EMPRESA, GREATEST(2, LENGTH(R.CODIGO_EMPRESA)), '0') || "
            "') ' || E.RAZAO_SOCIAL EMPRESA, "
            "R.CODIGO_BANCO || ' - ' || B.NOME BANCO, R.SEQUENCIAL_REMESSA, R.NUMERO_REMESSA, R.DATA "
            "FROM ZORFA_FIN.REMESSA R LEFT JOIN ZORFA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
            "LEFT JOIN ZORFA_FIN.BANCO B ON B.CODIGO_BANCO = R.CODIGO_BANCO "
            "WHERE R.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
        {{"SEQUENCIAL_REMESSA", remessa}});
    // An unknown remittance sequence gives a default header: empty texts, zero numbers and an
    // invalid date.
    if (t.linhas.isEmpty()) return {};
    const auto& l = t.linhas.first();
    // Columns are read by position, in SELECT order: company text, bank text, sequence, number,
    // date.
    return {l[0].toString(), l[1].toString(), numero(l[2]), numero(l[3]), l[4].toDateTime()};
}

// Produces one row per instruction of the remittance, joined to its receivable title. VALOR is the
// title's value only when POSSUE_INSTRUCAO_REMESSA returns 0, otherwise 0. The abatement is the
// instruction's complement as a number, only when CAMPO_MODIFICACAO is 'A'.
QVector<LinhaRelatorio> linhasRelatorio(const QString& c, double remessa) {
    const Tabela t = consulta(
        c,
        QStringLiteral(
            "SELECT /*PRG# 7571*/ T.NUMERO_TITULO, CL.RAZAO_SOCIAL, T.DATA_EMISSAO, T.DATA_VENCIMENTO, "
            "DECODE(ZORFA_FIN.POSSUE_INSTRUCAO_REMESSA(I.SEQUENCIAL_REMESSA, I.SEQUENCIAL_TITULO_RECEBER, "
            "I.CODIGO_INSTRUCAO_COBRANCA), 0, T.VALOR, 0) VALOR, "
            "I.CODIGO_INSTRUCAO_COBRANCA || ' - ' || IC.DESCRICAO INSTRUCAO, "
            "CASE WHEN IC.CAMPO_MODIFICACAO = 'A' THEN TO_NUMBER(I.COMPLEMENTO) ELSE 0 END VALOR_ABATIMENTO "
            "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
            "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
            "LEFT JOIN ZORFA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
            "LEFT JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = "
            "I.CODIGO_INSTRUCAO_COBRANCA "
            "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA "
            "ORDER BY T.NUMERO_TITULO, I.CODIGO_INSTRUCAO_COBRANCA"),
        {{"SEQUENCIAL_REMESSA", remessa}});
    // Rows keep the query's order: by title number, then by instruction code.
    QVector<LinhaRelatorio> r;
    for (const auto& l : t.linhas)
        r.push_back({l[0].toString(), l[1].toString(), l[2].toDateTime(), l[3].toDateTime(), numero(l[4]),
                     l[5].toString(), numero(l[6])});
    return r;
}

}  // namespace quelvora::data::remessas
