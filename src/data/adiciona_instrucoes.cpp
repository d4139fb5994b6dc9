// The adding dialog's statements (program tag 7574): one UPDATE per selection mode that stamps
// every eligible instruction with the remittance's key, the account check of the single-title
// mode, the kind lookup and the search lists. The eligibility is written once, as fragments of
// one statement: the join, then each rule on its own line.
#include "data/detalhe_remessa.hpp"

#include "data/banco.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::data::detalhe {

namespace {

// Each instruction is joined to its code, title, title kind, the collecting bank (the
// correspondent when set, else the title's bank), collection kind and portfolio. PR is a left
// join, so a company without PARAMETROS keeps its instructions, but then the write-off exemption
// in abertoOuIsento never holds. S joins ON 1 = 1, so each CONFIG_ZORFA row is attached to every
// instruction.
const QString kJuncao = QStringLiteral(
    " FROM ZORFA_FIN.INSTRUCAO_TITULO I"
    " JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA"
    " JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER"
    " JOIN ZORFA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    " JOIN ZORFA_FIN.BANCO B ON B.CODIGO_BANCO = NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO)"
    " JOIN ZORFA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    " JOIN ZORFA_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = EC.CODIGO_CARTEIRA"
    " LEFT JOIN ZORFA_FIN.PARAMETROS PR ON PR.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
    " LEFT JOIN ZORFA.CONFIG_ZORFA S ON 1 = 1");

// An output invoice of the title, and the return (entry) invoices that name one.
const QString kNotaCancelada = QStringLiteral(
    "EXISTS (SELECT 1 FROM ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RT JOIN ZORFA_MAT.NOTA_SAIDA NS"
    " ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA"
    " WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND NS.SITUACAO = 'C')");
// Begins with " OR" so it sits inside the parenthesis abertoOuIsento opens, and it closes its own
// parentheses. It holds only for titles with an instruction already sent in a remittance, and then
// asks for one of three paths to an authorised ('A') entry invoice of origin 'D'.
const QString kDevolucoes = QStringLiteral(
    " OR (EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO IX WHERE IX.SEQUENCIAL_TITULO_RECEBER ="
    " T.SEQUENCIAL_TITULO_RECEBER AND IX.SEQUENCIAL_REMESSA IS NOT NULL) AND ("
    // the order of the title's invoice has a return bulletin with an authorised return invoice
    "EXISTS (SELECT 1 FROM ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RA"
    " JOIN ZORFA_MAT.NOTA_SAIDA NA ON NA.SEQUENCIAL_NOTA_SAIDA = RA.SEQUENCIAL_NOTA_SAIDA"
    " JOIN ZORFA_VEN.BOLETIM_OCORRENCIA_DEV BA ON BA.SEQUENCIAL_PEDIDO = NA.SEQUENCIAL_PEDIDO"
    " JOIN ZORFA_MAT.NOTA_ENTRADA EA ON EA.SEQUENCIAL_NOTA_ENTRADA = BA.SEQUENCIAL_NOTA_ENTRADA"
    " JOIN ZORFA_NFE.NOTA_FISCAL FA ON FA.ID_NOTA_FISCAL = EA.ID_NOTA_FISCAL"
    " WHERE RA.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND NVL(NA.SITUACAO, ' ') <> 'C'"
    " AND EA.ORIGEM = 'D' AND FA.SITUACAO = 'A')"
    // an authorised return invoice names the title's invoice
    " OR EXISTS (SELECT 1 FROM ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RB"
    " JOIN ZORFA_MAT.NOTA_ENTRADA_DOCUMENTOS DB ON DB.NOTA_SAIDA_RELACIONADA = RB.SEQUENCIAL_NOTA_SAIDA"
    " JOIN ZORFA_MAT.NOTA_ENTRADA EB ON EB.SEQUENCIAL_NOTA_ENTRADA = DB.SEQUENCIAL_NOTA_ENTRADA"
    " JOIN ZORFA_NFE.NOTA_FISCAL FB ON FB.ID_NOTA_FISCAL = EB.ID_NOTA_FISCAL"
    " WHERE RB.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND EB.ORIGEM = 'D' AND FB.SITUACAO = 'A')"
    // the title came from a conversion whose origin title's invoice is named that way
    " OR EXISTS (SELECT 1 FROM ZORFA_FIN.ITEM_CONVERSAO_RECEBER CD"
    " JOIN ZORFA_FIN.ITEM_CONVERSAO_RECEBER CO ON CO.SEQUENCIAL_CONVERSAO = CD.SEQUENCIAL_CONVERSAO"
    " AND CO.SEQUENCIAL_TITULO_DESTINO IS NULL AND CO.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL"
    " JOIN ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RC ON RC.SEQUENCIAL_TITULO_RECEBER = CO.SEQUENCIAL_TITULO_ORIGEM"
    " JOIN ZORFA_MAT.NOTA_ENTRADA_DOCUMENTOS DC ON DC.NOTA_SAIDA_RELACIONADA = RC.SEQUENCIAL_NOTA_SAIDA"
    " JOIN ZORFA_MAT.NOTA_ENTRADA EN ON EN.SEQUENCIAL_NOTA_ENTRADA = DC.SEQUENCIAL_NOTA_ENTRADA"
    " JOIN ZORFA_NFE.NOTA_FISCAL FC ON FC.ID_NOTA_FISCAL = EN.ID_NOTA_FISCAL"
    " WHERE CD.SEQUENCIAL_TITULO_DESTINO = T.SEQUENCIAL_TITULO_RECEBER AND CD.SEQUENCIAL_TITULO_ORIGEM IS NULL"
    " AND EN.ORIGEM = 'D' AND FC.SITUACAO = 'A')))");

// A settled title stays eligible only when any of these holds: it was settled after :DATA_REMESSA,
// the instruction is the company's bank write-off code, an output invoice is cancelled, or the
// instruction came from a return bulletin. With devolucoes the kDevolucoes paths count too.
// Example: a title settled before the remittance date with an ordinary instruction is left out.
QString abertoOuIsento(bool devolucoes) {
    return QStringLiteral(" AND (T.DATA_BAIXA IS NULL OR T.DATA_BAIXA > :DATA_REMESSA"
                          " OR I.CODIGO_INSTRUCAO_COBRANCA = PR.CODIGO_INSTRUCAO_BAIXA_BANCO OR ") +
           kNotaCancelada + QStringLiteral(" OR I.ID_BOLETIM_OCORRENCIA_DEV IS NOT NULL") +
           (devolucoes ? kDevolucoes : QString()) + QStringLiteral(")");
}

// A title with no output invoice passes. A title with invoices needs at least one that is
// authorised ('A') or has a FORMA_EMISSAO other than 1.
const QString kNotaAutorizada = QStringLiteral(
    " AND (NOT EXISTS (SELECT 1 FROM ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RT JOIN ZORFA_MAT.NOTA_SAIDA NS"
    " ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA WHERE RT.SEQUENCIAL_TITULO_RECEBER ="
    " T.SEQUENCIAL_TITULO_RECEBER)"
    " OR EXISTS (SELECT 1 FROM ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RT JOIN ZORFA_MAT.NOTA_SAIDA NS"
    " ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA JOIN ZORFA_NFE.NOTA_FISCAL NF"
    " ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    " AND (NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO <> 1)))");

// Drops codes that this bank's mapping marks NAO_ENVIAR = 1. A code with no mapping for the bank
// passes.
const QString kBancoAceita = QStringLiteral(
    " AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_BANCO IB WHERE IB.CODIGO_INSTRUCAO_COBRANCA ="
    " IC.CODIGO_INSTRUCAO_COBRANCA AND IB.CODIGO_BANCO = :CODIGO_BANCO AND IB.NAO_ENVIAR = 1)");

// A code that waits for the bank's entry confirmation goes only once the title carries it.
const QString kConfirmacao = QStringLiteral(
    " AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_BANCO IB WHERE IB.CODIGO_INSTRUCAO_COBRANCA ="
    " IC.CODIGO_INSTRUCAO_COBRANCA AND IB.CODIGO_BANCO = :CODIGO_BANCO AND NVL(IB.AGUARDA_CONFIRMACAO_ENTRADA, 0) = 1"
    " AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO I2 WHERE I2.SEQUENCIAL_TITULO_RECEBER ="
    " T.SEQUENCIAL_TITULO_RECEBER AND I2.CODIGO_INSTRUCAO_COBRANCA = IB.INSTRUCAO_CONFIRMACAO_ENTRADA))");
// The dated mode takes only codes mapped for the bank, and among them the same rule.
const QString kMapeadaConfirmada = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_BANCO IB WHERE IB.CODIGO_INSTRUCAO_COBRANCA ="
    " IC.CODIGO_INSTRUCAO_COBRANCA AND IB.CODIGO_BANCO = :CODIGO_BANCO AND (NVL(IB.AGUARDA_CONFIRMACAO_ENTRADA, 0) = 0"
    " OR EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO I2 WHERE I2.SEQUENCIAL_TITULO_RECEBER ="
    " T.SEQUENCIAL_TITULO_RECEBER AND I2.CODIGO_INSTRUCAO_COBRANCA = IB.INSTRUCAO_CONFIRMACAO_ENTRADA)))");

// No later instruction of the title changes its abatement.
const QString kUltimoAbatimento = QStringLiteral(
    " AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO I3 JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC3"
    " ON IC3.CODIGO_INSTRUCAO_COBRANCA = I3.CODIGO_INSTRUCAO_COBRANCA WHERE I3.SEQUENCIAL_TITULO_RECEBER ="
    " T.SEQUENCIAL_TITULO_RECEBER AND I3.DATA > I.DATA AND IC3.ATUALIZA_TITULO = 1 AND IC3.CAMPO_MODIFICACAO = 'A'"
    " AND IC3.TIPO_MODIFICACAO IN ('U', 'A', 'S'))");

// The title's order is in a ROMANEIO with DATA_BAIXA set. With no leading " AND", this fragment
// and kSemPasta are used only inside the parentheses the folders mode builds.
const QString kPastaFechada = QStringLiteral(
    "EXISTS (SELECT 1 FROM ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RR JOIN ZORFA_VEN.ITEM_ROMANEIO IR"
    " ON IR.SEQUENCIAL_PEDIDO = RR.SEQUENCIAL_PEDIDO JOIN ZORFA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO ="
    " IR.SEQUENCIAL_ROMANEIO WHERE RR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND RO.DATA_BAIXA IS NOT NULL)");
// None of the title's orders is in any ROMANEIO item.
const QString kSemPasta = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER RR JOIN ZORFA_VEN.ITEM_ROMANEIO IR"
    " ON IR.SEQUENCIAL_PEDIDO = RR.SEQUENCIAL_PEDIDO WHERE RR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)");

// R1 and R3 to R11 (the approval rule holds R1 and R9).
QString regrasComuns() {
    // The account rule takes the title's correspondent account, else its own, else the bank's,
    // else the chosen account itself, so a title with no account anywhere matches any chosen
    // account. A portfolio that prints the boleto needs NUMERO_TITULO_BANCO: NVL turns NULL into
    // '.', so both NULL and '.' fail.
    return QStringLiteral(" WHERE ") + regraAprovacao() +
           QStringLiteral(
               " AND I.SEQUENCIAL_REMESSA IS NULL AND IC.GERA_REMESSA = 1 AND E.REMESSA_BANCARIA = 1"
               " AND NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) = :CODIGO_BANCO AND T.CODIGO_INDICE = 1"
               " AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA"
               " AND :SQ_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE,"
               " NVL(B.SEQUENCIAL_CONTA_CORRENTE, :SQ_CONTA_CORRENTE)))"
               " AND (CA.IMPRIME_BOLETO = 0 OR (CA.IMPRIME_BOLETO = 1 AND NVL(T.NUMERO_TITULO_BANCO, '.') <> '.'))");
}

bool empresaSelecionada(ModoAdicao m) {
    // The period and folders modes filter by the company chosen in the dialog. The other modes
    // filter by the remittance's company, as adicionaInstrucoes binds it.
    return m == ModoAdicao::Periodo || m == ModoAdicao::Pastas;
}

}  // namespace

// The SELECT of eligible instruction keys is built first and then placed in the UPDATE's IN list.
QString sqlAdicao(ModoAdicao modo, bool especie, bool plugBoleto) {
    // The return-invoice exemptions apply only in the all-instructions mode.
    QString s = QStringLiteral("SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER") + kJuncao + regrasComuns() +
                abertoOuIsento(modo == ModoAdicao::Todas) + kBancoAceita;
    switch (modo) {
        // Only this mode and the folders mode require that no later instruction changes the
        // title's abatement.
        case ModoAdicao::Todas: s += kNotaAutorizada + kConfirmacao + kUltimoAbatimento; break;
        case ModoAdicao::Periodo:
            // :DATA_FINAL_SEGUINTE is the day after the final date, so instructions at any time on
            // the final day are taken.
            s += kNotaAutorizada + kMapeadaConfirmada +
                 QStringLiteral(" AND I.DATA >= :DATA_INICIAL AND I.DATA < :DATA_FINAL_SEGUINTE");
            break;
        case ModoAdicao::Titulo:
            // One title number, without the later-abatement rule.
            s += kNotaAutorizada + kConfirmacao + QStringLiteral(" AND T.NUMERO_TITULO = :NUMERO_TITULO");
            break;
        case ModoAdicao::Pastas:
            // This builds AND ((closed folder AND authorised invoice) OR no folder). A title whose
            // folder is still open is left out, and a title with no folder is taken without the
            // invoice check.
            s += kConfirmacao + kUltimoAbatimento + QStringLiteral(" AND ((") + kPastaFechada + kNotaAutorizada +
                 QStringLiteral(") OR ") + kSemPasta + QStringLiteral(")");
            break;
        case ModoAdicao::Bordero:
            // In this mode the UPDATE also writes the borderô key onto each instruction it stamps.
            s += kNotaAutorizada + kConfirmacao + QStringLiteral(" AND T.SEQUENCIAL_BORDERO = :SEQUENCIAL_BORDERO");
            break;
    }
    // These flags come from the same optionals that adicionaInstrucoes binds, so each extra
    // placeholder gets a value.
    if (especie) s += QStringLiteral(" AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE");
    if (plugBoleto) s += QStringLiteral(" AND IC.CODIGO_INSTRUCAO_COBRANCA = :INSTRUCAO_COBRANCA_PB");
    // "Not yet in a remittance" is checked again on the row being stamped: of two sessions adding
    // at once, the second finds the row taken and leaves it.
    return QStringLiteral("UPDATE /*PRG# 7574*/ ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA") +
           (modo == ModoAdicao::Bordero ? QStringLiteral(", SEQUENCIAL_BORDERO = :SEQUENCIAL_BORDERO") : QString()) +
           QStringLiteral(" WHERE SEQUENCIAL_REMESSA IS NULL AND SEQUENCIAL_INSTRUCAO_RECEBER IN (") + s +
           QStringLiteral(")");
}

int adicionaInstrucoes(const QString& c, ModoAdicao modo, const CriteriosAdicao& k) {
    // The remittance, account, bank, company and date are bound in every mode because the common
    // rules and the UPDATE use them.
    QVariantMap p{{"SEQUENCIAL_REMESSA", k.remessa},
                  {"SQ_CONTA_CORRENTE", k.conta},
                  {"CODIGO_BANCO", k.banco},
                  {"CODIGO_EMPRESA", empresaSelecionada(modo) ? k.empresaSelecionada : k.empresaRemessa},
                  {"DATA_REMESSA", k.dataRemessa}};
    if (modo == ModoAdicao::Periodo) {
        p.insert("DATA_INICIAL", k.inicial);
        // Example: a final date of the 10th binds the 11th, and "< :DATA_FINAL_SEGUINTE" then
        // takes every instruction of the 10th.
        p.insert("DATA_FINAL_SEGUINTE", k.final.addDays(1));
    }
    if (modo == ModoAdicao::Titulo)
        p.insert("NUMERO_TITULO", k.numeroTitulo.isEmpty() ? QVariant() : QVariant(k.numeroTitulo));
    if (modo == ModoAdicao::Bordero) p.insert("SEQUENCIAL_BORDERO", k.bordero);
    if (k.especie) p.insert("CODIGO_ESPECIE", *k.especie);
    if (k.instrucaoAtual) p.insert("INSTRUCAO_COBRANCA_PB", *k.instrucaoAtual);
    // Returns what executaComando gives for the UPDATE.
    return executaComando(c, sqlAdicao(modo, k.especie.has_value(), k.instrucaoAtual.has_value()), p);
}

bool especieExiste(const QString& c, const QString& codigo) {
    // True when at least one title kind has this code.
    return escalar(c,
                   QStringLiteral("SELECT /*PRG# 7574*/ COUNT(*) FROM ZORFA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = "
                                  ":ESPECIE"),
                   {{"ESPECIE", codigo}})
               .toInt() > 0;
}

int contasDoTituloEDaRemessa(const QString& c, const CriteriosAdicao& k) {
    // Counts the distinct accounts among the title number's eligible instructions and the
    // instructions already in this remittance. A count of 1 means one shared account; more means
    // the title's account differs from the remittance's. This account has no :SQ_CONTA_CORRENTE
    // fallback, so a title with no account gives NULL, which COUNT(DISTINCT) ignores.
    const QString conta = QStringLiteral(
        "SELECT NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) CONTA");
    const QString sql =
        QStringLiteral("SELECT /*PRG# 7574*/ COUNT(DISTINCT X.CONTA) QTDE FROM (") + conta + kJuncao +
        QStringLiteral(" WHERE T.NUMERO_TITULO = :NUMERO_TITULO AND ") + regraAprovacao() +
        QStringLiteral(
            " AND (T.DATA_BAIXA IS NULL OR T.DATA_BAIXA > :DATA_REMESSA) AND I.SEQUENCIAL_REMESSA IS NULL"
            " AND IC.GERA_REMESSA = 1 AND E.REMESSA_BANCARIA = 1 AND NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) ="
            " :CODIGO_BANCO AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA"
            " AND (CA.IMPRIME_BOLETO = 0 OR (CA.IMPRIME_BOLETO = 1 AND NVL(T.NUMERO_TITULO_BANCO, '.') <> '.'))"
            " AND IC.CODIGO_INSTRUCAO_COBRANCA = DECODE(:INSTRUCAO_COBRANCA_PB, 0, IC.CODIGO_INSTRUCAO_COBRANCA,"
            " :INSTRUCAO_COBRANCA_PB) UNION ALL ") +
        conta + kJuncao + QStringLiteral(" WHERE I.SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA AND ") +
        regraAprovacao() + QStringLiteral(") X");
    // With no current code, 0 is bound and DECODE keeps every code; otherwise only that code
    // counts. The company bound here is always the selected one.
    return escalar(c, sql,
                   {{"NUMERO_TITULO", k.numeroTitulo},
                    {"DATA_REMESSA", k.dataRemessa},
                    {"CODIGO_BANCO", k.banco},
                    {"CODIGO_EMPRESA", k.empresaSelecionada},
                    {"INSTRUCAO_COBRANCA_PB", k.instrucaoAtual ? QVariant(k.instrucaoAtual->toDouble()) : QVariant(0)},
                    {"SEQUENCIAL_REMESSA", k.remessa}})
        .toInt();
}

// The search lists read the bank as CLAUSULA_IN key 1 and the company as key 2, so this must run
// on the same connection before their statements.
void preparaPesquisas(const QString& c, double banco, double empresa) {
    const QSqlDatabase db = conexao(c);
    sessao::LimpaClausulaIn(db, 1);
    sessao::InsereClausulaIn(db, 1, banco);
    sessao::LimpaClausulaIn(db, 2);
    sessao::InsereClausulaIn(db, 2, empresa);
}

namespace {

// Titles with an unsent instruction that makes a remittance, of the bank of key 1.
const QString kTitulosPendentes = QStringLiteral(
    " FROM ZORFA_FIN.TITULO_RECEBER T"
    " JOIN ZORFA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    " JOIN ZORFA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    " JOIN ZORFA_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = EC.CODIGO_CARTEIRA"
    " WHERE NVL(T.SITUACAO_APROVACAO, 'A') = 'A' AND E.REMESSA_BANCARIA = 1 AND T.CODIGO_INDICE = 1"
    " AND T.DATA_BAIXA IS NULL"
    " AND (CA.IMPRIME_BOLETO = 0 OR (CA.IMPRIME_BOLETO = 1 AND NVL(T.NUMERO_TITULO_BANCO, '.') <> '.'))"
    " AND NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 1)"
    " AND EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC"
    " ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA LEFT JOIN ZORFA.CONFIG_ZORFA S ON 1 = 1"
    " WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND I.SEQUENCIAL_REMESSA IS NULL"
    " AND IC.GERA_REMESSA = 1 AND (NVL(S.APROVACAO_PAGAMENTO, 0) = 0 OR I.SITUACAO_APROVACAO = 'A'))");

}  // namespace

// Lists titles with an unsent remittance instruction, an authorised invoice or none, and a local
// company in key 2, ordered by number. Unlike the adding statement, a settled title never appears
// here.
QString sqlPesquisaTitulos() {
    return QStringLiteral("SELECT /*PRG# 7574*/ T.NUMERO_TITULO \"Número Título\", T.SEQUENCIAL_TITULO_RECEBER "
                          "\"Chave\", T.VALOR \"Valor\"") +
           kTitulosPendentes + kNotaAutorizada +
           QStringLiteral(" AND T.CODIGO_EMPRESA_LOCAL IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 2)"
                          " ORDER BY T.NUMERO_TITULO");
}

QString sqlPesquisaEspecies() {
    // Every title kind, ordered by description, with no session key filter.
    return QStringLiteral("SELECT /*PRG# 7574*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" "
                          "FROM ZORFA_FIN.ESPECIE_TITULO ORDER BY DESCRICAO");
}

QString sqlPesquisaBorderos() {
    // Borderôs of the company in key 2 that hold at least one pending title with an authorised
    // invoice or none. ORDER BY 1 sorts by the borderô key.
    return QStringLiteral("SELECT /*PRG# 7574*/ BO.SEQUENCIAL_BORDERO \"Borderô\", BO.DATA \"Data Borderô\" "
                          "FROM ZORFA_FIN.BORDERO BO WHERE BO.CODIGO_EMPRESA IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN "
                          "WHERE CHAVE = 2) AND EXISTS (SELECT 1") +
           kTitulosPendentes + kNotaAutorizada +
           QStringLiteral(" AND T.SEQUENCIAL_BORDERO = BO.SEQUENCIAL_BORDERO) ORDER BY 1");
}

}  // namespace quelvora::data::detalhe
