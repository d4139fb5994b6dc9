// The homologation check's statements, in the ERP's dialect.
#include "data/homologacao.hpp"

#include <QHash>
#include <QMutex>
#include <QUuid>

#include "data/banco.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::data::homologacao {
namespace {

// One identifier per connection of this process (a session of the ERP), and a counter of its checks.
struct Sessao {
    // A random identifier made on the first check of a connection name. It forms the first part of
    // every check identifier of that connection.
    QString id;
    // Counts the checks started on the connection; each new check takes the incremented value.
    qint64 verificacoes = 0;
};

// Builds "<id>/<n>" under a process-wide mutex, because the map and counters are shared static
// state. The first check on a connection gives "<uuid>/1" and the second "<uuid>/2". Another
// connection name gets its own uuid and starts again at 1.
QString novaVerificacao(const QString& conexao) {
    static QMutex trava;
    static QHash<QString, Sessao> sessoes;
    const QMutexLocker travado(&trava);
    Sessao& s = sessoes[conexao];
    // Without braces, the uuid text holds only hex digits and hyphens, so splitting on '/' later
    // recovers it exactly.
    if (s.id.isEmpty()) s.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return s.id + QLatin1Char('/') + QString::number(++s.verificacoes);
}

// Null gives empty text, and other non-double types use their own text form.
QString texto(const QVariant& v) {
    if (v.isNull()) return {};
    // Doubles are written with no decimals and rounded, so 12.0 gives "12" and 12.6 gives "13".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 0);
    return v.toString();
}

}  // namespace

// When no row exists, the default Registro is returned: id 0, null homologado and empty texts.
Registro carrega(const QString& c, qint64 conta, qint64 especie) {
    const Tabela t = consulta(
        c,
        QStringLiteral("SELECT /*PRG# 7572*/ id_homologacao_boleto, homologado, chave_remessa_retorno, "
                       "data_chave_remessa_ret, usuario_chave_remessa_ret, versao_chave_remessa_ret, "
                       "id_especie_cobranca, sequencial_conta_corrente FROM zorfa_fin.homologacao_boleto "
                       "WHERE id_especie_cobranca = :id_especie_cobranca "
                       "AND sequencial_conta_corrente = :sequencial_conta_corrente"),
        {{"id_especie_cobranca", especie}, {"sequencial_conta_corrente", conta}});
    Registro r;
    if (t.linhas.isEmpty()) return r;
    const dataset::Values& v = t.linhas.first();
    r.id = v[0].toDouble();
    // Keeps a null HOMOLOGADO apart from empty text, so the caller can tell when the column is
    // null.
    r.homologado = v[1].isNull() ? QVariant() : QVariant(texto(v[1]));
    r.chave = texto(v[2]);
    r.data = texto(v[3]);
    r.usuario = texto(v[4]);
    r.versao = texto(v[5]);
    r.especie = v[6].toDouble();
    r.conta = v[7].toDouble();
    return r;
}

// Counts distinct "account/kind" strings, with NVL folding missing values to 0, so a title with
// neither gives "0/0". For example, two titles on account 5 kind 2 and one on correspondent 7 kind
// 2 give "5/2" and "7/2", which is 2. A remittance with no instructions gives 0.
qint64 paresContaEspecie(const QString& c, qint64 remessa) {
    const Tabela t = consulta(
        c,
        // A missing account or kind counts as 0, as the check reads it.
        QStringLiteral("SELECT COUNT(DISTINCT NVL(NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE), 0) "
                       "|| '/' || NVL(T.ID_ESPECIE_COBRANCA, 0)) "
                       "FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                       "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
                       "WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
        {{"SEQUENCIAL_REMESSA", remessa}});
    return t.linhas.isEmpty() ? 0 : t.linhas.first()[0].toLongLong();
}

// Deletes every row whose check starts with this session's "<uuid>/" before handing out the new
// identifier. Rows of other sessions have another prefix and stay.
QString iniciaVerificacao(const QString& c) {
    const QString verificacao = novaVerificacao(c);
    const QString sessao = verificacao.section(QLatin1Char('/'), 0, 0);
    executaComando(c,
                   QStringLiteral("DELETE /*PRG# 7572*/ FROM zorfa_fin.divergencia_homologacao_boleto "
                                  "WHERE verificacao LIKE :sessao"),
                   {{"sessao", sessao + QStringLiteral("/%")}});
    return verificacao;
}

// Each row is stored under the given check identifier, which ties it to the session cleanup, to
// existemDivergencias and to relatorio.
void gravaDivergencia(const QString& c, const QString& verificacao, const Divergencia& d) {
    executaComando(c,
                   QStringLiteral("INSERT /*PRG# 7572*/ INTO zorfa_fin.divergencia_homologacao_boleto "
                                  "(verificacao, sequencial_conta_corrente, id_especie_cobranca, "
                                  "sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo) "
                                  "VALUES (:verificacao, :conta, :especie, :titulo, :campo_alterado, "
                                  ":valor_antigo, :valor_novo)"),
                   {{"verificacao", verificacao},
                    {"conta", d.conta},
                    {"especie", d.especie},
                    {"titulo", d.titulo},
                    {"campo_alterado", d.campo},
                    {"valor_antigo", d.valorAntigo},
                    {"valor_novo", d.valorNovo}});
}

// Only this check's rows are counted, not those of earlier checks of the session.
bool existemDivergencias(const QString& c, const QString& verificacao) {
    return escalar(c,
                   QStringLiteral(
                       "SELECT /*PRG# 7572*/ COUNT(*) QTDE FROM zorfa_fin.divergencia_homologacao_boleto "
                       "WHERE verificacao = :verificacao"),
                   {{"verificacao", verificacao}})
               .toLongLong() > 0;
}

// Server time and user are read once and reused in both statements, so the homologation row and
// its history row carry equal values.
void registraChave(const QString& c, const Registra& r) {
    const QSqlDatabase db = conexao(c);
    // The transaction is only committed at confirma, after both writes have run.
    TransacaoEscrita transacao(c);
    const QDateTime agora = sessao::DataHoraServidor(db);
    const QString usuario = sessao::UsuarioAtual(db);
    // The CASE sets HOMOLOGADO to 0 only when the caller flags it as null; otherwise the column
    // keeps its value.
    executaComando(
        c,
        QStringLiteral("UPDATE /*PRG# 7572*/ zorfa_fin.homologacao_boleto "
                       "SET chave_remessa_retorno = :chave, "
                       "homologado = CASE WHEN :homologado_vazio = 1 THEN 0 ELSE homologado END, "
                       "data_chave_remessa_ret = :data_servidor, usuario_chave_remessa_ret = :usuario, "
                       "versao_chave_remessa_ret = :versao "
                       "WHERE id_homologacao_boleto = :id_homologacao_boleto"),
        {{"chave", r.chave},
         {"homologado_vazio", r.homologadoVazio ? 1 : 0},
         {"data_servidor", agora},
         {"usuario", usuario},
         {"versao", r.versao},
         {"id_homologacao_boleto", r.id}});
    // The history key is taken from the sequence inside the same transaction.
    const double id = sessao::ProximoSequencial(db, "ZORFA_FIN.SQ_HISTORICO_HOMOLOGACAO");
    executaComando(
        c,
        QStringLiteral("INSERT /*PRG# 7572*/ INTO zorfa_fin.historico_homologacao "
                       "(id_historico_homologacao, sequencial_conta_corrente, id_especie_cobranca, tipo, "
                       "sequencial_titulo_receber, sequencial_remessa, usuario, data) "
                       "VALUES (:id, :conta, :especie, 'R', :titulo, :remessa, :usuario, :data_servidor)"),
        {{"id", id},
         {"conta", r.conta},
         {"especie", r.especie},
         {"titulo", r.titulo},
         {"remessa", r.remessa},
         {"usuario", usuario},
         {"data_servidor", agora}});
    transacao.confirma();
}

// The LEFT JOINs keep every divergence row even when its account, title or kind row is missing;
// the missing names come out empty through texto.
QVector<LinhaRelatorio> relatorio(const QString& c, const QString& verificacao) {
    const Tabela t = consulta(
        c,
        QStringLiteral(
            "SELECT /*PRG# 7572*/ D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO, "
            "D.SEQUENCIAL_CONTA_CORRENTE, "
            "D.ID_ESPECIE_COBRANCA, D.SEQUENCIAL_TITULO_RECEBER, E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, "
            "B.CODIGO_BANCO, "
            "B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME_AGENCIA, C.NUMERO_CONTA, C.DIGITO, "
            "C.NOME_CONTA_CORRENTE, "
            "EC.DESCRICAO DESCRICAO_ESPECIE "
            "FROM ZORFA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D "
            "LEFT JOIN ZORFA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = "
            "D.SEQUENCIAL_CONTA_CORRENTE "
            "LEFT JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
            "D.SEQUENCIAL_TITULO_RECEBER "
            "LEFT JOIN ZORFA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
            "LEFT JOIN ZORFA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA "
            "LEFT JOIN ZORFA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
            "LEFT JOIN ZORFA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO "
            "WHERE D.VERIFICACAO = :VERIFICACAO ORDER BY D.CAMPO_ALTERADO"),
        {{"VERIFICACAO", verificacao}});
    QVector<LinhaRelatorio> linhas;
    for (const dataset::Values& v : t.linhas) {
        LinhaRelatorio l;
        // Rebuilds the divergence from columns 3–5 (account, kind, title) and 0–2 (field, old
        // value, new value).
        l.divergencia = {v[3].toLongLong(), v[4].toLongLong(), v[5].toLongLong(),
                         texto(v[0]),       texto(v[1]),       texto(v[2])};
        l.empresa =
            QStringLiteral("(%1)%2").arg(texto(v[6]).rightJustified(2, QLatin1Char('0')), texto(v[7]));
        l.banco = texto(v[8]) + QStringLiteral(" - ") + texto(v[9]);
        l.agencia = texto(v[10]) + QStringLiteral(" - ") + texto(v[11]);
        // Gives "number-digit - name", for example "1234-5 - Main".
        l.conta = texto(v[12]) + QLatin1Char('-') + texto(v[13]) + QStringLiteral(" - ") + texto(v[14]);
        // Uses the divergence's own kind id, so the id shows even when the kind row is missing.
        l.especie = texto(v[4]) + QStringLiteral(" - ") + texto(v[15]);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

}  // namespace quelvora::data::homologacao
