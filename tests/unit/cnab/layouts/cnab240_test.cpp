// CNAB 240: a batch numbers its records with 5 digits, so it holds at most 33,333 titles; a larger
// remittance is refused before the file is created, never written with 6-digit numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cnab/catalogo.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;
namespace fs = std::filesystem;

namespace {

// The same title N times, without keeping N rows in memory.
class MesmoTitulo final : public RowSource {
public:
    // Wraps a one-row source and positions it once, so value() and isNull() always read that same
    // row. Only m_atual changes, and it is counted against m_vezes, so memory stays at one row
    // however many titles are asked for.
    MesmoTitulo(MemoryRowSource titulo, long vezes) : m_titulo(std::move(titulo)), m_vezes(vezes) { m_titulo.first(); }
    std::string_view name() const override { return "qryRemessaCNAB400"; }
    bool first() override { return (m_atual = 0) < m_vezes; }
    // Pre-increment: with vezes 3, first() gives 0 and next() gives 1 and 2, then 3 < 3 ends the
    // loop after exactly three rows. With vezes 0, first() already returns false.
    bool next() override { return ++m_atual < m_vezes; }
    int columnCount() const override { return m_titulo.columnCount(); }
    std::string_view columnName(int i) const override { return m_titulo.columnName(i); }
    int columnIndex(std::string_view n) const override { return m_titulo.columnIndex(n); }
    std::string_view value(int i) const override { return m_titulo.value(i); }
    bool isNull(int i) const override { return m_titulo.isNull(i); }

private:
    MemoryRowSource m_titulo;
    long m_vezes;
    long m_atual = 0;
};

MemoryRowSource umTitulo() {
    // QV_COLUNA turns each entry of colunas.def into its quoted name followed by a comma, so the
    // array lists every column the writers know, in that file's order.
    constexpr std::string_view kColunas[] = {
#define QV_COLUNA(nome) #nome,
#include "cnab/colunas.def"
#undef QV_COLUNA
    };
    MemoryRowSource q("qryRemessaCNAB400", std::vector<std::string>(std::begin(kColunas), std::end(kColunas)));
    MemoryRowSource::Row row;
    for (std::string_view c : kColunas) {
        // Three columns get real-looking values and every other column gets "1", enough for a
        // writer to fill each field of a record.
        if (c == "CODIGO_BANCO_REMESSA") row.emplace_back("237");
        else if (c == "TIPO_INSCRICAO_EMPRESA") row.emplace_back("02");
        else if (c == "DATA_HORA_REMESSA_240") row.emplace_back("15122026093015");
        else row.emplace_back("1");
    }
    q.addRow(std::move(row));
    return q;
}

class Lote : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent test processes out of each other's folders, and TearDown
        // deletes the folder with whatever was written.
        pasta = fs::temp_directory_path() / ("qv_lote_" + std::to_string(::getpid()));
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }

    // ctx only points at q, which lives on this frame until the writer returns. The writer is
    // chosen by name, and indice goes to rgLayout.ItemIndex.
    void escreve(long titulos, const char* escritor = "ex_gera_remessa_cobranca_cnab240", int indice = 1) {
        MesmoTitulo q(umTitulo(), titulos);
        TF_ArquivoRemessaDetalhe ctx;
        ctx.nome_arquivo = (pasta / "CB151201.REM").string();
        ctx.rgLayout.ItemIndex = indice;
        ctx.qryRemessaCNAB400 = &q;
        escritorPorNome(escritor)->escreve(ctx);
    }
    fs::path pasta;
};

TEST_F(Lote, comportaAte33333Titulos) {
    escreve(33'333);
    std::ifstream f(pasta / "CB151201.REM", std::ios::binary);
    std::string linha, penultima, ultima;
    std::size_t linhas = 0;
    while (std::getline(f, linha)) {
        // getline drops the LF but keeps the CR, so each CRLF record reads as 241 characters.
        ASSERT_EQ(linha.size(), 241u);  // 240 and the CR
        penultima = std::move(ultima);
        ultima = linha;
        ++linhas;
    }
    // Three records per title, plus the file header, batch header, batch trailer and file trailer:
    // 3 × 33,333 + 4 = 100,003 lines.
    EXPECT_EQ(linhas, 3u * 33'333 + 4);
    // Characters 18-23 of the batch trailer hold 100,001.
    EXPECT_EQ(penultima.substr(17, 6), "100001");  // batch trailer: 3 x 33,333 + 2 records
    EXPECT_EQ(ultima.substr(23, 6), "100003");     // file trailer: 3 x 33,333 + 4 records
}

// At 33,334 titles the last detail record would be number 3 × 33,334 = 100,002, which does not fit
// the 5-digit record number of the batch.
TEST_F(Lote, recusaOTitulo33334SemCriarArquivo) {
    try {
        escreve(33'334);
        FAIL() << "deveria recusar";
    } catch (const ErroLayout& e) {
        EXPECT_STREQ(e.what(),
                     "A remessa tem 33.334 títulos, mas um lote CNAB 240 comporta no máximo 33.333 (o número do "
                     "registro no lote tem 5 dígitos). Divida os títulos em mais de uma remessa; o arquivo não "
                     "foi gerado.");
    }
    // An empty folder shows that the refusal came before the output file was opened.
    EXPECT_TRUE(fs::is_empty(pasta));
    // The Sicoob writer with layout index 0 enforces the same limit.
    EXPECT_THROW(escreve(33'334, "ex_gera_remessa_cobranca_sicoob", 0), ErroLayout);
    EXPECT_TRUE(fs::is_empty(pasta));
}

TEST_F(Lote, cnab400DoSicoobNaoTemLote) {
    escreve(33'334, "ex_gera_remessa_cobranca_sicoob", 1);
    // Index 1 writes CNAB 400 with 402 bytes per record, one record per title plus a header and a
    // trailer: 33,336 × 402 = 13,401,072 bytes, with no limit on the count.
    EXPECT_EQ(fs::file_size(pasta / "CB151201.REM"), (33'334u + 2) * 402);
}

}  // namespace
