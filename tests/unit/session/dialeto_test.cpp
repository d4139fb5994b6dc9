// The rewrites that let the embedded database run the library's Oracle statements: each row is an
// Oracle statement and the SQLite statements it becomes.
#include <gtest/gtest.h>

#include "quelvora/erros.hpp"
#include "session/dialeto.hpp"

namespace quelvora::sessao {
namespace {

// One translation case: nome names the test instance; oracle is the input; sqlite lists each
// expected output statement in order. The PostgreSQL suite reuses this field for its own expected
// statements.
struct Caso {
    const char* nome;
    const char* oracle;
    std::vector<const char*> sqlite;
};

// Google Test finds this function by argument lookup and prints a case by its name, instead of its
// raw bytes, in failure messages.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class Traducao : public ::testing::TestWithParam<Caso> {};

// The count is checked first so that the index loop never reads past either vector.
TEST_P(Traducao, ParaOSqlite) {
    const auto r = traduz(GetParam().oracle, Dialeto::Sqlite);
    ASSERT_EQ(r.size(), GetParam().sqlite.size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].texto.toStdString(), GetParam().sqlite[i]);
}

// Expected rewrites: USER and SYSDATE become QV_ functions; a DELETE without FROM gains one, and
// ZORFA.CLAUSULA_IN moves to the temp schema; NEXTVAL becomes QV_NEXTVAL; package paths are joined
// with "__", uppercased and given "()". A BEGIN…END block turns into one statement per step, with
// each call as a SELECT and COMMIT dropped. Literals, comments, alias-qualified columns and a
// final semicolon are also covered. The last argument names each instance after its nome.
INSTANTIATE_TEST_SUITE_P(
    Instrucoes, Traducao,
    ::testing::Values(
        Caso{"user_da_sessao", R"(select user "USER" from dual)", {R"(select QV_USER() "USER" from dual)"}},
        Caso{"sysdate", R"(SELECT SYSDATE "Data" FROM DUAL)", {R"(SELECT QV_SYSDATE() "Data" FROM DUAL)"}},
        Caso{"delete_sem_from_na_tabela_da_sessao", "DELETE ZORFA.CLAUSULA_IN WHERE CHAVE = :Chave",
             {"DELETE FROM temp.CLAUSULA_IN WHERE CHAVE = :Chave"}},
        Caso{"delete_com_from", "DELETE FROM ZORFA_FIN.REMESSA WHERE 1 = 0", {"DELETE FROM ZORFA_FIN.REMESSA WHERE 1 = 0"}},
        Caso{"sequencia", "SELECT ZORFA_FIN.SQ_REMESSA.NEXTVAL SEQUENCIAL FROM DUAL",
             {"SELECT QV_NEXTVAL('ZORFA_FIN.SQ_REMESSA') SEQUENCIAL FROM DUAL"}},
        Caso{"funcao_sem_parenteses", "select ZORFA.PKG_ZORFA.Get_Empresa EMPRESA from dual",
             {"select ZORFA__PKG_ZORFA__GET_EMPRESA() EMPRESA from dual"}},
        Caso{"funcao_com_argumentos", "SELECT ZORFA.SO_NUMERO(CGC) FROM ZORFA_FIS.EMPRESA",
             {"SELECT ZORFA__SO_NUMERO(CGC) FROM ZORFA_FIS.EMPRESA"}},
        Caso{"bloco_de_procedimento", "BEGIN ZORFA.PKG_ZORFA.SET_EMPRESA(:empresa); END;",
             {"SELECT ZORFA__PKG_ZORFA__SET_EMPRESA(:empresa)"}},
        Caso{"bloco_com_commit", "BEGIN ZORFA_FIN.PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA; COMMIT; END;",
             {"SELECT ZORFA_FIN__PKG_INSTRUCAO_TITULO__REMOVE_INSTRUCAO_REMESSA()"}},
        Caso{"bloco_com_update",
             "BEGIN\n  ZORFA.PKG_RPL.ENABLE_REPLICATION_MODE;\n  UPDATE ZORFA_FIN.TITULO_RECEBER SET TIPO_REMESSA = :T "
             "WHERE SEQUENCIAL_TITULO_RECEBER = :S;\n  ZORFA.PKG_RPL.DISABLE_REPLICATION_MODE;\nEND;",
             {"SELECT ZORFA__PKG_RPL__ENABLE_REPLICATION_MODE()",
              "UPDATE ZORFA_FIN.TITULO_RECEBER SET TIPO_REMESSA = :T WHERE SEQUENCIAL_TITULO_RECEBER = :S",
              "SELECT ZORFA__PKG_RPL__DISABLE_REPLICATION_MODE()"}},
        Caso{"literais_e_comentarios_intactos", "SELECT /* USER SYSDATE */ 'USER SYSDATE ZORFA.SO_NUMERO' FROM DUAL",
             {"SELECT /* USER SYSDATE */ 'USER SYSDATE ZORFA.SO_NUMERO' FROM DUAL"}},
        Caso{"colunas_qualificadas_intactas", "SELECT T.USUARIO, R.DATA FROM ZORFA_FIN.REMESSA R",
             {"SELECT T.USUARIO, R.DATA FROM ZORFA_FIN.REMESSA R"}},
        Caso{"ponto_e_virgula_final", "SELECT 1 FROM DUAL;", {"SELECT 1 FROM DUAL"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The same statements on the PostgreSQL stand-in of the ERP's server.
class TraducaoPostgresql : public ::testing::TestWithParam<Caso> {};

// The same check as above, with the PostgreSQL dialect.
TEST_P(TraducaoPostgresql, ParaOPostgresql) {
    const auto r = traduz(GetParam().oracle, Dialeto::Postgresql);
    ASSERT_EQ(r.size(), GetParam().sqlite.size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].texto.toStdString(), GetParam().sqlite[i]);
}

// Unlike the embedded database, PostgreSQL keeps the schema and joins only the package and the
// function with "__". TABLE(...) is unwrapped, and ROWNUM = 1 becomes TRUE plus LIMIT 1 in the
// query or subquery where it appears. NVL of a bound value with a numeric default casts that value
// to numeric, while a text default leaves it alone. Comments inside a block are dropped.
INSTANTIATE_TEST_SUITE_P(
    Instrucoes, TraducaoPostgresql,
    ::testing::Values(
        Caso{"user_da_sessao", R"(select user "USER" from dual)", {R"(select UPPER(SESSION_USER) "USER" from dual)"}},
        Caso{"sysdate", R"(SELECT SYSDATE "Data" FROM DUAL)", {R"(SELECT LOCALTIMESTAMP(0) "Data" FROM DUAL)"}},
        Caso{"delete_sem_from_na_tabela_da_sessao", "DELETE ZORFA.CLAUSULA_IN WHERE CHAVE = :Chave",
             {"DELETE FROM ZORFA.CLAUSULA_IN WHERE CHAVE = :Chave"}},
        Caso{"sequencia", "SELECT ZORFA_FIN.SQ_REMESSA.NEXTVAL SEQUENCIAL FROM DUAL",
             {"SELECT nextval('ZORFA_FIN.SQ_REMESSA') SEQUENCIAL FROM DUAL"}},
        Caso{"funcao_de_pacote_sem_parenteses", "select ZORFA.PKG_ZORFA.Get_Empresa EMPRESA from dual",
             {"select ZORFA.PKG_ZORFA__GET_EMPRESA() EMPRESA from dual"}},
        Caso{"funcao_do_esquema", "SELECT ZORFA.SO_NUMERO(CGC) FROM ZORFA_FIS.EMPRESA",
             {"SELECT ZORFA.SO_NUMERO(CGC) FROM ZORFA_FIS.EMPRESA"}},
        Caso{"bloco_com_commit", "BEGIN ZORFA.PKG_ZORFA.SET_EMPRESA(:empresa); COMMIT; END;",
             {"SELECT ZORFA.PKG_ZORFA__SET_EMPRESA(:empresa)"}},
        Caso{"papel", "SET ROLE ZORFA_USER IDENTIFIED BY SEGREDO1", {"SELECT ZORFA.QV_SET_ROLE(:QV_PAPEL, :QV_SENHA)"}},
        Caso{"funcao_em_tabela_e_rownum",
             "SELECT A FROM TABLE(ZORFA_FIN.PKG_X.PPL_Y(:P, (1))) WHERE ROWNUM = 1",
             {"SELECT A FROM ZORFA_FIN.PKG_X__PPL_Y(:P, (1)) WHERE TRUE LIMIT 1"}},
        Caso{"rownum_na_subconsulta",
             "SELECT (SELECT R.C FROM TABLE(ZORFA_FIN.PKG_X.PPL_Y(:P)) R WHERE ROWNUM = 1) C, D FROM T",
             {"SELECT (SELECT R.C FROM ZORFA_FIN.PKG_X__PPL_Y(:P) R WHERE TRUE LIMIT 1) C, D FROM T"}},
        Caso{"nvl_de_valor_ligado_e_numero", "SELECT 1 FROM T WHERE NVL(:CONTA, 0) = 0 OR NVL(:NOME, 'x') = 'x'",
             {"SELECT 1 FROM T WHERE NVL(CAST(:CONTA AS numeric), 0) = 0 OR NVL(:NOME, 'x') = 'x'"}},
        Caso{"remove_instrucoes_da_remessa",
             "BEGIN /*PRG# 7572*/ ZORFA_FIN.PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA(:r); COMMIT; END;",
             {"SELECT ZORFA_FIN.PKG_INSTRUCAO_TITULO__REMOVE_INSTRUCAO_REMESSA(:r)"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Each statement lists only its own parameters, and :a, used twice, is listed once.
TEST(Traducao, ParametrosDeCadaInstrucao) {
    const auto r = traduz("BEGIN ZORFA.PKG_ZORFA.SET_EMPRESA(:empresa); UPDATE X SET A = :a, B = :a; END;", Dialeto::Sqlite);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].parametros, std::vector<QString>{QStringLiteral("empresa")});
    EXPECT_EQ(r[1].parametros, std::vector<QString>{QStringLiteral("a")});
}

// The role and the password are left out of the statement's text and carried in fixos as bound
// values, with the password's double quotes removed.
TEST(Traducao, SetRoleLevaPapelESenhaComoValores) {
    const auto r = traduz("SET ROLE ZORFA_USER IDENTIFIED BY \"9ABC\"", Dialeto::Sqlite);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].texto, QStringLiteral("SELECT QV_SET_ROLE(:QV_PAPEL, :QV_SENHA)"));
    ASSERT_EQ(r[0].fixos.size(), 2u);
    EXPECT_EQ(r[0].fixos[0].second.toString(), QStringLiteral("ZORFA_USER"));
    EXPECT_EQ(r[0].fixos[1].second.toString(), QStringLiteral("9ABC"));
}

// Blocks with DECLARE or an EXCEPTION section are not translated; traduz throws Erro for them.
TEST(Traducao, BlocoComDeclareNaoERodado) {
    EXPECT_THROW((void)traduz("DECLARE X NUMBER; BEGIN NULL; END;", Dialeto::Sqlite), Erro);
    EXPECT_THROW((void)traduz("BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END;", Dialeto::Sqlite), Erro);
}

// On Oracle a plain statement only loses its final semicolon, still with its parameters listed,
// while a BEGIN…END block keeps its text whole, semicolons included.
TEST(Traducao, NoOracleOTextoFicaComoEsta) {
    const auto r = traduz("select ZORFA.PKG_ZORFA.Get_Empresa EMPRESA from dual where x = :p;", Dialeto::Oracle);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].texto, QStringLiteral("select ZORFA.PKG_ZORFA.Get_Empresa EMPRESA from dual where x = :p"));
    EXPECT_EQ(r[0].parametros, std::vector<QString>{QStringLiteral("p")});
    const auto bloco = traduz("BEGIN ZORFA.SET_NLS_PARAMETERS; END;", Dialeto::Oracle);
    EXPECT_EQ(bloco[0].texto, QStringLiteral("BEGIN ZORFA.SET_NLS_PARAMETERS; END;"));
}

}  // namespace
}  // namespace quelvora::sessao
