// The ERP stand-in on PostgreSQL: the demo database is built as the embedded one, in a temporary
// folder, and its tables, rows and sequences are carried over to the server, so both back ends
// hold the same data.
#include "erp/postgresql.hpp"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <vector>

#include "erp/conexao.hpp"
#include "erp/esquema.hpp"
#include "erp/postgresql_rotinas.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

// The session routines. The role's password is kept where the application's users cannot read it
// (schema QUELVORA); ZORFA.QV_CONFERE_PAPEL reads it with its owner's rights.
constexpr const char* kRotinas[] = {
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.SET_NLS_PARAMETERS() RETURNS void LANGUAGE sql AS $$ SELECT NULL::void $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.PKG_ZORFA__SET_EMPRESA(p_empresa numeric) RETURNS void LANGUAGE sql AS
$$ SELECT set_config('quelvora.empresa', COALESCE(p_empresa, 0)::text, false); SELECT NULL::void $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.PKG_ZORFA__GET_EMPRESA() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT COALESCE(NULLIF(current_setting('quelvora.empresa', true), ''), '0')::numeric $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.PKG_ZORFA__GET_NO_INSERT() RETURNS numeric LANGUAGE sql AS $$ SELECT 0::numeric $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.PKG_ZORFA__GET_NO_UPDATE() RETURNS numeric LANGUAGE sql AS $$ SELECT 0::numeric $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.PKG_ZORFA__GET_NO_DELETE() RETURNS numeric LANGUAGE sql AS $$ SELECT 0::numeric $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.PKG_RPL__ENABLE_REPLICATION_MODE() RETURNS void LANGUAGE sql AS
$$ SELECT set_config('quelvora.replicacao', '0', false); SELECT NULL::void $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.PKG_RPL__DISABLE_REPLICATION_MODE() RETURNS void LANGUAGE sql AS
$$ SELECT set_config('quelvora.replicacao', '1', false); SELECT NULL::void $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.SO_NUMERO(p text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT NULLIF(regexp_replace(p, '[^0-9]', '', 'g'), '') $$)sql",
    // REM: the bank's occurrence code of an ERP instruction; RET: the ERP instruction of a bank's
    // occurrence, the return-side codes (those that make no remittance) first. Null when unmapped.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_INSTRUCAO_COBRANCA__TROCA_INSTRUCAO_COBRANCA(
    p_banco numeric, p_codigo numeric, p_sentido text) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE r numeric;
BEGIN
  IF p_sentido IS NULL OR p_sentido NOT IN ('RET', 'REM') THEN
    RAISE EXCEPTION 'ORA-06502: sentido inválido: %', COALESCE(p_sentido, '');
  END IF;
  IF p_sentido = 'RET' THEN
    SELECT IB.CODIGO_INSTRUCAO_COBRANCA INTO r FROM ZORFA_FIN.INSTRUCAO_BANCO IB
      LEFT JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IB.CODIGO_INSTRUCAO_COBRANCA
     WHERE IB.CODIGO_BANCO = p_banco AND IB.CODIGO_INSTRUCAO::numeric = p_codigo
     ORDER BY COALESCE(IC.GERA_REMESSA, 0), IB.CODIGO_INSTRUCAO_COBRANCA LIMIT 1;
  ELSE
    SELECT CODIGO_INSTRUCAO::numeric INTO r FROM ZORFA_FIN.INSTRUCAO_BANCO
     WHERE CODIGO_BANCO = p_banco AND CODIGO_INSTRUCAO_COBRANCA = p_codigo LIMIT 1;
  END IF;
  RETURN r;
END $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_TITULO_RECEBER__VALOR_ABERTO(p_titulo numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT T.VALOR - COALESCE((SELECT SUM(R.VALOR) FROM ZORFA_FIN.RECEBIMENTO R
                              WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0)
    FROM ZORFA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = p_titulo $$)sql",
    // The account's return rules: the rule of the bank wallet, else the account's rule for any wallet.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_CONTA_CORRENTE__PPL_CONTA_CORRENTE_RETORNO(
    p_conta numeric, p_titulo numeric, p_carteira numeric)
RETURNS TABLE (SEQUENCIAL_CONTA_LIQUIDACAO numeric, CODIGO_HISTORICO numeric, CODIGO_TIPO_BAIXA numeric, CARTEIRA text)
LANGUAGE sql STABLE AS $$
  SELECT R.SEQUENCIAL_CONTA_LIQUIDACAO, R.CODIGO_HISTORICO, R.CODIGO_TIPO_BAIXA, R.CARTEIRA
    FROM ZORFA_FIN.REGRA_CONTA_RETORNO R
   WHERE R.SEQUENCIAL_CONTA_CORRENTE = p_conta AND (R.CARTEIRA_BANCO = p_carteira OR R.CARTEIRA_BANCO IS NULL)
   ORDER BY R.CARTEIRA_BANCO NULLS LAST LIMIT 1 $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.QV_CONFERE_PAPEL(p_papel text, p_senha text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS
$$ SELECT EXISTS (SELECT 1 FROM QUELVORA.PAPEL WHERE NOME = upper(p_papel)
                  AND RESUMO = encode(sha256(convert_to(SAL || COALESCE(p_senha, ''), 'UTF8')), 'hex')) $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA.QV_SET_ROLE(p_papel text, p_senha text) RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  IF NOT ZORFA.QV_CONFERE_PAPEL(p_papel, p_senha) THEN
    RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para a atribuição ''%''', upper(p_papel);
  END IF;
  EXECUTE format('SET ROLE %I', lower(p_papel));
  DELETE FROM ZORFA.CLAUSULA_IN;
  RETURN 1;
END $$)sql",
};

// Turns a std::string into a QString, which every statement sent to the server needs.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Runs one statement on the server and throws ErroErp on failure. The message holds the server's
// error and the first 120 characters of the statement, so a failing step of the long setup can be
// identified.
void executa(QSqlDatabase& db, const QString& sql) {
    QSqlQuery c(db);
    if (!c.exec(sql))
        throw ErroErp("Não foi possível criar o banco de dados no PostgreSQL: " +
                      c.lastError().text().toStdString() + " (" + sql.left(120).toStdString() + ")");
}

// A date column of the embedded database keeps ISO text; on the server it is a timestamp.
bool pareceData(const std::string& texto) {
    // Built once and shared by every call: a whole text of the form YYYY-MM-DD, optionally
    // followed by a space, HH:MM:SS and a fractional part; nothing may come before or after it.
    static const QRegularExpression r(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2}(\.\d+)?)?$)"));
    return r.match(q(texto)).hasMatch();
}

// One column as SQLite's table_info reports it. chave is set when the column has a nonzero
// position in the primary key.
struct Coluna {
    std::string nome, tipo;
    bool chave = false;
};

// The server's type of a column: numbers as NUMBER, binary data as bytea, text as text unless every
// value is a date (or it is empty and named as the ERP names its dates).
std::string tipoServidor(sqlite3* s, const std::string& tabela, const Coluna& c) {
    // The declared type is upper-cased and searched for substrings, so INTEGER and BIGINT hold
    // "INT" and NUMBER and NUMERIC hold "NUM". The numeric test comes before the BLOB test, so a
    // declared type that matches both becomes numeric.
    const std::string t = QString::fromStdString(c.tipo).toUpper().toStdString();
    if (t.find("INT") != std::string::npos || t.find("REAL") != std::string::npos ||
        t.find("NUM") != std::string::npos)
        return "numeric";
    if (t.find("BLOB") != std::string::npos) return "bytea";
    // Only text-like columns reach this point. Up to 200 distinct non-null values are sampled, and
    // the first one that does not look like a date settles the type as text.
    Instrucao v(
        s, "SELECT DISTINCT " + c.nome + " FROM " + tabela + " WHERE " + c.nome + " IS NOT NULL LIMIT 200");
    bool algum = false;
    while (v.passo()) {
        algum = true;
        if (!pareceData(v.texto(0))) return "text";
    }
    // Every sampled value looked like a date.
    if (algum) return "timestamp(0)";
    // A column with no values cannot be judged by its data, so its name decides. rfind(…, 0) == 0
    // is a prefix test, so DATA_ENVIO becomes timestamp(0) and any other empty column becomes
    // text.
    return c.nome.rfind("DATA", 0) == 0 ? "timestamp(0)" : "text";
}

// Recreates one table of the attached SQLite schema on the server and copies all of its rows. The
// table must not exist on the server yet, since the CREATE TABLE has no IF NOT EXISTS.
void copiaTabela(sqlite3* s, QSqlDatabase& db, const std::string& esquema, const std::string& nome) {
    const std::string tabela = esquema + "." + nome;
    std::vector<Coluna> colunas;
    {
        // The statement sits in its own block so it is finished before the column queries that
        // tipoServidor runs.
        Instrucao info(s, "PRAGMA " + esquema + ".table_info(" + nome + ")");
        while (info.passo()) colunas.push_back({info.texto(1), info.texto(2), info.inteiro(5) > 0});
    }
    // One pass builds four strings. For columns A INTEGER (key) and B TEXT the result is "CREATE
    // TABLE S.T (A numeric, B text, PRIMARY KEY (A))", with lista "A, B" and marcas "?, ?".
    std::string ddl = "CREATE TABLE " + tabela + " (", chave, lista, marcas;
    // Holds the server type of each column, in the same order as colunas, so the copy loop knows
    // how to bind each value.
    std::vector<std::string> tipos;
    for (const Coluna& c : colunas) {
        tipos.push_back(tipoServidor(s, tabela, c));
        // lista is still empty for the first column here, because it is extended only on the next
        // line. That makes it a valid "first column" test for ddl as well.
        ddl += (lista.empty() ? "" : ", ") + c.nome + " " + tipos.back();
        lista += (lista.empty() ? "" : ", ") + c.nome;
        marcas += (marcas.empty() ? "?" : ", ?");
        if (c.chave) chave += (chave.empty() ? "" : ", ") + c.nome;
    }
    // A composite key lists its columns in table order, not in the order of their key positions.
    if (!chave.empty()) ddl += ", PRIMARY KEY (" + chave + ")";
    executa(db, q(ddl + ")"));
    QSqlQuery insere(db);
    // The statement is prepared once and run again for every row, with values bound by position in
    // the order of lista.
    if (!insere.prepare(q("INSERT INTO " + tabela + " (" + lista + ") VALUES (" + marcas + ")")))
        throw ErroErp("Não foi possível copiar a tabela " + tabela + ": " +
                      insere.lastError().text().toStdString());
    // This SELECT uses the same column list as the INSERT, so index k refers to the same column in
    // both.
    Instrucao linhas(s, "SELECT " + lista + " FROM " + tabela);
    while (linhas.passo()) {
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            const int k = static_cast<int>(i);
            // A NULL source value leaves the QVariant invalid, which binds as SQL NULL.
            QVariant v;
            if (!linhas.nulo(k)) {
                // numeric columns are read as doubles, bytea columns as raw bytes, and everything
                // else, dates included, as text for the server to convert.
                if (tipos[i] == "numeric")
                    v = linhas.real(k);
                else if (tipos[i] == "bytea")
                    v = QByteArray::fromStdString(linhas.texto(k));
                else
                    v = q(linhas.texto(k));
            }
            insere.bindValue(k, v);
        }
        if (!insere.exec())
            throw ErroErp("Não foi possível copiar a tabela " + tabela + ": " +
                          insere.lastError().text().toStdString());
    }
}

}  // namespace

// Builds the demo as an embedded file, opens it, and copies it to the server inside one
// transaction that is committed only at the end. Any ErroErp thrown before that leaves the commit
// unreached.
ResumoDemo criaDemoPostgresql(QSqlDatabase& db, const OpcoesDemo& opcoes, const std::string& usuarioErp,
                              const std::string& senhaUsuario) {
    // The folder and its erp.db are deleted when pasta goes out of scope. Fecha is declared later,
    // so it is destroyed first and closes the SQLite handle before the file is removed.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw ErroErp("Não foi possível criar uma pasta temporária para os dados de demonstração.");
    const std::string arquivo = pasta.filePath(QStringLiteral("erp.db")).toStdString();
    const ResumoDemo resumo = criaDemo(arquivo, opcoes);

    sqlite3* s = nullptr;
    // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed before
    // throwing. Closing a null handle does nothing.
    if (sqlite3_open_v2(uri(arquivo, "rw").c_str(), &s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(s);
        throw ErroErp("Não foi possível abrir os dados de demonstração.");
    }
    // Closes the SQLite handle on every way out of the function, including a throw.
    struct Fecha {
        sqlite3* s;
        ~Fecha() { sqlite3_close(s); }
    } fecha{s};
    // The queries below name tables as schema.table and read schema.sqlite_master, which needs the
    // ERP schemas attached to this handle.
    anexaEsquemas(s, arquivo, false);

    // Hides the NOTICE messages that DROP … IF EXISTS and CASCADE would send back. It is set
    // before the transaction begins.
    executa(db, QStringLiteral("SET client_min_messages = warning"));
    if (!db.transaction()) throw ErroErp(db.lastError().text().toStdString());
    // orafce supplies the oracle schema, which the search_path below and the routines' calls such
    // as oracle.to_date rely on.
    executa(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS orafce"));
    executa(db, QStringLiteral("SET search_path = \"$user\", public, oracle"));
    // A dual view is created only when no dual is visible on the path, since orafce may already
    // provide one.
    executa(db, QStringLiteral("DO $$ BEGIN IF to_regclass('dual') IS NULL THEN "
                               "CREATE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy; "
                               "GRANT SELECT ON public.dual TO PUBLIC; END IF; END $$"));
    // CREATE ROLE has no IF NOT EXISTS, hence the DO block. Roles belong to the whole server, so
    // the role may already exist from another database.
    executa(db,
            QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zorfa_user') "
                           "THEN CREATE ROLE zorfa_user NOLOGIN; END IF; END $$"));
    // CASCADE also removes the functions and views that depend on the schema being replaced.
    executa(db, QStringLiteral("DROP SCHEMA IF EXISTS QUELVORA CASCADE"));
    executa(db, QStringLiteral("CREATE SCHEMA QUELVORA"));
    for (std::string_view e : kEsquemas) {
        executa(db, q("DROP SCHEMA IF EXISTS " + std::string(e) + " CASCADE"));
        executa(db, q("CREATE SCHEMA " + std::string(e)));
    }
    executa(
        db,
        QStringLiteral(
            "CREATE TABLE QUELVORA.PAPEL (NOME text PRIMARY KEY, SAL text NOT NULL, RESUMO text NOT NULL)"));
    {
        // Copies each role's salt and digest. QV_CONFERE_PAPEL later compares the SHA-256 hex of
        // SAL followed by the password against RESUMO.
        Instrucao papel(s, "SELECT NOME, SAL, RESUMO FROM main.QV_PAPEL");
        while (papel.passo()) {
            QSqlQuery i(db);
            // Names are stored upper-cased because QV_CONFERE_PAPEL looks them up with
            // upper(p_papel).
            i.prepare(QStringLiteral("INSERT INTO QUELVORA.PAPEL VALUES (upper(?), ?, ?)"));
            i.addBindValue(q(papel.texto(0)));
            i.addBindValue(q(papel.texto(1)));
            i.addBindValue(q(papel.texto(2)));
            if (!i.exec()) throw ErroErp(i.lastError().text().toStdString());
        }
    }
    // CLAUSULA_IN is skipped because the server version is the per-session view created below.
    for (std::string_view e : kEsquemas) {
        const std::string esquema(e);
        std::vector<std::string> tabelas;
        {
            // The names are collected and this statement is finished before copiaTabela starts its
            // own queries on the same handle.
            Instrucao t(s,
                        "SELECT name FROM " + esquema + ".sqlite_master WHERE type = 'table' ORDER BY name");
            while (t.passo()) tabelas.push_back(t.texto(0));
        }
        for (const std::string& nome : tabelas)
            if (nome != "CLAUSULA_IN") copiaTabela(s, db, esquema, nome);
    }
    // The key-set table: each session sees and writes only its own keys.
    executa(db, QStringLiteral(
                    "CREATE TABLE ZORFA.CLAUSULA_IN_DADOS (SID integer NOT NULL DEFAULT pg_backend_pid(), "
                    "CHAVE numeric NOT NULL, NUMERO numeric, DATA timestamp(0), CARACTER text)"));
    // Every session filters on its own SID, so the index leads with SID.
    executa(db, QStringLiteral("CREATE INDEX CLAUSULA_IN_DADOS_IX ON ZORFA.CLAUSULA_IN_DADOS (SID, CHAVE)"));
    // Rows inserted through the view get the inserting session's SID from the column default. WITH
    // CHECK OPTION rejects any row the view could not show to that session.
    executa(db,
            QStringLiteral("CREATE VIEW ZORFA.CLAUSULA_IN AS SELECT CHAVE, NUMERO, DATA, CARACTER "
                           "FROM ZORFA.CLAUSULA_IN_DADOS WHERE SID = pg_backend_pid() WITH CHECK OPTION"));
    {
        // ULTIMO is the last number handed out, so the server sequence continues from the next
        // one: ULTIMO 41 gives START WITH 42.
        Instrucao seq(s, "SELECT NOME, ULTIMO FROM main.QV_SEQUENCIA");
        while (seq.passo())
            executa(db, q("CREATE SEQUENCE " + seq.texto(0) + " START WITH " +
                          std::to_string(seq.inteiro(1) + 1)));
    }
    // The routines are created after the tables, because PostgreSQL checks SQL-language function
    // bodies against existing tables by default.
    for (const char* r : kRotinas) executa(db, QString::fromUtf8(r));
    // The views are not NUL-terminated, so the length is passed explicitly.
    for (std::string_view r : rotinasCobrancaPostgresql())
        executa(db, QString::fromUtf8(r.data(), static_cast<qsizetype>(r.size())));
    // A remittance number is taken once per account (and year, for accounts that number by year).
    executa(db, QStringLiteral("CREATE UNIQUE INDEX QV_REMESSA_NUMERO ON ZORFA_FIN.REMESSA (CODIGO_EMPRESA, "
                               "SEQUENCIAL_CONTA_CORRENTE, NUMERO_REMESSA, date_trunc('year', DATA)) "
                               "WHERE NUMERO_REMESSA IS NOT NULL"));
    // An instruction points to a remittance that exists: the sweep of empty remittances cannot take
    // one another user is filling (its delete fails instead), nor can an instruction join one
    // the sweep took.
    executa(db, QStringLiteral("ALTER TABLE ZORFA_FIN.INSTRUCAO_TITULO ADD CONSTRAINT QV_INSTRUCAO_REMESSA "
                               "FOREIGN KEY (SEQUENCIAL_REMESSA) REFERENCES ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA)"));
    // The title search by the digits of the bank's number (the readers that get only the nosso número).
    executa(db, QStringLiteral("CREATE INDEX IX_TITULO_RECEBER_DIGITOS ON ZORFA_FIN.TITULO_RECEBER "
                               "(LTRIM(ZORFA.SO_NUMERO(NUMERO_TITULO_BANCO), '0'))"));
    // Keeps the password table out of reach. Only the SECURITY DEFINER function QV_CONFERE_PAPEL
    // reads it, using its owner's rights.
    executa(db, QStringLiteral("REVOKE ALL ON SCHEMA QUELVORA FROM PUBLIC"));
    // GRANT … ON ALL TABLES covers only objects that exist when it runs, views included. It
    // therefore comes after every table, view and sequence has been created.
    for (std::string_view e : kEsquemas) {
        const std::string esquema(e);
        executa(db, q("GRANT USAGE ON SCHEMA " + esquema + " TO zorfa_user"));
        executa(db, q("GRANT ALL ON ALL TABLES IN SCHEMA " + esquema + " TO zorfa_user"));
        executa(db, q("GRANT ALL ON ALL SEQUENCES IN SCHEMA " + esquema + " TO zorfa_user"));
    }
    // Before the role is set a session reaches only the routines that set it up.
    executa(db, QStringLiteral("GRANT USAGE ON SCHEMA ZORFA TO PUBLIC"));
    // Any login may use its own key set. The view's SID filter keeps each session to its own rows.
    executa(
        db,
        QStringLiteral(
            "GRANT SELECT, INSERT, UPDATE, DELETE ON ZORFA.CLAUSULA_IN, ZORFA.CLAUSULA_IN_DADOS TO PUBLIC"));
    // Sessions that open later get the same path as this one, so unqualified names such as dual
    // and the orafce functions resolve for them.
    executa(db, q("ALTER DATABASE \"" + db.databaseName().toStdString() +
                  "\" SET search_path = \"$user\", public, oracle"));
    // The login name is folded to lower case and quoted. A login that already exists is altered,
    // which gives it the new password.
    if (!usuarioErp.empty()) {
        const QString u = q(usuarioErp).toLower();
        QSqlQuery existe(db);
        existe.prepare(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"));
        existe.addBindValue(u);
        if (!existe.exec()) throw ErroErp(existe.lastError().text().toStdString());
        const bool ha = existe.next();
        QString senha = q(senhaUsuario);
        // Single quotes are doubled for the SQL literal: a'b becomes 'a''b'.
        senha.replace(QLatin1Char('\''), QLatin1String("''"));
        // With NOINHERIT the login gets none of zorfa_user's rights until QV_SET_ROLE runs SET
        // ROLE after the password check.
        executa(db, QStringLiteral("%1 ROLE \"%2\" LOGIN NOINHERIT PASSWORD '%3'")
                        .arg(ha ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), u, senha));
        executa(db, QStringLiteral("GRANT zorfa_user TO \"%1\"").arg(u));
    }
    // resumo describes the embedded demo that was just copied to the server.
    if (!db.commit()) throw ErroErp(db.lastError().text().toStdString());
    return resumo;
}

// Empties the ERP tables and restarts their sequences at 1 in one transaction. criaDemoPostgresql,
// by contrast, starts each sequence at ULTIMO + 1.
void esvaziaPostgresql(QSqlDatabase& db) {
    if (!db.transaction()) throw ErroErp(db.lastError().text().toStdString());
    // pg_tables and pg_sequences store unquoted names in lower case, hence toLower. The result is
    // a quoted list such as 'zorfa', 'zorfa_fin'.
    QString esquemas;
    for (std::string_view e : kEsquemas)
        esquemas += (esquemas.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("'%1'").arg(q(std::string(e)).toLower());
    // QString::arg fills both %1 markers with the same list. TRUNCATE … CASCADE also empties
    // tables that refer to the truncated ones by foreign key.
    executa(db, QStringLiteral("DO $$ DECLARE r record; BEGIN "
                               "FOR r IN SELECT schemaname, tablename FROM pg_tables WHERE schemaname IN (%1) LOOP "
                               "EXECUTE format('TRUNCATE %I.%I CASCADE', r.schemaname, r.tablename); END LOOP; "
                               "FOR r IN SELECT schemaname, sequencename FROM pg_sequences WHERE schemaname IN (%1) LOOP "
                               "EXECUTE format('ALTER SEQUENCE %I.%I RESTART WITH 1', r.schemaname, r.sequencename); "
                               "END LOOP; END $$")
                    .arg(esquemas));
    // Nothing is emptied or restarted on the server unless this commit succeeds.
    if (!db.commit()) throw ErroErp(db.lastError().text().toStdString());
}

}  // namespace quelvora::erp
