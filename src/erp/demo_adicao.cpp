// The demo's titles for the adding rules: a Bradesco account of its own ("0033333", company 1) whose
// titles each show one rule of which pending instructions a remittance may take (approved or not,
// written off before or after the remittance's day, a bank-printed wallet without the bank's number,
// an invoice not authorised, a kind not sent to banks, codes the bank refuses or that wait for the
// entry confirmation, a code with no mapping, a later abatement change, a batch, closed and open
// folders, return invoices), and a PlugBoleto account ("0044444") with two titles.
#include <QDate>
#include <QDateTime>

#include <string>

#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

constexpr std::int64_t kTitulo0 = 9'000'000, kInstrucao0 = 9'000'000;

struct Caso {
    int n;                  // title "RG-nn"
    const char* aprovacao;  // title's SITUACAO_APROVACAO
    int conta, empresa, especieTitulo, especieCobranca;
    int baixa;              // write-off: days from today (0: open)
    const char* numeroBanco;
    std::int64_t bordero;
};

// Accounts 11 (rules) and 12 (PlugBoleto). Wallet BRA02 (kind 2) prints nothing; BRA09 (kind 1) prints.
constexpr Caso kCasos[] = {
    {1, "A", 11, 1, 1, 2, 0, "11000001", 0},   // eligible
    {2, "P", 11, 1, 1, 2, 0, "11000002", 0},   // title not approved
    {3, "A", 11, 1, 1, 2, 0, "11000003", 0},   // instruction already sent
    {4, "A", 11, 2, 1, 2, 0, "11000004", 0},   // other company
    {5, "A", 12, 1, 1, 2, 0, "11000005", 0},   // other account
    {6, "A", 11, 1, 1, 2, -10, "11000006", 0}, // written off before the remittance
    {7, "A", 11, 1, 1, 2, -10, "11000007", 0}, // written off, but the write-off instruction
    {8, "A", 11, 1, 1, 2, 1, "11000008", 0},   // written off after the remittance
    {9, "A", 11, 1, 1, 1, 0, ".", 0},          // bank-printed wallet without the bank's number
    {10, "A", 11, 1, 1, 2, 0, "11000010", 0},  // invoice not authorised
    {11, "A", 11, 1, 3, 2, 0, "11000011", 0},  // kind not sent to banks
    {12, "A", 11, 1, 1, 2, 0, "11000012", 0},  // code the bank refuses
    {13, "A", 11, 1, 1, 2, 0, "11000013", 0},  // code waiting for the entry confirmation, without it
    {14, "A", 11, 1, 1, 2, 0, "11000014", 0},  // the same code, confirmed
    {15, "A", 11, 1, 1, 2, 0, "11000015", 0},  // code without a mapping for the bank
    {16, "A", 11, 1, 1, 2, 0, "11000016", 0},  // abatement followed by its cancellation
    {17, "A", 11, 1, 2, 2, 0, "11000017", 501},// batch 501
    {18, "A", 11, 1, 2, 2, 0, "11000018", 501},// batch 501
    {19, "A", 11, 1, 1, 2, 0, "11000019", 0},  // closed folder
    {20, "A", 11, 1, 1, 2, 0, "11000020", 0},  // open folder
    {21, nullptr, 11, 1, 1, 2, 0, "11000021", 0},  // title without approval mark; instruction unapproved
    {22, "A", 11, 1, 1, 2, -10, "11000022", 0},// written off, invoice cancelled
    {23, "A", 11, 1, 1, 2, -10, "11000023", 0},// written off, instruction of a return bulletin
    {24, "A", 11, 1, 1, 2, 0, "11000024", 0},  // instruction generated a month ago
    {25, "A", 11, 1, 1, 2, -10, "11000025", 0},// written off, returned by an authorised return invoice
    {30, "A", 12, 1, 1, 2, 0, "12000030", 0},  // PlugBoleto: entry
    {31, "A", 12, 1, 1, 2, 0, "12000031", 0},  // PlugBoleto: due-date change
};

std::string iso(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(); }

void cadastros(sqlite3* db) {
    executa(db,
            "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, "
            "CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, LAYOUT_REMESSA, "
            "NUMERACAO_REMESSA_ANUAL, UTILIZA_COBREBEMX, CODIGO_EMPRESA_BANCO, IDENTIFICACAO_EMPRESA_COBRANCA, "
            "CODIGO_CEDENTE, DIGITO_CEDENTE, ACEITE_COBRANCA, IMPRIME_SACADOR_AVALISTA, TIPO_PESSOA_AVALISTA, "
            "TIPO_CNPJ_REMESSA, IGNORAR_PREFIXO_REMESSA, IGNORAR_EXTENSAO_REMESSA, VALIDA_PREFIXO_EXT_RETORNO, "
            "PREFIXO_REMESSA) VALUES "
            "(11, 1, 1, 237, '0033333', '3', 'Bradesco Regras de Inclusão', 'S', 'SM', 1, 1, 0, "
            "'00000000000003333333', '3333333', '3333333', '3', 'N', 0, 'J', 'E', 0, 0, 1, 'CR'),"
            "(12, 1, 1, 237, '0044444', '4', 'Bradesco PlugBoleto Zorfa', 'S', 'PM', 1, 0, 0, "
            "'00000000000004444444', '4444444', '4444444', '4', 'N', 0, 'J', 'E', 0, 0, 1, 'PB');"
            "INSERT INTO ZORFA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, ID_ESPECIE_COBRANCA, "
            "SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH) VALUES (111, 1, 1, 11, '2024.11'), (112, 1, 2, 11, '2024.11'),"
            "(121, 1, 2, 12, '2024.11');"
            // Codes of this demo: refused by Bradesco, waiting for its entry confirmation, and unmapped.
            "INSERT INTO ZORFA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA, "
            "ATUALIZA_TITULO, OCORRENCIA_PLUGBOLETO) VALUES (40, 'Sustação de protesto', 1, 0, 1), "
            "(41, 'Alteração de dados do sacado', 1, 0, 1), (42, 'Instrução especial', 1, 0, 1);"
            "INSERT INTO ZORFA_FIN.INSTRUCAO_BANCO (CODIGO_INSTRUCAO_COBRANCA, CODIGO_BANCO, CODIGO_INSTRUCAO, "
            "NAO_ENVIAR, AGUARDA_CONFIRMACAO_ENTRADA, INSTRUCAO_CONFIRMACAO_ENTRADA, LIQUIDA_TITULO) VALUES "
            "(40, 237, 18, 1, 0, NULL, 0), (41, 237, 31, 0, 1, 32, 0);"
            "INSERT INTO ZORFA_FIN.BORDERO VALUES (501, date('now', 'localtime', '-3 days') || ' 00:00:00', 1);"
            "INSERT INTO ZORFA_VEN.PEDIDO VALUES (701, 4701), (702, 4702);"
            "INSERT INTO ZORFA_VEN.ROMANEIO VALUES (801, date('now', 'localtime', '-2 days') || ' 00:00:00'), (802, NULL);"
            "INSERT INTO ZORFA_VEN.ITEM_ROMANEIO VALUES (801, 701), (802, 702);"
            "");
}

// The remittance account 11 already sent (it holds RG-03's instruction and RG-25's entry), with
// the next key of the remittances' sequence.
std::int64_t remessaEnviada(sqlite3* db) {
    Instrucao proxima(db, "UPDATE main.QV_SEQUENCIA SET ULTIMO = ULTIMO + 1 WHERE NOME = 'ZORFA_FIN.SQ_REMESSA' "
                          "RETURNING ULTIMO");
    proxima.passo();
    const std::int64_t chave = proxima.inteiro(0);
    proxima.reinicia();
    Instrucao(db, "INSERT INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_BANCO, "
                  "SEQUENCIAL_CONTA_CORRENTE, DATA, NUMERO_REMESSA, NOME_ARQUIVO, DATA_ENVIO, USUARIO, SITUACAO) "
                  "VALUES (?1, 1, 237, 11, date('now', 'localtime', '-5 days') || ' 00:00:00', 1, "
                  "'/srv/remessas/CR0001.REM', date('now', 'localtime', '-5 days') || ' 00:00:00', 'ZORFA_DEMO', 'G')")
        .liga(1, chave)
        .executa();
    return chave;
}

struct Contexto {
    Instrucao titulo, instrucao;
    std::int64_t chave = kInstrucao0;
    QDateTime agora = QDateTime::currentDateTime();
    explicit Contexto(sqlite3* db)
        : titulo(db, "INSERT INTO ZORFA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                     "CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
                     "SITUACAO_APROVACAO, DATA_BAIXA, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, "
                     "SEQUENCIAL_BORDERO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
                     "VALOR_MORA_DIARIA, PORCENTAGEM_MORA_DIARIA, PORCENTAGEM_MULTA, VALOR_MULTA, HOMOLOGACAO, "
                     "CODIGO_CLIENTE, TIPO_REMESSA) VALUES (?1, ?2, ?2, ?3, ?4, 237, ?5, ?6, ?7, 1, ?8, ?9, ?10, ?11, "
                     "?12, ?12, ?13, 0.5, 0.033, 2, 0, 1, ?14, 'SM')"),
          instrucao(db, "INSERT INTO ZORFA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_REMESSA, "
                        "CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, "
                        "SITUACAO_APROVACAO, ID_BOLETIM_OCORRENCIA_DEV) VALUES (?1, ?2, ?3, ?4, ?5, 'ZORFA_DEMO', ?6, ?7, ?8)") {}

    void pendente(std::int64_t titulo_, int codigo, int diasAtras, std::int64_t remessa = 0, const char* complemento = nullptr,
                  bool aprovada = true, std::int64_t boletim = 0) {
        instrucao.liga(1, ++chave);
        if (remessa) instrucao.liga(2, remessa);
        instrucao.liga(3, static_cast<std::int64_t>(codigo)).liga(4, titulo_).liga(5, iso(agora.addDays(-diasAtras)));
        if (complemento) instrucao.liga(6, complemento);
        if (aprovada) instrucao.liga(7, "A");
        if (boletim) instrucao.liga(8, boletim);
        instrucao.executa();
    }
};

}  // namespace

void insereCasosAdicao(sqlite3* db) {
    cadastros(db);
    const std::int64_t enviada = remessaEnviada(db);
    Contexto c(db);
    const QDate hoje = QDate::currentDate();
    for (const Caso& k : kCasos) {
        const std::int64_t t = kTitulo0 + k.n;
        Instrucao& x = c.titulo;
        x.liga(1, t).liga(2, static_cast<std::int64_t>(k.empresa)).liga(3, "RG-" + std::to_string(100 + k.n).substr(1));
        x.liga(4, k.numeroBanco).liga(5, static_cast<std::int64_t>(k.conta));
        if (k.aprovacao) x.liga(6, k.aprovacao);
        if (k.baixa) x.liga(7, hoje.addDays(k.baixa).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
        x.liga(8, static_cast<std::int64_t>(k.especieTitulo)).liga(9, static_cast<std::int64_t>(k.especieCobranca));
        if (k.bordero) x.liga(10, k.bordero);
        x.liga(11, hoje.addDays(-12).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
        x.liga(12, hoje.addDays(20 + k.n).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
        x.liga(13, 100.0 * k.n + 0.5 * k.n).liga(14, static_cast<std::int64_t>(1 + k.n % 40)).executa();
    }
    const auto T = [](int n) { return kTitulo0 + n; };
    for (int n : {1, 2, 4, 5, 6, 8, 9, 10, 11, 17, 18, 19, 20, 30}) c.pendente(T(n), 1, 1);
    c.pendente(T(3), 1, 6, enviada);
    c.pendente(T(7), 2, 1);
    c.pendente(T(12), 40, 1);
    c.pendente(T(13), 41, 1);
    c.pendente(T(14), 32, 3);
    c.pendente(T(14), 41, 1);
    c.pendente(T(15), 42, 1);
    c.pendente(T(16), 4, 2, 0, "15,00");
    c.pendente(T(16), 5, 1, 0, "15,00");
    c.pendente(T(21), 1, 1, 0, nullptr, false);
    c.pendente(T(22), 1, 1);
    c.pendente(T(23), 1, 1, 0, nullptr, true, 601);
    c.pendente(T(24), 1, 30);
    c.pendente(T(25), 1, 6, enviada);
    c.pendente(T(25), 6, 1, 0, "31/12/2099");
    c.pendente(T(31), 6, 1, 0, "31/12/2099");
    // Invoices: RG-10's is not authorised; RG-22's is cancelled; RG-25's was returned (an authorised
    // return invoice names it); RG-19 and RG-20 belong to the orders of the two folders.
    executa(db,
            "INSERT INTO ZORFA_NFE.NOTA_FISCAL VALUES (9000010, 'P', 1, NULL), (9000022, 'A', 1, NULL), "
            "(9000025, 'A', 1, NULL), (9000125, 'A', 1, NULL);"
            "INSERT INTO ZORFA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SITUACAO, ID_NOTA_FISCAL, NUMERO_NOTA, SERIE) VALUES "
            "(9000010, 'N', 9000010, 90010, '1'), (9000022, 'C', 9000022, 90022, '1'), (9000025, 'N', 9000025, 90025, '1');"
            "INSERT INTO ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (9000010, 9000010, NULL), "
            "(9000022, 9000022, NULL), (9000025, 9000025, NULL), (9000019, NULL, 701), (9000020, NULL, 702);"
            "INSERT INTO ZORFA_MAT.NOTA_ENTRADA VALUES (9000125, 'D', 9000125);"
            "INSERT INTO ZORFA_MAT.NOTA_ENTRADA_DOCUMENTOS VALUES (9000125, 9000025);"
            "INSERT INTO ZORFA_VEN.BOLETIM_OCORRENCIA_DEV VALUES (601, NULL, NULL);");
}

}  // namespace quelvora::erp
