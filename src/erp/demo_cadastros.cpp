// The demo database's registers: companies, banks, agencies, accounts, wallets, collection kinds,
// title kinds, collection instructions and their mapping to each bank's occurrence codes.
#include <string>
#include <vector>

#include "erp/demo.hpp"
#include "text/digitos.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

namespace digitos = texto::digitos;

// One row of ZORFA_FIN.BANCO: the bank number, its name, the names of the remittance writer and
// return reader routines, one file prefix, the remittance extension and the value stored in MOEDA.
struct Banco {
    int codigo;
    const char *nome, *remessa, *retorno, *prefixo, *extensao, *moeda;
};
// bancos() gives every bank here the full kMapas table, so adding a bank also adds eight
// INSTRUCAO_BANCO rows. kAgencias and kContas refer to these codes through their banco members.
constexpr Banco kBancos[] = {
    {237, "Banco Bradesco S.A.", "ex_gera_remessa_cobranca_bradesco", "ex_importa_retorno_cobranca_bradesco", "CB", "REM", "9"},
    {341, "Itaú Unibanco S.A.", "ex_gera_remessa_cobranca_itau_jan00", "ex_importa_retorno_cobranca_itau_jan00", "IT", "REM", "9"},
    {1, "Banco do Brasil S.A.", "ex_gera_remessa_cobranca_brasil", "ex_importa_retorno_cobranca_brasil", "BB", "REM", "9"},
    {33, "Banco Santander (Brasil) S.A.", "ex_gera_remessa_cobranca_santander", "ex_importa_retorno_cobranca_santander", "ST", "REM", "9"},
    {104, "Caixa Econômica Federal", "ex_gera_remessa_cobranca_caixa", "ex_importa_retorno_cobranca_caixa", "CX", "REM", "9"},
    {748, "Banco Cooperativo Sicredi S.A.", "ex_gera_remessa_cobranca_sicredi", "ex_importa_retorno_cobranca_sicredi", "SI", "CRM", "9"},
    {756, "Banco Cooperativo Sicoob S.A.", "ex_gera_remessa_cobranca_sicoob", "ex_importa_retorno_cobranca_sicoob", "SC", "REM", "9"},
    {707, "Banco Daycoval S.A.", "ex_gera_remessa_cobranca_daycoval", "ex_importa_retorno_cobranca_daycoval", "DY", "REM", "0"},
};

// sequencial is the key that kContas refers to through its agencia member, and banco repeats a
// kBancos code. An empty digito is stored as NULL. cnpjBase is the 12-digit base that cnpj()
// completes with its check digits.
struct Agencia {
    int sequencial, banco;
    const char *codigo, *digito, *nome, *cnpjBase;
};
constexpr Agencia kAgencias[] = {
    {1, 237, "1234", "5", "Agência Avenida Paulista", "604460000101"},
    {2, 237, "3110", "2", "Agência Praça da Sé", "604460000202"},
    {3, 341, "0810", "", "Agência Berrini", "604701000101"},
    {4, 1, "1587", "3", "Agência Campinas Centro", "000000000101"},
    {5, 33, "0059", "", "Agência Jardins", "904006000101"},
    {6, 104, "1825", "", "Agência Taquaral", "003604000101"},
    {7, 748, "0710", "", "Cooperativa Serra Gaúcha", "015819000101"},
    {8, 756, "3069", "", "Cooperativa Mantiqueira", "023340000101"},
    {9, 707, "0001", "9", "Agência Faria Lima", "624210000101"},
    {10, 237, "2372", "8", "Agência Alphaville", "604460000303"},
};

// empresa is a company code from empresas(), agencia is a kAgencias sequencial and banco is a bank
// code. Empty digito, digitoCedente and posto strings become NULL. These three must be "" rather
// than nullptr, because contas() dereferences them to test for emptiness.
struct Conta {
    int sequencial, empresa, agencia, banco;
    const char *numero, *digito, *nome, *codigoEmpresaBanco, *identificacao, *cedente, *digitoCedente, *posto;
    const char* rotina;   // the account's own writer, overriding the bank's
    int sacador;          // the account prints a guarantor
    const char* prefixo;  // the account's own file prefix, overriding the bank's
    // Only the last kContas row spells this member out. The others take the default 1 through
    // aggregate initialization, so account 10 is the only CNAB 240 account here.
    int layout = 1;       // LAYOUT_REMESSA: 0 CNAB 240, 1 CNAB 400, 2 CNAB 444
};
// The position of each row matters beyond this table. carteiras() homologates its n-th wallet for
// the account whose sequencial is n.
constexpr Conta kContas[] = {
    {1, 1, 1, 237, "0012345", "6", "Bradesco Cobrança Zorfa", "00000000000004567890", "4567890", "4567890", "1", "", nullptr, 0, nullptr},
    {2, 2, 2, 237, "0098765", "0", "Bradesco Mantiqueira com sacador", "00000000000007654321", "7654321", "7654321", "0", "",
     "ex_gera_remessa_cobranca_bradesco_sacador_registro7", 1, "CM"},
    {3, 1, 3, 341, "53678", "9", "Itaú Cobrança Zorfa", "0810536789", "0810536789", "53678", "9", "", nullptr, 0, nullptr},
    {4, 1, 4, 1, "000456789", "X", "BB Convênio 1238798", "1238798", "1238798", "1238798", "", "", nullptr, 0, nullptr},
    {5, 2, 5, 33, "013000123", "4", "Santander Mantiqueira", "1899775", "1899775", "1899775", "", "", nullptr, 0, nullptr},
    {6, 3, 6, 104, "0000528", "2", "Caixa SIGCB Filial Campinas", "245274", "245274", "245274", "0", "", nullptr, 0, nullptr},
    {7, 1, 7, 748, "61900", "", "Sicredi Serra Gaúcha", "61900", "61900", "12345", "", "18", nullptr, 0, nullptr},
    {8, 2, 8, 756, "417270", "1", "Sicoob Mantiqueira", "0000000225", "0000000225", "225", "", "", nullptr, 0, nullptr},
    {9, 1, 9, 707, "0204060", "8", "Daycoval em homologação", "00123456780001", "00123456780001", "1234567", "8", "", nullptr,
     0, nullptr},
    {10, 1, 10, 237, "0054321", "7", "Bradesco CNAB 240 Zorfa", "00000000000004567891", "4567891", "4567891", "2", "",
     "ex_gera_remessa_cobranca_cnab240", 0, "CN", 0},
};

// impressao is the wallet printed on the slip and remessa is the wallet sent in the remittance;
// SAN101, for example, prints 101 but sends 5. A null variacao is stored as NULL. imprimeBoleto 0
// appears only on BRA02, described as issued by the bank. tipoCobranca is 1 only for DAY3.
struct Carteira {
    const char *codigo, *impressao, *remessa, *variacao;
    int imprimeBoleto, tipoCobranca;
    const char *especie, *descricao;
};
// carteiras() numbers these rows from 1, and that number is the collection kind id, the
// homologation id and the account the wallet is homologated for. So row 9 (DAY3) goes with the
// Daycoval account 9, and row 10 (BRA09C) goes with the CNAB 240 account 10. Reordering the rows
// re-pairs wallets with accounts.
constexpr Carteira kCarteiras[] = {
    {"BRA09", "09", "09", nullptr, 1, 0, "01", "Cobrança Bradesco carteira 09"},
    {"BRA02", "02", "02", nullptr, 0, 0, "01", "Cobrança Bradesco carteira 02 (banco emite)"},
    {"ITA109", "109", "109", nullptr, 1, 0, "01", "Cobrança Itaú carteira 109"},
    {"BB17", "17", "17", "019", 1, 0, "01", "Cobrança BB carteira 17-019"},
    {"SAN101", "101", "5", nullptr, 1, 0, "01", "Cobrança Santander 101 rápida com registro"},
    {"CEF14", "14", "14", nullptr, 1, 0, "01", "Cobrança Caixa SIGCB registrada"},
    {"SIC1", "1", "1", nullptr, 1, 0, "A", "Cobrança Sicredi com registro"},
    {"SCB1", "1", "1", "01", 1, 0, "02", "Cobrança Sicoob simples com registro"},
    {"DAY3", "3", "3", "09", 1, 1, "01", "Cobrança caucionada Daycoval"},
    {"BRA09C", "09", "09", nullptr, 1, 0, "01", "Cobrança Bradesco carteira 09 (CNAB 240)"},
};

// geraRemessa 0 marks the return-side events 31 and 32. campo, tipo and complemento are null for
// instructions that modify nothing on the title, and bancos() derives ATUALIZA_TITULO from campo.
struct InstrucaoCobranca {
    int codigo;
    const char* descricao;
    int geraRemessa;
    const char *campo, *tipo, *complemento;
};
constexpr InstrucaoCobranca kInstrucoes[] = {
    {1, "Entrada de título", 1, nullptr, nullptr, nullptr},
    {2, "Pedido de baixa", 1, nullptr, nullptr, nullptr},
    {4, "Concessão de abatimento", 1, "A", "A", "N"},
    {5, "Cancelamento de abatimento", 1, "A", "S", "N"},
    {6, "Alteração de vencimento", 1, "V", "U", "D"},
    {9, "Pedido de protesto", 1, nullptr, nullptr, nullptr},
    {31, "Liquidação", 0, nullptr, nullptr, nullptr},
    {32, "Entrada confirmada", 0, nullptr, nullptr, nullptr},
};

// The ERP's instruction -> the bank's occurrence code (and back, for the return-side ones).
struct Mapa {
    // instrucao is an InstrucaoCobranca code; ocorrencia is the number stored as that bank's
    // CODIGO_INSTRUCAO.
    int instrucao, ocorrencia;
};
// Sending instructions keep their own number. The return-side 31 and 32 map onto 6 and 2, so
// occurrence 6 is shared by instructions 6 and 31, and occurrence 2 by instructions 2 and 32.
constexpr Mapa kMapas[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}, {9, 9}, {31, 6}, {32, 2}};

// Each company gets an EMPRESA row with its formatted CNPJ, an EMPRESAS_PERMITIDAS row and one
// PARAMETROS row. The PARAMETROS defaults are literals, so every company shares bank 237,
// write-off instruction 2 and wallet BRA09.
void empresas(sqlite3* db) {
    struct Empresa {
        int codigo;
        const char *nome, *base, *rua, *bairro, *cep, *cidade;
    };
    constexpr Empresa kEmpresas[] = {
        {1, "Zorfa Distribuição de Alimentos Ltda", "112223330001", "Avenida Engenheiro Luís Carlos Berrini, 1748 - Conjunto 132",
         "Cidade Monções", "04571-000", "São Paulo"},
        {2, "Indústria de Laticínios Serra da Mantiqueira S.A.", "456789010001", "Estrada Municipal São João do Rio Claro, Km 12",
         "Zona Rural", "37.580-000", "Monte Sião"},
        {3, "Zorfa Distribuição de Alimentos Ltda - Filial Campinas", "112223330002", "Rua Barão de Jaguara, 1481 - Sala 804",
         "Centro", "13015-910", "Campinas"},
    };
    // UF is not taken from the table but chosen in the loop below: company 2 gets MG and every
    // other company gets SP.
    Instrucao e(db, "INSERT INTO ZORFA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, RAZAO_SOCIAL, LOGRADOURO, BAIRRO, CEP, CIDADE, UF) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    Instrucao p(db, "INSERT INTO ZORFA.EMPRESAS_PERMITIDAS VALUES (?1, ?2)");
    Instrucao par(db, "INSERT INTO ZORFA_FIN.PARAMETROS (CODIGO_EMPRESA, BANCO_PADRAO, CODIGO_INSTRUCAO_BAIXA_BANCO, "
                       "TIPO_DESCONTO_COBRANCA, INSTRUCAO_ABATIMENTO_COBRANCA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, "
                       "CODIGO_TIPO_BAIXA, CONTA_ACRESCIMO1, CONTA_DESCONTO1, CARTEIRA_TITULO) "
                       "VALUES (?1, 237, 2, 'I', 4, 10, 120, 3, '3.1.1.02', '4.1.2.05', 'BRA09')");
    // All three statements are rebound and executed once per company, so all three tables end up
    // holding codes 1, 2 and 3.
    for (const Empresa& m : kEmpresas) {
        e.liga(1, static_cast<std::int64_t>(m.codigo)).liga(2, cnpj(m.base)).liga(3, m.nome).liga(4, m.rua);
        e.liga(5, m.bairro).liga(6, m.cep).liga(7, m.cidade).liga(8, m.codigo == 2 ? "MG" : "SP").executa();
        p.liga(1, static_cast<std::int64_t>(m.codigo)).liga(2, m.nome).executa();
        par.liga(1, static_cast<std::int64_t>(m.codigo)).executa();
    }
    executa(db, "INSERT INTO ZORFA_FIS.FILIAL VALUES (1, 3);"
                "INSERT INTO ZORFA_FIS.FILIAL VALUES (1, 1);"
                "INSERT INTO ZORFA_FIS.FILIAL VALUES (2, 2);"
                "INSERT INTO ZORFA.CONFIG_ZORFA VALUES (0);"
                "INSERT INTO ZORFA_RH.FUNCIONARIO VALUES ('ZORFA_DEMO', 1);"
                "INSERT INTO ZORFA.PROCESSO_NOTIFICACAO VALUES (1, 'cobranca@zorfa.com.br');");
}

// Bank rows are written first, each followed by its INSTRUCAO_BANCO rows (eight banks times eight
// pairs, 64 rows). The instruction catalogue and the title kinds follow.
void bancos(sqlite3* db) {
    // ?5 appears twice in VALUES, so PREFIXO_RETORNO always equals PREFIXO_REMESSA. The layout,
    // layout versions and density are the same literals for every bank.
    Instrucao b(db, "INSERT INTO ZORFA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_COBRANCA_ELETRONICA, RETORNO_COBRANCA_ELETRONICA, "
                     "PREFIXO_REMESSA, EXTENSAO_REMESSA, PREFIXO_RETORNO, EXTENSAO_RETORNO, LAYOUT_ARQUIVO_REMESSA, MOEDA, "
                     "VERSAO_LEIAUTE_ARQUIVO, VERSAO_LEIAUTE_LOTE, DENSIDADE_GRAVACAO) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?5, 'RET', 'cnab400', ?7, '087', '045', '01600')");
    Instrucao m(db, "INSERT INTO ZORFA_FIN.INSTRUCAO_BANCO (CODIGO_INSTRUCAO_COBRANCA, CODIGO_BANCO, CODIGO_INSTRUCAO, "
                     "NAO_ENVIAR, AGUARDA_CONFIRMACAO_ENTRADA, LIQUIDA_TITULO) VALUES (?1, ?2, ?3, ?4, 0, ?5)");
    for (const Banco& k : kBancos) {
        b.liga(1, static_cast<std::int64_t>(k.codigo)).liga(2, k.nome).liga(3, k.remessa).liga(4, k.retorno);
        b.liga(5, k.prefixo).liga(6, k.extensao).liga(7, k.moeda).executa();
        for (const Mapa& x : kMapas) {
            // Caixa takes protests only from the bank's own instruction file: not sent in the remittance.
            const std::int64_t naoEnviar = k.codigo == 104 && x.instrucao == 9 ? 1 : 0;
            m.liga(1, static_cast<std::int64_t>(x.instrucao)).liga(2, static_cast<std::int64_t>(k.codigo));
            m.liga(3, static_cast<std::int64_t>(x.ocorrencia)).liga(4, naoEnviar);
            // Only instruction 31 stores 1 in LIQUIDA_TITULO; every other mapping stores 0.
            m.liga(5, static_cast<std::int64_t>(x.instrucao == 31 ? 1 : 0)).executa();
        }
    }
    Instrucao i(db, "INSERT INTO ZORFA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA, "
                     "CAMPO_MODIFICACAO, TIPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO, OCORRENCIA_PLUGBOLETO) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (const InstrucaoCobranca& k : kInstrucoes) {
        i.liga(1, static_cast<std::int64_t>(k.codigo)).liga(2, k.descricao).liga(3, static_cast<std::int64_t>(k.geraRemessa));
        // A null member binds SQL NULL, not an empty string.
        i.ligaTextoOuNulo(4, k.campo ? std::optional<std::string_view>(k.campo) : std::nullopt);
        i.ligaTextoOuNulo(5, k.tipo ? std::optional<std::string_view>(k.tipo) : std::nullopt);
        i.ligaTextoOuNulo(6, k.complemento ? std::optional<std::string_view>(k.complemento) : std::nullopt);
        // ATUALIZA_TITULO follows campo: it is 1 for codes 4, 5 and 6, which name a modification
        // field, and 0 for the rest.
        i.liga(7, static_cast<std::int64_t>(k.campo ? 1 : 0));
        // Code 1 stores 99 and code 2 stores 98; every other code stores 1 (for example, 9 and 31
        // both store 1).
        i.liga(8, static_cast<std::int64_t>(k.codigo == 1 ? 99 : k.codigo == 2 ? 98 : 1)).executa();
    }
    // The last column is 1 for DM and NP and 0 for the cheque kind.
    executa(db, "INSERT INTO ZORFA_FIN.ESPECIE_TITULO VALUES (1, 'DM', 'Duplicata Mercantil', 1);"
                "INSERT INTO ZORFA_FIN.ESPECIE_TITULO VALUES (2, 'NP', 'Nota Promissória', 1);"
                "INSERT INTO ZORFA_FIN.ESPECIE_TITULO VALUES (3, 'CH', 'Cheque pré-datado', 0);");
}

// Agencies are inserted before accounts, which refer to them by sequencial. The closing UPDATE
// needs all accounts in place.
void contas(sqlite3* db) {
    Instrucao a(db, "INSERT INTO ZORFA_FIN.AGENCIA VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const Agencia& k : kAgencias) {
        a.liga(1, static_cast<std::int64_t>(k.sequencial)).liga(2, static_cast<std::int64_t>(k.banco)).liga(3, k.codigo);
        // Only the first character is tested, so "" becomes NULL while any other string is stored
        // as it is.
        a.ligaTextoOuNulo(4, *k.digito ? std::optional<std::string_view>(k.digito) : std::nullopt);
        a.liga(5, k.nome).liga(6, cnpj(k.cnpjBase)).executa();
    }
    // Placeholders are out of numeric order: ?18 fills LAYOUT_REMESSA early in VALUES and ?17
    // fills PREFIXO_REMESSA at the end. ACEITE_COBRANCA 'N' and TIPO_CNPJ_REMESSA 'E' are
    // literals, so every account here gets them.
    Instrucao c(db, "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, "
                     "CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, LAYOUT_REMESSA, "
                     "NUMERACAO_REMESSA_ANUAL, UTILIZA_COBREBEMX, CODIGO_EMPRESA_BANCO, IDENTIFICACAO_EMPRESA_COBRANCA, "
                     "CODIGO_CEDENTE, DIGITO_CEDENTE, POSTO_AGENCIA, REMESSA_COBRANCA_ELETRONICA, ACEITE_COBRANCA, "
                     "IMPRIME_SACADOR_AVALISTA, SACADOR_AVALISTA, CPF_CNPJ_AVALISTA, TIPO_PESSOA_AVALISTA, TIPO_CNPJ_REMESSA, "
                     "IGNORAR_PREFIXO_REMESSA, IGNORAR_EXTENSAO_REMESSA, VALIDA_PREFIXO_EXT_RETORNO, PREFIXO_REMESSA) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'S', 'SM', ?18, 0, 0, ?8, ?9, ?10, ?11, ?12, ?13, 'N', ?14, ?15, ?16, "
                     "'J', 'E', 0, 0, 1, ?17)");
    for (const Conta& k : kContas) {
        c.liga(1, static_cast<std::int64_t>(k.sequencial)).liga(2, static_cast<std::int64_t>(k.empresa));
        c.liga(3, static_cast<std::int64_t>(k.agencia)).liga(4, static_cast<std::int64_t>(k.banco)).liga(5, k.numero);
        c.ligaTextoOuNulo(6, *k.digito ? std::optional<std::string_view>(k.digito) : std::nullopt);
        c.liga(7, k.nome).liga(8, k.codigoEmpresaBanco).liga(9, k.identificacao).liga(10, k.cedente);
        c.ligaTextoOuNulo(11, *k.digitoCedente ? std::optional<std::string_view>(k.digitoCedente) : std::nullopt);
        c.ligaTextoOuNulo(12, *k.posto ? std::optional<std::string_view>(k.posto) : std::nullopt);
        // rotina and prefixo are tested by pointer, so these use nullptr rather than "".
        c.ligaTextoOuNulo(13, k.rotina ? std::optional<std::string_view>(k.rotina) : std::nullopt);
        c.liga(14, static_cast<std::int64_t>(k.sacador));
        // The guarantor name and CNPJ are bound only when sacador is set, which holds only for
        // account 2 in this table.
        if (k.sacador) c.liga(15, "Fomento Mercantil Paulista Ltda").liga(16, cnpj("334445550001"));
        // An account without a prefix leaves ?17 without a new binding in this iteration.
        if (k.prefixo) c.liga(17, k.prefixo);
        c.liga(18, static_cast<std::int64_t>(k.layout));
        c.executa();
    }
    // The correlated MIN picks each bank's lowest account. Bradesco has accounts 1, 2 and 10, so
    // bank 237 gets 1, and a bank with no account gets NULL. No WHERE clause means every BANCO row
    // present at this point is rewritten.
    executa(db, "UPDATE ZORFA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = (SELECT MIN(C.SEQUENCIAL_CONTA_CORRENTE) "
                "FROM ZORFA_FIN.CONTA_CORRENTE C WHERE C.CODIGO_BANCO = BANCO.CODIGO_BANCO)");
}

// Each kCarteiras entry yields one wallet, one collection kind and one homologation row, all tied
// together by the running counter id.
void carteiras(sqlite3* db) {
    Instrucao c(db, "INSERT INTO ZORFA_FIN.CARTEIRA (CODIGO_CARTEIRA, IMPRIME_BOLETO, CARTEIRA_IMPRESSAO, CARTEIRA_REMESSA, "
                     "VARIACAO, TIPO_COBRANCA, ESPECIE_BOLETO, INSTRUCAO_1, INSTRUCAO_2, DIAS_PROTESTO, PROTESTAR, "
                     "DIAS_DEVOLUCAO, COBRANCA_REGISTRADA, DIAS_RECEB_APOS_VENCIMENTO) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '00', '00', 0, 0, 60, 1, 30)");
    Instrucao e(db, "INSERT INTO ZORFA_FIN.ESPECIE_COBRANCA VALUES (?1, ?2, ?3, ?4, 'D', 'P')");
    // ?1 appears three times, so the homologation id, collection kind id and account sequence are
    // always the same number.
    Instrucao h(db, "INSERT INTO ZORFA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, ID_ESPECIE_COBRANCA, "
                     "SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH) VALUES (?1, ?2, ?1, ?1, '2024.11')");
    std::int64_t id = 1;
    for (const Carteira& k : kCarteiras) {
        c.liga(1, k.codigo).liga(2, static_cast<std::int64_t>(k.imprimeBoleto)).liga(3, k.impressao).liga(4, k.remessa);
        c.ligaTextoOuNulo(5, k.variacao ? std::optional<std::string_view>(k.variacao) : std::nullopt);
        c.liga(6, static_cast<std::int64_t>(k.tipoCobranca)).liga(7, k.especie).executa();
        // Only collection kind 3, the Itaú wallet ITA109, gets "O"; all others get "A".
        e.liga(1, id).liga(2, k.descricao).liga(3, k.codigo).liga(4, id == 3 ? "O" : "A").executa();
        // The Daycoval account (9) is still under homologation.
        h.liga(1, id).liga(2, static_cast<std::int64_t>(id == 9 ? 0 : 1)).executa();
        ++id;
    }
}

}  // namespace

// The first four values of each base row repeat that kContas row's sequence, company, bank and
// agency. kTodas is built on the first call as a function-local static, appending the Daycoval
// rows once. The returned span points into that vector, which lives until program exit.
std::span<const ContaDemo> contasDemo() {
    static constexpr ContaDemo kLista[] = {
        {1, 1, 237, 1, false, 0}, {2, 2, 237, 2, true, 12}, {3, 1, 341, 3, false, 12},
        {4, 1, 1, 4, false, 12},  {5, 2, 33, 5, false, 12}, {6, 3, 104, 6, false, 12},
        {7, 1, 748, 7, false, 12}, {8, 2, 756, 8, false, 12}, {9, 1, 707, 9, false, 12},
        {10, 1, 237, 10, false, 12},
    };
    static const std::vector<ContaDemo> kTodas = [] {
        std::vector<ContaDemo> v(std::begin(kLista), std::end(kLista));
        for (const ContaDemo& c : contasDemoDaycoval()) v.push_back(c);
        return v;
    }();
    return kTodas;
}

// The call order follows the data. contas() updates BANCO rows, so bancos() must run first, and
// carteiras() pairs its rows with account sequences 1 to 10, so the accounts should already exist.
void insereCadastros(sqlite3* db) {
    empresas(db);
    bancos(db);
    contas(db);
    carteiras(db);
    insereCadastrosDaycoval(db);
}

// Two modulo-11 check digits are appended, with a remainder below 2 giving 0. The first uses
// weights 5..2 then 9..2 over 12 digits; the second uses 6..2 then 9..2 over 13. For
// "112223330001" the sum is 102, remainder 3, digit 8; then the sum is 120, remainder 10, digit 1,
// giving 11.222.333/0001-81. The final formatting expects 14 characters.
std::string cnpj(std::string_view base12) {
    std::string d = digitos::zeros(base12, 12);
    for (int n = 0; n < 2; ++n) {
        // peso starts at the current length minus 7 (5 for 12 digits, 6 for 13) and wraps from 2
        // back to 9.
        int soma = 0, peso = static_cast<int>(d.size()) - 7;
        for (char c : d) {
            soma += (c - '0') * peso;
            peso = peso == 2 ? 9 : peso - 1;
        }
        const int r = soma % 11;
        d += static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
    }
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
}

// The same scheme as cnpj(), but weights count down from 10, then 11, to 2 without wrapping.
// "111444777" gives sums 162 and 204, remainders 8 and 6, check digits 3 and 5, so 111.444.777-35.
std::string cpf(std::string_view base9) {
    std::string d = digitos::zeros(base9, 9);
    for (int n = 0; n < 2; ++n) {
        int soma = 0, peso = static_cast<int>(d.size()) + 1;
        for (char c : d) soma += (c - '0') * peso--;
        const int r = soma % 11;
        d += static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
    }
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
}

}  // namespace quelvora::erp
