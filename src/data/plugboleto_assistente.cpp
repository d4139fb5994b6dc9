// The PlugBoleto remittance wizard's statements, in the ERP's dialect with bound parameters.
#include "data/banco.hpp"
#include "data/detalhe_remessa.hpp"
#include "data/plugboleto.hpp"

namespace quelvora::data::plugboleto {
namespace {

// Accepts a date column in whatever form the driver delivers it. A timestamp loses its time, a
// date passes through, and anything else is parsed from its first ten characters as yyyy-MM-dd.
QDate dataDe(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    // Null, or text in another form, gives an invalid QDate instead of throwing.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

QVector<double> codigosPlugBoleto(const QString& c) {
    // Lists only the codes that have an OCORRENCIA_PLUGBOLETO, ascending.
    const Tabela t = consulta(c, QStringLiteral("SELECT /*PRG# 7574*/ CODIGO_INSTRUCAO_COBRANCA FROM ZORFA_FIN.INSTRUCAO_COBRANCA "
                                                "WHERE OCORRENCIA_PLUGBOLETO IS NOT NULL ORDER BY CODIGO_INSTRUCAO_COBRANCA"));
    QVector<double> r;
    for (const auto& l : t.linhas) r.push_back(l[0].toDouble());
    return r;
}

bool numeracaoAnual(const QString& c, double conta) {
    // NVL turns a null flag into 0, so only a stored 1 counts as yearly numbering. An unknown
    // account also gives false, because an invalid variant converts to 0.
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7574*/ NVL(NUMERACAO_REMESSA_ANUAL, 0) FROM ZORFA_FIN.CONTA_CORRENTE "
                                  "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                   {{"CONTA", conta}})
               .toInt() == 1;
}

bool remessaPossuiInstrucoes(const QString& c, double remessa) {
    // True when at least one instruction still points at the remittance.
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7574*/ COUNT(*) QTDE FROM ZORFA_FIN.INSTRUCAO_TITULO "
                                  "WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
                   {{"SEQUENCIAL_REMESSA", remessa}})
               .toInt() > 0;
}

void excluiRemessa(const QString& c, double remessa) {
    // Deletes only the remittance row. Instructions still pointing at it are not released here,
    // unlike in desfazRemessasChave99; remessaPossuiInstrucoes tells whether any exist.
    executaComando(c, QStringLiteral("DELETE /*PRG# 7574*/ FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
                   {{"SEQUENCIAL_REMESSA", remessa}});
}

bool instrucaoEnviada(const QString& c, double instrucao) {
    // True only when the instruction's remittance has DATA_ENVIO set. An instruction with no
    // remittance gives false, because the inner join drops it.
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7574*/ COUNT(*) QTDE FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                                  "JOIN ZORFA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA "
                                  "WHERE I.SEQUENCIAL_INSTRUCAO_RECEBER = :INSTRUCAO AND R.DATA_ENVIO IS NOT NULL"),
                   {{"INSTRUCAO", instrucao}})
               .toInt() > 0;
}

void desfazRemessasChave99(const QString& c) {
    // The order matters. Instructions are detached first, so no INSTRUCAO_TITULO row still refers
    // to a remittance when the second statement deletes it. Both statements read the set under
    // CHAVE = 99, which must be filled beforehand and is left untouched.
    executaComando(c, QStringLiteral("UPDATE /*PRG# 7574*/ ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL "
                                     "WHERE SEQUENCIAL_REMESSA IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 99)"));
    executaComando(c, QStringLiteral("DELETE /*PRG# 7574*/ FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA IN "
                                     "(SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 99)"));
}

QVector<LinhaAssistente> instrucoesAssistente(const QString& c) {
    // Joins kind, client, instruction code and collection kind with LEFT JOINs, so an instruction
    // lacking any of them still appears, with those columns empty. Due date: when
    // IMPRESSAO_VENCIMENTO_FAT is 'O', the original due date is used, falling back to the current
    // one when null; any other value uses the current one.
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7574*/ I.SEQUENCIAL_INSTRUCAO_RECEBER, I.SEQUENCIAL_REMESSA, "
                       "I.CODIGO_INSTRUCAO_COBRANCA, I.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.NUMERO_TITULO, "
                       "ET.CODIGO_ESPECIE, CL.RAZAO_SOCIAL, IC.DESCRICAO, T.NUMERO_TITULO_BANCO, I.COMPLEMENTO, "
                       "T.DATA_EMISSAO, DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, "
                       "T.DATA_VENCIMENTO), T.DATA_VENCIMENTO) DATA_VENCIMENTO_ORIGINAL "
                       "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                       "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
                       "LEFT JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
                       "LEFT JOIN ZORFA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                       "LEFT JOIN ZORFA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
                       "LEFT JOIN ZORFA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
                       "LEFT JOIN ZORFA.CONFIG_ZORFA S ON 1 = 1 "
                       "WHERE I.SEQUENCIAL_REMESSA IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 99) AND ") +
            detalhe::regraAprovacao() + QStringLiteral(" ORDER BY T.NUMERO_TITULO, I.SEQUENCIAL_INSTRUCAO_RECEBER"));
    // Each l[n] must follow the SELECT order; adding a column in the middle shifts every later
    // index.
    QVector<LinhaAssistente> r;
    for (const auto& l : t.linhas) {
        LinhaAssistente a;
        a.instrucao = l[0].toDouble();
        a.remessa = l[1].toDouble();
        a.codigoInstrucao = l[2].toDouble();
        a.titulo = l[3].toDouble();
        a.valor = l[4].toDouble();
        a.numeroTitulo = l[5].toString();
        a.especie = l[6].toString();
        a.sacado = l[7].toString();
        a.descricao = l[8].toString();
        a.nossoNumero = l[9].toString();
        // Here a null complement becomes an empty string, unlike InstrucaoPlugBoleto, which keeps
        // it as nullopt.
        a.complemento = l[10].toString();
        a.emissao = dataDe(l[11]);
        a.vencimento = dataDe(l[12]);
        r.push_back(a);
    }
    return r;
}

QVector<RemessaGerada> remessasGeradas(const QString& c, double conta, double empresa) {
    // The day comes from the client clock. It is bound as the half-open range [today 00:00,
    // tomorrow 00:00), so a DATA carrying a time of day still falls inside it.
    const QDate hoje = QDate::currentDate();
    // Key set 77 is matched against NUMERO_REMESSA, the visible number, not the key. The type is
    // the description of the code on the remittance's lowest-key instruction; TITULOS counts the
    // instructions, and VALOR sums their titles' values.
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7574*/ R.NUMERO_REMESSA, (SELECT IC.DESCRICAO FROM ZORFA_FIN.INSTRUCAO_TITULO I1 "
                       "JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I1.CODIGO_INSTRUCAO_COBRANCA "
                       "WHERE I1.SEQUENCIAL_INSTRUCAO_RECEBER = (SELECT MIN(I2.SEQUENCIAL_INSTRUCAO_RECEBER) FROM "
                       "ZORFA_FIN.INSTRUCAO_TITULO I2 WHERE I2.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA)) TIPO_REMESSA, "
                       "(SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I3 WHERE I3.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA) TITULOS, "
                       "(SELECT SUM(T.VALOR) FROM ZORFA_FIN.INSTRUCAO_TITULO I4 JOIN ZORFA_FIN.TITULO_RECEBER T "
                       "ON T.SEQUENCIAL_TITULO_RECEBER = I4.SEQUENCIAL_TITULO_RECEBER WHERE I4.SEQUENCIAL_REMESSA = "
                       "R.SEQUENCIAL_REMESSA) VALOR FROM ZORFA_FIN.REMESSA R "
                       "WHERE R.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND R.CODIGO_EMPRESA = :EMPRESA "
                       "AND R.DATA >= :HOJE AND R.DATA < :AMANHA "
                       "AND R.NUMERO_REMESSA IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 77) "
                       "ORDER BY R.NUMERO_REMESSA"),
        {{"CONTA", conta}, {"EMPRESA", empresa}, {"HOJE", QDateTime(hoje, QTime(0, 0))},
         {"AMANHA", QDateTime(hoje.addDays(1), QTime(0, 0))}});
    QVector<RemessaGerada> r;
    // A remittance without instructions has a null sum and a null type, which convert to 0 and an
    // empty string.
    for (const auto& l : t.linhas) r.push_back({l[0].toDouble(), l[1].toString(), l[2].toInt(), l[3].toDouble()});
    return r;
}

}  // namespace quelvora::data::plugboleto
