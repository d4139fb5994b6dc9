// The demo database's customers, titles, invoices and collection instructions. Every account has a
// remittance already sent (the entries of its registered titles) and one pending instruction per
// open title: an entry for a new title; an abatement, a due-date change or a write-off for a title
// the bank already has. Values and names come from a fixed sequence, so two demo databases of the
// same size hold the same titles; dates follow today's date, as an ERP's open titles do.
#include <QDate>
#include <QDateTime>

#include <array>
#include <string>

#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

// Exactly 16 names: clientes picks one with i % 16, so a shorter list would be read past its end.
constexpr const char* kNomes[] = {"João", "Conceição", "Antônio", "Luíza", "José", "Ângela", "Márcio", "Cecília",
                                  "Fábio", "Lúcia", "Sebastião", "Inês", "Vinícius", "Glória", "Raimundo", "Açucena"};
// Exactly 10 surnames, indexed with (i / 2) % 10, so i = 1 takes entry 0 and i = 2 takes entry 1.
constexpr const char* kSobrenomes[] = {"Gonçalves Araújo", "Assunção", "Câmara Falcão", "Brandão", "Magalhães e Sá",
                                       "Figueirêdo", "Simões", "Loureiro Peçanha", "Nóbrega", "Conceição Ribeiro"};
// Exactly 8 company names, indexed with (i / 3) % 8 for the customers with i % 3 == 0, so i = 0,
// 3, 6 take entries 0, 1, 2.
constexpr const char* kEmpresas[] = {"Padaria São João", "Supermercado Estrela D'Alva", "Empório Nossa Senhora Aparecida",
                                     "Açougue e Mercearia União", "Restaurante Sabor de Minas", "Distribuidora Irmãos Peçanha",
                                     "Cantina Dona Cecília", "Hortifrúti Pão de Açúcar do Vale"};
// Indexed through std::size, so entries can be added or removed without touching clientes.
constexpr const char* kRuas[] = {"Rua Doutor José Cândido de Araújo Figueiredo", "Avenida Presidente Juscelino Kubitschek",
                                 "Travessa Nossa Senhora da Conceição", "Rua Marechal Deodoro da Fonseca",
                                 "Alameda dos Ipês Amarelos do Jardim Botânico", "Rodovia Governador Adhemar de Barros"};
// Each customer's district, city, state and postal code come from one entry, chosen by i modulo
// the number of entries.
struct Cidade {
    const char *cidade, *uf, *cep, *bairro;
};
constexpr Cidade kCidades[] = {{"São Paulo", "SP", "01310-100", "Bela Vista"},
                               {"São José dos Campos", "SP", "12245-000", "Jardim Aquarius"},
                               {"Poços de Caldas", "MG", "37701-000", "Centro"},
                               {"Florianópolis", "SC", "88015-200", "Centro"},
                               {"Caxias do Sul", "RS", "95020-472", "São Pelegrino"},
                               {"Ribeirão Preto", "SP", "14015-040", "Jardim Sumaré"}};

// Customers get codes 1 to 48; tituloDe gives each title customer 1 + (key * 7) % 48, which stays
// in that range, and the guarantor takes 49.
constexpr int kClientes = 48;

// A fixed pseudo-random sequence (a linear congruential generator).
class Sequencia {
public:
    // Unsigned arithmetic wraps modulo 2^32, so every step is well defined and the same seed
    // always repeats the same sequence.
    std::uint32_t proximo() { return m_x = m_x * 1103515245u + 12345u; }
    // Drops the low 8 bits, whose period in an LCG with a power-of-two modulus is short, then
    // reduces into 0..n-1; n must be positive.
    int ate(int n) { return static_cast<int>((proximo() >> 8) % static_cast<std::uint32_t>(n)); }

private:
    // A fixed seed: each Contexto starts the same sequence, which is why databases of the same
    // size get the same values.
    std::uint32_t m_x = 20240611u;
};

// Midnight in the stored 19-character text form, the layout formatos::leIso reads at fixed
// positions.
std::string iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString(); }

// Inserts the 48 customers and then the guarantor through one prepared statement, rebinding it for
// each row.
void clientes(sqlite3* db) {
    Instrucao c(db, "INSERT INTO ZORFA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CPF_CNPJ, ENDERECO, NUMERO, "
                    "BAIRRO, CIDADE, UF, CEP, FONE, ENDERECO_COBRANCA, BAIRRO_COBRANCA, CIDADE_COBRANCA, UF_COBRANCA, "
                    "CEP_COBRANCA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    for (int i = 0; i < kClientes; ++i) {
        // Two customers in three are persons (F); i = 0, 3, 6 and so on are companies (J).
        const bool pessoa = i % 3 != 0;
        const Cidade& cidade = kCidades[static_cast<std::size_t>(i) % std::size(kCidades)];
        // For i = 1 the name is kNomes[1] + " " + kSobrenomes[0]; for i = 3 it is kEmpresas[1] + "
        // Ltda", odd i taking Ltda and even i EIRELI.
        const std::string nome = pessoa ? std::string(kNomes[i % 16]) + " " + kSobrenomes[(i / 2) % 10]
                                        : std::string(kEmpresas[(i / 3) % 8]) + (i % 2 ? " Ltda" : " EIRELI");
        // The street number, also bound alone as NUMERO: i = 2 gives "174".
        const std::string numero = std::to_string(100 + i * 37);
        // i = 1, 5, 9 and so on add a block and apartment, giving long address lines.
        const std::string rua = std::string(kRuas[static_cast<std::size_t>(i) % std::size(kRuas)]) + ", " + numero +
                                (i % 4 == 1 ? " - Bloco B, Apartamento 1203" : "");
        c.liga(1, static_cast<std::int64_t>(i + 1)).liga(2, nome).liga(3, pessoa ? "F" : "J");
        c.liga(4, pessoa ? cpf(std::to_string(123456000 + i * 7919)) : cnpj(std::to_string(223344000001 + i * 1000000)));
        c.liga(5, rua).liga(6, numero).liga(7, cidade.bairro).liga(8, cidade.cidade).liga(9, cidade.uf).liga(10, cidade.cep);
        // i = 0 gives "(11) 3100-4000"; the area code cycles through 11..50.
        c.liga(11, "(" + std::to_string(11 + i % 40) + ") 3" + std::to_string(100 + i) + "-" + std::to_string(4000 + i));
        if (i % 5 == 2) {  // a billing address of its own
            // Only i = 2, 7, 12 and so on bind parameters 12 to 16.
            c.liga(12, "Caixa Postal " + std::to_string(5000 + i) + " - Agência dos Correios Central");
            c.liga(13, "Centro").liga(14, cidade.cidade).liga(15, cidade.uf).liga(16, cidade.cep);
        }
        c.executa();
    }
    // The guarantor of the Mantiqueira Bradesco account, with its address for the type 7 record.
    c.liga(1, static_cast<std::int64_t>(kClientes + 1)).liga(2, "Fomento Mercantil Paulista Ltda").liga(3, "J");
    c.liga(4, cnpj("334445550001")).liga(5, "Avenida Brigadeiro Faria Lima, 3477 - 14º andar").liga(6, "3477");
    c.liga(7, "Itaim Bibi").liga(8, "São Paulo").liga(9, "SP").liga(10, "04538-133").liga(11, "(11) 3070-1234").executa();
}

// The prepared statements, the value sequence and the key counters used by every title; one
// instance spans all accounts, so keys keep counting across them.
struct Contexto {
    sqlite3* db;
    Instrucao titulo, instrucao, remessa, nota, nfe, relacao;
    Sequencia s;
    // Pre-incremented before each use, so every key starts at 1.
    std::int64_t chaveTitulo = 0, chaveInstrucao = 0, chaveRemessa = 0;
    // Captured once so every title and instruction of a run share the same today and timestamp,
    // even across midnight.
    QDate hoje = QDate::currentDate();
    std::string agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();

    // In the title statement ?2 fills both company columns and ?11 both due dates; the note
    // statement uses ?1 as both its key and ID_NOTA_FISCAL, and the remittance statement ?5 as
    // both its date and send date.
    explicit Contexto(sqlite3* d)
        : db(d),
          titulo(d, "INSERT INTO ZORFA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                    "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, SITUACAO_APROVACAO, "
                    "CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, DATA_EMISSAO, DATA_VENCIMENTO, "
                    "DATA_VENCIMENTO_ORIGINAL, VALOR, VALOR_MORA_DIARIA, PORCENTAGEM_MORA_DIARIA, DATA_DESCONTO, DESCONTO, "
                    "PORCENTAGEM_MULTA, VALOR_MULTA, HOMOLOGACAO, CODIGO_CLIENTE, OBSERVACAO, TIPO_REMESSA) VALUES "
                    "(?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, 1, ?8, ?9, ?10, ?11, ?11, ?12, ?13, 0.033, ?14, ?15, ?16, ?17, ?18, "
                    "?19, ?20, 'SM')"),
          instrucao(d, "INSERT INTO ZORFA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_REMESSA, "
                       "CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, SITUACAO_APROVACAO) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, 'ZORFA_DEMO', ?6, 'A')"),
          remessa(d, "INSERT INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_BANCO, "
                     "SEQUENCIAL_CONTA_CORRENTE, DATA, NUMERO_REMESSA, NOME_ARQUIVO, DATA_ENVIO, USUARIO, SITUACAO) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?5, 'ZORFA_DEMO', 'G')"),
          nota(d, "INSERT INTO ZORFA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SITUACAO, ID_NOTA_FISCAL, NUMERO_NOTA, SERIE, "
                  "VALOR_TOTAL, DATA_EMISSAO) VALUES (?1, 'N', ?1, ?2, '1', ?3, ?4)"),
          nfe(d, "INSERT INTO ZORFA_NFE.NOTA_FISCAL VALUES (?1, 'A', 1, ?2)"),
          relacao(d, "INSERT INTO ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (?1, ?2, NULL)") {}

    // Adds one instruction row with the next instruction key and the run's timestamp.
    void pendente(std::int64_t chave, std::int64_t enviada, int codigo, const std::string& complemento) {
        instrucao.liga(1, ++chaveInstrucao);
        // Only the entry of a registered title points to the remittance already sent; pending
        // instructions pass 0 and leave it unbound.
        if (enviada > 0) instrucao.liga(2, enviada);
        instrucao.liga(3, static_cast<std::int64_t>(codigo)).liga(4, chave).liga(5, agora);
        // Empty complements stay unbound, as for entries and code 2.
        if (!complemento.empty()) instrucao.liga(6, complemento);
        instrucao.executa();
    }

    void notaFiscal(std::int64_t chave, double valor, const QDate& emissao) {
        // Invoice number 50000 + key: key 3 gives 50003.
        const std::int64_t numero = 50000 + chave;
        std::string chaveAcesso = "3524" + std::to_string(11222333000181LL) + "55001" + std::to_string(100000000 + numero);
        // Forces 44 characters: the parts add up to 32 characters for a nine-digit tail, and
        // resize pads the rest with '0'.
        chaveAcesso.resize(44, '0');
        nota.liga(1, chave).liga(2, numero).liga(3, valor).liga(4, iso(emissao)).executa();
        nfe.liga(1, chave).liga(2, chaveAcesso).executa();
        // Note, electronic invoice and relationship rows all use the title's key, which ties them
        // to the title of the same key.
        relacao.liga(1, chave).liga(2, chave).executa();
    }
};

// Inserts title number k of an account, its optional invoice and its instructions; registrado
// marks a title whose entry belongs to remessaEnviada.
void tituloDe(Contexto& c, const ContaDemo& conta, int k, std::int64_t remessaEnviada, bool registrado, ResumoDemo& r) {
    const std::int64_t chave = ++c.chaveTitulo;
    // One draw per title, so the order of titles fixes their amounts: 0..994999 cents plus 50.00
    // gives 50.00 to 9999.99.
    const double valor = 50.0 + c.s.ate(995000) / 100.0;
    // Issued 0 to 19 days ago and due 30, 45 or 60 days after issue.
    const QDate emissao = c.hoje.addDays(-(k % 20));
    const QDate vencimento = emissao.addDays(30 + (k % 3) * 15);
    const bool desconto = k % 7 == 3, multa = k % 4 != 0;
    std::string numeroBanco = ".";
    // When conta.bancoImprime is set and the title is not registered, the bank number stays ".";
    // otherwise account 1 with k = 0 gives "100001".
    if (!conta.bancoImprime || registrado) numeroBanco = std::to_string(conta.sequencial * 100000 + k + 1);
    Instrucao& t = c.titulo;
    t.liga(1, chave).liga(2, static_cast<std::int64_t>(conta.empresa));
    // Key 5 with k = 2 gives "NF100005/3".
    t.liga(3, "NF" + std::to_string(100000 + chave) + "/" + std::to_string(1 + k % 3)).liga(4, numeroBanco);
    t.liga(5, static_cast<std::int64_t>(conta.banco)).liga(6, static_cast<std::int64_t>(conta.sequencial));
    // k % 9 == 4 leaves the approval status unbound.
    if (k % 9 != 4) t.liga(7, "A");
    t.liga(8, static_cast<std::int64_t>(1 + k % 2)).liga(9, static_cast<std::int64_t>(conta.especie));
    t.liga(10, iso(emissao)).liga(11, iso(vencimento)).liga(12, valor);
    // Daily interest of 0.033% rounded to cents by adding 0.5 before truncating: a value of
    // 1000.00 gives 33.5, truncated to 33, so 0.33.
    t.liga(13, static_cast<double>(static_cast<std::int64_t>(valor * 0.033 + 0.5)) / 100.0);
    // Titles with k % 7 == 3 get a 5.00 discount with a discount date ten days before the due
    // date.
    if (desconto) t.liga(14, iso(vencimento.addDays(-10))).liga(15, 5.0);
    // A 2% fine except when k % 4 == 0, rounded to cents the same way: 1000.00 gives 20.00.
    t.liga(16, multa ? 2.0 : 0.0).liga(17, multa ? static_cast<double>(static_cast<std::int64_t>(valor * 2.0 + 0.5)) / 100.0 : 0.0);
    // Account 9's titles get 0 for HOMOLOGACAO, all others 1.
    t.liga(18, static_cast<std::int64_t>(conta.sequencial == 9 ? 0 : 1));
    // Key 1 gives customer 8; the modulo keeps codes within 1..48.
    t.liga(19, static_cast<std::int64_t>(1 + (chave * 7) % kClientes));
    if (k % 11 == 5) t.liga(20, "Pedido 4471 - entregar na doca 3.\r\nCobrar frete à parte.");
    t.executa();
    // k = 0, 3, 6 and so on get an invoice.
    if (k % 3 == 0) c.notaFiscal(chave, valor, emissao);
    // A registered title gets its entry tied to the sent remittance plus one pending instruction
    // chosen by k % 3: code 4 with "12,50", code 6 with a due date 15 days later as dd/MM/yyyy, or
    // code 2 with no complement; registered k such as 9, 19 and 29 cover all three.
    if (registrado) {
        c.pendente(chave, remessaEnviada, 1, {});
        switch (k % 3) {
            case 0: c.pendente(chave, 0, 4, "12,50"); break;
            case 1: c.pendente(chave, 0, 6, vencimento.addDays(15).toString(QStringLiteral("dd/MM/yyyy")).toStdString()); break;
            default: c.pendente(chave, 0, 2, {}); break;
        }
    } else {
        // An unregistered title's only instruction is a pending entry.
        c.pendente(chave, 0, 1, {});
    }
    ++r.titulos;
    // One pending instruction per title either way; a registered title's entry counts as sent.
    ++r.instrucoesPendentes;
}

}  // namespace

void insereTitulos(sqlite3* db, int titulosPrincipal, ResumoDemo& r) {
    // Customers go first, since each title refers to a customer code.
    clientes(db);
    Contexto c(db);
    // Each account of the three lists gets one remittance dated yesterday, followed by its titles.
    for (const std::span<const ContaDemo> lista : {contasDemo(), contasDemoCorrespondentes(), contasOutrosBancos()})
    for (const ContaDemo& conta : lista) {
        // Remittance keys run 1, 2, 3 over all accounts in list order.
        const std::int64_t enviada = ++c.chaveRemessa;
        const QDate ontem = c.hoje.addDays(-1);
        c.remessa.liga(1, enviada).liga(2, static_cast<std::int64_t>(conta.empresa)).liga(3, static_cast<std::int64_t>(conta.banco));
        c.remessa.liga(4, static_cast<std::int64_t>(conta.sequencial)).liga(5, iso(ontem));
        // The file name is yesterday's day and month followed by 0001.REM.
        c.remessa.liga(6, "/srv/remessas/" + ontem.toString(QStringLiteral("ddMM")).toStdString() + "0001.REM").executa();
        // An account's own title count wins; zero means the main account's count.
        const int n = conta.titulos > 0 ? conta.titulos : titulosPrincipal;
        // A tenth of the main account's titles (a third elsewhere) are already at the bank.
        const int registrados = conta.titulos > 0 ? 3 : 10;
        // With 10, titles k = 9, 19, 29 and so on are registered; with 3, k = 2, 5, 8.
        for (int k = 0; k < n; ++k) tituloDe(c, conta, k, enviada, k % registrados == registrados - 1, r);
        ++r.contas;
    }
    // Stores the last remittance key in the remittance sequence that inicializa created at 0.
    Instrucao(db, "UPDATE main.QV_SEQUENCIA SET ULTIMO = ?1 WHERE NOME = 'ZORFA_FIN.SQ_REMESSA'").liga(1, c.chaveRemessa).executa();
}

}  // namespace quelvora::erp
