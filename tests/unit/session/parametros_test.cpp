// The host's connection parameters and the role password setting.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "quelvora/erros.hpp"
#include "session/configuracao.hpp"
#include "session/parametros.hpp"

namespace quelvora::sessao {
namespace {

// Keys match without regard to case, and a value runs from the first '=' to the end of the line,
// so "PASSWORD=a=b=c" gives "a=b=c". CRLF, a lone CR and LF all end a line. DRIVER is absent here
// and stays an empty string.
TEST(Parametros, ChavesSemCaixaValorDepoisDoPrimeiroIgual) {
    const auto p = leParametros("server name=//ora01:1521/ERP\r\nUser Name=zorfa\rPASSWORD=a=b=c\nDEFAULT COMPANY=12");
    EXPECT_EQ(p.servidor, "//ora01:1521/ERP");
    EXPECT_EQ(p.usuario, "zorfa");
    EXPECT_EQ(p.senha, "a=b=c");
    EXPECT_EQ(p.empresaPadrao, "12");
    EXPECT_EQ(p.driver, "");
}

// A blank line and a line with no '=' are skipped rather than rejected, and every key that never
// appears leaves its field empty.
TEST(Parametros, ChaveAusenteDaValorVazio) {
    const auto p = leParametros("SERVER NAME=x\n\nlinha sem igual\n");
    EXPECT_EQ(p.usuario, "");
    EXPECT_EQ(p.senha, "");
    EXPECT_EQ(p.empresaPadrao, "");
}

struct Empresa {
    const char* texto;
    double esperado;
};

class EmpresaPadrao : public ::testing::TestWithParam<Empresa> {};

// The whole text must be a number once the spaces around it are trimmed. " 7 " gives 7, but "12a"
// gives 0 rather than 12. Empty or non-numeric text gives 0, and "1.5" stays 1.5 because the
// result is a double.
TEST_P(EmpresaPadrao, NumeroOuZero) { EXPECT_EQ(empresaDe(GetParam().texto), GetParam().esperado); }

INSTANTIATE_TEST_SUITE_P(Valores, EmpresaPadrao,
                         ::testing::Values(Empresa{"12", 12}, Empresa{" 7 ", 7}, Empresa{"", 0}, Empresa{"abc", 0},
                                           Empresa{"12a", 0}, Empresa{"1.5", 1.5}));

// An empty name falls back to Oracle, names match without regard to case, and "postgres" is
// accepted beside "PostgreSQL". An unknown driver throws Erro instead of falling back.
TEST(Parametros, Drivers) {
    EXPECT_EQ(driverDe(""), Driver::Oracle);
    EXPECT_EQ(driverDe("oci"), Driver::Oracle);
    EXPECT_EQ(driverDe("ODBC"), Driver::Odbc);
    EXPECT_EQ(driverDe("sqlite"), Driver::Sqlite);
    EXPECT_EQ(driverDe("PostgreSQL"), Driver::Postgresql);
    EXPECT_EQ(driverDe("postgres"), Driver::Postgresql);
    EXPECT_THROW((void)driverDe("mysql"), Erro);
}

struct Senha {
    const char* texto;
    bool valida;
};

class SenhaPapel : public ::testing::TestWithParam<Senha> {};

// Only letters and digits pass, and the empty string fails. Spaces, quotes and semicolons fail, so
// the value can sit unquoted in SQL. The 29-character value passes and the 31-character one fails,
// so the length limit lies between them.
TEST_P(SenhaPapel, SoLetrasEDigitos) { EXPECT_EQ(senhaPapelValida(GetParam().texto), GetParam().valida); }

INSTANTIATE_TEST_SUITE_P(Valores, SenhaPapel,
                         ::testing::Values(Senha{"QRM7XKD4PW2ZT8VBN5HW3LJ9FYGE6", true}, Senha{"abc123", true},
                                           Senha{"", false}, Senha{"abc def", false}, Senha{"abc;DROP", false},
                                           Senha{"a\"b", false}, Senha{"0123456789012345678901234567890", false}));

// A password that starts with a letter goes bare after IDENTIFIED BY, and one that starts with a
// digit is double-quoted. Text that fails senhaPapelValida throws before any command is built.
TEST(SenhaPapel, ComandoNaFormaQueOOracleAceita) {
    EXPECT_EQ(comandoSetRole("ABC123"), "SET ROLE ZORFA_USER IDENTIFIED BY ABC123");
    EXPECT_EQ(comandoSetRole("9ABC"), "SET ROLE ZORFA_USER IDENTIFIED BY \"9ABC\"");
    EXPECT_THROW((void)comandoSetRole("x' OR '1"), Erro);
}

class Configuracao : public ::testing::Test {
protected:
    // Clearing QUELVORA_SENHA_PAPEL keeps the caller's environment from overriding the file. The
    // path carries the process id so parallel runs never share a file. The file is not created
    // here, so a test that writes nothing covers the case of no file.
    void SetUp() override {
        ::unsetenv("QUELVORA_SENHA_PAPEL");
        m_arquivo = std::filesystem::temp_directory_path() / ("quelvora_conf_" + std::to_string(::getpid()));
        ::setenv("QUELVORA_CONFIG", m_arquivo.c_str(), 1);
    }
    void TearDown() override {
        std::filesystem::remove_all(m_arquivo);
        ::unsetenv("QUELVORA_CONFIG");
        ::unsetenv("QUELVORA_SENHA_PAPEL");
    }
    // Writing first and then calling chmod makes the tested permission bits exactly the ones
    // given, whatever the umask would have set.
    void escreve(const char* texto, mode_t modo) {
        std::ofstream(m_arquivo) << texto;
        ::chmod(m_arquivo.c_str(), modo);
    }
    std::filesystem::path m_arquivo;
};

// With neither a file nor the environment variable, the shipped constant is returned.
TEST_F(Configuracao, SemAjusteValeOValorDistribuido) { EXPECT_EQ(senhaPapel(), kSenhaPapelPadrao); }

TEST_F(Configuracao, ArquivoDoDonoSo) {
    escreve("# papel da aplicação\nsenha_papel = OUTRA123\n", 0600);
    EXPECT_EQ(senhaPapel(), "OUTRA123");
}

// Mode 0644 lets group and others read the file, so senhaPapel refuses it, and its message must
// not echo the value it read.
TEST_F(Configuracao, ArquivoLegivelPorOutrosERecusado) {
    escreve("senha_papel=OUTRA123\n", 0644);
    try {
        (void)senhaPapel();
        FAIL() << "aceitou um arquivo legível por outros";
    } catch (const Erro& e) {
        EXPECT_EQ(std::string(e.what()).find("OUTRA123"), std::string::npos) << "a mensagem não mostra a senha";
    }
}

// A configured source that cannot give a password is an error, never the shipped value.
TEST_F(Configuracao, FonteConfiguradaSemSenhaEErro) {
    struct Caso {
        const char* conteudo;  // null: the configured path is a folder
        const char* trecho;    // expected in the message
    };
    // An empty value and a key with no '=' both report "vazia". A misspelt key, or one in
    // different case, is reported by name, so keys in this file are case-sensitive, unlike
    // leParametros. A folder at the path is refused as not a regular file.
    for (const Caso& c : {Caso{"senha_papel=\n", "vazia"}, Caso{"senha_papel\n", "vazia"},
                          Caso{"senha_papl=OUTRA123\n", "senha_papl"}, Caso{"Senha_Papel = OUTRA123\n", "Senha_Papel"},
                          Caso{nullptr, "não é um arquivo comum"}}) {
        // This clears whatever the previous case left, so both escreve and create_directory start
        // from an empty path.
        std::filesystem::remove_all(m_arquivo);
        if (c.conteudo) escreve(c.conteudo, 0600);
        else std::filesystem::create_directory(m_arquivo);
        try {
            const std::string s = senhaPapel();
            // Only the length of a wrongly returned password goes into the failure text, never the
            // password itself.
            ADD_FAILURE() << (c.conteudo ? c.conteudo : "pasta") << " deu uma senha de " << s.size() << " caracteres";
        } catch (const Erro& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(m_arquivo);
    ::setenv("QUELVORA_SENHA_PAPEL", "", 1);
    EXPECT_THROW((void)senhaPapel(), Erro);
}

TEST_F(Configuracao, ArquivoSemAChaveUsaOValorDistribuido) {
    // A valid file without the key is no error, since it holds other settings too, and the shipped
    // value still applies.
    escreve("# outras configurações\nplugboleto_url=https://exemplo\n", 0600);
    EXPECT_EQ(senhaPapel(), kSenhaPapelPadrao);
}

// The environment variable wins even when the file holds a valid password.
TEST_F(Configuracao, VariavelDeAmbienteTemPrecedencia) {
    escreve("senha_papel=OUTRA123\n", 0600);
    ::setenv("QUELVORA_SENHA_PAPEL", "DOAMBIENTE1", 1);
    EXPECT_EQ(senhaPapel(), "DOAMBIENTE1");
}

// The space makes the value invalid, and none of its text may appear in the error.
TEST_F(Configuracao, ValorInvalidoNaoEMostrado) {
    ::setenv("QUELVORA_SENHA_PAPEL", "segredo com espaço", 1);
    try {
        (void)senhaPapel();
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos);
    }
}

}  // namespace
}  // namespace quelvora::sessao
