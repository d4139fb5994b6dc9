// The library's export table, as the dynamic loader and nm see it: every name of the catalogue and
// the session exports resolve (exact case), and nothing else is exported.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// The exports that are not writers or readers, as the README documents them: the session calls a
// host makes around the writers and the remittance screen.
const std::set<std::string>& naoCatalogo() {
    static const std::set<std::string> s{"DBSyncXE", "SetEmpresa", "Ex_F_ArquivoRemessa", "LibExit"};
    return s;
}

std::set<std::string> esperados() {
    std::set<std::string> s = naoCatalogo();
#define QV_WRITER(nome) s.insert(#nome);
#define QV_READER(nome, rotina) s.insert(#nome);
#include "quelvora/catalogo.def"
    return s;
}

class Exportacoes : public ::testing::Test {
protected:
    void SetUp() override {
        m_handle = dlopen(QUELVORA_BIBLIOTECA, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
    }
    void TearDown() override {
        if (m_handle) dlclose(m_handle);
    }
    void* m_handle = nullptr;
};

TEST_F(Exportacoes, TodoNomeDoCatalogoResolve) {
    for (const std::string& nome : esperados()) EXPECT_NE(dlsym(m_handle, nome.c_str()), nullptr) << nome;
}

TEST_F(Exportacoes, NomesSaoExatosNaCaixa) {
    EXPECT_EQ(dlsym(m_handle, "EX_GERA_REMESSA_COBRANCA_BRADESCO"), nullptr);
    EXPECT_EQ(dlsym(m_handle, "dbsyncxe"), nullptr);
    EXPECT_EQ(dlsym(m_handle, "Ex_gera_remessa_cobranca_bradesco"), nullptr);
}

TEST(TabelaDeExportacao, NmMostraSoOsNomesDoCatalogoEDaSessao) {
    const std::string comando = std::string("nm -D --defined-only ") + QUELVORA_BIBLIOTECA;
    std::unique_ptr<FILE, int (*)(FILE*)> nm(popen(comando.c_str(), "r"), pclose);
    ASSERT_NE(nm, nullptr);
    std::set<std::string> vistos;
    char linha[512];
    while (std::fgets(linha, sizeof linha, nm.get()) != nullptr) {
        std::istringstream campos(linha);
        std::string endereco, tipo, nome;
        if (campos >> endereco >> tipo >> nome) {
            vistos.insert(nome);
            EXPECT_EQ(tipo, "T") << nome << " deveria ser uma função exportada";
        }
    }
    ASSERT_FALSE(vistos.empty()) << "nm não listou nada de " << QUELVORA_BIBLIOTECA;
    const std::set<std::string> esperado = esperados();
    for (const std::string& n : esperado) EXPECT_TRUE(vistos.count(n)) << n << " falta na tabela de exportação";
    for (const std::string& n : vistos) EXPECT_TRUE(esperado.count(n)) << n << " exportado sem estar no catálogo";

    // Every writer of the catalogue is exported (none left pending), and every reader name.
    std::set<std::string> escritores, leitores;
#define QV_WRITER(nome) \
    if (vistos.count(#nome)) escritores.insert(#nome);
#define QV_READER(nome, rotina) \
    if (vistos.count(#nome)) leitores.insert(#nome);
#include "quelvora/catalogo.def"
    EXPECT_EQ(escritores.size(), 71u);
    EXPECT_EQ(leitores.size(), 51u);
    EXPECT_EQ(vistos.size(), naoCatalogo().size() + escritores.size() + leitores.size());
}

}  // namespace
