// Per-connection state of the embedded ERP database and the application-role check: until the
// session enables the role with its password, the session's statements cannot reach the ERP's
// tables, as on the ERP's Oracle server.
#include "erp/conexao.hpp"

#include <strings.h>

#include <QCryptographicHash>

#include <array>

#include "erp/esquema.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

std::map<sqlite3*, EstadoConexao*>& estados() {
    static std::map<sqlite3*, EstadoConexao*> m;
    return m;
}

// Destructor handed to SQLite with the QV_ESTADO function, so it runs when that function is
// dropped or the connection closes. It finalizes the cached statements first, then drops the
// registry entry so estadoDe returns null for that handle.
void liberaEstado(void* p) {
    auto* e = static_cast<EstadoConexao*>(p);
    e->finalizaInstrucoes();
    estados().erase(e->db);
    delete e;
}

// The sentinel function whose registration owns the state: SQLite frees it when the connection closes.
void qvEstado(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

// SQLite authorizer: while the role is off and no Interno guard is alive, it denies reads,
// inserts, updates and deletes on tables in an ERP schema. Actions with no database name and every
// other action pass. With interno at 1, as during migrations or demo loading, everything passes.
int autoriza(void* p, int acao, const char*, const char*, const char* banco, const char*) {
    const auto* e = static_cast<const EstadoConexao*>(p);
    if (e->papelAtivo || e->interno > 0 || banco == nullptr) return SQLITE_OK;
    switch (acao) {
        case SQLITE_READ:
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE: return ehEsquemaErp(banco) ? SQLITE_DENY : SQLITE_OK;
        default: return SQLITE_OK;
    }
}

}  // namespace

// Comparing lengths first makes strncasecmp judge whole names: case is ignored, but a name that
// only starts with a schema name does not match.
bool ehEsquemaErp(std::string_view nome) {
    for (std::string_view e : kEsquemas)
        if (e.size() == nome.size() && ::strncasecmp(e.data(), nome.data(), e.size()) == 0) return true;
    return false;
}

// Salt bytes then password bytes go into one SHA-256 stream, so swapping them gives another
// digest; the hex result has 64 characters.
std::string resumoSenha(std::string_view sal, std::string_view senha) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView(sal.data(), static_cast<qsizetype>(sal.size())));
    h.addData(QByteArrayView(senha.data(), static_cast<qsizetype>(senha.size())));
    return h.result().toHex().toStdString();
}

// The cache key is the address of the SQL text, not its contents, so only the same literal reuses
// a statement. A reused statement is reset and its bindings cleared; a failed prepare throws and
// caches nothing.
sqlite3_stmt* EstadoConexao::instrucao(const char* sql) {
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        throw ErroErp(sqlite3_errmsg(db));
    m_cache.emplace(sql, s);
    return s;
}

// The first call always clears, since m_mudancas starts at -1. Later calls clear when this
// connection's total changes or the ZORFA_FIN file's data version, which also moves on other
// connections' commits, differ from the stored pair.
void EstadoConexao::validaMemoria() {
    unsigned int versao = 0;
    sqlite3_file_control(db, "ZORFA_FIN", SQLITE_FCNTL_DATA_VERSION, &versao);
    const std::int64_t mudancas = sqlite3_total_changes64(db);
    if (mudancas != m_mudancas || versao != m_versao) {
        trocas.clear();
        abatimento.clear();
        naoAbatimento.limpa();
        m_mudancas = mudancas;
        m_versao = versao;
    }
}

void EstadoConexao::finalizaInstrucoes() {
    for (auto& [sql, s] : m_cache) sqlite3_finalize(s);
    m_cache.clear();
}

// Once registration succeeds, SQLite owns the state through liberaEstado; only when it fails is
// the state deleted here, before the throw.
EstadoConexao& instala(sqlite3* db, std::string usuario) {
    auto* e = new EstadoConexao;
    e->db = db;
    e->usuario = std::move(usuario);
    if (sqlite3_create_function_v2(db, "QV_ESTADO", 0, SQLITE_UTF8, e, qvEstado, nullptr, nullptr, liberaEstado) !=
        SQLITE_OK) {
        delete e;
        throw ErroErp(sqlite3_errmsg(db));
    }
    estados()[db] = e;
    sqlite3_set_authorizer(db, autoriza, e);
    registraFuncoesOracle(db, e);
    registraRotinasErp(db, e);
    return *e;
}

EstadoConexao* estadoDe(sqlite3* db) {
    auto it = estados().find(db);
    return it == estados().end() ? nullptr : it->second;
}

}  // namespace quelvora::erp
