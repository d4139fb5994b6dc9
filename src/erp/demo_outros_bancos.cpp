// The demo database's accounts at the banks whose CNAB 400 layouts stand on their own: Banco do
// Nordeste, BIC, Citibank, HSBC, Indusval, INTERCAP, Banco Paulista, Pine, Unibanco, Votorantim,
// Banestes, Rural, Prosper, Cruzeiro do Sul and Banco Real, one account each at Zorfa, each with its
// bank, agency, wallet and collection kind, and boleto messages for some of the Paulista titles; also
// a second Caixa account, on which the company numbers its titles.
// Their keys start at 301 (Banco Real's is 99) so that they never meet the other registers' keys.
#include <array>
#include <optional>
#include <string>

#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

struct BancoConta {
    int sequencial, banco;
    const char *nomeBanco, *rotina, *leitor, *prefixo;
    const char *agencia, *digitoAgencia, *cnpjAgencia;
    const char *conta, *digitoConta, *nomeConta, *codigoEmpresaBanco, *identificacao;
    const char *carteira, *carteiraRemessa;
    int imprimeBoleto, tipoCobranca;
    const char* especieBoleto = "DM";  // the wallet's boleto kind, as the bank's layout codes it
};

constexpr BancoConta kContas[] = {
    {301, 4, "Banco do Nordeste do Brasil S.A.", "ex_gera_remessa_cobranca_banconordeste",
     "ex_importa_retorno_cobranca_banconordeste", "BN", "0026", "1", "073792000101", "0040012", "6",
     "Banco do Nordeste Fortaleza", "1234567", "00260012345", "1", "1", 1, 0},
    {302, 320, "Banco BIC S.A.", "ex_gera_remessa_cobranca_bic", "ex_importa_retorno_cobranca_bic", "BI", "0001", "",
     "078343000101", "0032002", "0", "BIC cobrança simples", "5432109", "0054321099", "09", "09", 1, 1},
    {303, 745, "Banco Citibank S.A.", "ex_gera_remessa_cobranca_citibank", "ex_importa_retorno_cobranca_citibank",
     "CT", "0001", "", "334790000101", "0074503", "3", "Citibank cobrança", "100200300", "12345678901234567", "100",
     "100", 1, 1},
    {304, 399, "HSBC Bank Brasil S.A.", "ex_gera_remessa_cobranca_hsbc", "ex_importa_retorno_cobranca_hsbc", "HS",
     "0150", "", "014017000101", "39904", "67", "HSBC cobrança registrada", "0150123456", "0150123456", "1", "1", 1, 0},
    {305, 653, "Banco Indusval S.A.", "ex_gera_remessa_cobranca_indusval", "ex_importa_retorno_cobranca_indusval",
     "IV", "0001", "", "610247000101", "0065305", "1", "Indusval cobrança", "7788990", "00017788990", "5", "5", 1, 0},
    {306, 630, "Banco Intercap S.A.", "ex_gera_remessa_cobranca_intercap", nullptr, "IC", "0001", "",
     "580175000101", "0063006", "4", "INTERCAP cobrança", "112233", "112233", "1", "1", 1, 0},
    {307, 611, "Banco Paulista S.A.", "ex_gera_remessa_cobranca_paulista", "ex_importa_retorno_cobranca_paulista",
     "BP", "0001", "", "611500000101", "0061107", "7", "Banco Paulista cobrança", "61199887", "0061199887", "1", "1",
     1, 0},
    {308, 643, "Banco Pine S.A.", "ex_gera_remessa_cobranca_pine", "ex_importa_retorno_cobranca_pine", "PI", "0001",
     "", "622111000101", "0064308", "1", "Pine cobrança", "64300123", "64300123", "1", "1", 1, 0},
    {309, 409, "Unibanco - União de Bancos Brasileiros S.A.", "ex_gera_remessa_cobranca_unibanco",
     "ex_importa_retorno_cobranca_unibanco", "UB", "0380", "", "330675000101", "409309", "7", "Unibanco cobrança",
     "0380123456", "0380123456", "4", "4", 1, 0},
    {310, 655, "Banco Votorantim S.A.", "ex_gera_remessa_cobranca_votorantim",
     "ex_importa_retorno_cobranca_votorantim", "BV", "0001", "", "596889000101", "0065510", "2",
     "Votorantim cobrança", "65500123", "65500123", "109", "109", 1, 0},
    {311, 21, "Banestes S.A. Banco do Estado do Espírito Santo", "ex_gera_remessa_cobranca_banestes",
     "ex_importa_retorno_cobranca_banestes", "BE", "0125", "", "281276000101", "0021311", "8", "Banestes cobrança",
     "21234567", "21234567", "2", "2", 1, 0},
    {312, 453, "Banco Rural S.A.", "ex_gera_remessa_cobranca_rural", "ex_importa_retorno_cobranca_rural", "RU",
     "0010", "", "332547000101", "0453312", "5", "Rural cobrança", "4530012345", "00104530012345", "9", "9", 1, 0},
    {313, 638, "Banco Prosper S.A.", "ex_gera_remessa_cobranca_prosper", "ex_importa_retorno_cobranca_prosper", "PR",
     "0001", "", "747263000101", "0063813", "9", "Prosper cobrança", "638001234567", "638001234567", "01", "01", 1, 0},
    {314, 229, "Banco Cruzeiro do Sul S.A.", "ex_gera_remessa_cobranca_cruzeirodosul",
     "ex_importa_retorno_cobranca_cruzeirodosul", "CS", "0001", "", "621363000101", "0022914", "0",
     "Cruzeiro do Sul cobrança", "229001234567", "229001234567", "09", "09", 1, 0},
    // A second Caixa account, on which the company prints the boleto and numbers its titles from the
    // range the bank gave it (the other Caixa account leaves both to the bank). Caixa is registered
    // with the main banks.
    {315, 104, nullptr, nullptr, nullptr, "CX", "1825", "", "003604000202", "0000529", "0",
     "Caixa SIGCB beneficiário emite", "245275", "245275", "14", "14", 1, 0, "01"},
    // Banco Real numbers its titles with 7 digits: its account's key keeps the demo's numbers short.
    {99, 356, "Banco Real S.A.", "ex_gera_remessa_cobranca_real", nullptr, "BR", "0504", "", "333334000101", "3569901",
     "8", "Banco Real cobrança", "1234567", "1234567", "1", "1", 1, 0},
};

// The ERP's instruction -> the bank's occurrence code, as for the other banks of the demo.
struct Mapa {
    int instrucao, ocorrencia;
};
constexpr Mapa kMapas[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}, {9, 9}, {31, 6}, {32, 2}};

std::optional<std::string_view> opcional(const char* v) {
    return v != nullptr && *v != '\0' ? std::optional<std::string_view>(v) : std::nullopt;
}

}  // namespace

std::span<const ContaDemo> contasOutrosBancos() {
    static const auto kLista = [] {
        std::array<ContaDemo, std::size(kContas)> l{};
        for (std::size_t i = 0; i < l.size(); ++i) {
            const BancoConta& k = kContas[i];
            l[i] = {k.sequencial, 1, k.banco, k.sequencial, false, 12};
        }
        return l;
    }();
    return kLista;
}

void insereOutrosBancos(sqlite3* db) {
    Instrucao b(db, "INSERT INTO ZORFA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_COBRANCA_ELETRONICA, RETORNO_COBRANCA_ELETRONICA, "
                     "PREFIXO_REMESSA, EXTENSAO_REMESSA, PREFIXO_RETORNO, EXTENSAO_RETORNO, LAYOUT_ARQUIVO_REMESSA, MOEDA, "
                     "VERSAO_LEIAUTE_ARQUIVO, VERSAO_LEIAUTE_LOTE, DENSIDADE_GRAVACAO, SEQUENCIAL_CONTA_CORRENTE) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, 'REM', ?5, 'RET', 'cnab400', '9', '087', '045', '01600', ?6)");
    Instrucao m(db, "INSERT INTO ZORFA_FIN.INSTRUCAO_BANCO (CODIGO_INSTRUCAO_COBRANCA, CODIGO_BANCO, CODIGO_INSTRUCAO, "
                     "NAO_ENVIAR, AGUARDA_CONFIRMACAO_ENTRADA, LIQUIDA_TITULO) VALUES (?1, ?2, ?3, 0, 0, ?4)");
    Instrucao a(db, "INSERT INTO ZORFA_FIN.AGENCIA VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    Instrucao c(db, "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, "
                     "CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, LAYOUT_REMESSA, "
                     "NUMERACAO_REMESSA_ANUAL, UTILIZA_COBREBEMX, CODIGO_EMPRESA_BANCO, IDENTIFICACAO_EMPRESA_COBRANCA, "
                     "CODIGO_CEDENTE, ACEITE_COBRANCA, IMPRIME_SACADOR_AVALISTA, TIPO_PESSOA_AVALISTA, TIPO_CNPJ_REMESSA, "
                     "IGNORAR_PREFIXO_REMESSA, IGNORAR_EXTENSAO_REMESSA, VALIDA_PREFIXO_EXT_RETORNO) "
                     "VALUES (?1, 1, ?1, ?2, ?3, ?4, ?5, 'S', 'SM', 1, 0, 0, ?6, ?7, ?6, 'N', 0, 'J', 'E', 0, 0, 1)");
    Instrucao w(db, "INSERT INTO ZORFA_FIN.CARTEIRA (CODIGO_CARTEIRA, IMPRIME_BOLETO, CARTEIRA_IMPRESSAO, CARTEIRA_REMESSA, "
                     "VARIACAO, TIPO_COBRANCA, ESPECIE_BOLETO, INSTRUCAO_1, INSTRUCAO_2, DIAS_PROTESTO, PROTESTAR, "
                     "DIAS_DEVOLUCAO, COBRANCA_REGISTRADA, DIAS_RECEB_APOS_VENCIMENTO) "
                     "VALUES (?1, ?2, ?3, ?4, NULL, ?5, ?6, '00', '00', 0, 0, 60, 1, 30)");
    Instrucao e(db, "INSERT INTO ZORFA_FIN.ESPECIE_COBRANCA VALUES (?1, ?2, ?3, 'A', 'D', 'P')");
    Instrucao h(db, "INSERT INTO ZORFA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, ID_ESPECIE_COBRANCA, "
                     "SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH) VALUES (?1, 1, ?1, ?1, '2024.11')");
    for (const BancoConta& k : kContas) {
        const auto seq = static_cast<std::int64_t>(k.sequencial);
        const auto banco = static_cast<std::int64_t>(k.banco);
        if (k.nomeBanco != nullptr) {  // else the bank is registered already
            b.liga(1, banco).liga(2, k.nomeBanco).liga(3, k.rotina).ligaTextoOuNulo(4, opcional(k.leitor));
            b.liga(5, k.prefixo).liga(6, seq).executa();
            for (const Mapa& x : kMapas) {
                m.liga(1, static_cast<std::int64_t>(x.instrucao)).liga(2, banco);
                m.liga(3, static_cast<std::int64_t>(x.ocorrencia));
                m.liga(4, static_cast<std::int64_t>(x.instrucao == 31 ? 1 : 0)).executa();
            }
        }
        a.liga(1, seq).liga(2, banco).liga(3, k.agencia).ligaTextoOuNulo(4, opcional(k.digitoAgencia));
        a.liga(5, std::string("Agência ") + k.nomeConta).liga(6, cnpj(k.cnpjAgencia)).executa();
        c.liga(1, seq).liga(2, seq).liga(3, k.conta).ligaTextoOuNulo(4, opcional(k.digitoConta)).liga(5, k.nomeConta);
        c.liga(6, k.codigoEmpresaBanco).liga(7, k.identificacao).executa();
        const std::string carteira = "OB" + std::to_string(k.sequencial);
        w.liga(1, carteira).liga(2, static_cast<std::int64_t>(k.imprimeBoleto)).liga(3, k.carteira);
        w.liga(4, k.carteiraRemessa).liga(5, static_cast<std::int64_t>(k.tipoCobranca)).liga(6, k.especieBoleto).executa();
        e.liga(1, seq).liga(2, std::string("Cobrança ") + k.nomeConta).liga(3, carteira).executa();
        h.liga(1, seq).executa();
    }
}

void numeraTitulosCaixa(sqlite3* db) {
    // The company-numbered Caixa account keeps each title's whole SIGCB nosso número: the modality
    // "14" and the 15-digit sequence from its range.
    executa(db, "UPDATE ZORFA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '14' || printf('%015d', "
                "CAST(NUMERO_TITULO_BANCO AS INTEGER)) WHERE SEQUENCIAL_CONTA_CORRENTE = 315 AND NUMERO_TITULO_BANCO <> '.'");
}

void insereMensagensPaulista(sqlite3* db) {
    // Every other Banco Paulista title has a boleto message; the newest one goes to the bank.
    executa(db, "INSERT INTO ZORFA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER, MENSAGEM_COMPLETA, DATA_CRIACAO) "
                "SELECT SEQUENCIAL_TITULO_RECEBER, 'Mensagem anterior', '2024-01-01 00:00:00' FROM ZORFA_FIN.TITULO_RECEBER "
                "WHERE SEQUENCIAL_CONTA_CORRENTE = 307 AND SEQUENCIAL_TITULO_RECEBER % 2 = 0;"
                "INSERT INTO ZORFA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER, MENSAGEM_COMPLETA, DATA_CRIACAO) "
                "SELECT SEQUENCIAL_TITULO_RECEBER, 'Não receber após 30 dias do vencimento.' || char(13) || char(10) || "
                "'Após o vencimento cobrar juros de 1% ao mês.', '2024-06-01 00:00:00' FROM ZORFA_FIN.TITULO_RECEBER "
                "WHERE SEQUENCIAL_CONTA_CORRENTE = 307 AND SEQUENCIAL_TITULO_RECEBER % 2 = 0");
}

}  // namespace quelvora::erp
