// The demo database's correspondent banks and factoring partners: ABC Brasil (246), Industrial do
// Brasil (604) and Rendimento (633) with an account per layout version, a Banco Original (212)
// account through AutBank, and one account per factoring partner (Credit Partners, Factoring NA,
// Kobold, Trend Bank, ZFAC), each partner under its own number in the ERP's bank table. Every
// account gets a wallet, a homologated collection kind, the instruction mapping of its bank and a
// handful of open titles (created with the other accounts' titles).
#include <string>

#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

// Partners have no return routine, so RETORNO_COBRANCA_ELETRONICA is stored as NULL. prefixo fills
// both the remittance and return prefixes through ?4.
struct BancoParceiro {
    int codigo;
    const char *nome, *remessa, *prefixo;
};
// These codes do not overlap demo_cadastros's kBancos. Both files keep kBancos, kContas, bancos()
// and contas() in unnamed namespaces, so the repeated names do not clash. The factoring partners
// use the invented codes 901 to 905.
constexpr BancoParceiro kBancos[] = {
    {246, "Banco ABC Brasil S.A.", "ex_gera_remessa_cobranca_abc_brasil", "AB"},
    {604, "Banco Industrial do Brasil S.A.", "ex_gera_remessa_cobranca_industrial_brasil", "IB"},
    {633, "Banco Rendimento S.A.", "ex_gera_remessa_cobranca_rendimento", "RD"},
    {212, "Banco Original S.A.", "ex_gera_remessa_cobranca_correspondente_autbank", "OR"},
    {901, "Credit Partners Fomento Mercantil", "ex_gera_remessa_cobranca_creditpartners", "CP"},
    {902, "NA Fomento Mercantil", "ex_gera_remessa_cobranca_factoring_na", "NA"},
    {903, "Kobold Fomento Mercantil", "ex_gera_remessa_cobranca_kobold", "KB"},
    {904, "Trend Bank Fomento", "ex_gera_remessa_cobranca_trend_bank", "TB"},
    {905, "ZFAC Factoring", "ex_gera_remessa_cobranca_zfac", "ZF"},
};

// sequencial doubles as the agency key, the collection kind id and the homologation id.
// codigoEmpresa fills both CODIGO_EMPRESA_BANCO and CODIGO_CEDENTE. carteira is the wallet code,
// and impressao is both its printed and its remittance wallet.
struct ContaParceiro {
    int sequencial, empresa, banco;
    const char *agencia, *numero, *digito, *nome, *codigoEmpresa, *identificacao;
    const char* rotina;   // the account's own writer, overriding the bank's
    const char* prefixo;  // the account's own file prefix
    int sacador;          // the account prints a guarantor
    const char* tipoCnpj;  // TIPO_CNPJ_REMESSA: "E" the company's CNPJ, else the agency's
    const char *carteira, *impressao;
};
// Accounts 40 and 41 share ABC1, 42 and 43 share IND1, and 45 and 46 share REN9. Only the first of
// each pair actually inserts the wallet.
constexpr ContaParceiro kContas[] = {
    {40, 1, 246, "0001", "0246810", "3", "ABC Brasil Zorfa", "0024681", "000246810", nullptr, nullptr, 0, "E", "ABC1", "1"},
    {41, 2, 246, "0001", "0246811", "1", "ABC Brasil v2 Mantiqueira", "0024682", "000246811",
     "ex_gera_remessa_cobranca_abc_brasilv2", "A2", 1, "E", "ABC1", "1"},
    {42, 1, 604, "0100", "0604100", "7", "Industrial do Brasil Zorfa", "60410012345678", "60410012345678", nullptr, nullptr, 1,
     "E", "IND1", "1"},
    {43, 1, 604, "0100", "0604101", "5", "Industrial do Brasil v2 Zorfa", "60410012345679", "60410012345679",
     "ex_gera_remessa_cobranca_industrial_brasilv2", "I2", 1, "A", "IND1", "1"},
    {44, 2, 604, "0100", "0604102", "3", "Industrial do Brasil v3 Mantiqueira", "60410012345680", "60410012345680",
     "ex_gera_remessa_cobranca_industrial_brasilv3", "I3", 1, "E", "IND4", "4"},
    {45, 1, 633, "0633", "0063301", "9", "Rendimento Zorfa", "0633001", "06330010001", nullptr, nullptr, 0, "E", "REN9", "09"},
    {46, 2, 633, "0633", "0063302", "7", "Rendimento v2 Mantiqueira", "0633002", "06330020002",
     "ex_gera_remessa_cobranca_rendimento_v2", "R2", 1, "E", "REN9", "09"},
    {47, 1, 212, "0001", "0212001", "2", "Banco Original via AutBank", "0212001", "021200100001", nullptr, nullptr, 0, "E", "ORI1",
     "1"},
    {48, 1, 901, "0001", "0901001", "0", "Credit Partners Zorfa", "901001", "901001", nullptr, nullptr, 1, "E", "CPA1", "1"},
    {49, 1, 902, "0001", "0902001", "0", "Factoring NA Zorfa", "902001", "902001", nullptr, nullptr, 1, "E", "FNA1", "1"},
    {50, 1, 903, "0810", "53679", "0", "Kobold Zorfa", "90300001", "90300001", nullptr, nullptr, 0, "E", "KOB1", "109"},
    {51, 1, 904, "0001", "0904001", "0", "Trend Bank Zorfa", "90400001", "90400001", nullptr, nullptr, 0, "E", "TRB1", "1"},
    {52, 1, 905, "0001", "0905001", "0", "ZFAC Zorfa", "90500001", "90500001", nullptr, nullptr, 0, "E", "ZFC1", "1"},
};

// The ERP's instruction -> the bank's occurrence code.
constexpr int kMapas[][2] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}, {9, 9}, {31, 6}, {32, 2}};

// A null pointer becomes nullopt and binds NULL. Unlike demo_cadastros, an empty string stays an
// empty string.
std::optional<std::string_view> opcional(const char* v) { return v ? std::optional<std::string_view>(v) : std::nullopt; }

// NAO_ENVIAR is always 0 here. LIQUIDA_TITULO is 1 only for instruction 31. Nine banks times eight
// pairs gives 72 INSTRUCAO_BANCO rows.
void bancos(sqlite3* db) {
    Instrucao b(db, "INSERT INTO ZORFA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_COBRANCA_ELETRONICA, RETORNO_COBRANCA_ELETRONICA, "
                     "PREFIXO_REMESSA, EXTENSAO_REMESSA, PREFIXO_RETORNO, EXTENSAO_RETORNO, LAYOUT_ARQUIVO_REMESSA, MOEDA, "
                     "VERSAO_LEIAUTE_ARQUIVO, VERSAO_LEIAUTE_LOTE, DENSIDADE_GRAVACAO) "
                     "VALUES (?1, ?2, ?3, NULL, ?4, 'REM', ?4, 'RET', 'cnab400', '9', '087', '045', '01600')");
    Instrucao m(db, "INSERT INTO ZORFA_FIN.INSTRUCAO_BANCO (CODIGO_INSTRUCAO_COBRANCA, CODIGO_BANCO, CODIGO_INSTRUCAO, "
                     "NAO_ENVIAR, AGUARDA_CONFIRMACAO_ENTRADA, LIQUIDA_TITULO) VALUES (?1, ?2, ?3, 0, 0, ?4)");
    for (const BancoParceiro& k : kBancos) {
        b.liga(1, static_cast<std::int64_t>(k.codigo)).liga(2, k.nome).liga(3, k.remessa).liga(4, k.prefixo).executa();
        for (const auto& x : kMapas) {
            m.liga(1, static_cast<std::int64_t>(x[0])).liga(2, static_cast<std::int64_t>(k.codigo));
            m.liga(3, static_cast<std::int64_t>(x[1])).liga(4, static_cast<std::int64_t>(x[0] == 31 ? 1 : 0)).executa();
        }
    }
}

// For each account, in order: its own agency, the account, the wallet if not yet present, a
// collection kind and a homologation row.
void contas(sqlite3* db) {
    Instrucao a(db, "INSERT INTO ZORFA_FIN.AGENCIA VALUES (?1, ?2, ?3, NULL, ?4, ?5)");
    // ?1 fills SEQUENCIAL_AGENCIA, tying each account to the agency row just inserted under the
    // same number. ?7 fills CODIGO_CEDENTE. LAYOUT_REMESSA 1 and ACEITE_COBRANCA 'S' are fixed.
    Instrucao c(db, "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, "
                     "CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, LAYOUT_REMESSA, "
                     "NUMERACAO_REMESSA_ANUAL, UTILIZA_COBREBEMX, CODIGO_EMPRESA_BANCO, IDENTIFICACAO_EMPRESA_COBRANCA, "
                     "CODIGO_CEDENTE, REMESSA_COBRANCA_ELETRONICA, ACEITE_COBRANCA, IMPRIME_SACADOR_AVALISTA, SACADOR_AVALISTA, "
                     "CPF_CNPJ_AVALISTA, TIPO_PESSOA_AVALISTA, TIPO_CNPJ_REMESSA, IGNORAR_PREFIXO_REMESSA, "
                     "IGNORAR_EXTENSAO_REMESSA, VALIDA_PREFIXO_EXT_RETORNO, PREFIXO_REMESSA) "
                     "VALUES (?1, ?2, ?1, ?3, ?4, ?5, ?6, 'S', 'SM', 1, 0, 0, ?7, ?8, ?7, ?9, 'S', ?10, ?11, ?12, 'J', ?13, 0, 0, 1, ?14)");
    Instrucao w(db, "INSERT INTO ZORFA_FIN.CARTEIRA (CODIGO_CARTEIRA, IMPRIME_BOLETO, CARTEIRA_IMPRESSAO, CARTEIRA_REMESSA, "
                     "VARIACAO, TIPO_COBRANCA, ESPECIE_BOLETO, INSTRUCAO_1, INSTRUCAO_2, DIAS_PROTESTO, PROTESTAR, "
                     "DIAS_DEVOLUCAO, COBRANCA_REGISTRADA, DIAS_RECEB_APOS_VENCIMENTO) "
                     "SELECT ?1, 1, ?2, ?2, NULL, 0, 'DM', '00', '00', 0, 0, 60, 1, 30 "
                     "WHERE NOT EXISTS (SELECT 1 FROM ZORFA_FIN.CARTEIRA WHERE CODIGO_CARTEIRA = ?1)");
    Instrucao e(db, "INSERT INTO ZORFA_FIN.ESPECIE_COBRANCA VALUES (?1, ?2, ?3, 'A', 'D', 'P')");
    Instrucao h(db, "INSERT INTO ZORFA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, ID_ESPECIE_COBRANCA, "
                     "SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH) VALUES (?1, 1, ?1, ?1, '2024.11')");
    for (const ContaParceiro& k : kContas) {
        const auto seq = static_cast<std::int64_t>(k.sequencial);
        a.liga(1, seq).liga(2, static_cast<std::int64_t>(k.banco)).liga(3, k.agencia);
        // The agency CNPJ base is 607469480000 plus the sequence. Account 40 gives "607469480040",
        // twelve digits handed to cnpj().
        a.liga(4, std::string("Agência ") + k.nome).liga(5, cnpj(std::to_string(607469480000 + k.sequencial))).executa();
        c.liga(1, seq).liga(2, static_cast<std::int64_t>(k.empresa)).liga(3, static_cast<std::int64_t>(k.banco)).liga(4, k.numero);
        // DIGITO is bound with liga, not ligaTextoOuNulo, so it is never NULL here.
        c.liga(5, k.digito).liga(6, k.nome).liga(7, k.codigoEmpresa).liga(8, k.identificacao);
        c.ligaTextoOuNulo(9, opcional(k.rotina)).liga(10, static_cast<std::int64_t>(k.sacador));
        // The guarantor is bound for accounts 41, 42, 43, 44, 46, 48 and 49.
        if (k.sacador) c.liga(11, "Fomento Mercantil Paulista Ltda").liga(12, cnpj("334445550001"));
        c.liga(13, k.tipoCnpj).ligaTextoOuNulo(14, opcional(k.prefixo)).executa();
        w.liga(1, k.carteira).liga(2, k.impressao).executa();
        e.liga(1, seq).liga(2, std::string("Cobrança ") + k.nome).liga(3, k.carteira).executa();
        // HOMOLOGADO is the literal 1, so every partner account is homologated.
        h.liga(1, seq).executa();
    }
}

}  // namespace

// The first four values repeat each account's sequence, company and bank, and the agency, which
// equals the sequence. The span points into a static array and stays valid for the whole run.
std::span<const ContaDemo> contasDemoCorrespondentes() {
    static constexpr ContaDemo kLista[] = {
        {40, 1, 246, 40, false, 6}, {41, 2, 246, 41, false, 6}, {42, 1, 604, 42, false, 6}, {43, 1, 604, 43, false, 6},
        {44, 2, 604, 44, false, 6}, {45, 1, 633, 45, false, 6}, {46, 2, 633, 46, false, 6}, {47, 1, 212, 47, false, 6},
        {48, 1, 901, 48, false, 6}, {49, 1, 902, 49, false, 6}, {50, 1, 903, 50, false, 6}, {51, 1, 904, 51, false, 6},
        {52, 1, 905, 52, false, 6},
    };
    return kLista;
}

void insereCadastrosCorrespondentes(sqlite3* db) {
    bancos(db);
    contas(db);
    // The UPDATE is limited to the nine codes in this file, so other banks are not touched. Bank
    // 246 gets 40, 604 gets 42, 633 gets 45, and each of 212 and 901 to 905 gets its single
    // account.
    executa(db, "UPDATE ZORFA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = (SELECT MIN(C.SEQUENCIAL_CONTA_CORRENTE) "
                "FROM ZORFA_FIN.CONTA_CORRENTE C WHERE C.CODIGO_BANCO = BANCO.CODIGO_BANCO) "
                "WHERE CODIGO_BANCO IN (246, 604, 633, 212, 901, 902, 903, 904, 905)");
}

}  // namespace quelvora::erp
