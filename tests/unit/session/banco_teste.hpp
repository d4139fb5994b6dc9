// Sessions for the tests on the back end the test program runs on: the embedded database, or the
// PostgreSQL stand-in of the ERP's server when QUELVORA_TESTE_BACKEND is "postgresql" (CTest runs
// the same programs once per back end). Each session on its own connection name, on a new empty
// database (in memory, or copied from an empty template on the server) or on a demo database
// created once per test program.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "erp/demo.hpp"
#include "postgresql_teste.hpp"
#include "session/global_library.hpp"

namespace quelvora::teste {

// The tests never read the user's own configuration file.
inline const bool kSemConfiguracaoDoUsuario = ::setenv("QUELVORA_CONFIG", "/nonexistent/quelvora.conf", 1) == 0;

inline std::string pastaTemporaria() {
    static const std::filesystem::path p = [] {
        auto d = std::filesystem::temp_directory_path() / ("quelvora_teste_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("quelvora_teste_" + std::to_string(::getpid())),
                                        e);
        });
        return d;
    }();
    return p.string();
}

// True when the test program runs on the PostgreSQL stand-in.
inline bool emPostgresql() {
    static const bool pg = [] {
        const char* b = std::getenv("QUELVORA_TESTE_BACKEND");
        return b != nullptr && std::string(b) == "postgresql";
    }();
    return pg;
}

// The DRIVER of the connection parameters on this back end.
inline std::string driverTeste() { return emPostgresql() ? "POSTGRESQL" : "SQLITE"; }

// The demo database of this test program (20 titles on the main account).
inline const std::string& bancoDemo() {
    static const std::string arquivo = [] {
        if (emPostgresql()) return copiaPostgresql(true, "demo");
        const std::string a = pastaTemporaria() + "/demo.db";
        erp::criaDemo(a, {20, "QRM7XKD4PW2ZT8VBN5HW3LJ9FYGE6"});
        return a;
    }();
    return arquivo;
}

// A demo database of its own, for a test that changes data.
inline std::string bancoDemoProprio(const std::string& nome) {
    if (emPostgresql()) return copiaPostgresql(true, nome);
    const std::string a = pastaTemporaria() + "/" + nome + ".db";
    erp::criaDemo(a, {20, "QRM7XKD4PW2ZT8VBN5HW3LJ9FYGE6"});
    return a;
}

// A test's own change of the schema, in the back end's own text: on the server as the database's
// owner (the application role may not change the ERP's schema), on the embedded database on the
// session's connection.
inline void mudaEsquema(const QSqlDatabase& db, const std::string& sqlite, const std::string& postgresql) {
    if (emPostgresql()) {
        comoSuperusuario(db.databaseName().toStdString(), [&](QSqlDatabase& dono) {
            QSqlQuery q(dono);
            if (!q.exec(QString::fromStdString(postgresql))) ADD_FAILURE() << q.lastError().text().toStdString();
        });
        return;
    }
    QSqlQuery q(db);
    if (!q.exec(QString::fromStdString(sqlite))) ADD_FAILURE() << q.lastError().text().toStdString();
}

class Sessao {
public:
    explicit Sessao(const std::string& servidor = ":memory:", const std::string& extras = "DEFAULT COMPANY=12") {
        static int contador = 0;
        m_sessao = std::make_unique<sessao::TGlobal_Library>(QStringLiteral("teste.%1").arg(++contador));
        const std::string banco = emPostgresql() && servidor == ":memory:" ? copiaPostgresql(false, "vazio") : servidor;
        m_sessao->DBSyncXE("SERVER NAME=" + banco + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=" + driverTeste() +
                           "\n" + extras);
    }
    [[nodiscard]] QSqlDatabase db() const { return m_sessao->DBXConnection(); }
    [[nodiscard]] sessao::TGlobal_Library& global() { return *m_sessao; }

private:
    std::unique_ptr<sessao::TGlobal_Library> m_sessao;
};

}  // namespace quelvora::teste
