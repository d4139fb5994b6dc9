// Round trip on the demo ERP database for the correspondent banks' CNAB 400 shape: a remittance
// written by the Fibra writer is answered the way the bank answers (every title's entry confirmed,
// then paid, in the Fibra return layout), and the Fibra reader finds every title of the remittance
// with the amount the remittance sent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cnab/catalogo.hpp"
#include "erp/demo.hpp"
#include "remittance/demo.hpp"
#include "remittance/geracao.hpp"
#include "session/configuracao.hpp"
#include "session/consultas_retorno.hpp"
#include "session/global_library.hpp"

namespace quelvora {
namespace {

// Resolves writer names in the in-process catalogue instead of a loaded library, handing the
// writer back as an untyped pointer.
class Registro final : public remessa::LocalizadorRotinas {
public:
    bool disponivel() const override { return true; }
    void* procura(const std::string& nome) const override {
        return const_cast<cnab::Escritor*>(cnab::escritorPorNome(nome));
    }
};

// Binary mode keeps the bytes as written. A trailing '\r' is dropped so that CRLF records compare
// as bare 400-character lines.
std::vector<std::string> linhasDe(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
    }
    return r;
}

// Zero-pads a record sequence number to six digits: 7 becomes "000007".
std::string seis(std::size_t n) {
    std::string s = std::to_string(n);
    return std::string(6 - s.size(), '0') + s;
}

// The bank's answer in the Fibra return layout: control number 38-62 and nosso número 63-70 as the
// remittance sent them, occurrence 109-110, movement 111-116, paid value 254-266, credit 296-301.
std::vector<std::string> respostaFibra(const std::vector<std::string>& remessa) {
    // Builds a 400-space record and writes each field at its 1-based starting column; {395,
    // "000001"} fills columns 395 to 400.
    auto linha = [](std::initializer_list<std::pair<int, std::string>> campos) {
        std::string l(400, ' ');
        for (const auto& [pos, texto] : campos)
            l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
        return l;
    };
    std::vector<std::string> r{linha({{1, "02RETORNO01COBRANCA"}, {77, "224BANCO FIBRA"}, {395, "000001"}})};
    for (const std::string& l : remessa) {
        // Only detail records, those starting with '1', are answered; the remittance's header and
        // trailer are skipped.
        if (l.empty() || l[0] != '1') continue;
        // Each title is answered twice, "02" first and then "06". Only the "06" record carries the
        // remittance's amount in the paid-value field; "02" leaves it at zero.
        for (const char* ocorrencia : {"02", "06"}) {
            const bool pago = std::string_view(ocorrencia) == "06";
            // The sequence is taken before the push, so it numbers this record: the header is 1,
            // the first title's "02" is 2 and its "06" is 3.
            r.push_back(linha({{1, "1"},
                               {38, l.substr(37, 25)},
                               {63, l.substr(62, 8)},
                               {109, ocorrencia},
                               {111, "150524"},
                               {176, pago ? "0000000000000" : "0000000000250"},
                               {254, pago ? l.substr(126, 13) : "0000000000000"},
                               {296, "160524"},
                               {395, seis(r.size() + 1)}}));
        }
    }
    // The trailer takes the sequence after the last detail.
    r.push_back(linha({{1, "9"}, {395, seis(r.size() + 1)}}));
    return r;
}

TEST(IdaEVoltaCorrespondentes, fibraEncontraCadaTituloDaRemessa) {
    const std::filesystem::path pasta =
        std::filesystem::path(::testing::TempDir()) / ("qv_ida_e_volta_fibra_" + std::to_string(::getpid()));
    // Clears whatever a previous run with the same process id left behind.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    const std::string banco = (pasta / "erp.db").string();
    erp::criaDemo(banco, {30, sessao::senhaPapel()});
    sessao::TGlobal_Library sessao(QStringLiteral("teste.ida_e_volta_fibra"));
    sessao.DBSyncXE("SERVER NAME=" + banco + "\r\nUSER NAME=ZORFA_DEMO\r\nDRIVER=SQLITE\r\n");
    qint64 remessaId = 0;
    // The demo's account at Banco Fibra (wallet "1").
    constexpr int kContaFibra = 62;
    // The demo run creates remittances for several accounts; only the Fibra account's remittance
    // is kept, and the assert fails if there is none.
    for (const remessa::RemessaDemo& r : remessa::preparaRemessasDemo(sessao.DBXConnection(), Registro()))
        if (r.conta == kContaFibra) remessaId = r.remessa;
    ASSERT_GT(remessaId, 0);

    const QSqlDatabase db = sessao.DBXConnection();
    const remessa::DadosRemessa dados = remessa::leRemessa(db, remessaId);
    // The remittance's company is made current before the writer runs.
    sessao.SetEmpresa(static_cast<double>(dados.empresa));
    const std::filesystem::path arquivoRemessa = pasta / "FIBRA.REM";
    {
        remessa::ContextoRemessa tela(db, dados);
        tela.nome_arquivo = arquivoRemessa.string();
        tela.rgLayout.ItemIndex = 1;
        cnab::escritorPorNome("ex_gera_remessa_cobranca_fibra")->escreve(tela);
    }
    const std::vector<std::string> remessa = linhasDe(arquivoRemessa);
    const std::filesystem::path arquivoRetorno = pasta / "FIBRA.RET";
    {
        // Closing the stream at the end of this block flushes the file before the reader opens it.
        std::ofstream f(arquivoRetorno, std::ios::binary | std::ios::trunc);
        for (const std::string& l : respostaFibra(remessa)) f << l << "\r\n";
    }

    TF_ArquivoRetornoDetalhe tela;
    tela.CaminhoArquivo = arquivoRetorno.string();
    // The reader uses the same layout index the writer used.
    tela.rgLayout.ItemIndex = 1;
    {
        // The reader's lookups run against the same database the remittance was written from.
        sessao::ConsultasRetornoSql consultas(db);
        cnab::leitorPorNome("ex_importa_retorno_cobranca_fibra")->importa(tela, consultas);
    }

    // A clean import: no rejected lines, no invalid fields and no warnings.
    EXPECT_TRUE(tela.resumo.linhasNaoImportadas.empty());
    EXPECT_TRUE(tela.resumo.camposInvalidos.empty());
    EXPECT_TRUE(tela.resumo.avisos.empty());
    ClientDataSet& itens = tela.cdsRetorno;
    const int titulo = itens.indice("SEQUENCIAL_TITULO_RECEBER"), pago = itens.indice("VALOR_PAGO"),
              conta = itens.indice("SEQUENCIAL_CONTA_CORRENTE"),
              executa = itens.indice("EXECUTA_MOV_BANCARIO");
    // Items are expected in file order: for each title, the "02" item and then the "06" item.
    ASSERT_TRUE(itens.First());
    std::size_t detalhes = 0;
    for (const std::string& l : remessa) {
        if (l.empty() || l[0] != '1') continue;
        ++detalhes;
        // The title key is columns 48 to 62 of the remittance detail, the tail of the control
        // number that the answer echoes. The amount is columns 127 to 139 in cents:
        // "0000000012345" is 123.45.
        const std::int64_t chave = std::stoll(l.substr(47, 15));
        const double valor = static_cast<double>(std::stoll(l.substr(126, 13))) / 100.0;
        for (const bool liquidacao : {false, true}) {
            ASSERT_FALSE(itens.Eof());
            EXPECT_EQ(itens.inteiro(titulo), chave) << "linha " << itens.texto(itens.indice("LINHA"));
            EXPECT_EQ(itens.inteiro(conta), kContaFibra);
            // The confirmation has nothing paid and no bank movement; the payment has the full
            // amount and movement flag 1.
            EXPECT_DOUBLE_EQ(itens.real(pago), liquidacao ? valor : 0.0);
            EXPECT_EQ(itens.inteiro(executa), liquidacao ? 1 : 0);
            itens.Next();
        }
    }
    EXPECT_GT(detalhes, 0u);
    // Exactly two items per detail, so the reader produced no extra rows.
    EXPECT_EQ(itens.RecordCount(), 2 * detalhes);
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace quelvora
