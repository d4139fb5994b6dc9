// The remittance title query and the generation use case on a demo database: every column the
// writers read is there in the form they write it, the instructions are the ones to send, the rows
// stream forward with the first row kept for the trailer, and the routine lookup reports and
// records as the generation step does.
#include <gtest/gtest.h>

#include <QDate>

#include <QSqlError>
#include <QSqlQuery>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <cmath>
#include <set>

#include "../session/banco_teste.hpp"
#include "text/digitos.hpp"
#include "remittance/demo.hpp"
#include "remittance/geracao.hpp"
#include "session/rotinas_sessao.hpp"
#include "session/sql.hpp"

namespace quelvora::remessa {
namespace {

using sessao::Consulta;

// Finds any name: the demo's remittances are made for every account.
class TodasAsRotinas : public LocalizadorRotinas {
public:
    bool disponivel() const override { return true; }
    // Every name maps to nada, which ignores the screen it is given.
    void* procura(const std::string&) const override { return reinterpret_cast<void*>(&TodasAsRotinas::nada); }
    static void nada(TF_ArquivoRemessaDetalhe**) {}
};

// Keeps each message in order so tests can compare the exact lists.
class AvisosGuardados : public Avisos {
public:
    void informacao(const std::string& m) override { informacoes.push_back(m); }
    void erro(const std::string& m) override { erros.push_back(m); }
    std::vector<std::string> informacoes, erros;
};

// A demo database with one remittance filled per account.
class Titulos : public ::testing::Test {
protected:
    // Each test gets a demo database of its own, named after the test and opened for company 1.
    void SetUp() override {
        m_sessao = std::make_unique<teste::Sessao>(teste::bancoDemoProprio(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()), "DEFAULT COMPANY=1");
        for (const RemessaDemo& r : preparaRemessasDemo(db(), TodasAsRotinas())) m_remessas[r.conta] = r.remessa;
    }
    QSqlDatabase db() const { return m_sessao->db(); }
    // at throws for an account without a remittance, which fails the test at once.
    qint64 remessa(qint64 conta) const { return m_remessas.at(conta); }

    std::unique_ptr<teste::Sessao> m_sessao;
    std::map<qint64, qint64> m_remessas;
};

// Collects the word inside QV_COLUNA(...) from each line of the columns file, taking only the
// first match on a line. It stops at the first line that mentions Q_ArquivoItau, so that query's
// columns stay out. An unreadable file gives an empty set.
std::set<std::string> colunasDosEscritores() {
    std::ifstream f(QUELVORA_COLUNAS_DEF);
    std::set<std::string> nomes;
    const std::regex coluna(R"(QV_COLUNA\((\w+)\))");
    for (std::string linha; std::getline(f, linha);) {
        if (linha.find("Q_ArquivoItau") != std::string::npos) break;
        std::smatch m;
        if (std::regex_search(linha, m, coluna)) nomes.insert(m[1]);
    }
    return nomes;
}

// Every column the writers name must exist in the CNAB400 query. The size check catches a file
// that was not read, and the extra names are checked as well.
TEST_F(Titulos, TodaColunaQueOsEscritoresLeem) {
    ContextoRemessa c(db(), leRemessa(db(), remessa(1)));
    RowSource& q = *c.qryRemessaCNAB400;
    const auto nomes = colunasDosEscritores();
    ASSERT_GT(nomes.size(), 90u);
    for (const std::string& n : nomes) EXPECT_GE(q.columnIndex(n), 0) << n;
    for (const char* n : {"NUMERO_REMESSA", "SEQUENCIAL_LINHA", "TOTAL_LINHAS", "CODIGO_CEDENTE_FORMATADO", "QTD_TITULOS",
                          "NOSSO_NUMERO_CREDIT_PARTNERS", "VALOR_ABERTO", "SEQUENCIAL_CONTA_CORRENTE"})
        EXPECT_GE(q.columnIndex(n), 0) << n;
}

// Walks every row of account 1's remittance, checking each column's width and digits.
TEST_F(Titulos, FormasDasColunas) {
    ContextoRemessa c(db(), leRemessa(db(), remessa(1)));
    RowSource& q = *c.qryRemessaCNAB400;
    auto v = [&q](const char* n) { return std::string(q.value(q.columnIndex(n))); };
    ASSERT_TRUE(q.first());
    // Row numbering starts at 2. With 20 rows the counter ends at 22, which must equal
    // TOTAL_LINHAS, and 22 minus 2 gives the 20 titles.
    int linha = 2;
    const std::string total = v("TOTAL_LINHAS");
    do {
        char esperado[8];
        std::snprintf(esperado, sizeof esperado, "%06d", linha++);
        EXPECT_EQ(v("SEQUENCIAL_LINHA"), esperado);
        EXPECT_EQ(v("TOTAL_LINHAS"), total);
        EXPECT_TRUE(std::regex_match(v("VALOR"), std::regex(R"(\d{13})"))) << v("VALOR");
        EXPECT_TRUE(std::regex_match(v("VALOR_DESCONTO"), std::regex(R"(\d{13})")));
        EXPECT_TRUE(std::regex_match(v("DATA_VENCIMENTO"), std::regex(R"(\d{6})")));
        EXPECT_TRUE(std::regex_match(v("DATA_DESCONTO"), std::regex(R"(\d{6})")));
        EXPECT_TRUE(std::regex_match(v("PORCENTAGEM_MULTA_CHAR"), std::regex(R"(\d{4})")));
        // SEU_NUMERO is 25 characters: 0000000001 in the first ten, then 15 characters that parse
        // to the title key.
        EXPECT_EQ(v("SEU_NUMERO").size(), 25u);
        EXPECT_EQ(v("SEU_NUMERO").substr(0, 10), "0000000001");
        EXPECT_EQ(std::stoll(v("SEU_NUMERO").substr(10)), std::stoll(v("SEQUENCIAL_TITULO_RECEBER")));
        // The wallet prints the boleto: the nosso número is Bradesco's, with its check digit.
        EXPECT_EQ(v("NOSSO_NUMERO"), texto::digitos::bradesco(v("CARTEIRA_REMESSA"), v("NUMERO_TITULO_BANCO")));
        // DATA_REMESSA is today's date as ddMMyy.
        EXPECT_EQ(v("DATA_REMESSA"), QDate::currentDate().toString(QStringLiteral("ddMMyy")).toStdString());
    } while (q.next());
    EXPECT_EQ(std::stoi(total), linha);
    EXPECT_EQ(std::stoi(total) - 2, 20);
}

// The rows read straight from SQLite are the rows Qt SQL gives (the path of the other drivers).
TEST_F(Titulos, MesmasLinhasPeloQtSql) {
    // Opens the CNAB400 query for bank 237 and account 1's remittance under the given execution
    // mode.
    auto abre = [this](sessao::Execucao e) {
        auto q = std::make_unique<Consulta>(db(), sessao::sql::kQryRemessaCNAB400, "qryRemessaCNAB400", e);
        q->param("CODIGO_BANCO", 237);
        q->param("SEQUENCIAL_REMESSA", remessa(1));
        q->open();
        return q;
    };
    auto direta = abre(sessao::Execucao::Automatica), qt = abre(sessao::Execucao::QtSql);
    ASSERT_EQ(direta->columnCount(), qt->columnCount());
    bool a = direta->first(), b = qt->first();
    int linhas = 0;
    // The loop advances both queries in step and stops when either ends. a == b afterwards means
    // both ended together, after 20 rows.
    for (; a && b; a = direta->next(), b = qt->next(), ++linhas)
        for (int i = 0; i < qt->columnCount(); ++i) {
            EXPECT_EQ(direta->value(i), qt->value(i)) << qt->columnName(i);
            EXPECT_EQ(direta->isNull(i), qt->isNull(i)) << qt->columnName(i);
        }
    EXPECT_EQ(a, b);
    EXPECT_EQ(linhas, 20);
}

TEST_F(Titulos, ValoresDoTitulo) {
    // Title 1 gets value 1520.5, a discount of 5 that the query treats as a percent, a discount
    // date, and a fine of 2.5.
    Consulta(db(), std::string("UPDATE ZORFA_FIN.TITULO_RECEBER SET VALOR = 1520.5, DESCONTO = 5, DATA_DESCONTO = "
                               "'2030-01-10 00:00:00', PORCENTAGEM_MULTA = 2.5 WHERE SEQUENCIAL_TITULO_RECEBER = 1"))
        .executa();
    ContextoRemessa c(db(), leRemessa(db(), remessa(1)));
    RowSource& q = *c.qryRemessaCNAB400;
    auto v = [&q](const char* n) { return std::string(q.value(q.columnIndex(n))); };
    ASSERT_TRUE(q.first());
    ASSERT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), "1");
    // Amounts are cents in 13 digits, so 1520.50 becomes 152050. Dates are ddMMyy, so 2030-01-10
    // becomes 100130. The fine 2.5 becomes 0250.
    EXPECT_EQ(v("VALOR"), "0000000152050");
    EXPECT_EQ(v("VALOR_DESCONTO"), "0000000007603");  // 1520.50 x 5% = 76.025 -> 76.03
    EXPECT_EQ(v("DATA_DESCONTO"), "100130");
    EXPECT_EQ(v("PORCENTAGEM_MULTA_CHAR"), "0250");
    EXPECT_EQ(v("CODIGO_INSTRUCAO_COBRANCA"), "01");
    EXPECT_EQ(v("TIPO_INSCRICAO_EMPRESA"), "02");
    EXPECT_EQ(v("INSCRICAO_EMPRESA"), "11222333000181");
}

TEST_F(Titulos, SoAsInstrucoesAEnviar) {
    const qint64 r = remessa(1);
    // Builds a new context on each call, so every count reads the database as it stands.
    auto linhas = [this, r] {
        ContextoRemessa c(db(), leRemessa(db(), r));
        int n = 0;
        if (c.qryRemessaCNAB400->first()) do ++n; while (c.qryRemessaCNAB400->next());
        return n;
    };
    ASSERT_EQ(linhas(), 20);
    // A title waiting for approval, an instruction the bank is not sent, one already sent elsewhere.
    Consulta(db(), std::string("UPDATE ZORFA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 1")).executa();
    // Title 1, now waiting for approval, drops out: 20 rows become 19.
    EXPECT_EQ(linhas(), 19);
    Consulta(db(), std::string("UPDATE ZORFA_FIN.INSTRUCAO_BANCO SET NAO_ENVIAR = 1 WHERE CODIGO_BANCO = 237 AND "
                               "CODIGO_INSTRUCAO_COBRANCA = 4")).executa();
    // Marking instruction code 4 of bank 237 as not to send removes at least one more row.
    EXPECT_LT(linhas(), 19);
}

// Rows stream forward and the value is empty past the end. Yet first() returns to row 000002, and
// next() then gives 000003 again.
TEST_F(Titulos, LinhasEmSequenciaEAPrimeiraGuardada) {
    ContextoRemessa c(db(), leRemessa(db(), remessa(1)));
    RowSource& q = *c.qryRemessaCNAB400;
    const int col = q.columnIndex("SEQUENCIAL_LINHA");
    ASSERT_TRUE(q.first());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(col), "000003");
    while (q.next()) {
    }
    EXPECT_EQ(q.value(col), "");  // past the last row
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.value(col), "000002");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(col), "000003");
}

// The trailer's totals, on every row, agree with the rows themselves: lines, distinct titles (a
// title with two instructions counts once), the amount, and the count and amount per kind of
// collection.
TEST_F(Titulos, TotaisConferemComAsLinhas) {
    const qint64 r = remessa(1);
    // Gives the remittance's lowest title a second row: a code 6 instruction with the next free
    // key, the remittance's latest date and a complement.
    Consulta(db(), std::string("INSERT INTO ZORFA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                               "CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_REMESSA, DATA, COMPLEMENTO) SELECT (SELECT MAX(SEQUENCIAL_INSTRUCAO_RECEBER) + 1 "
                               "FROM ZORFA_FIN.INSTRUCAO_TITULO), MIN(SEQUENCIAL_TITULO_RECEBER), 6, SEQUENCIAL_REMESSA, MAX(DATA), '31/12/2031' FROM ZORFA_FIN.INSTRUCAO_TITULO "
                               "WHERE SEQUENCIAL_REMESSA = " + std::to_string(r) + " GROUP BY SEQUENCIAL_REMESSA")).executa();
    ContextoRemessa c(db(), leRemessa(db(), r));
    RowSource& q = *c.qryRemessaCNAB400;
    auto v = [&q](const char* n) { return std::string(q.value(q.columnIndex(n))); };
    ASSERT_TRUE(q.first());
    const std::vector<std::string> nomes = {"TOTAL_LINHAS", "QTD_TITULOS", "VALOR_TOTAL_TITULOS", "QTDE_COBRANCA_SIMPLES",
                                            "VALOR_COBRANCA_SIMPLES", "QTDE_COBRANCA_VINCULADA", "VALOR_COBRANCA_VINCULADA",
                                            "QTDE_COBRANCA_CAUCIONADA", "VALOR_COBRANCA_CAUCIONADA",
                                            "QTDE_COBRANCA_DESCONTADA", "VALOR_COBRANCA_DESCONTADA"};
    std::vector<std::string> totais;
    for (const std::string& n : nomes) totais.push_back(v(n.c_str()));
    std::set<std::string> titulos;
    long long linhas = 0, centavos = 0;
    std::map<int, std::pair<long long, long long>> porTipo;  // kind -> (records x 3, cents)
    do {
        // Every row repeats the same totals.
        for (std::size_t i = 0; i < nomes.size(); ++i) EXPECT_EQ(v(nomes[i].c_str()), totais[i]) << nomes[i];
        ++linhas;
        titulos.insert(v("SEQUENCIAL_TITULO_RECEBER"));
        centavos += std::stoll(v("VALOR"));
        auto& [qtde, valor] = porTipo[std::stoi(v("TIPO_COBRANCA"))];
        qtde += 3;
        valor += std::stoll(v("VALOR"));
    } while (q.next());
    // The extra instruction adds a row but not a title: 21 rows, 20 distinct titles, and
    // TOTAL_LINHAS is rows plus 2, 000023.
    ASSERT_EQ(linhas, 21);
    ASSERT_EQ(titulos.size(), 20u);
    char esperado[24];
    std::snprintf(esperado, sizeof esperado, "%06lld", linhas + 2);
    EXPECT_EQ(totais[0], esperado);
    EXPECT_EQ(totais[1], "20");
    // VALOR_TOTAL_TITULOS is a decimal amount. Times 100 and rounded, it equals the sum of every
    // row's VALOR in cents.
    EXPECT_EQ(std::llround(std::stod(totais[2]) * 100), centavos);
    // TIPO_COBRANCA values 0, 4, 1 and 2 are checked in order against the SIMPLES, VINCULADA,
    // CAUCIONADA and DESCONTADA pairs, with the count in six digits and the amount in 17.
    const int tipos[] = {0, 4, 1, 2};
    for (int k = 0; k < 4; ++k) {
        std::snprintf(esperado, sizeof esperado, "%06lld", porTipo[tipos[k]].first);
        EXPECT_EQ(totais[3 + 2 * k], esperado) << nomes[3 + 2 * k];
        std::snprintf(esperado, sizeof esperado, "%017lld", porTipo[tipos[k]].second);
        EXPECT_EQ(totais[4 + 2 * k], esperado) << nomes[4 + 2 * k];
    }
}

// The work follows the remittance, not the database: the instructions and their titles are reached
// through the remittance's index and the titles' keys, never by reading a whole table.
TEST_F(Titulos, ConsultaLeSoARemessa) {
    // EXPLAIN QUERY PLAN is SQLite's, so the check is skipped on PostgreSQL.
    if (teste::emPostgresql()) GTEST_SKIP() << "plano do banco embutido";
    // Runs the plan of the query's oracle text with the same parameters the writers' query gets.
    Consulta q(db(), "EXPLAIN QUERY PLAN " + std::string(sessao::sql::kQryRemessaCNAB400.oracle));
    q.param("CODIGO_BANCO", 237);
    q.param("SEQUENCIAL_REMESSA", remessa(1));
    q.open();
    const int detalhe = q.columnIndex("detail");
    int passos = 0;
    for (bool ok = q.first(); ok; ok = q.next(), ++passos) {
        const std::string d(q.value(detalhe));
        // A step that is exactly SCAN T, SCAN I, SCAN CL or SCAN R, or starts with one of these
        // plus a space, reads that alias whole. The space keeps longer aliases from matching.
        for (const char* tabela : {"SCAN T", "SCAN I", "SCAN CL", "SCAN R"})
            EXPECT_FALSE(d == tabela || d.rfind(std::string(tabela) + " ", 0) == 0) << d;
    }
    // More than 10 steps shows the plan was really read.
    EXPECT_GT(passos, 10);
}

// Account 2's remittance takes its routine name from the account, and the bank query carries
// prefix CM and layout CNAB400. Account 1 gets the bank's routine name.
TEST_F(Titulos, ConsultaDoBancoComAContaSobreOBanco) {
    ContextoRemessa c(db(), leRemessa(db(), remessa(2)));
    ASSERT_TRUE(c.Q_Banco->first());
    EXPECT_EQ(nomeRotinaRemessa(c), "ex_gera_remessa_cobranca_bradesco_sacador_registro7");
    EXPECT_EQ(c.Q_Banco->value(c.Q_Banco->columnIndex("PREFIXO_REMESSA")), "CM");
    EXPECT_EQ(c.Q_Banco->value(c.Q_Banco->columnIndex("LAYOUT_ARQUIVO_REMESSA")), "CNAB400");
    ContextoRemessa outra(db(), leRemessa(db(), remessa(1)));
    EXPECT_EQ(nomeRotinaRemessa(outra), "ex_gera_remessa_cobranca_bradesco");
    ASSERT_TRUE(outra.Q_Parametros->first());
    EXPECT_EQ(outra.Q_Parametros->value(outra.Q_Parametros->columnIndex("CNPJ_CEDENTE")), "11222333000181");
    // The registro 7 query takes the CNPJ with its punctuation and finds the address with CEP
    // 04538133.
    outra.Q_BradescoRegistro7->setParam("CNPJ", "33.444.555/0001-81");
    outra.Q_BradescoRegistro7->open();
    ASSERT_TRUE(outra.Q_BradescoRegistro7->first());
    EXPECT_EQ(outra.Q_BradescoRegistro7->value(outra.Q_BradescoRegistro7->columnIndex("cep")), "04538133");
}

// With layout 0 on account 3, the context builds only Q_ArquivoItau: 12 rows, and TOTAL_LINHAS
// 000014, which is 12 plus 2.
TEST_F(Titulos, ItauNoLayoutZeroLeAConsultaAntiga) {
    Consulta(db(), std::string("UPDATE ZORFA_FIN.CONTA_CORRENTE SET LAYOUT_REMESSA = 0 WHERE SEQUENCIAL_CONTA_CORRENTE = 3"))
        .executa();
    ContextoRemessa c(db(), leRemessa(db(), remessa(3)));
    EXPECT_EQ(c.rgLayout.ItemIndex, 0);
    EXPECT_EQ(c.qryRemessaCNAB400, nullptr);
    ASSERT_NE(c.Q_ArquivoItau, nullptr);
    RowSource& q = *c.Q_ArquivoItau;
    for (const char* n : {"NUMERO_INSCRICAO", "NUMERO_CONTA", "SEQUENCIAL_TITULO_RECEBER", "NUMERO_TITULO_BANCO", "CARTEIRA",
                          "DESCONTO", "TIPO_INSCRICAO", "CNPJ", "RAZAO_SOCIAL", "ENDERECO", "BAIRRO", "CEP", "CIDADE", "UF",
                          "NOME_EMPRESA", "DATA_REMESSA", "PREFIXO_AGENCIA", "DIGITO_CONTA_CORRENTE", "TIPO_CARTEIRA",
                          "CODIGO_INSTRUCAO_COBRANCA", "NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR", "DATA_EMISSAO",
                          "DATA_DESCONTO", "SEQUENCIAL_LINHA", "TOTAL_LINHAS", "UTILIZA_COBREBEMX"})
        EXPECT_GE(q.columnIndex(n), 0) << n;
    int n = 0;
    if (q.first()) do ++n; while (q.next());
    EXPECT_EQ(n, 12);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.value(q.columnIndex("NUMERO_INSCRICAO")), "11222333000181");
    EXPECT_EQ(q.value(q.columnIndex("TOTAL_LINHAS")), "000014");
}

// Looks a name up by exact key, so a name in another case finds nothing.
class Localizador : public LocalizadorRotinas {
public:
    explicit Localizador(std::map<std::string, void*> rotinas) : m_rotinas(std::move(rotinas)) {}
    bool disponivel() const override { return true; }
    void* procura(const std::string& nome) const override {
        const auto it = m_rotinas.find(nome);
        return it == m_rotinas.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, void*> m_rotinas;
};

// Holds the screen pointer the routine last received. It is never reset, so it only shows that a
// call happened at some point.
TF_ArquivoRemessaDetalhe* g_recebida = nullptr;
// A writer: writes its file where the context says.
void rotinaDeTeste(TF_ArquivoRemessaDetalhe** tela) {
    g_recebida = *tela;
    // Writes two short lines at the path the context carries, where the generation expects its
    // file.
    std::ofstream((*tela)->nome_arquivo) << "0\r\n9\r\n";
}

// A folder named after the test, emptied and made again so earlier runs leave nothing in it.
std::string pastaDoTeste() {
    const std::string p = teste::pastaTemporaria() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// Lists the folder's file names. Their order is unspecified, so callers compare against one name
// or none.
std::vector<std::string> arquivosEm(const std::string& pasta) {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
    return nomes;
}

// geraRemessa calls the routine with the screen's address and reports one completion message. It
// leaves only the target file in the folder and records the full path and the user on the
// remittance.
TEST_F(Titulos, RotinaChamadaComOEnderecoDaVariavelDaTela) {
    AvisosGuardados avisos;
    const Localizador l({{"ex_gera_remessa_cobranca_bradesco", reinterpret_cast<void*>(&rotinaDeTeste)}});
    const std::string pasta = pastaDoTeste(), saida = pasta + "/CB0001.REM";
    const ResultadoGeracao r = geraRemessa(db(), remessa(1), saida, l, avisos);
    EXPECT_TRUE(r.gerado);
    EXPECT_NE(g_recebida, nullptr);
    EXPECT_EQ(avisos.informacoes, std::vector<std::string>{"Processo de Geração do Arquivo concluído!"});
    EXPECT_EQ(arquivosEm(pasta), std::vector<std::string>{"CB0001.REM"});
    EXPECT_EQ(*sessao::BuscaValor(db(), "ZORFA_FIN.REMESSA", "NOME_ARQUIVO", "SEQUENCIAL_REMESSA", remessa(1)),
              QString::fromStdString(saida));
    EXPECT_EQ(*sessao::BuscaValor(db(), "ZORFA_FIN.REMESSA", "USUARIO", "SEQUENCIAL_REMESSA", remessa(1)),
              QStringLiteral("ZORFA_TESTE"));
}

// The file and the record agree in every outcome: when recording the generation fails, no file is
// left at the target (nor a hidden one beside it) and the remittance stays as it was.
TEST_F(Titulos, RegistroQueFalhaNaoDeixaArquivo) {
    // Two versions of one trigger, one for SQLite and one for PostgreSQL, each refusing any update
    // of NOME_ARQUIVO with the same message.
    teste::mudaEsquema(db(),
                       "CREATE TEMP TRIGGER recusa BEFORE UPDATE OF NOME_ARQUIVO ON ZORFA_FIN.REMESSA "
                       "BEGIN SELECT RAISE(ABORT, 'registro recusado pelo banco'); END",
                       "CREATE FUNCTION ZORFA_FIN.QV_RECUSA() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "RAISE EXCEPTION 'registro recusado pelo banco'; END $$; "
                       "CREATE TRIGGER recusa BEFORE UPDATE OF NOME_ARQUIVO ON ZORFA_FIN.REMESSA "
                       "FOR EACH ROW EXECUTE FUNCTION ZORFA_FIN.QV_RECUSA()");
    AvisosGuardados avisos;
    const Localizador l({{"ex_gera_remessa_cobranca_bradesco", reinterpret_cast<void*>(&rotinaDeTeste)}});
    const std::string pasta = pastaDoTeste(), saida = pasta + "/CB0001.REM";
    // geraRemessa must throw an Erro carrying the database's message. The folder must be empty,
    // with no completion message and NOME_ARQUIVO still null.
    try {
        (void)geraRemessa(db(), remessa(1), saida, l, avisos);
        FAIL() << "a geração foi dada como feita";
    } catch (const Erro& e) {
        EXPECT_NE(std::string(e.what()).find("registro recusado pelo banco"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(arquivosEm(pasta).empty());
    EXPECT_TRUE(avisos.informacoes.empty()) << "nenhum aviso de conclusão";
    EXPECT_EQ(*sessao::BuscaValor(db(), "ZORFA_FIN.REMESSA", "NOME_ARQUIVO", "SEQUENCIAL_REMESSA", remessa(1)), QString());
}

TEST_F(Titulos, RotinaInexistenteOuComOutraCaixaNaoGeraNemRegistra) {
    AvisosGuardados avisos;
    // The routine is registered only in upper case, so the lower-case name the remittance asks for
    // is not found. Nothing is generated, one error is reported, and nothing is recorded.
    const Localizador l({{"EX_GERA_REMESSA_COBRANCA_BRADESCO", reinterpret_cast<void*>(&rotinaDeTeste)}});
    const ResultadoGeracao r = geraRemessa(db(), remessa(1), "/tmp/x.rem", l, avisos);
    EXPECT_FALSE(r.gerado);
    EXPECT_EQ(avisos.erros, std::vector<std::string>{"Não foi possível gerar o arquivo de remessa!"});
    EXPECT_TRUE(avisos.informacoes.empty());
    EXPECT_EQ(*sessao::BuscaValor(db(), "ZORFA_FIN.REMESSA", "NOME_ARQUIVO", "SEQUENCIAL_REMESSA", remessa(1)), QString());
}

TEST_F(Titulos, ContaSemNomeUsaODoBancoEAmbosEmBrancoNaoGeram) {
    // An account routine name of only spaces counts as none, so account 2 uses the bank's routine.
    // Once the bank's name is null too, generation fails with one error, though TodasAsRotinas
    // finds any name.
    Consulta(db(), std::string("UPDATE ZORFA_FIN.CONTA_CORRENTE SET REMESSA_COBRANCA_ELETRONICA = '   ' WHERE SEQUENCIAL_CONTA_CORRENTE = 2"))
        .executa();
    ContextoRemessa c(db(), leRemessa(db(), remessa(2)));
    EXPECT_EQ(nomeRotinaRemessa(c), "ex_gera_remessa_cobranca_bradesco");
    Consulta(db(), std::string("UPDATE ZORFA_FIN.BANCO SET REMESSA_COBRANCA_ELETRONICA = NULL WHERE CODIGO_BANCO = 237")).executa();
    AvisosGuardados avisos;
    EXPECT_FALSE(geraRemessa(db(), remessa(2), "/tmp/x.rem", TodasAsRotinas(), avisos).gerado);
    EXPECT_EQ(avisos.erros.size(), 1u);
}

// The file name is prefix, identifier and extension: number 12 on 14 March 2024 gives CB, 1403,
// 0012 and .REM. With annual numbering it is only CB0012.REM. A stored path yields its own file
// name.
TEST(NomeArquivo, PrefixoIdentificadorExtensao) {
    DadosRemessa d;
    d.numero = 12;
    d.banco = 237;
    d.data = QDate(2024, 3, 14);
    EXPECT_EQ(nomeArquivoRemessa(d, "CB", "REM"), "CB14030012.REM");
    d.numeracaoAnual = true;
    EXPECT_EQ(nomeArquivoRemessa(d, "CB", "REM"), "CB0012.REM");
    d.nomeArquivo = "/srv/remessas/CB1403001.REM";
    EXPECT_EQ(nomeArquivoRemessa(d, "CB", "REM"), "CB1403001.REM");
}

}  // namespace
}  // namespace quelvora::remessa
