// Golden files: each case folder under tests/golden/<writer>/<case>/ holds a context file and either
// the expected file (esperado.rem, bytes as the bank receives them) or the expected refusal
// (erro.txt). Every writer of the registry must have at least one case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cnab/catalogo.hpp"
#include "contexto_json.hpp"
#include "text/cp1252.hpp"

namespace fs = std::filesystem;
using namespace quelvora;

namespace {

const fs::path kRaiz = QUELVORA_GOLDEN_DIR;

// Reads the whole file as raw bytes, with binary mode so no line endings are translated; a file
// that cannot be opened gives an empty string.
std::string le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Walks exactly two levels, writer folders and then their case folders, and skips plain files at
// either level. Sorting makes the case order and the generated test names independent of directory
// iteration order.
std::vector<fs::path> casos() {
    std::vector<fs::path> todos;
    for (const auto& escritor : fs::directory_iterator(kRaiz))
        if (escritor.is_directory())
            for (const auto& caso : fs::directory_iterator(escritor.path()))
                if (caso.is_directory()) todos.push_back(caso.path());
    std::sort(todos.begin(), todos.end());
    return todos;
}

// The first differing line, both versions, and a caret under the first differing column.
std::string diferenca(const std::string& esperado, const std::string& obtido) {
    // Both sides are decoded from Windows-1252 before splitting, so the report shows readable text
    // rather than raw bytes.
    std::istringstream a(texto::decodificaWindows1252(esperado)), b(texto::decodificaWindows1252(obtido));
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ta = static_cast<bool>(std::getline(a, la)), tb = static_cast<bool>(std::getline(b, lb));
        // Reached when every line matches even though the bytes differed, for example when only
        // one of the files ends with a final line break.
        if (!ta && !tb) return "iguais";
        if (la != lb || ta != tb) {
            // The column is the length of the common prefix, reported 1-based: "ABC" against "ABD"
            // stops at 2 and is reported as byte 3.
            std::size_t col = 0;
            while (col < la.size() && col < lb.size() && la[col] == lb[col]) ++col;
            return "linha " + std::to_string(n) + ", a partir do byte " + std::to_string(col + 1) +
                   "\n-" + la + "\n+" + lb + "\n";
        }
    }
}

class Golden : public testing::TestWithParam<fs::path> {};

TEST_P(Golden, escritorProduzOEsperado) {
    const fs::path caso = GetParam();
    // The case folder's parent is named after the writer, and that name is looked up in the
    // catalogue.
    const std::string escritor = caso.parent_path().filename().string();
    const cnab::Escritor* e = cnab::escritorPorNome(escritor);
    ASSERT_NE(e, nullptr) << "pasta de um escritor que não está no catálogo: " << escritor;

    // Read by the outline alone, as "escrever" reads every well-formed file (no falling back).
    auto contexto = ferramenta::ContextoJson::carrega((caso / "contexto.json").string(), {},
                                                      ferramenta::ContextoJson::Percurso::soPorLinhas);
    // A folder per process keeps concurrently running test processes from writing the same output
    // file.
    const fs::path pasta = fs::temp_directory_path() / ("qv_golden_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    contexto->nome_arquivo = (pasta / "saida.rem").string();

    // The presence of esperado.rem marks an output case; otherwise the case expects a refusal
    // whose message is in erro.txt.
    if (fs::exists(caso / "esperado.rem")) {
        e->escreve(*contexto);
        const std::string esperado = le(caso / "esperado.rem"), obtido = le(contexto->nome_arquivo);
        EXPECT_TRUE(esperado == obtido) << diferenca(esperado, obtido);
    } else {
        try {
            e->escreve(*contexto);
            ADD_FAILURE() << "o escritor deveria ter recusado a remessa";
        } catch (const Erro& erro) {
            // The message must equal the file's bytes exactly, so a trailing line break in
            // erro.txt would make this fail.
            EXPECT_EQ(erro.what(), le(caso / "erro.txt"));
        }
        // A refused remittance must leave no file, not even a partial one.
        EXPECT_TRUE(fs::is_empty(pasta)) << "um arquivo ficou na pasta de saída";
    }
    fs::remove_all(pasta);
}

// Test names join the writer and case folder names, with every non-alphanumeric character turned
// into '_': a case folder "caso 1" under writer "x" becomes "x_caso_1".
INSTANTIATE_TEST_SUITE_P(Casos, Golden, testing::ValuesIn(casos()), [](const auto& p) {
    std::string nome = p.param.parent_path().filename().string() + "_" + p.param.filename().string();
    for (char& c : nome)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return nome;
});

TEST(Golden, todoEscritorRegistradoTemCasos) {
    // Goes from the registry to the folders, the reverse of casos(), so a writer with no golden
    // folder is caught. It also checks that each writer reports the same name it is registered
    // under.
    for (const cnab::EntradaEscritor& e : cnab::escritores()) {
        const fs::path pasta = kRaiz / std::string(e.nome);
        const bool temCaso = fs::is_directory(pasta) && !fs::is_empty(pasta);
        EXPECT_TRUE(temCaso) << e.nome << " não tem arquivo golden";
        EXPECT_EQ(e.escritor->nome(), e.nome);
    }
}

}  // namespace
