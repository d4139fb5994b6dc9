// Search rules: predicate texts, the marker statement, the in-memory comparison, captions and
// parameter names; and, against SQLite, that a literal or bound predicate with quotes, "%" and
// "_" stays one comparison and matches only the literal text.
#include "app/pesquisa.hpp"

#include <gtest/gtest.h>
#include <QDateTime>

#include "app/servicos.hpp"
#include "banco_teste.hpp"

using namespace quelvora::app;
using quelvora::dataset::Field;

namespace {

// Each operator maps to a fixed SQL tail that ends in a space. The value is trimmed and single
// quotes are doubled. Only when the value holds % or _ are those escaped with a backslash and an
// ESCAPE clause added. For example, "50%_" under Iniciado gives '50\%\_%', where only the final %
// stays a wildcard.
TEST(PredicadoTest, TextsOfEachOperator) {
    struct {
        const char* op;
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"Contendo", " ab ", "LIKE '%ab%' "},
        {"Iniciado", "ab", "LIKE 'ab%' "},
        {"Finalizado", "ab", "LIKE '%ab' "},
        {"=", "O'Neil", "= 'O''Neil' "},
        {"<>", "x", "<> 'x' "},
        {"Contendo", "d'a", "LIKE '%d''a%' "},
        {"Iniciado", "50%_", "LIKE '50\\%\\_%' ESCAPE '\\' "},
    };
    // The operator is streamed because two cases share Contendo.
    for (const auto& c : casos) EXPECT_EQ(Predicado(c.op, c.valor).toStdString(), c.esperado) << c.op;
}

// The bound form puts only the :P placeholder in the text and carries the pattern in the value.
// For "5%_a" under Contendo the typed % and _ are escaped and the wrapping % are left as
// wildcards. A comparison operator gets neither ESCAPE nor wildcards.
TEST(PredicadoTest, BoundFormCarriesTheEscapedValue) {
    const PredicadoVinculado p = predicadoVinculado("Contendo", "5%_a", "P");
    EXPECT_EQ(p.texto, "LIKE :P ESCAPE '\\' ");
    EXPECT_EQ(p.valor.toString(), "%5\\%\\_a%");
    EXPECT_EQ(predicadoVinculado(">=", " 7 ", "P").texto, ">= :P ");
}

// Each define call replaces whatever followed its marker comment, so the second WHERE overwrites
// the first instead of adding to it, and an empty text leaves only the two markers. The query is
// wrapped as a subselect, so the quoted alias "Código" is a real column name that WHERE and ORDER
// BY can use.
TEST(SqlPesquisaTest, WhereAndOrderByReplaceWhatFollowsTheirMarkers) {
    SqlPesquisa s("SELECT A \"Código\" FROM T");
    s.defineWhere("WHERE Upper(\"Código\") LIKE :P");
    s.defineOrderBy("ORDER BY \"Código\"");
    s.defineWhere("WHERE \"Código\" = :P");
    EXPECT_EQ(s.texto(),
              "SELECT * FROM (SELECT A \"Código\" FROM T)\n/* Clausula WHERE */\nWHERE \"Código\" = :P\n"
              "/* Clausula ORDER BY */\nORDER BY \"Código\"");
    s.defineWhere({});
    s.defineOrderBy({});
    EXPECT_EQ(s.texto(),
              "SELECT * FROM (SELECT A \"Código\" FROM T)\n/* Clausula WHERE */\n/* Clausula ORDER BY */");
    // A double quote inside the column name is doubled, and upper case wraps the quoted name in
    // Upper().
    EXPECT_EQ(expressaoColuna("a\"b", Caixa::Maiusculas), "Upper(\"a\"\"b\")");
}

// corresponde repeats the search in memory for one value. textoPorCaixa uppercases the typed text
// here, so only uppercase data matches it. Contendo on a whole-number field is not a substring
// test (150 fails against 15), _ is plain text rather than a wildcard, dates are typed as
// dd/mm/yyyy, and a blank typed text matches anything.
TEST(CorrespondeTest, InMemoryComparisons) {
    const Field texto{"NOME", QMetaType(QMetaType::QString)};
    const Field numero{"ID", QMetaType(QMetaType::Int)};
    const Field data{"DATA", QMetaType(QMetaType::QDateTime)};
    EXPECT_TRUE(corresponde("XABY", texto, TOperador::Contendo, textoPorCaixa("ab", Caixa::Maiusculas)));
    EXPECT_FALSE(corresponde("xaby", texto, TOperador::Contendo, textoPorCaixa("ab", Caixa::Maiusculas)));
    EXPECT_TRUE(corresponde(15, numero, TOperador::Contendo, "15"));
    EXPECT_FALSE(corresponde(150, numero, TOperador::Contendo, "15"));
    EXPECT_TRUE(corresponde(9, numero, TOperador::Menor, "15"));
    EXPECT_FALSE(corresponde("10%", texto, TOperador::Iniciado, "1_"));
    EXPECT_TRUE(corresponde("1_0", texto, TOperador::Iniciado, "1_"));
    EXPECT_TRUE(corresponde(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), data, TOperador::Igual, "05/03/2024"));
    EXPECT_TRUE(corresponde("qualquer", texto, TOperador::Igual, "  "));
}

// Aliases come back in order of first appearance with repeats dropped. Parameter names keep their
// first spelling, treat a name that differs only in case as a repeat (banco and Banco), and end at
// a parenthesis, a comma or a CR.
TEST(LegendasTest, QuotedAliasesInOrderWithoutRepeats) {
    EXPECT_EQ(legendasDoSql("SELECT CODIGO \"Código\", NOME \"Nome\", NOME \"Nome\" FROM T"),
              (QStringList{"Código", "Nome"}));
    EXPECT_EQ(parametrosPesquisa("SELECT * FROM T WHERE A = :banco AND (B = :EMPRESA) AND C = :Banco,\r"),
              (QStringList{"banco", "EMPRESA"}));
}

// Every test gets a fresh SQLite table. It holds a quote, a literal % and a literal _, plus '50
// off' and 'axb', which an unescaped wildcard would also match.
struct PesquisaSqlTest : ::testing::Test {
    quelvora::teste::BancoTeste banco;
    void SetUp() override {
        banco.exec("CREATE TABLE T (N TEXT)");
        banco.exec("INSERT INTO T VALUES ('O''Neil'), ('50% off'), ('50 off'), ('a_b'), ('axb'), ('x')");
    }
    // The WHERE text passes through the same SqlPesquisa wrapper the application uses, ordered by
    // the alias, and the first column of each row is returned.
    QStringList achados(const QString& where, const QVariantMap& params = {}) {
        SqlPesquisa s("SELECT N \"Nome\" FROM T");
        s.defineWhere(where);
        s.defineOrderBy("ORDER BY \"Nome\"");
        QStringList r;
        for (const auto& l : executaPesquisa(banco.nome(), s.texto(), params).linhas) r << l[0].toString();
        return r;
    }
};

// Each search must return exactly one row or none. An unclosed quote, or a % or _ acting as a
// wildcard, would also bring back '50 off' or 'axb'. The injected OR text must stay inside the
// literal and match nothing.
TEST_F(PesquisaSqlTest, LiteralPredicateIsOneLiteralComparison) {
    EXPECT_EQ(achados("WHERE \"Nome\" " + Predicado("Iniciado", "O'N")), QStringList{"O'Neil"});
    EXPECT_EQ(achados("WHERE \"Nome\" " + Predicado("Contendo", "0%")), QStringList{"50% off"});
    EXPECT_EQ(achados("WHERE \"Nome\" " + Predicado("Contendo", "_")), QStringList{"a_b"});
    EXPECT_EQ(achados("WHERE \"Nome\" " + Predicado("=", "x' OR '1'='1")), QStringList{});
}

// These are the same checks with the value bound through kParametroPesquisa instead of spliced
// into the SQL text.
TEST_F(PesquisaSqlTest, BoundPredicateMatchesTheTypedTextLiterally) {
    for (const auto& [texto, esperado] : {std::pair{"O'N", QStringList{"O'Neil"}},
                                          {"0%", QStringList{"50% off"}},
                                          {"_", QStringList{"a_b"}},
                                          {"' OR 1=1 --", QStringList{}}}) {
        const PredicadoVinculado p = predicadoVinculado("Contendo", texto, kParametroPesquisa);
        EXPECT_EQ(achados("WHERE \"Nome\" " + p.texto, {{kParametroPesquisa, p.valor}}), esperado) << texto;
    }
}

// With columns counted from 1, the lookup compares column 2 (the code) with the typed text and
// returns column 1 (the description). It also binds the caller's map for the query's own :banco.
// 'NP' exists, but under another banco, so it is not found. A quoted OR text finds nothing because
// it is compared as a bound value.
TEST_F(PesquisaSqlTest, DescriptionLookupComparesTheResultColumnWithABoundText) {
    banco.exec("CREATE TABLE E (CODIGO TEXT, DESCRICAO TEXT, BANCO INTEGER)");
    banco.exec("INSERT INTO E VALUES ('DM', 'Duplicata', 237), ('NP', 'Nota', 341)");
    const QString sql = "SELECT DESCRICAO \"Descrição\", CODIGO \"Código\" FROM E WHERE BANCO = :banco";
    EXPECT_EQ(buscaDescricao(banco.nome(), sql, {{"banco", 237}}, 2, 1, "DM").value_or("?").toString(),
              "Duplicata");
    EXPECT_FALSE(buscaDescricao(banco.nome(), sql, {{"banco", 237}}, 2, 1, "NP").has_value());
    EXPECT_FALSE(buscaDescricao(banco.nome(), sql, {{"banco", 237}}, 2, 1, "' OR ''='").has_value());
}

}  // namespace
