// Round trip on the demo ERP database: a remittance written by each writer of the Bradesco family,
// and by the Itaú, Banco do Brasil and Sicoob writers on their banks' accounts, is answered by a
// return built from it (every title's entry confirmed, then paid), and the matching reader finds
// every title of the remittance with LocalizaTitulo, with the amount the remittance sent.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "cnab/catalogo.hpp"
#include "erp/demo.hpp"
#include "remittance/demo.hpp"
#include "remittance/geracao.hpp"
#include "returns/resposta.hpp"
#include "returns/resposta_forma400.hpp"
#include "session/configuracao.hpp"
#include "session/consultas_retorno.hpp"
#include "session/global_library.hpp"

namespace quelvora {
namespace {

// The library's writers, found in its registry rather than through the dynamic loader.
class Registro final : public remessa::LocalizadorRotinas {
public:
    bool disponivel() const override { return true; }
    void* procura(const std::string& nome) const override {
        return const_cast<cnab::Escritor*>(cnab::escritorPorNome(nome));
    }
};

std::vector<std::string> linhasDe(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
    }
    return r;
}

struct Par {
    const char* escritor;
    const char* leitor;
    int bancoTitulo;      // the bank the reader looks titles up under
    int controleRemessa;  // where the writer puts the company's control number
};

// The demo ERP database, its remittances and the library's session, for every suite below.
class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per process: CTest runs the tests of a suite in parallel processes.
        pasta =
            std::filesystem::path(::testing::TempDir()) / ("qv_ida_e_volta_" + std::to_string(::getpid()));
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        const std::string banco = (pasta / "erp.db").string();
        erp::criaDemo(banco, {30, sessao::senhaPapel()});
        sessao = new sessao::TGlobal_Library(QStringLiteral("teste.ida_e_volta"));
        sessao->DBSyncXE("SERVER NAME=" + banco + "\r\nUSER NAME=ZORFA_DEMO\r\nDRIVER=SQLITE\r\n");
        for (const remessa::RemessaDemo& r :
             remessa::preparaRemessasDemo(sessao->DBXConnection(), Registro())) {
            if (r.conta == 1) remessaBradesco = r.remessa;
            remessas[r.conta] = r.remessa;
        }
    }
    static void TearDownTestSuite() {
        delete sessao;
        std::filesystem::remove_all(pasta);
    }
    static void titulosDoBanco(int banco, int conta = 1) {
        QSqlQuery q(sessao->DBXConnection());
        q.prepare(QStringLiteral(
            "UPDATE ZORFA_FIN.TITULO_RECEBER SET CODIGO_BANCO = ? WHERE SEQUENCIAL_CONTA_CORRENTE = ?"));
        q.addBindValue(banco);
        q.addBindValue(conta);
        ASSERT_TRUE(q.exec());
    }

    static inline std::filesystem::path pasta;
    static inline sessao::TGlobal_Library* sessao = nullptr;
    static inline qint64 remessaBradesco = 0;
    static inline std::map<qint64, qint64> remessas;  // account -> the demo's remittance
};

class IdaEVolta : public Demo, public ::testing::WithParamInterface<Par> {};

TEST_P(IdaEVolta, todoTituloEhEncontrado) {
    const Par& p = GetParam();
    ASSERT_GT(remessaBradesco, 0);
    const QSqlDatabase db = sessao->DBXConnection();
    const remessa::DadosRemessa dados = remessa::leRemessa(db, remessaBradesco);
    sessao->SetEmpresa(static_cast<double>(dados.empresa));
    const std::filesystem::path arquivoRemessa = pasta / (std::string(p.escritor) + ".REM");
    {
        remessa::ContextoRemessa tela(db, dados);
        tela.nome_arquivo = arquivoRemessa.string();
        tela.rgLayout.ItemIndex = 1;
        cnab::escritorPorNome(p.escritor)->escreve(tela);
    }
    const std::vector<std::string> remessa = linhasDe(arquivoRemessa);
    retornos::FormatoResposta formato = retornos::formatoResposta(p.leitor);
    formato.movimento = {2024, 5, 15};
    formato.credito = {2024, 5, 16};
    const std::filesystem::path arquivoRetorno = pasta / (std::string(p.leitor) + ".RET");
    {
        std::ofstream f(arquivoRetorno, std::ios::binary | std::ios::trunc);
        for (const std::string& l : retornos::respostaDoBanco(remessa, formato)) f << l << "\r\n";
    }

    titulosDoBanco(p.bancoTitulo);
    TF_ArquivoRetornoDetalhe tela;
    tela.CaminhoArquivo = arquivoRetorno.string();
    tela.rgLayout.ItemIndex = 1;
    {
        sessao::ConsultasRetornoSql consultas(db);
        cnab::leitorPorNome(p.leitor)->importa(tela, consultas);
    }
    titulosDoBanco(237);

    EXPECT_TRUE(tela.resumo.linhasNaoImportadas.empty());
    EXPECT_TRUE(tela.resumo.camposInvalidos.empty());
    EXPECT_TRUE(tela.resumo.avisos.empty());
    ClientDataSet& itens = tela.cdsRetorno;
    const int titulo = itens.indice("SEQUENCIAL_TITULO_RECEBER"), pago = itens.indice("VALOR_PAGO");
    ASSERT_TRUE(itens.First());
    std::size_t detalhes = 0;
    for (const std::string& l : remessa) {
        if (l.empty() || l[0] != '1') continue;
        ++detalhes;
        const std::int64_t chave = std::stoll(l.substr(static_cast<std::size_t>(p.controleRemessa) + 9, 15));
        const double valor = static_cast<double>(std::stoll(l.substr(126, 13))) / 100.0;
        for (const bool liquidacao : {false, true}) {
            ASSERT_FALSE(itens.Eof());
            EXPECT_EQ(itens.inteiro(titulo), chave) << "linha " << itens.texto(itens.indice("LINHA"));
            EXPECT_DOUBLE_EQ(itens.real(pago), liquidacao ? valor : 0.0);
            itens.Next();
        }
    }
    EXPECT_GT(detalhes, 0u);
    EXPECT_EQ(itens.RecordCount(), 2 * detalhes);
}

INSTANTIATE_TEST_SUITE_P(
    Bradesco, IdaEVolta,
    ::testing::Values(
        Par{"ex_gera_remessa_cobranca_bradesco", "ex_importa_retorno_cobranca_bradesco", 237, 38},
        Par{"ex_gera_remessa_cobranca_bradesco_factoring", "ex_importa_retorno_cobranca_bradesco", 237, 38},
        Par{"ex_gera_remessa_cobranca_bradesco_sacador", "ex_importa_retorno_cobranca_bradesco", 237, 38},
        Par{"ex_gera_remessa_cobranca_bradesco_sacador_registro7", "ex_importa_retorno_cobranca_bradesco",
            237, 38},
        Par{"ex_gera_remessa_cobranca_sifra_bradesco", "ex_importa_retorno_cobranca_bradesco", 237, 38},
        Par{"ex_gera_remessa_cobranca_athena", "ex_importa_retorno_cobranca_athena", 237, 38},
        Par{"ex_gera_remessa_cobranca_qi_quata", "ex_importa_retorno_cobranca_qi_quata", 237, 38},
        Par{"ex_gera_remessa_cobranca_uy3", "ex_importa_retorno_cobranca_uy3", 457, 38},
        Par{"ex_gera_remessa_cobranca_vale_cred", "ex_importa_retorno_cobranca_vale_cred", 237, 38},
        Par{"ex_gera_remessa_cobranca_sulinvest", "ex_importa_retorno_cobranca_sulinvest", 237, 38},
        Par{"ex_gera_remessa_cobranca_bocombbm", "ex_importa_retorno_cobranca_bocombbm", 33, 38},
        // The control number travels at 352-376; 38-62 holds the payer's phone, which the
        // bank echoes and whose digits are no key of a Sifra title: found by nosso número.
        Par{"ex_gera_remessa_cobranca_sifra_opiniao", "ex_importa_retorno_cobranca_sifra_opiniao", 348, 352}),
    [](const auto& caso) {
        return std::string(caso.param.escritor).substr(std::string("ex_gera_remessa_cobranca_").size());
    });

// The Itaú-shaped readers: each bank's own account of the demo, its remittance answered where
// that bank's return echoes the control number and the nosso número.
struct ParForma400 {
    const char* escritor;
    const char* leitor;
    int conta;        // the demo account whose remittance is written
    int banco;        // the account's bank (its titles' bank after the test)
    int bancoTitulo;  // the bank the reader looks titles up under
    int controleRemessa;
    char tipoDetalhe;
};

class IdaEVoltaForma400 : public Demo, public ::testing::WithParamInterface<ParForma400> {};

TEST_P(IdaEVoltaForma400, todoTituloEhEncontrado) {
    const ParForma400& p = GetParam();
    ASSERT_TRUE(remessas.count(p.conta)) << "a demonstração não gerou remessa para a conta " << p.conta;
    const QSqlDatabase db = sessao->DBXConnection();
    const remessa::DadosRemessa dados = remessa::leRemessa(db, remessas[p.conta]);
    sessao->SetEmpresa(static_cast<double>(dados.empresa));
    const std::filesystem::path arquivoRemessa = pasta / (std::string(p.escritor) + "_forma.REM");
    {
        remessa::ContextoRemessa tela(db, dados);
        tela.nome_arquivo = arquivoRemessa.string();
        tela.rgLayout.ItemIndex = 1;
        cnab::escritorPorNome(p.escritor)->escreve(tela);
    }
    const std::vector<std::string> remessa = linhasDe(arquivoRemessa);
    std::optional<retornos::FormatoForma400> formato = retornos::formatoForma400(p.leitor);
    ASSERT_TRUE(formato);
    formato->movimento = {2024, 5, 15};
    formato->dataCredito = {2024, 5, 16};
    const std::filesystem::path arquivoRetorno = pasta / (std::string(p.leitor) + "_forma.RET");
    {
        std::ofstream f(arquivoRetorno, std::ios::binary | std::ios::trunc);
        for (const std::string& l : retornos::respostaForma400(remessa, *formato)) f << l << "\r\n";
    }

    titulosDoBanco(p.bancoTitulo, p.conta);
    TF_ArquivoRetornoDetalhe tela;
    tela.CaminhoArquivo = arquivoRetorno.string();
    tela.rgLayout.ItemIndex = 1;
    {
        sessao::ConsultasRetornoSql consultas(db);
        cnab::leitorPorNome(p.leitor)->importa(tela, consultas);
    }
    titulosDoBanco(p.banco, p.conta);

    EXPECT_TRUE(tela.resumo.linhasNaoImportadas.empty());
    EXPECT_TRUE(tela.resumo.camposInvalidos.empty());
    EXPECT_TRUE(tela.resumo.avisos.empty());
    ClientDataSet& itens = tela.cdsRetorno;
    const int titulo = itens.indice("SEQUENCIAL_TITULO_RECEBER"), pago = itens.indice("VALOR_PAGO"),
              conta = itens.indice("SEQUENCIAL_CONTA_ORIGINAL");
    ASSERT_TRUE(itens.First());
    std::size_t detalhes = 0;
    for (const std::string& l : remessa) {
        if (l.empty() || l[0] != p.tipoDetalhe) continue;
        ++detalhes;
        const std::int64_t chave = std::stoll(l.substr(static_cast<std::size_t>(p.controleRemessa) + 9, 15));
        const double valor = static_cast<double>(std::stoll(l.substr(126, 13))) / 100.0;
        for (const bool liquidacao : {false, true}) {
            ASSERT_FALSE(itens.Eof());
            EXPECT_EQ(itens.inteiro(titulo), chave) << "linha " << itens.texto(itens.indice("LINHA"));
            EXPECT_EQ(itens.inteiro(conta), p.conta);
            EXPECT_DOUBLE_EQ(itens.real(pago), liquidacao ? valor : 0.0);
            itens.Next();
        }
    }
    EXPECT_GT(detalhes, 0u);
    EXPECT_EQ(itens.RecordCount(), 2 * detalhes);
}

INSTANTIATE_TEST_SUITE_P(
    Forma400, IdaEVoltaForma400,
    ::testing::Values(ParForma400{"ex_gera_remessa_cobranca_itau_jan00",
                                  "ex_importa_retorno_cobranca_itau_jan00", 3, 341, 341, 38, '1'},
                      ParForma400{"ex_gera_remessa_cobranca_ubspactual",
                                  "ex_importa_retorno_cobranca_ubspactual", 3, 341, 208, 38, '1'},
                      ParForma400{"ex_gera_remessa_cobranca_voiter", "ex_importa_retorno_cobranca_voiter", 3,
                                  341, 653, 38, '1'},
                      ParForma400{"ex_gera_remessa_cobranca_brasil", "ex_importa_retorno_cobranca_brasil", 4,
                                  1, 1, 39, '7'},
                      ParForma400{"ex_gera_remessa_cobranca_fidcs_exodus",
                                  "ex_importa_retorno_cobranca_fidcs_exodus", 4, 1, 1, 39, '1'},
                      ParForma400{"ex_gera_remessa_cobranca_sicoob", "ex_importa_retorno_cobranca_sicoob", 8,
                                  756, 756, 38, '1'},
                      // The demo's account at Banco Fibra (wallet "1").
                      ParForma400{"ex_gera_remessa_cobranca_fibra", "ex_importa_retorno_cobranca_fibra", 62,
                                  224, 224, 38, '1'}),
    [](const auto& caso) {
        return std::string(caso.param.escritor).substr(std::string("ex_gera_remessa_cobranca_").size());
    });

}  // namespace
}  // namespace quelvora
