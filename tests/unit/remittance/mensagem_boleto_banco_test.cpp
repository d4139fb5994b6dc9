// The Caixa and Sicredi writers on the demo database: the boleto message comes from the bank row's
// template with every placeholder filled from the title's invoice, order, customer and agent, and
// a lookup that fails stops the file with the database's message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../session/banco_teste.hpp"
#include "cnab/catalogo.hpp"
#include "remittance/demo.hpp"
#include "remittance/geracao.hpp"

namespace quelvora::remessa {
namespace {

namespace fs = std::filesystem;

// Reports every routine name as found and returns a function that does nothing, so
// preparaRemessasDemo fills a remittance for every account.
class TodasAsRotinas : public LocalizadorRotinas {
public:
    bool disponivel() const override { return true; }
    void* procura(const std::string&) const override { return reinterpret_cast<void*>(&TodasAsRotinas::nada); }
    static void nada(TF_ArquivoRemessaDetalhe**) {}
};

class MensagemBoletoBanco : public ::testing::Test {
protected:
    // Each test gets its own demo database named after it, opened for company 1, plus a map from
    // account to remittance and a file name carrying the process id and the test name.
    void SetUp() override {
        const std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_sessao = std::make_unique<teste::Sessao>(teste::bancoDemoProprio(nome), "DEFAULT COMPANY=1");
        for (const RemessaDemo& r : preparaRemessasDemo(m_sessao->db(), TodasAsRotinas())) m_remessas[r.conta] = r.remessa;
        m_arquivo = fs::temp_directory_path() / ("qv_mensagem_" + std::to_string(::getpid()) + "_" + nome + ".rem");
    }
    // Removing a file that was never written is not an error, so tests that stop before writing
    // still tear down.
    void TearDown() override { fs::remove(m_arquivo); }

    // The file's lines, written by `escritor` for the remittance of account `conta`.
    std::vector<std::string> escreve(const char* escritor, qint64 conta) {
        // Reads the account's remittance, writes it with the named writer to the fixture's file,
        // and returns the file's lines split on newline, each keeping its trailing carriage
        // return.
        ContextoRemessa c(m_sessao->db(), leRemessa(m_sessao->db(), m_remessas.at(conta)));
        c.nome_arquivo = m_arquivo.string();
        cnab::escritorPorNome(escritor)->escreve(c);
        std::ifstream f(m_arquivo, std::ios::binary);
        std::vector<std::string> linhas;
        for (std::string l; std::getline(f, l);) linhas.push_back(l);
        return linhas;
    }

    std::unique_ptr<teste::Sessao> m_sessao;
    std::map<qint64, qint64> m_remessas;
    fs::path m_arquivo;
};

TEST_F(MensagemBoletoBanco, CaixaPreencheCadaMarcadorComOsDadosDoTitulo) {
    const auto linhas = escreve("ex_gera_remessa_cobranca_caixa", 6);
    int mensagens = 0, comNota = 0;
    // Lines starting with 2 carry the message in the 240 characters from offset 142. No '<' left
    // there means every placeholder was filled.
    for (const std::string& l : linhas) {
        ASSERT_EQ(l.size(), 401u);  // 400 and the CR
        if (l[0] != '2') continue;
        ++mensagens;
        const std::string texto = l.substr(142, 240);
        EXPECT_EQ(texto.find('<'), std::string::npos) << texto;
        EXPECT_NE(texto.find(", cliente "), std::string::npos) << texto;
        EXPECT_NE(texto.find("representante 1"), std::string::npos) << texto;
        if (texto.find("NF 5") != std::string::npos && texto.find("pedido 7") != std::string::npos) ++comNota;
    }
    EXPECT_GT(mensagens, 0);
    EXPECT_GT(comNota, 0);
}

TEST_F(MensagemBoletoBanco, SicrediV1TrazNotaEPedidoDoTitulo) {
    // Account 7's file must hold a 2 record naming both invoice 5 and order 7, and at least one
    // record starting with 6.
    const auto linhas = escreve("ex_gera_remessa_cobranca_sicrediv1", 7);
    bool comNotaEPedido = false, sacador = false;
    for (const std::string& l : linhas) {
        ASSERT_EQ(l.size(), 401u);
        sacador = sacador || l[0] == '6';
        if (l[0] == '2' && l.find("Referente a NF 5") != std::string::npos && l.find("do pedido 7") != std::string::npos)
            comNotaEPedido = true;
    }
    EXPECT_TRUE(comNotaEPedido);
    EXPECT_TRUE(sacador);
}

TEST_F(MensagemBoletoBanco, ConsultaQueFalhaParaOArquivo) {
    // Dropping the order table makes the order lookup fail. The Erro raised must name the table,
    // and no file may be left at the target.
    teste::mudaEsquema(m_sessao->db(), "DROP TABLE ZORFA_VEN.PEDIDO", "DROP TABLE ZORFA_VEN.PEDIDO");
    try {
        escreve("ex_gera_remessa_cobranca_caixa", 6);
        ADD_FAILURE() << "deveria ter falhado";
    } catch (const Erro& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("PEDIDO"), Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_FALSE(fs::exists(m_arquivo));
}

}  // namespace
}  // namespace quelvora::remessa
