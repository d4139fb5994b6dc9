// The demo database's accounts at Banco Daycoval (homologated, wallet "4", with a guarantor),
// Banco Fibra, Banco Sofisa (CNAB 444, with a guarantor) and Banco Safra, each with its bank
// register, instruction mapping, agency, wallet, collection kind and homologation, so that the
// demo writes one file for each of these writer families.
#include <string>

#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

struct Banco {
    int codigo;
    // prefixo fills both PREFIXO_REMESSA and PREFIXO_RETORNO, because the bank insert binds ?5 to
    // both columns.
    const char *nome, *remessa, *retorno, *prefixo;
};
constexpr Banco kBancos[] = {
    {224, "Banco Fibra S.A.", "ex_gera_remessa_cobranca_fibra_v4", "ex_importa_retorno_cobranca_fibra", "FB"},
    {637, "Banco Sofisa S.A.", "ex_gera_remessa_cobranca_sofisav2", "ex_importa_retorno_cobranca_sofisa", "SF"},
    {422, "Banco Safra S.A.", "ex_gera_remessa_cobranca_safrav3", "ex_importa_retorno_cobranca_safra", "SA"},
};

// One row drives five inserts: agency, current account, wallet, collection kind and homologation.
// sequencial is the key in all five tables, so it must not clash with another register's keys.
struct Conta {
    int sequencial, empresa, banco;
    const char *agencia, *digitoAgencia, *nomeAgencia, *cnpjAgencia;
    const char *numero, *digito, *nome, *identificacao, *cedente;
    const char* rotina;  // the account's own writer, overriding the bank's
    const char* prefixo;
    // A nonzero sacador makes the account print a guarantor and binds the fixed guarantor name and
    // CNPJ. Here that is accounts 61 and 63. layout goes to LAYOUT_REMESSA.
    int sacador, layout;
    const char *carteira, *impressao, *remessa, *variacao;
    int tipoCobranca;
    const char* descricao;
    // A nullptr in prefixo, variacao, rotina or usoBanco is stored as NULL through talvez.
    const char* usoBanco;
};
constexpr Conta kContas[] = {
    {61, 1, 707, "0019", "1", "Agência Daycoval Paulista", "624210000202", "0207080", "1", "Daycoval Cobrança Zorfa",
     "00123456780002", "1234568", "ex_gera_remessa_cobranca_daycovalv2", "DV", 1, 1, "DAY4", "4", "4", "09", 0,
     "Cobrança simples Daycoval carteira 4", "ZORFA COBRANCA DAYCOVAL"},
    {62, 1, 224, "0001", "", "Agência Fibra Faria Lima", "589160000101", "0224801", "7", "Fibra Cobrança Zorfa",
     "012340123456", "12340", nullptr, nullptr, 0, 1, "FIB1", "1", "1", nullptr, 0, "Cobrança simples Fibra", nullptr},
    {63, 2, 637, "0001", "", "Agência Sofisa Berrini", "608895000101", "0637450", "4", "Sofisa Mantiqueira CNAB 444",
     "00637000123456", "637000", nullptr, nullptr, 1, 2, "SOF1", "1", "1", nullptr, 0, "Cobrança simples Sofisa", nullptr},
    {64, 1, 422, "0150", "", "Agência Safra Paulista", "583160000101", "0456789", "2", "Safra Cobrança Zorfa",
     "4220012345678", "456789", nullptr, nullptr, 0, 1, "SAF1", "1", "1", nullptr, 0, "Cobrança simples Safra", nullptr},
};

// The ERP's instruction -> the bank's occurrence code, as for the other banks of the demo.
struct Mapa {
    // Maps the ERP's instruction code to the bank's occurrence code. Every bank in kBancos gets
    // all eight rows.
    int instrucao, ocorrencia;
};
constexpr Mapa kMapas[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}, {9, 9}, {31, 6}, {32, 2}};

// Returns nullopt for a null or empty string, so ligaTextoOuNulo writes NULL. For example, Fibra's
// digitoAgencia "" becomes NULL, not empty text.
std::optional<std::string_view> talvez(const char* v) {
    return v != nullptr && *v ? std::optional<std::string_view>(v) : std::nullopt;
}

}  // namespace

// Holds the same four keys, companies and banks as kContas, in the same order. An account added
// there needs an entry here too.
std::span<const ContaDemo> contasDemoDaycoval() {
    static constexpr ContaDemo kLista[] = {
        {61, 1, 707, 61, false, 12}, {62, 1, 224, 62, false, 12}, {63, 2, 637, 63, false, 12}, {64, 1, 422, 64, false, 12},
    };
    return kLista;
}

// Banks and their instruction maps go in first, then each account's five rows. The final UPDATE
// runs last because it reads the accounts just inserted.
void insereCadastrosDaycoval(sqlite3* db) {
    Instrucao b(db, "INSERT INTO ZORFA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_COBRANCA_ELETRONICA, RETORNO_COBRANCA_ELETRONICA, "
                     "PREFIXO_REMESSA, EXTENSAO_REMESSA, PREFIXO_RETORNO, EXTENSAO_RETORNO, LAYOUT_ARQUIVO_REMESSA, MOEDA, "
                     "VERSAO_LEIAUTE_ARQUIVO, VERSAO_LEIAUTE_LOTE, DENSIDADE_GRAVACAO) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, 'REM', ?5, 'RET', 'cnab400', ?6, '087', '045', '01600')");
    Instrucao m(db, "INSERT INTO ZORFA_FIN.INSTRUCAO_BANCO (CODIGO_INSTRUCAO_COBRANCA, CODIGO_BANCO, CODIGO_INSTRUCAO, "
                     "NAO_ENVIAR, AGUARDA_CONFIRMACAO_ENTRADA, LIQUIDA_TITULO) VALUES (?1, ?2, ?3, 0, 0, ?4)");
    for (const Banco& k : kBancos) {
        b.liga(1, static_cast<std::int64_t>(k.codigo)).liga(2, k.nome).liga(3, k.remessa).liga(4, k.retorno);
        b.liga(5, k.prefixo).liga(6, k.codigo == 637 ? "0" : "9").executa();
        // The same prepared statement m is rebound for each mapping, so 3 banks × 8 mappings give
        // 24 INSTRUCAO_BANCO rows.
        for (const Mapa& x : kMapas) {
            m.liga(1, static_cast<std::int64_t>(x.instrucao)).liga(2, static_cast<std::int64_t>(k.codigo));
            m.liga(3, static_cast<std::int64_t>(x.ocorrencia)).liga(4, static_cast<std::int64_t>(x.instrucao == 31 ? 1 : 0));
            m.executa();
        }
    }
    // The values are positional: key, bank, agency, digit, name, CNPJ. They depend on AGENCIA's
    // column order.
    Instrucao a(db, "INSERT INTO ZORFA_FIN.AGENCIA VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // ?1 also fills SEQUENCIAL_AGENCIA, so each account points at the agency inserted with its own
    // key. ?8 fills both the company code at the bank and the collection identification.
    Instrucao c(db, "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, "
                     "CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, LAYOUT_REMESSA, "
                     "NUMERACAO_REMESSA_ANUAL, UTILIZA_COBREBEMX, CODIGO_EMPRESA_BANCO, IDENTIFICACAO_EMPRESA_COBRANCA, "
                     "CODIGO_CEDENTE, REMESSA_COBRANCA_ELETRONICA, ACEITE_COBRANCA, IMPRIME_SACADOR_AVALISTA, "
                     "SACADOR_AVALISTA, CPF_CNPJ_AVALISTA, TIPO_PESSOA_AVALISTA, TIPO_CNPJ_REMESSA, IGNORAR_PREFIXO_REMESSA, "
                     "IGNORAR_EXTENSAO_REMESSA, VALIDA_PREFIXO_EXT_RETORNO, PREFIXO_REMESSA, USO_BANCO_COBRANCA) "
                     "VALUES (?1, ?2, ?1, ?3, ?4, ?5, ?6, 'S', 'SM', ?7, 0, 0, ?8, ?8, ?9, ?10, 'S', ?11, ?12, ?13, 'J', 'E', "
                     "0, 0, 1, ?14, ?15)");
    Instrucao w(db, "INSERT INTO ZORFA_FIN.CARTEIRA (CODIGO_CARTEIRA, IMPRIME_BOLETO, CARTEIRA_IMPRESSAO, CARTEIRA_REMESSA, "
                     "VARIACAO, TIPO_COBRANCA, ESPECIE_BOLETO, INSTRUCAO_1, INSTRUCAO_2, DIAS_PROTESTO, PROTESTAR, "
                     "DIAS_DEVOLUCAO, COBRANCA_REGISTRADA, DIAS_RECEB_APOS_VENCIMENTO) "
                     "VALUES (?1, 1, ?2, ?3, ?4, ?5, 'DM', '06', '00', 5, 1, 60, 1, 30)");
    // The collection kind's id is the account key. The homologation row binds that one key as its
    // own id, the kind and the account.
    Instrucao e(db, "INSERT INTO ZORFA_FIN.ESPECIE_COBRANCA VALUES (?1, ?2, ?3, 'A', 'D', 'P')");
    Instrucao h(db, "INSERT INTO ZORFA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, ID_ESPECIE_COBRANCA, "
                     "SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH) VALUES (?1, 1, ?1, ?1, '2024.11')");
    for (const Conta& k : kContas) {
        const auto seq = static_cast<std::int64_t>(k.sequencial);
        a.liga(1, seq).liga(2, static_cast<std::int64_t>(k.banco)).liga(3, k.agencia).ligaTextoOuNulo(4, talvez(k.digitoAgencia));
        a.liga(5, k.nomeAgencia).liga(6, cnpj(k.cnpjAgencia)).executa();
        c.liga(1, seq).liga(2, static_cast<std::int64_t>(k.empresa)).liga(3, static_cast<std::int64_t>(k.banco));
        c.liga(4, k.numero).liga(5, k.digito).liga(6, k.nome).liga(7, static_cast<std::int64_t>(k.layout));
        c.liga(8, k.identificacao).liga(9, k.cedente).ligaTextoOuNulo(10, talvez(k.rotina));
        c.liga(11, static_cast<std::int64_t>(k.sacador));
        // When sacador is zero, this binding is skipped.
        if (k.sacador) c.liga(12, "Fomento Mercantil Paulista Ltda").liga(13, cnpj("334445550001"));
        c.ligaTextoOuNulo(14, talvez(k.prefixo)).ligaTextoOuNulo(15, talvez(k.usoBanco)).executa();
        // The wallet code comes from the account row, e.g. "DAY4" with print and remittance wallet
        // "4" and variation "09". The other three accounts get a NULL variation.
        w.liga(1, k.carteira).liga(2, k.impressao).liga(3, k.remessa).ligaTextoOuNulo(4, talvez(k.variacao));
        w.liga(5, static_cast<std::int64_t>(k.tipoCobranca)).executa();
        e.liga(1, seq).liga(2, k.descricao).liga(3, k.carteira).executa();
        h.liga(1, seq).executa();
    }
    // Sets each listed bank's default account to its lowest account key. Each bank has one account
    // here, so 224 gets 62, 637 gets 63 and 422 gets 64. Daycoval's 707 row is left as it is.
    executa(db, "UPDATE ZORFA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = (SELECT MIN(C.SEQUENCIAL_CONTA_CORRENTE) "
                "FROM ZORFA_FIN.CONTA_CORRENTE C WHERE C.CODIGO_BANCO = BANCO.CODIGO_BANCO) "
                "WHERE CODIGO_BANCO IN (224, 637, 422)");
}

}  // namespace quelvora::erp
