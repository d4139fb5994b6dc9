// The state an embedded ERP database keeps for each connection, as the ERP's Oracle session keeps
// its package state: the session user, the current company, whether the application role is on,
// and the statements its stored routines run. It is created when a connection is prepared and
// lives until that connection closes.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quelvora::erp {

struct EstadoConexao {
    sqlite3* db = nullptr;
    std::string usuario;   // the session user, as Oracle's USER gives it (upper case)
    double empresa = 0;    // ZORFA.PKG_ZORFA's current company
    bool papelAtivo = false;
    bool replicacao = true;
    int interno = 0;       // > 0 while the database's own statements run (migrations, demo data)

    // A prepared statement of a stored routine, kept for the life of the connection.
    sqlite3_stmt* instrucao(const char* sql);
    void finalizaInstrucoes();

    // Lookups the routines keep while the ERP's data has not changed (by this connection or any
    // other): an instruction's occurrence code at a bank, and whether an instruction changes the
    // abatement. Calling this first clears them when something changed.
    void validaMemoria();
    std::map<std::tuple<std::int64_t, std::int64_t, bool>, std::optional<std::int64_t>> trocas;
    std::map<std::int64_t, bool> abatimento;
    // The titles of one remittance that have there an instruction which is not an abatement, read
    // for the whole remittance at once (see rotinas_cobranca.cpp), sorted; also cleared when
    // something changed.
    struct NaoAbatimento {
        std::int64_t ultima = -1;   // the remittance of the last call
        std::int64_t remessa = -1;  // the remittance `titulos` answers for; -1 for none
        std::vector<std::int64_t> titulos;
        void limpa() {
            ultima = remessa = -1;
            titulos = {};
        }
    } naoAbatimento;

private:
    std::int64_t m_mudancas = -1;
    unsigned int m_versao = 0;
    std::map<const char*, sqlite3_stmt*> m_cache;
};

// Installs the state, the role check and every routine on a connection; the state is freed when
// the connection closes.
EstadoConexao& instala(sqlite3* db, std::string usuario);
// The state of a prepared connection, or null.
[[nodiscard]] EstadoConexao* estadoDe(sqlite3* db);

// While alive, the database's own statements may reach the ERP schemas without the role.
class Interno {
public:
    explicit Interno(EstadoConexao& e) : m_e(e) { ++m_e.interno; }
    Interno(const Interno&) = delete;
    Interno& operator=(const Interno&) = delete;
    ~Interno() { --m_e.interno; }

private:
    EstadoConexao& m_e;
};

// The stored form of the role password: SHA-256 of the salt followed by the password, in hex.
[[nodiscard]] std::string resumoSenha(std::string_view sal, std::string_view senha);

// True for the names under which the ERP's schemas are attached (ZORFA, ZORFA_FIN, ...).
[[nodiscard]] bool ehEsquemaErp(std::string_view nome);

// -- implementation details below --
void registraFuncoesOracle(sqlite3* db, EstadoConexao* e);
void registraRotinasErp(sqlite3* db, EstadoConexao* e);

}  // namespace quelvora::erp
