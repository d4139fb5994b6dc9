// The output file: whole or absent, the umask and a replaced file's mode kept, special targets
// refused, nothing hidden left behind, long names, and errors in the user's words.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cnab/saida.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;
namespace fs = std::filesystem;

namespace {

// Each test gets its own directory, named by process id and test name, so parallel runs and
// separate tests never share files.
class Saida : public testing::Test {
protected:
    void SetUp() override {
        m_pasta = fs::temp_directory_path() / ("qv_saida_" + std::to_string(::getpid()) + "_" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_pasta);
        fs::create_directories(m_pasta);
        // umask is process-wide; the previous mask is saved so TearDown can restore it for later
        // tests.
        m_umask = ::umask(022);
    }
    void TearDown() override {
        ::umask(m_umask);
        fs::remove_all(m_pasta);
    }
    // Writes one whole file: the target is expected to hold content only after conclui, as the
    // abandoned-write test shows.
    static void escreve(const fs::path& alvo, const char* texto) {
        ArquivoSaida s(alvo.string());
        s.linha(texto);
        s.conclui();
    }
    // Keeps the permission bits, including setuid, setgid and sticky. st is zeroed, so a file that
    // does not exist reads as mode 0.
    static mode_t modo(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }
    // Counts every entry in the test directory, so a leftover temporary file is counted too.
    [[nodiscard]] std::size_t entradas() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_pasta), fs::directory_iterator{}));
    }
    fs::path m_pasta;
    mode_t m_umask = 022;
};

TEST_F(Saida, ArquivoNovoSegueAUmask) {
    // A new file gets 0666 with the umask bits removed: 077 leaves 0600.
    for (const auto& [umask, esperado] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {027, 0640}}) {
        ::umask(umask);
        const fs::path alvo = m_pasta / ("novo" + std::to_string(umask));
        escreve(alvo, "1");
        EXPECT_EQ(modo(alvo), esperado) << "umask " << std::oct << umask;
    }
}

TEST_F(Saida, ArquivoSubstituidoGuardaOModo) {
    const fs::path alvo = m_pasta / "CB0012.REM";
    std::ofstream(alvo) << "antigo\r\n";
    ::chmod(alvo.c_str(), 0600);
    escreve(alvo, "novo");
    EXPECT_EQ(modo(alvo), 0600u);
    std::stringstream lido;
    lido << std::ifstream(alvo).rdbuf();
    // Each line written is expected to end in CR LF.
    EXPECT_EQ(lido.str(), "novo\r\n");
    EXPECT_EQ(entradas(), 1u) << "nenhum arquivo temporário ficou na pasta";
}

TEST_F(Saida, DestinoQueNaoEArquivoComumERecusado) {
    const fs::path fila = m_pasta / "fila";
    ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
    const fs::path pasta = m_pasta / "pasta";
    fs::create_directory(pasta);
    // Each target must be refused in the constructor, and it must still be a FIFO or a directory
    // afterwards.
    for (const fs::path& alvo : {fila, pasta}) {
        try {
            ArquivoSaida s(alvo.string());
            FAIL() << alvo << " foi aceito";
        } catch (const ErroArquivo& e) {
            EXPECT_NE(std::string(e.what()).find("não é um arquivo comum"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(fs::is_fifo(fila));
    EXPECT_TRUE(fs::is_directory(pasta));
}

TEST_F(Saida, ArquivoIncompletoNaoDeixaNadaNaPasta) {
    {
        ArquivoSaida s((m_pasta / "parcial.rem").string());
        s.linha(std::string(400, '1'));
    }  // abandoned without conclui, as when a writer throws or the process dies
    EXPECT_EQ(entradas(), 0u);
}

TEST_F(Saida, NomeNoLimiteDoSistemaDeArquivos) {
    // The name is 251 plus 4, that is 255 characters, the usual limit for one name; the file must
    // still be written at that length.
    const fs::path alvo = m_pasta / (std::string(251, 'R') + ".REM");
    escreve(alvo, "0");
    EXPECT_TRUE(fs::is_regular_file(alvo));
}

TEST_F(Saida, ErroComPalavrasDoUsuario) {
    try {
        // The parent directory does not exist, so opening must fail.
        ArquivoSaida s((m_pasta / "nao" / "existe.rem").string());
        FAIL();
    } catch (const ErroArquivo& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("inexistente"), std::string::npos) << m;
        // The system's own English error text must not reach the user.
        EXPECT_EQ(m.find("No such"), std::string::npos) << m;
    }
}

}  // namespace
