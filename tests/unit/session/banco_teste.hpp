// Sessions on the embedded database for the tests: each on its own connection name, on a database
// in memory (built by the same migrations as any database) or on a demo database in a temporary
// folder, created once per test program.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "erp/demo.hpp"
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

// The demo database of this test program (20 titles on the main account).
inline const std::string& bancoDemo() {
    static const std::string arquivo = [] {
        const std::string a = pastaTemporaria() + "/demo.db";
        erp::criaDemo(a, {20, "QRM7XKD4PW2ZT8VBN5HW3LJ9FYGE6"});
        return a;
    }();
    return arquivo;
}

// A demo database of its own, for a test that changes data.
inline std::string bancoDemoProprio(const std::string& nome) {
    const std::string a = pastaTemporaria() + "/" + nome + ".db";
    erp::criaDemo(a, {20, "QRM7XKD4PW2ZT8VBN5HW3LJ9FYGE6"});
    return a;
}

class Sessao {
public:
    explicit Sessao(const std::string& servidor = ":memory:", const std::string& extras = "DEFAULT COMPANY=12") {
        static int contador = 0;
        m_sessao = std::make_unique<sessao::TGlobal_Library>(QStringLiteral("teste.%1").arg(++contador));
        m_sessao->DBSyncXE("SERVER NAME=" + servidor + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=SQLITE\n" + extras);
    }
    [[nodiscard]] QSqlDatabase db() const { return m_sessao->DBXConnection(); }
    [[nodiscard]] sessao::TGlobal_Library& global() { return *m_sessao; }

private:
    std::unique_ptr<sessao::TGlobal_Library> m_sessao;
};

}  // namespace quelvora::teste
