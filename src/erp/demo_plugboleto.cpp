// The demo's PlugBoleto accounts at Bradesco, company 1: "0078000" sends manually ("PM": the
// service returns the remittance file) and "0078100" automatically ("PA": the service forwards the
// batch to the bank). Each holds remittances ready to send, one per kind of batch: titles to
// register (operation 99), a write-off (98), and on the manual account a due-date change (0), a
// value change (1) and a rebate (2). The titles carry the integration ids the PlugBoleto stand-in
// knows ("PBM0001"..., "PBA0001"...); "PBM0009" is one the service rejects.
#include <QDate>

#include <string>

#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

constexpr std::int64_t kTitulo0 = 78'000'000, kInstrucao0 = 78'000'000;

struct RemessaDemo {
    int conta, numero, codigoInstrucao;
    const char* ids[3];
    const char* complemento;
};

// Accounts 780 (manual) and 781 (automatic); codes 1 (entry, 99) and 2 (write-off, 98) are the
// demo's own; 780-782 change a title at the service.
constexpr RemessaDemo kRemessas[] = {
    {780, 1, 1, {"PBM0001", "PBM0002", "PBM0009"}, nullptr},
    {780, 2, 2, {"PBM0003", nullptr, nullptr}, nullptr},
    {780, 3, 780, {"PBM0004", nullptr, nullptr}, "31/12/2030"},
    {780, 4, 781, {"PBM0005", nullptr, nullptr}, "1234,50"},
    {780, 5, 782, {"PBM0006", nullptr, nullptr}, "10,00"},
    {781, 1, 1, {"PBA0001", "PBA0002", nullptr}, nullptr},
    {781, 2, 2, {"PBA0003", nullptr, nullptr}, nullptr},
    {781, 3, 780, {"PBA0004", nullptr, nullptr}, "15/01/2031"},
};

std::int64_t proximaRemessa(sqlite3* db) {
    Instrucao proxima(db, "UPDATE main.QV_SEQUENCIA SET ULTIMO = ULTIMO + 1 WHERE NOME = 'ZORFA_FIN.SQ_REMESSA' "
                          "RETURNING ULTIMO");
    proxima.passo();
    const std::int64_t chave = proxima.inteiro(0);
    proxima.reinicia();
    return chave;
}

}  // namespace

void inserePlugBoleto(sqlite3* db) {
    executa(db,
            "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, "
            "CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, LAYOUT_REMESSA, "
            "NUMERACAO_REMESSA_ANUAL, UTILIZA_COBREBEMX) VALUES "
            "(780, 1, 1, 237, '0078000', '0', 'Bradesco PlugBoleto Manual', 'S', 'PM', 1, 0, 0), "
            "(781, 1, 1, 237, '0078100', '1', 'Bradesco PlugBoleto Automático', 'S', 'PA', 1, 0, 0);"
            "INSERT INTO ZORFA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA, "
            "ATUALIZA_TITULO, OCORRENCIA_PLUGBOLETO) VALUES (780, 'PlugBoleto: alteração de vencimento', 1, 0, 0), "
            "(781, 'PlugBoleto: alteração de valor', 1, 0, 1), (782, 'PlugBoleto: abatimento', 1, 0, 2);");
    Instrucao remessa(db, "INSERT INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_BANCO, "
                          "SEQUENCIAL_CONTA_CORRENTE, DATA, NUMERO_REMESSA) VALUES (?1, 1, 237, ?2, "
                          "date('now', 'localtime') || ' 00:00:00', ?3)");
    Instrucao titulo(db, "INSERT INTO ZORFA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                         "CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
                         "SITUACAO_APROVACAO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, DATA_EMISSAO, "
                         "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_CLIENTE, TIPO_REMESSA, "
                         "ID_INTEGRACAO_PLUGBOLETO) VALUES (?1, 1, 1, ?2, ?3, 237, ?4, 'A', 1, 1, 2, ?5, ?6, ?6, ?7, 1, 'SM', ?8)");
    Instrucao instrucao(db, "INSERT INTO ZORFA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_REMESSA, "
                            "CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, "
                            "SITUACAO_APROVACAO) VALUES (?1, ?2, ?3, ?4, date('now', 'localtime') || ' 08:00:00', "
                            "'ZORFA_DEMO', ?5, 'A')");
    const QDate hoje = QDate::currentDate();
    std::int64_t t = kTitulo0, i = kInstrucao0;
    for (const RemessaDemo& r : kRemessas) {
        const std::int64_t chave = proximaRemessa(db);
        remessa.liga(1, chave).liga(2, static_cast<std::int64_t>(r.conta)).liga(3, static_cast<std::int64_t>(r.numero)).executa();
        for (const char* id : r.ids) {
            if (!id) break;
            ++t;
            titulo.liga(1, t).liga(2, std::string("PB-") + id).liga(3, std::to_string(t)).liga(4, static_cast<std::int64_t>(r.conta));
            titulo.liga(5, hoje.addDays(-5).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
            titulo.liga(6, hoje.addDays(30).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
            titulo.liga(7, 150.0 + static_cast<double>(t - kTitulo0) * 10.25).liga(8, id).executa();
            instrucao.liga(1, ++i).liga(2, chave).liga(3, static_cast<std::int64_t>(r.codigoInstrucao)).liga(4, t);
            instrucao.ligaTextoOuNulo(5, r.complemento ? std::optional<std::string_view>(r.complemento) : std::nullopt);
            instrucao.executa();
        }
    }
}

}  // namespace quelvora::erp
