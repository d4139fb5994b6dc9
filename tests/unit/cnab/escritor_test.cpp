// The writer skeleton: layout refusals, and files that appear whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cnab/catalogo.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;
namespace fs = std::filesystem;

namespace {

// A layout rule, the chosen layout index and the refusal text expected word for word.
struct CasoLayout {
    RegraLayout regra;
    int indice;
    const char* mensagem;  // null: accepted
};

class Layout : public testing::TestWithParam<CasoLayout> {};

TEST_P(Layout, aceitaOuRecusaComAPalavraDoBanco) {
    const auto& c = GetParam();
    // The messages show that indices 0, 1 and 2 stand for CNAB240, CNAB400 and CNAB444. An index
    // outside these gets the message that names no layout.
    const auto recusa = recusaLayout(c.regra, c.indice);
    if (c.mensagem == nullptr) {
        EXPECT_FALSE(recusa.has_value());
    } else {
        EXPECT_EQ(recusa.value_or("<aceito>"), c.mensagem);
    }
}

// A rule holds the accepted layouts as bit flags and the name used in messages. A third text, when
// given, replaces the name in the message that quotes a layout. A fourth text replaces the message
// for an index outside the known layouts. A fifth text replaces the CNAB444 refusal, while other
// refusals keep the generated message.
constexpr RegraLayout k400{kCnab400, "o Banco Bradesco"};
constexpr RegraLayout k444{kCnab400 | kCnab444, "o Banco UY3"};
constexpr RegraLayout kDuas{kCnab400, "a Factoring Vale Cred", "a factoring Vale Cred"};
constexpr RegraLayout kUnica{kCnab240 | kCnab400, {}, {}, "Layout não disponível para o Banco informado."};
constexpr RegraLayout kVoiter{kCnab400, "o Banco Voiter", {}, {}, "Layout \"CNAB444\" não disponível para o Banco Voiter."};

// The last case shows that a default rule refuses nothing, even an unknown index.
INSTANTIATE_TEST_SUITE_P(
    Casos, Layout,
    testing::Values(CasoLayout{k400, 1, nullptr},
                    CasoLayout{k400, 0, "Layout \"CNAB240\" não disponível para o Banco Bradesco."},
                    CasoLayout{k400, 2, "Layout não disponível para o Banco Bradesco."},
                    CasoLayout{k400, 3, "Layout não disponível para o Banco Bradesco."},
                    CasoLayout{k400, -1, "Layout não disponível para o Banco Bradesco."},
                    CasoLayout{k444, 2, nullptr},
                    CasoLayout{kDuas, 0, "Layout \"CNAB240\" não disponível para a factoring Vale Cred."},
                    CasoLayout{kDuas, 2, "Layout não disponível para a Factoring Vale Cred."},
                    CasoLayout{kUnica, 0, nullptr},
                    CasoLayout{kUnica, 3, "Layout não disponível para o Banco informado."},
                    CasoLayout{kVoiter, 2, "Layout \"CNAB444\" não disponível para o Banco Voiter."},
                    CasoLayout{kVoiter, 0, "Layout \"CNAB240\" não disponível para o Banco Voiter."},
                    CasoLayout{RegraLayout{}, 3, nullptr}));

// Each test works in its own temporary folder, named by process id and removed afterwards. The
// context points the writer at the target file and at the in-memory query.
class Arquivo : public testing::Test {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("qv_escritor_" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        alvo = pasta / "CB1512.REM";
        ctx.nome_arquivo = alvo.string();
        // Index 1 (CNAB400) is the layout this writer accepts; the refusal test switches it to 0.
        ctx.rgLayout.ItemIndex = 1;
        ctx.qryRemessaCNAB400 = &dados;
    }
    void TearDown() override { fs::remove_all(pasta); }

    // Adds n rows numbered from 2, each carrying the total n + 2. Only the last row gets the given
    // remittance number; the others get "12".
    void linhas(int n, const std::string& numeroRemessaDaUltima) {
        for (int i = 0; i < n; ++i) {
            MemoryRowSource::Row r(dados.columnCount());
            r[0] = i + 1 == n ? numeroRemessaDaUltima : "12";
            r[1] = std::to_string(i + 2);
            r[2] = std::to_string(n + 2);
            dados.addRow(r);
        }
    }
    static std::string le(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path pasta, alvo;
    TF_ArquivoRemessaDetalhe ctx;
    // There are only three columns, fewer than the writer's records read, so a write fails partway
    // through.
    MemoryRowSource dados{"qryRemessaCNAB400", {"NUMERO_REMESSA", "SEQUENCIAL_LINHA", "TOTAL_LINHAS"}};
    // The lookup is dereferenced directly, so the name must stay registered.
    const Escritor& bradesco = *escritorPorNome("ex_gera_remessa_cobranca_bradesco_factoring");
};

TEST_F(Arquivo, falhaNoMeioNaoDeixaArquivoENaoTocaNoAnterior) {
    // The earlier file at the target must survive a failed write untouched, and no temporary file
    // may be left beside it: the folder still holds exactly one entry.
    std::ofstream(alvo) << "remessa anterior";
    linhas(3, "12");
    // The rows lack columns the records read: the writer fails after its temporary file exists.
    EXPECT_THROW(bradesco.escreve(ctx), ErroCampoNaoEncontrado);
    EXPECT_EQ(le(alvo), "remessa anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);
}

// Index 0 is refused without creating any file, so the folder stays empty.
TEST_F(Arquivo, layoutRecusadoNaoCriaArquivo) {
    ctx.rgLayout.ItemIndex = 0;
    linhas(1, "12");
    EXPECT_THROW(bradesco.escreve(ctx), ErroLayout);
    EXPECT_TRUE(fs::is_empty(pasta));
}

// A target inside a missing folder is reported as a file error rather than a layout error.
TEST_F(Arquivo, pastaInexistenteEhErroDeArquivo) {
    ctx.nome_arquivo = (pasta / "nao-existe" / "x.rem").string();
    linhas(1, "12");
    EXPECT_THROW(bradesco.escreve(ctx), ErroArquivo);
}

// With no query set, the call fails with the layout error even though no rows were added.
TEST_F(Arquivo, semConsultaEhRecusado) {
    ctx.qryRemessaCNAB400 = nullptr;
    EXPECT_THROW(bradesco.escreve(ctx), ErroLayout);
}

}  // namespace
