// The ERP's stored routines and Oracle's built-ins as the embedded database provides them, called
// through the library's own statements (the rewrites included): each row a statement and its value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../session/banco_teste.hpp"
#include "text/digitos.hpp"
#include "session/consulta.hpp"
#include "session/sql.hpp"

namespace quelvora::erp {
namespace {

namespace digitos = texto::digitos;

using sessao::Consulta;

// Runs the statement and gives the first column of the first row as text. It keeps "no row" ("<sem
// linha>") apart from SQL null ("<null>") and from an empty text.
std::string valor(const QSqlDatabase& db, const std::string& sql) {
    Consulta q(db, sql);
    if (!q.first()) return "<sem linha>";
    return q.isNull(0) ? "<null>" : std::string(q.value(0));
}

// nome also becomes the generated test's name, so it must hold only letters, digits and
// underscores.
struct Caso {
    const char* nome;
    const char* sql;
    const char* esperado;
    const char* noServidor = nullptr;  // the value on the PostgreSQL stand-in, when it shows otherwise
};

// Lets gtest print a case by its name instead of by the struct's bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// All cases share one session, opened once per suite with company 1 as default, which the
// empresa_sem_parenteses case expects. It is deleted after the last case.
class Rotina : public ::testing::TestWithParam<Caso> {
protected:
    static void SetUpTestSuite() { s_sessao = new teste::Sessao(teste::bancoDemo(), "DEFAULT COMPANY=1"); }
    static void TearDownTestSuite() { delete s_sessao; }
    static teste::Sessao* s_sessao;
};
teste::Sessao* Rotina::s_sessao = nullptr;

// noServidor is used only when teste::emPostgresql() is true and the case sets it. Otherwise
// esperado is the answer.
TEST_P(Rotina, DaOValorDoErp) {
    const Caso& c = GetParam();
    EXPECT_EQ(valor(s_sessao->db(), c.sql), teste::emPostgresql() && c.noServidor ? c.noServidor : c.esperado);
}

// NVL('', 'x') gives x because an empty text is null. LPAD cuts 'abcdef' to 3 characters. RPAD
// counts 'São' as three characters and adds two dots. LPAD('ab', 7, 'xy') fills five places by
// repeating xy and cutting, giving xyxyxab. INSTR with -1 searches from the end and finds the last
// '/' of NF10/2/3 at position 7. The last argument names each test after nome.
INSTANTIATE_TEST_SUITE_P(
    Chamadas, Rotina,
    ::testing::Values(
        Caso{"nvl_texto_vazio_e_nulo", "SELECT NVL('', 'x') FROM DUAL", "x"},
        Caso{"nvl_valor", "SELECT NVL('a', 'x') FROM DUAL", "a"},
        Caso{"nvl_zero_e_espaco_sao_valores", "SELECT NVL(0, 5) || NVL(' ', 'x') || '|' FROM DUAL", "0 |"},
        Caso{"nvl_de_coluna_vazia", "SELECT COUNT(*) FROM DUAL WHERE NVL(SUBSTR('abc', 5, 1), 'A') = 'A'", "1"},
        Caso{"decode_nulo_casa_com_nulo", "SELECT DECODE(NULL, 1, 'um', NULL, 'nulo', 'outro') FROM DUAL", "nulo"},
        Caso{"decode_numero", "SELECT DECODE(2, 1, 'um', 2, 'dois') FROM DUAL", "dois"},
        Caso{"decode_sem_padrao", "SELECT DECODE(3, 1, 'um') FROM DUAL", "<null>"},
        Caso{"lpad_corta", "SELECT LPAD('abcdef', 3, '0') FROM DUAL", "abc"},
        Caso{"lpad_numero", "SELECT LPAD(42, 6, '0') FROM DUAL", "000042"},
        Caso{"rpad_acentos", "SELECT RPAD('São', 5, '.') FROM DUAL", "São.."},
        Caso{"rpad_um_caractere", "SELECT RPAD('ab', 5, 'x') FROM DUAL", "abxxx"},
        Caso{"rpad_espaco", "SELECT RPAD('ab', 4) || '|' FROM DUAL", "ab  |"},
        Caso{"lpad_dois_caracteres", "SELECT LPAD('ab', 7, 'xy') FROM DUAL", "xyxyxab"},
        Caso{"to_char_data", "SELECT TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'DDMMYY') FROM DUAL", "050324"},
        Caso{"to_char_valor", "SELECT TO_CHAR(1520.5 * 100, 'FM0000000000000') FROM DUAL", "0000000152050"},
        Caso{"dia_seguinte_por_j", "SELECT TO_CHAR(TO_DATE(TO_CHAR(TO_DATE('28/02/2024', 'DD/MM/YYYY'), 'J') + 1, 'J'), 'DDMMYYYY') FROM DUAL", "29022024"},
        Caso{"trunc_data", "SELECT TRUNC(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL", "2024-03-05 00:00:00",
             "05/03/2024"},
        Caso{"round_decimal", "SELECT ROUND(0.285, 2) FROM DUAL", "0.29"},
        Caso{"upper_acentos", "SELECT UPPER('ção') FROM DUAL", "ÇÃO"},
        Caso{"instr_de_tras", "SELECT INSTR('NF10/2/3', '/', -1, 1) FROM DUAL", "7"},
        Caso{"greatest", "SELECT GREATEST(3, 10, 7) FROM DUAL", "10"},
        Caso{"so_numero", "SELECT ZORFA.SO_NUMERO('11.222.333/0001-81') FROM DUAL", "11222333000181"},
        Caso{"so_numero_sem_digitos", "SELECT ZORFA.SO_NUMERO('abc') FROM DUAL", "<null>"},
        Caso{"empresa_sem_parenteses", "SELECT ZORFA.PKG_ZORFA.GET_EMPRESA FROM DUAL", "1"},
        Caso{"permissoes", "SELECT NVL(zorfa.pkg_zorfa.get_NO_INSERT, 0) + NVL(zorfa.pkg_zorfa.get_NO_DELETE, 0) FROM DUAL", "0"},
        Caso{"data_remessa_bradesco", "SELECT ZORFA_FIN.PKG_REMESSA.FORMATA_DATA_REMESSA(237, '2024-03-05 10:00:00') FROM DUAL", "050324"},
        Caso{"data_remessa_sicredi", "SELECT ZORFA_FIN.PKG_REMESSA.FORMATA_DATA_REMESSA(748, '2024-03-05 10:00:00') FROM DUAL", "20240305"},
        Caso{"cedente_sicredi", "SELECT ZORFA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(748, '123', NULL) FROM DUAL", "00123"},
        Caso{"nosso_numero_bradesco", "SELECT ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO('19', '2') FROM DUAL", "000000000028"},
        Caso{"nosso_numero_nulo", "SELECT ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_SANTANDER(NULL) FROM DUAL", "<null>"},
        Caso{"troca_remessa", "SELECT ZORFA_FIN.PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA(237, 6, 'REM') FROM DUAL", "6"},
        Caso{"troca_retorno_prefere_codigo_de_retorno", "SELECT ZORFA_FIN.PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA(237, 6, 'RET') FROM DUAL", "31"},
        Caso{"troca_sem_mapa", "SELECT ZORFA_FIN.PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA(237, 77, 'REM') FROM DUAL", "<null>"},
        Caso{"valor_aberto", "SELECT ZORFA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(1) - VALOR FROM ZORFA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1", "0"},
        Caso{"parcela", "SELECT ZORFA_FIN.PARCELA(3) FROM DUAL", "3"},
        Caso{"usuario", "select user \"USER\" from dual", "ZORFA_TESTE"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The routine must answer with the single character '0' + modulo11 of the same number, as the
// library's digit rules compute it.
TEST(Rotinas, KoboldDigitoIgualAoModulo11) {
    teste::Sessao s(teste::bancoDemo());
    EXPECT_EQ(valor(s.db(), "SELECT ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_KOBOLD('123400456091234') FROM DUAL"),
              std::string(1, static_cast<char>('0' + digitos::modulo11("123400456091234"))));
}

// The database's routines give what the banks' rules give, on every back end: each routine called
// with numbers of every length (empty, short, full, longer than the field) and odd characters.
TEST(Rotinas, NossoNumeroDoBancoIgualARegraDoBanco) {
    // Each routine is checked against its C++ rule for every context paired with every number, on
    // whatever back end the session uses.
    teste::Sessao s(teste::bancoDemo());
    namespace d = digitos;
    const std::vector<std::string> numeros{"", "0", "7", "42", "100010", "00012345", "9999999", "123456789012",
                                           "98765432109876543", "12-34.5", "X9"};
    // An empty context is bound as SQL null, not as an empty text.
    const std::vector<std::string> contextos{"", "1", "09", "112", "3456", "0012345", "748"};
    // argumentos only selects the generic argument list: two means context and number, anything
    // else the number alone. Routines with their own lists are matched by name below.
    struct Regra {
        const char* rotina;
        int argumentos;
        std::function<std::string(const std::string&, const std::string&)> regra;
    };
    // The fixed values inside the lambdas ('54321' for ITAU, '05' for SICREDI, 748 for the cedente
    // code) must equal the literals written into the matching statements, or the two sides compute
    // different things.
    const std::vector<Regra> regras{
        {"NUMERO_TITULO_BRADESCO", 2, [](auto& c, auto& n) { return d::bradesco(c, n); }},
        {"NUMERO_TITULO_ITAU", 4, [](auto& c, auto& n) { return d::itau(c, "54321", c, n); }},
        {"NUMERO_TITULO_BRASIL", 2, [](auto& c, auto& n) { return d::bancoDoBrasil(n, static_cast<int>(c.size())); }},
        {"NUMERO_TITULO_BANCO_CEF", 3, [](auto& c, auto& n) { return d::caixa(c, n); }},
        {"NUMERO_TITULO_SANTANDER", 1, [](auto&, auto& n) { return d::santander(n); }},
        {"NUMERO_TITULO_SICREDI", 4, [](auto& c, auto& n) { return d::sicredi(c, "05", c, n); }},
        {"NUMERO_TITULO_SICOOB", 3, [](auto& c, auto& n) { return d::sicoob(c, c, n); }},
        {"NUMERO_TITULO_SAFRA", 1, [](auto&, auto& n) { return d::safra(n); }},
        {"NUMERO_TITULO_HSBC", 1, [](auto&, auto& n) { return d::generico(n); }},
        {"NUMERO_TITULO_RURAL", 2, [](auto& c, auto& n) {
             // Expected text: what d::zeros gives for the number with 1, followed by one character
             // made from the modulo-11 result over the context's digits joined to that text.
             const std::string z = d::zeros(n, 1);
             return z + static_cast<char>('0' + d::modulo11(d::soNumeros(c) + z));
         }},
        {"FORMATA_CODIGO_CEDENTE", 3, [](auto& c, auto& n) { return d::formataCodigoCedente(748, n, c); }},
    };
    // Each statement is prepared once per routine and reopened for every context and number pair.
    for (const Regra& r : regras) {
        // Arguments in the order of each routine: the context where a routine takes one, the number last.
        std::string sql = std::string("SELECT ZORFA_FIN.PKG_REMESSA.") + r.rotina + "(";
        // These lists must line up with the lambdas' inputs. BRASIL receives the context's length
        // as LENGTH(:C), and the trailing 0 for CEF has no counterpart in d::caixa.
        if (std::string(r.rotina) == "NUMERO_TITULO_ITAU") sql += ":C, '54321', :C, :N";
        else if (std::string(r.rotina) == "NUMERO_TITULO_BRASIL") sql += ":N, LENGTH(:C)";
        else if (std::string(r.rotina) == "NUMERO_TITULO_BANCO_CEF") sql += ":C, :N, 0";
        else if (std::string(r.rotina) == "NUMERO_TITULO_SICREDI") sql += ":C, '05', :C, :N";
        else if (std::string(r.rotina) == "NUMERO_TITULO_SICOOB") sql += ":C, :C, :N";
        else if (std::string(r.rotina) == "FORMATA_CODIGO_CEDENTE") sql += "748, :N, :C";
        else if (r.argumentos == 2) sql += ":C, :N";
        else sql += ":N";
        sql += ") FROM DUAL";
        Consulta q(s.db(), sql);
        for (const std::string& c : contextos)
            for (const std::string& n : numeros) {
                if (n.empty()) continue;  // an empty text is null, and the routines give null for it
                // For that context the rule still receives "", so it is checked against the
                // routine's answer to null.
                q.param("C", c.empty() ? QVariant() : QVariant(QString::fromStdString(c)));
                q.param("N", QString::fromStdString(n));
                // Runs the statement again with the bindings just set, before first() reads it.
                q.open();
                // Every call must return a row, null included, so a missing row stops the test at
                // the first routine that lacks one.
                ASSERT_TRUE(q.first()) << r.rotina;
                // The message names the routine and both arguments, so a mismatch can be repeated
                // by hand in SQL.
                EXPECT_EQ(std::string(q.value(0)), r.regra(c, n)) << r.rotina << "('" << c << "', '" << n << "')";
            }
    }
}

TEST(Rotinas, RemoveInstrucoesDaChaveZero) {
    // Built by bancoDemoProprio rather than the bancoDemo() used elsewhere here, since this test
    // changes data.
    teste::Sessao s(teste::bancoDemoProprio("remove"));
    const auto db = s.db();
    // Instructions 50 and 51 both enter remittance 1. Only 50 is then listed in CLAUSULA_IN under
    // key 0.
    Consulta(db, std::string("UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 1 WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN (50, 51)"))
        .executa();
    Consulta(db, std::string("INSERT INTO ZORFA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 50)")).executa();
    // Without an argument, the procedure clears the remittance only for instructions listed under
    // key 0. So 50 ends null (read as 0 through NVL) while 51 keeps 1.
    Consulta(db, std::string("BEGIN ZORFA_FIN.PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA; COMMIT; END;")).executa();
    EXPECT_EQ(valor(db, "SELECT NVL(SEQUENCIAL_REMESSA, 0) FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 50"), "0");
    EXPECT_EQ(valor(db, "SELECT SEQUENCIAL_REMESSA FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 51"), "1");
    // With a remittance number, every instruction of that remittance is released, so none remains
    // with 1.
    Consulta todas(db, std::string("BEGIN ZORFA_FIN.PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA(:r); COMMIT; END;"));
    todas.param("r", 1);
    todas.executa();
    EXPECT_EQ(valor(db, "SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_REMESSA = 1"), "0");
}

// APENAS_INSTRUCAO_ABATIMENTO asked about every title of a remittance (the title query's way, read
// for the whole remittance at once) answers as the rule itself, before and after the data changes;
// a title outside the remittance, or no remittance, is 1.
TEST(Rotinas, ApenasAbatimentoPorTodaARemessa) {
    teste::Sessao s(teste::bancoDemoProprio("apenas_abatimento"));
    const auto db = s.db();
    // The count of 40 that confere expects rests on this update marking 40 instructions.
    Consulta(db, std::string("UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 1 WHERE SEQUENCIAL_INSTRUCAO_RECEBER <= 40")).executa();
    // Column 0 counts the rows. Column 1 counts rows where the function equals the rule written in
    // SQL: 0 when the same remittance holds an instruction of the title whose CAMPO_MODIFICACAO is
    // not 'A' (null included through NVL), otherwise 1. Column 2 sums the function's answers.
    const std::string consulta =
        "SELECT COUNT(*), SUM(CASE WHEN ZORFA_FIN.APENAS_INSTRUCAO_ABATIMENTO(I.SEQUENCIAL_REMESSA, I.SEQUENCIAL_TITULO_RECEBER, "
        "I.CODIGO_INSTRUCAO_COBRANCA) = CASE WHEN EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO O JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC "
        "ON IC.CODIGO_INSTRUCAO_COBRANCA = O.CODIGO_INSTRUCAO_COBRANCA WHERE O.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA "
        "AND O.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER AND NVL(IC.CAMPO_MODIFICACAO, ' ') <> 'A') THEN 0 ELSE 1 END "
        "THEN 1 ELSE 0 END), SUM(ZORFA_FIN.APENAS_INSTRUCAO_ABATIMENTO(I.SEQUENCIAL_REMESSA, I.SEQUENCIAL_TITULO_RECEBER, "
        "I.CODIGO_INSTRUCAO_COBRANCA)) FROM ZORFA_FIN.INSTRUCAO_TITULO I WHERE I.SEQUENCIAL_REMESSA = 1";
    // Checks both counts and returns the sum as text. With no row it records a failure and returns
    // an empty text.
    const auto confere = [&](const char* quando) {
        Consulta q(db, consulta);
        if (!q.first()) {
            ADD_FAILURE() << quando;
            return std::string();
        }
        EXPECT_EQ(q.value(0), "40") << quando;
        EXPECT_EQ(q.value(1), q.value(0)) << quando;  // every answer as the rule's
        return std::string(q.value(2));                // how many titles only have abatements
    };
    const std::string antes = confere("antes");
    // Every instruction of the first titles becomes an abatement: their answers turn to 1.
    Consulta(db, std::string("UPDATE ZORFA_FIN.INSTRUCAO_COBRANCA SET CAMPO_MODIFICACAO = 'A' WHERE CODIGO_INSTRUCAO_COBRANCA IN "
                             "(SELECT CODIGO_INSTRUCAO_COBRANCA FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 1)")).executa();
    // After title 1's instructions become abatements, the sum must change, so the answers follow
    // the changed data.
    EXPECT_NE(confere("depois"), antes);
    // Title -5 has no instruction in remittance 1, and a null remittance has none at all; both
    // answer 1.
    EXPECT_EQ(valor(db, "SELECT ZORFA_FIN.APENAS_INSTRUCAO_ABATIMENTO(1, -5, 1) FROM DUAL"), "1");
    EXPECT_EQ(valor(db, "SELECT ZORFA_FIN.APENAS_INSTRUCAO_ABATIMENTO(NULL, 1, 1) FROM DUAL"), "1");
}

TEST(Rotinas, ContaDeLiquidacaoPelaRegraDoErp) {
    // The rule inserted next is what makes original account 5 with carteira 109 give liquidation
    // account 8 through kContaCorrenteRetorno.
    teste::Sessao s;
    Consulta(s.db(), std::string("INSERT INTO ZORFA_FIN.REGRA_CONTA_RETORNO VALUES (5, 109, 8, 120, 3, 'BRA09')")).executa();
    Consulta q(s.db(), sessao::sql::kContaCorrenteRetorno);
    q.param("SEQUENCIAL_CONTA_ORIGINAL", 5);
    q.param("SEQUENCIAL_TITULO_RECEBER", 77);
    q.param("CARTEIRA_BANCO", 109);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.campo("SEQUENCIAL_CONTA_LIQUIDACAO").toInt(), 8);
    // With only the carteira changed and the query reopened, no rule matches, so no row comes back
    // rather than a default account.
    q.param("CARTEIRA_BANCO", 110);
    q.open();
    EXPECT_FALSE(q.first());
}

TEST(Rotinas, SemRotinaOErroDoBancoChegaAoChamador) {
    teste::Sessao s;
    // An invalid number and a text that is no date reach the caller as Erro. The (void) discards
    // the unused result.
    EXPECT_THROW((void)valor(s.db(), "SELECT TO_NUMBER('doze') FROM DUAL"), Erro);
    EXPECT_THROW((void)valor(s.db(), "SELECT ZORFA_FIN.PKG_REMESSA.FORMATA_DATA_REMESSA(1, 'ontem') FROM DUAL"), Erro);
}

}  // namespace
}  // namespace quelvora::erp
