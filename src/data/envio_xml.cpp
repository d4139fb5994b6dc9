// The XML sending's statements (program tag 7571), in the ERP's dialect.
#include "data/envio_xml.hpp"

#include "data/banco.hpp"

namespace quelvora::data::envio_xml {

namespace {

// Turns a column into nothing when it is invalid, null or only blanks, so an unset server setting
// stays apart from one with text. Text that is kept is returned untrimmed, so " srv " stays " srv
// ".
std::optional<QString> texto(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    return v.toString();
}

}  // namespace

// The company row drives the query and the parameters are LEFT JOINed, so a company without a
// ZORFA_NFE.PARAMETROS row still gives a row. In that case every optional is nothing and only the
// CNPJ is filled.
ServidorNfe servidorNfe(const QString& c, double empresa) {
    const Tabela t = consulta(
        c,
        QStringLiteral(
            "SELECT /*PRG# 7571*/ P.HOST, P.PORTA, P.GRUPO, P.USUARIO, P.SENHA, P.DELIMITADOR, E.CGC "
            "FROM ZORFA_FIS.EMPRESA E LEFT JOIN ZORFA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = "
            "E.CODIGO_EMPRESA "
            "WHERE E.CODIGO_EMPRESA = :EMPRESA"),
        {{"EMPRESA", empresa}});
    // An unknown company code gives a default ServidorNfe, with every setting nothing and an empty
    // CNPJ.
    if (t.linhas.isEmpty()) return {};
    const auto& l = t.linhas.first();
    // The first six columns fill the optionals in select order. CGC is taken as stored and becomes
    // empty text when null.
    return {texto(l[0]), texto(l[1]), texto(l[2]), texto(l[3]), texto(l[4]), texto(l[5]), l[6].toString()};
}

// The account is an inner join, so a remittance whose account row is missing gives no row. The
// agency, auto-text and notification process are outer joins and come back null when absent.
DadosEmail dadosEmail(const QString& c, double remessa) {
    const Tabela t = consulta(
        c,
        QStringLiteral(
            "SELECT /*PRG# 7571*/ NVL(C.GERAR_REMESSA_XML_NFE, 0), C.EMAIL_NOTIFICACAO, C.ID_AUTO_TEXTO, "
            "T.ASSUNTO, "
            "T.MENSAGEM, C.ID_PROCESSO_NOTIFICACAO, P.REMETENTE_DEFAULT, C.NUMERO_CONTA, A.CODIGO_AGENCIA, "
            "R.DATA, "
            "R.CODIGO_EMPRESA FROM ZORFA_FIN.REMESSA R "
            "JOIN ZORFA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE "
            "LEFT JOIN ZORFA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
            "LEFT JOIN ZORFA.AUTO_TEXTO T ON T.ID_AUTO_TEXTO = C.ID_AUTO_TEXTO "
            "LEFT JOIN ZORFA.PROCESSO_NOTIFICACAO P ON P.ID_PROCESSO_NOTIFICACAO = C.ID_PROCESSO_NOTIFICACAO "
            "WHERE R.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
        {{"SEQUENCIAL_REMESSA", remessa}});
    // Without a row the default DadosEmail is returned, with no XML generation, empty texts and no
    // auto-text id.
    if (t.linhas.isEmpty()) return {};
    const auto& l = t.linhas.first();
    DadosEmail d;
    // NVL in the query turns a null flag into 0, and any nonzero value turns generation on, not
    // only 1.
    d.gerarXml = l[0].toDouble() != 0;
    d.destinatario = l[1].toString().trimmed();
    // The auto-text id stays nothing when the account has none, while idProcesso reads a null as
    // 0.
    if (!l[2].isNull()) d.idAutoTexto = l[2].toDouble();
    d.assunto = l[3].toString();
    d.mensagem = l[4].toString();
    d.idProcesso = l[5].toDouble();
    d.remetente = l[6].toString().trimmed();
    d.numeroConta = l[7].toString();
    d.agencia = l[8].toString();
    d.data = l[9].toDateTime();
    d.empresa = l[10].toDouble();
    return d;
}

// DISTINCT keeps one row per invoice when several instructions lead to it. Notes in situation R or
// C are left out, and an invoice counts when its situation is A, or D with a FORMA_EMISSAO other
// than 1.
QVector<NotaXml> notasDaRemessa(const QString& c, double remessa) {
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7571*/ DISTINCT NF.CHAVE_ACESSO, NS.NUMERO_NOTA, NS.SERIE "
                       "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                       "JOIN ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = "
                       "I.SEQUENCIAL_TITULO_RECEBER "
                       "JOIN ZORFA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA "
                       "JOIN ZORFA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                       "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA AND NS.SITUACAO NOT IN ('R', 'C') "
                       "AND (NF.SITUACAO = 'A' OR (NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO <> 1)) "
                       "ORDER BY NS.NUMERO_NOTA"),
        {{"SEQUENCIAL_REMESSA", remessa}});
    QVector<NotaXml> r;
    // One NotaXml per row, in the order the database sorts NUMERO_NOTA.
    for (const auto& l : t.linhas) r.push_back({l[0].toString(), l[1].toString(), l[2].toString()});
    return r;
}

}  // namespace quelvora::data::envio_xml
