// The generation's own statements (program tag 7572).
#include "data/geracao.hpp"

#include "data/banco.hpp"

namespace quelvora::data::geracao {

namespace {

// Reads a column as a number, with an invalid or null value becoming 0. For example, a null
// instruction code gives codigo 0.
double numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0;
}

}  // namespace

// The description comes from a left join, so an instruction whose code has no INSTRUCAO_COBRANCA
// row is still listed, with empty text. A null instruction code never satisfies the NOT EXISTS
// comparison, so such an instruction is listed with code 0.
QVector<InstrucaoSemBanco> instrucoesSemCodigoDoBanco(const QString& c, double remessa, double banco) {
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7572*/ I.SEQUENCIAL_INSTRUCAO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA, IC.DESCRICAO "
                       "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                       "LEFT JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
                       "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA "
                       "AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_BANCO IB "
                       "WHERE IB.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND IB.CODIGO_BANCO = :CODIGO_BANCO) "
                       "ORDER BY I.CODIGO_INSTRUCAO_COBRANCA, I.SEQUENCIAL_INSTRUCAO_RECEBER"),
        {{"SEQUENCIAL_REMESSA", remessa}, {"CODIGO_BANCO", banco}});
    QVector<InstrucaoSemBanco> r;
    // value() gives an invalid variant for a missing index, which numero turns into 0.
    for (const auto& l : t.linhas) r.push_back({numero(l.value(0)), numero(l.value(1)), l.value(2).toString()});
    return r;
}

// The group key includes the instruction, so MAX only picks the kind's description within each
// group. A title whose HOMOLOGACAO is null counts as not marked. The ORDER BY's 1 is the effective
// account column, so rows are sorted by kind, then account, then instruction.
QVector<InstrucaoEspecie> instrucoesPorEspecie(const QString& c, double remessa) {
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7572*/ NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE) CONTA, "
                       "T.ID_ESPECIE_COBRANCA, I.SEQUENCIAL_INSTRUCAO_RECEBER, MAX(EC.DESCRICAO) DESCRICAO "
                       "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                       "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
                       "LEFT JOIN ZORFA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
                       "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA AND NVL(T.HOMOLOGACAO, 0) = 0 "
                       "GROUP BY NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE), T.ID_ESPECIE_COBRANCA, "
                       "I.SEQUENCIAL_INSTRUCAO_RECEBER "
                       "ORDER BY T.ID_ESPECIE_COBRANCA, 1, I.SEQUENCIAL_INSTRUCAO_RECEBER"),
        {{"SEQUENCIAL_REMESSA", remessa}});
    QVector<InstrucaoEspecie> r;
    for (const auto& l : t.linhas) r.push_back({numero(l.value(0)), numero(l.value(1)), numero(l.value(2)), l.value(3).toString()});
    return r;
}

// Works in two steps: it reads the remittance's company, bank, account and date, then counts the
// remittances that share them between that day's midnight and the next. For example, a remittance
// at 14:30 with two earlier ones on the same account that day gives 3.
int remessasDoDia(const QString& c, double remessa) {
    // A key of zero or less names no stored remittance, so the counter starts at 1.
    if (remessa <= 0) return 1;
    // A std::exception from either query gives 1 instead of reaching the caller.
    try {
        const Tabela t = consulta(c,
                                  QStringLiteral("SELECT /*PRG# 7572*/ CODIGO_EMPRESA, CODIGO_BANCO, "
                                                 "NVL(SEQUENCIAL_CONTA_CORRENTE, 0), DATA FROM ZORFA_FIN.REMESSA "
                                                 "WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
                                  {{"SEQUENCIAL_REMESSA", remessa}});
        // An unknown remittance key also gives 1.
        if (t.linhas.isEmpty()) return 1;
        const auto& l = t.linhas.first();
        // Only the calendar day of the stored date is kept; the bounds below are built from it.
        const QDate dia = l.value(3).toDateTime().date();
        return escalar(c,
                       QStringLiteral("SELECT /*PRG# 7572*/ COUNT(*) FROM ZORFA_FIN.REMESSA "
                                      "WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_BANCO = :BANCO "
                                      "AND NVL(SEQUENCIAL_CONTA_CORRENTE, 0) = :CONTA "
                                      "AND DATA >= :INICIO AND DATA < :FIM"),
                       {{"EMPRESA", l.value(0)},
                        {"BANCO", l.value(1)},
                        {"CONTA", l.value(2)},
                        {"INICIO", QDateTime(dia, QTime(0, 0))},
                        {"FIM", QDateTime(dia.addDays(1), QTime(0, 0))}})
            .toInt();
    } catch (const std::exception&) {
        return 1;  // the counter is part of a proposed name only
    }
}

// A null column gives an empty string.
QString diretorioRemessaConta(const QString& c, double conta) {
    const QVariant v = escalar(c,
                               QStringLiteral("SELECT /*PRG# 7572*/ DIRETORIO_REMESSA_CONTA FROM ZORFA_FIN.CONTA_CORRENTE "
                                              "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                               {{"CONTA", conta}});
    return v.isNull() ? QString() : v.toString();
}

// The company's last folder is written first, then the account's own. Each UPDATE changes nothing
// when its key matches no row.
void memorizaDiretorio(const QString& c, double empresa, double conta, const QString& diretorio) {
    executaComando(c,
                   QStringLiteral("UPDATE /*PRG# 7572*/ ZORFA_FIN.PARAMETROS SET DIRETORIO_REMESSA = :DIRETORIO "
                                  "WHERE CODIGO_EMPRESA = :EMPRESA"),
                   {{"DIRETORIO", diretorio}, {"EMPRESA", empresa}});
    executaComando(c,
                   QStringLiteral("UPDATE /*PRG# 7572*/ ZORFA_FIN.CONTA_CORRENTE SET DIRETORIO_REMESSA_CONTA = :DIRETORIO "
                                  "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                   {{"DIRETORIO", diretorio}, {"CONTA", conta}});
}

// The account's TIPO_REMESSA is read before replication mode is switched on, so a failing read
// leaves the mode untouched.
void gravaTipoRemessaTitulos(const QString& c, double remessa, double conta) {
    const QVariant tipo = escalar(c,
                                  QStringLiteral("SELECT /*PRG# 7572*/ TIPO_REMESSA FROM ZORFA_FIN.CONTA_CORRENTE "
                                                 "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                                  {{"CONTA", conta}});
    // From here on the mode is on, and every path below switches it off, either in the catch or
    // after the update.
    executaComando(c, QStringLiteral("BEGIN /*PRG# 7572*/ ZORFA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    const auto desliga = [&] {
        executaComando(c, QStringLiteral("BEGIN /*PRG# 7572*/ ZORFA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
    };
    try {
        // Each title once, however many instructions it has in the remittance.
        executaComando(c,
                       QStringLiteral("UPDATE /*PRG# 7572*/ ZORFA_FIN.TITULO_RECEBER SET TIPO_REMESSA = :TIPO_REMESSA "
                                      "WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_RECEBER "
                                      "FROM ZORFA_FIN.INSTRUCAO_TITULO I WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA)"),
                       {{"TIPO_REMESSA", tipo.isNull() ? QVariant() : tipo}, {"SEQUENCIAL_REMESSA", remessa}});
    } catch (...) {
        // A failure of the switch-off is swallowed, so the rethrow carries the update's own error.
        try {
            desliga();
        } catch (...) {
            // the update's own error is the one reported
        }
        throw;
    }
    // On success the switch-off runs outside the try, so its failure reaches the caller.
    desliga();
}

}  // namespace quelvora::data::geracao
