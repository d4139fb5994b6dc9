// Reading return files: line breaks, a missing last break, the UTF-8 byte-order mark.
#include <gtest/gtest.h>

#include "apoio.hpp"
#include "cnab/retorno/arquivo.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::cnab::retorno {
namespace {

// Each view is copied into a string before the next call to proxima.
std::vector<std::string> todas(ArquivoRetorno& a) {
    std::vector<std::string> r;
    std::string_view l;
    while (a.proxima(l)) r.emplace_back(l);
    return r;
}

struct Caso {
    const char* nome;
    std::string quebra;
    bool quebraFinal;
};

class Quebras : public ::testing::TestWithParam<Caso> {};

// Whatever the break and whether the last line has one, the reader must give the same three lines
// without break bytes.
TEST_P(Quebras, mesmasLinhas) {
    const Caso& c = GetParam();
    const std::string caminho = teste::arquivo(std::string(c.nome) + ".ret",
                                               {"0HEADER", "1DETALHE", "9TRAILER"}, c.quebra, c.quebraFinal);
    ArquivoRetorno a(caminho);
    // The count is taken before reading, and after reading every line numeroLinha is 3.
    EXPECT_EQ(a.contaLinhas(), 3);
    EXPECT_EQ(todas(a), (std::vector<std::string>{"0HEADER", "1DETALHE", "9TRAILER"}));
    EXPECT_EQ(a.numeroLinha(), 3);
}

// The generator names each case by nome, giving test names such as
// "Arquivos/Quebras.mesmasLinhas/crlf".
INSTANTIATE_TEST_SUITE_P(Arquivos, Quebras,
                         ::testing::Values(Caso{"crlf", "\r\n", true}, Caso{"lf", "\n", true},
                                           Caso{"crlfSemQuebraFinal", "\r\n", false},
                                           Caso{"lfSemQuebraFinal", "\n", false}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The byte-order mark is written before the first line; each two-byte UTF-8 letter must come back
// as one byte, and utf8() must report the mark.
TEST(ArquivoRetorno, marcaUtf8EhRetiradaEOTextoVoltaAUmByteporCaractere) {
    const std::string caminho = teste::arquivo("bom.ret", {"\xEF\xBB\xBF"
                                                           "0JOÃO",
                                                           "1AÇÃO"});
    ArquivoRetorno a(caminho);
    EXPECT_EQ(a.contaLinhas(), 2);
    EXPECT_EQ(todas(a), (std::vector<std::string>{"0JO\xC3O", "1A\xC7\xC3O"}));
    EXPECT_TRUE(a.utf8());
}

// Lines that cross the blocks the file is read in, one longer than a block, and a last line
// without its break, read twice (the count starts the reading over).
TEST(ArquivoRetorno, linhasEntreBlocosELinhaMaiorQueUmBloco) {
    std::vector<std::string> linhas;
    // 6000 lines of 398 to 407 bytes (the number plus 397 to 403 'x'); a 3,000,000-byte line goes
    // in at index 3000 and the trailer at the end, 6002 lines in all.
    for (int i = 0; i < 6000; ++i) linhas.push_back(std::to_string(i) + std::string(397 + i % 7, 'x'));
    linhas.insert(linhas.begin() + 3000, std::string(3'000'000, 'L'));
    linhas.push_back("9TRAILER");
    ArquivoRetorno a(teste::arquivo("blocos.ret", linhas, "\r\n", false));
    // The second pass checks that counting again restarts the reading from the top.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(a.contaLinhas(), static_cast<long>(linhas.size()));
        EXPECT_EQ(todas(a), linhas) << "leitura " << vez + 1;
    }
}

// An empty file has no lines; a missing file throws already in the constructor.
TEST(ArquivoRetorno, arquivoVazioEInexistente) {
    ArquivoRetorno vazio(teste::arquivo("vazio.ret", {}, "\r\n", false));
    EXPECT_EQ(vazio.contaLinhas(), 0);
    EXPECT_TRUE(todas(vazio).empty());
    EXPECT_THROW(ArquivoRetorno(::testing::TempDir() + "nao-existe.ret"), ErroArquivo);
}

}  // namespace
}  // namespace quelvora::cnab::retorno
