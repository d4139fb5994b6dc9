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
#include <set>

#include "cnab/catalogo.hpp"
#include "erp/demo.hpp"
#include "remittance/demo.hpp"
#include "remittance/geracao.hpp"
#include "returns/resposta.hpp"
#include "returns/resposta_forma400.hpp"
#include "returns/resposta_leitor.hpp"
#include "session/configuracao.hpp"
#include "session/consultas_retorno.hpp"
#include "session/global_library.hpp"

namespace quelvora {
namespace {

// The library's writers, found in its registry rather than through the dynamic loader.
class Registro final : public remessa::LocalizadorRotinas {
public:
    // Always reports itself available, so lookups go straight to procura.
    bool disponivel() const override { return true; }
    // Hands back the registry's writer for the name as an untyped pointer; the const_cast is
    // needed because the registry gives a pointer to const while the interface returns void*.
    void* procura(const std::string& nome) const override {
        return const_cast<cnab::Escritor*>(cnab::escritorPorNome(nome));
    }
};

// Reads a file as lines and drops any trailing carriage return, so a CRLF file gives the same
// lines as an LF one. A last line without a newline is still kept, and a file that cannot be
// opened gives an empty vector.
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
    // This is the 1-based start of the 25-character control field, and the test reads its last 15
    // characters. For example, 38 gives substr(47, 15), which is columns 48-62.
    int controleRemessa;  // where the writer puts the company's control number
};

// The demo ERP database, its remittances and the library's session, for every suite below.
class Demo : public ::testing::Test {
protected:
    // Builds the state shared by every case once per suite: a fresh folder, a demo database with
    // 30 titles, a session on it, and the demo's remittances keyed by account.
    static void SetUpTestSuite() {
        // One folder per process: CTest runs the tests of a suite in parallel processes.
        pasta =
            std::filesystem::path(::testing::TempDir()) / ("qv_ida_e_volta_" + std::to_string(::getpid()));
        // Clearing first removes anything left by an earlier run that got the same process id.
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        const std::string banco = (pasta / "erp.db").string();
        erp::criaDemo(banco, {30, sessao::senhaPapel()});
        sessao = new sessao::TGlobal_Library(QStringLiteral("teste.ida_e_volta"));
        // Opens the database the way the host does, with CRLF-separated NAME=value settings naming
        // the file, the user and the SQLite driver.
        sessao->DBSyncXE("SERVER NAME=" + banco + "\r\nUSER NAME=ZORFA_DEMO\r\nDRIVER=SQLITE\r\n");
        // The demo finds its writers through Registro. Account 1's remittance is the one the
        // Bradesco suite writes, and every account's remittance is kept for the other suites; if
        // an account gets more than one, the last one wins.
        for (const remessa::RemessaDemo& r :
             remessa::preparaRemessasDemo(sessao->DBXConnection(), Registro())) {
            if (r.conta == 1) remessaBradesco = r.remessa;
            remessas[r.conta] = r.remessa;
        }
    }
    // The session is deleted first, so it no longer holds the database file when the folder is
    // removed.
    static void TearDownTestSuite() {
        delete sessao;
        std::filesystem::remove_all(pasta);
    }
    // Moves every title of the account, not only the remittance's, to another bank code. Readers
    // look titles up under a bank, so a case points them at its reader's bank and then puts them
    // back, because all cases share one database. A failed ASSERT here returns only from this
    // helper, not from the calling test.
    static void titulosDoBanco(int banco, int conta = 1) {
        QSqlQuery q(sessao->DBXConnection());
        q.prepare(QStringLiteral(
            "UPDATE ZORFA_FIN.TITULO_RECEBER SET CODIGO_BANCO = ? WHERE SEQUENCIAL_CONTA_CORRENTE = ?"));
        q.addBindValue(banco);
        q.addBindValue(conta);
        ASSERT_TRUE(q.exec());
    }

    // Per-process folder holding the database and every remittance and return written.
    static inline std::filesystem::path pasta;
    // Owned here: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static inline sessao::TGlobal_Library* sessao = nullptr;
    // Stays 0 when the demo gave account 1 no remittance, which the Bradesco test asserts against
    // before using it.
    static inline qint64 remessaBradesco = 0;
    static inline std::map<qint64, qint64> remessas;  // account -> the demo's remittance
};

class IdaEVolta : public Demo, public ::testing::WithParamInterface<Par> {};

// Writes account 1's remittance with the pair's writer, builds the bank's answer to it, imports
// that answer with the reader, and checks the items against the remittance's own detail lines.
TEST_P(IdaEVolta, todoTituloEhEncontrado) {
    const Par& p = GetParam();
    ASSERT_GT(remessaBradesco, 0);
    const QSqlDatabase db = sessao->DBXConnection();
    const remessa::DadosRemessa dados = remessa::leRemessa(db, remessaBradesco);
    // The writer and the reader then work in the remittance's company.
    sessao->SetEmpresa(static_cast<double>(dados.empresa));
    const std::filesystem::path arquivoRemessa = pasta / (std::string(p.escritor) + ".REM");
    {
        // The context lives only in this block, so it is gone before the file is read back.
        remessa::ContextoRemessa tela(db, dados);
        tela.nome_arquivo = arquivoRemessa.string();
        tela.rgLayout.ItemIndex = 1;
        cnab::escritorPorNome(p.escritor)->escreve(tela);
    }
    const std::vector<std::string> remessa = linhasDe(arquivoRemessa);
    retornos::FormatoResposta formato = retornos::formatoResposta(p.leitor);
    // Fixed movement and credit dates keep the built return the same on every run.
    formato.movimento = {2024, 5, 15};
    formato.credito = {2024, 5, 16};
    const std::filesystem::path arquivoRetorno = pasta / (std::string(p.leitor) + ".RET");
    {
        // The stream closes at the end of the block, so the return is complete on disk, with CRLF
        // line ends, before the reader opens it.
        std::ofstream f(arquivoRetorno, std::ios::binary | std::ios::trunc);
        for (const std::string& l : retornos::respostaDoBanco(remessa, formato)) f << l << "\r\n";
    }

    // Titles move to the reader's bank only for the import and go back to 237 right after it, so
    // no case leaves account 1's titles under another bank.
    titulosDoBanco(p.bancoTitulo);
    TF_ArquivoRetornoDetalhe tela;
    tela.CaminhoArquivo = arquivoRetorno.string();
    // Uses the same layout index the remittance was written with.
    tela.rgLayout.ItemIndex = 1;
    {
        sessao::ConsultasRetornoSql consultas(db);
        cnab::leitorPorNome(p.leitor)->importa(tela, consultas);
    }
    titulosDoBanco(237);

    // A clean import leaves no unimported line, no invalid field and no warning.
    EXPECT_TRUE(tela.resumo.linhasNaoImportadas.empty());
    EXPECT_TRUE(tela.resumo.camposInvalidos.empty());
    EXPECT_TRUE(tela.resumo.avisos.empty());
    ClientDataSet& itens = tela.cdsRetorno;
    const int titulo = itens.indice("SEQUENCIAL_TITULO_RECEBER"), pago = itens.indice("VALOR_PAGO");
    // Items must come in remittance order. Each detail line gives two of them: first the entry's
    // confirmation with nothing paid, then its settlement paid with the remittance's value.
    ASSERT_TRUE(itens.First());
    std::size_t detalhes = 0;
    for (const std::string& l : remessa) {
        if (l.empty() || l[0] != '1') continue;
        ++detalhes;
        // The key is the last 15 characters of the control field. The value is columns 127-139 in
        // cents, so 0000000012345 gives 123.45. A field that is not numeric makes stoll throw,
        // which fails the test.
        const std::int64_t chave = std::stoll(l.substr(static_cast<std::size_t>(p.controleRemessa) + 9, 15));
        const double valor = static_cast<double>(std::stoll(l.substr(126, 13))) / 100.0;
        for (const bool liquidacao : {false, true}) {
            ASSERT_FALSE(itens.Eof());
            // LINHA in the message points at the return line that produced the wrong title.
            EXPECT_EQ(itens.inteiro(titulo), chave) << "linha " << itens.texto(itens.indice("LINHA"));
            EXPECT_DOUBLE_EQ(itens.real(pago), liquidacao ? valor : 0.0);
            itens.Next();
        }
    }
    // Requiring at least one detail keeps the loop from passing on an empty remittance, and the
    // count check catches any items beyond the two per detail.
    EXPECT_GT(detalhes, 0u);
    EXPECT_EQ(itens.RecordCount(), 2 * detalhes);
}

// Each writer of the family is run against its reader on account 1, with the control field at
// 38-62. Only the bank the titles are looked up under changes, and the sifra_opiniao pair reads
// its key at 352.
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
        // Test names drop the common writer prefix, so ex_gera_remessa_cobranca_uy3 becomes uy3.
        // Each writer appears once in this list, so the names stay unique.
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
    // 1-based start of the control field, as in Par. On the Banco do Brasil account, 39 reads
    // substr(48, 15), which is columns 49-63.
    int controleRemessa;
    // First character of the detail lines to check: '7' for the brasil writer and '1' for the
    // rest.
    char tipoDetalhe;
};

class IdaEVoltaForma400 : public Demo, public ::testing::WithParamInterface<ParForma400> {};

// Same round trip as the Bradesco suite, but on each pair's own account, with the answer built
// from the reader's Itaú-shaped description. Each item must also carry that account as its
// original account.
TEST_P(IdaEVoltaForma400, todoTituloEhEncontrado) {
    const ParForma400& p = GetParam();
    // The demo must have made a remittance for the account; otherwise the message names the
    // account.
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
    // A reader without such a description gives nullopt, which stops the case here.
    std::optional<retornos::FormatoForma400> formato = retornos::formatoForma400(p.leitor);
    ASSERT_TRUE(formato);
    formato->movimento = {2024, 5, 15};
    formato->dataCredito = {2024, 5, 16};
    const std::filesystem::path arquivoRetorno = pasta / (std::string(p.leitor) + "_forma.RET");
    {
        std::ofstream f(arquivoRetorno, std::ios::binary | std::ios::trunc);
        for (const std::string& l : retornos::respostaForma400(remessa, *formato)) f << l << "\r\n";
    }

    // Only this account's titles move to the reader's bank, and afterwards they take the account's
    // own bank.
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
        // Detail lines are the ones starting with the pair's record type.
        if (l.empty() || l[0] != p.tipoDetalhe) continue;
        ++detalhes;
        const std::int64_t chave = std::stoll(l.substr(static_cast<std::size_t>(p.controleRemessa) + 9, 15));
        const double valor = static_cast<double>(std::stoll(l.substr(126, 13))) / 100.0;
        for (const bool liquidacao : {false, true}) {
            ASSERT_FALSE(itens.Eof());
            EXPECT_EQ(itens.inteiro(titulo), chave) << "linha " << itens.texto(itens.indice("LINHA"));
            // The item must belong to the account whose remittance was written.
            EXPECT_EQ(itens.inteiro(conta), p.conta);
            EXPECT_DOUBLE_EQ(itens.real(pago), liquidacao ? valor : 0.0);
            itens.Next();
        }
    }
    EXPECT_GT(detalhes, 0u);
    EXPECT_EQ(itens.RecordCount(), 2 * detalhes);
}

// The pairs use demo accounts 3, 4, 8 and 62. The bank the titles are looked up under differs from
// the account's bank only for the ubspactual and voiter pairs.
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
        // Same prefix stripping as above; each writer appears once in this list.
        return std::string(caso.param.escritor).substr(std::string("ex_gera_remessa_cobranca_").size());
    });


// Every other writer/reader pair of one bank: the demo account at that bank, its remittance written by
// the writer, the answer built where the reader's own description reads (the control number, the
// nosso número and the value found in the writer's record table), and every title of the remittance
// found by the reader, each paid with its value.
// Caixa's readers find titles by the nosso número alone (the control number at 032-056 is not read
// back): its pairs run on the Caixa account whose titles the company numbers, not on the one whose
// titles the bank numbers.
struct ParLeitor {
    const char* escritor;
    const char* leitor;
    int conta;  // the demo account whose remittance is written
    int banco;       // the account's bank
    int layout = 1;  // the remittance's layout index (0: the older Itaú writer's own query)
    bool cnab240 = false;  // a CNAB 240 remittance and return (layout index 0 of both)
};

// A return screen that answers yes to a reader's question (Sicredi's account check).
class TelaQueConfirma final : public TF_ArquivoRetornoDetalhe {
public:
    int ExibeMensagem(const std::string& Msg, TtipoMensagem tipoMensagem) override {
        TF_ArquivoRetornoDetalhe::ExibeMensagem(Msg, tipoMensagem);
        // After the base screen has handled the message, answers yes to a confirmation and 0 to
        // any other message.
        return tipoMensagem == TtipoMensagem::confirmacao ? kRespostaSim : 0;
    }
};

class IdaEVoltaLeitor : public Demo, public ::testing::WithParamInterface<ParLeitor> {};

// Writes the account's remittance in the pair's layout and builds the answer, either as CNAB 240
// segments or from the reader's own description. It then imports the answer and checks that every
// title of the remittance comes back paid with the database's value.
TEST_P(IdaEVoltaLeitor, todoTituloEhEncontradoEPago) {
    const ParLeitor& p = GetParam();
    ASSERT_TRUE(remessas.count(p.conta)) << "a demonstração não gerou remessa para a conta " << p.conta;
    const QSqlDatabase db = sessao->DBXConnection();
    remessa::DadosRemessa dados = remessa::leRemessa(db, remessas[p.conta]);
    // The layout is set both in the remittance data and on the screen, so the writer sees the same
    // index either way.
    dados.layout = p.layout;
    sessao->SetEmpresa(static_cast<double>(dados.empresa));
    const std::filesystem::path arquivoRemessa = pasta / (std::string(p.escritor) + "_leitor.REM");
    {
        remessa::ContextoRemessa tela(db, dados);
        tela.nome_arquivo = arquivoRemessa.string();
        tela.rgLayout.ItemIndex = p.layout;
        cnab::escritorPorNome(p.escritor)->escreve(tela);
    }
    const cnab::retorno::Leitor& leitor = *cnab::leitorPorNome(p.leitor);
    // Either builder gives nullopt when it cannot answer this writer, which stops the case.
    const std::optional<std::vector<std::string>> resposta =
        p.cnab240 ? retornos::respostaCnab240(linhasDe(arquivoRemessa), p.escritor, {2024, 5, 15}, {2024, 5, 16})
                  : retornos::respostaPeloLeitor(linhasDe(arquivoRemessa), p.escritor, leitor, {2024, 5, 15},
                                                 {2024, 5, 16});
    ASSERT_TRUE(resposta);
    // The file name holds both the writer and the reader, since one writer is paired with several
    // readers.
    const std::filesystem::path arquivoRetorno =
        pasta / (std::string(p.escritor) + "_" + std::string(p.leitor) + ".RET");
    {
        std::ofstream f(arquivoRetorno, std::ios::binary | std::ios::trunc);
        for (const std::string& l : *resposta) f << l << "\r\n";
    }

    // The remittance's titles and their values, as the database holds them.
    std::map<std::int64_t, double> valores;
    {
        // The IN subquery lists a title once even when it has several instructions in the
        // remittance.
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR FROM ZORFA_FIN.TITULO_RECEBER T WHERE "
            "T.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_RECEBER FROM ZORFA_FIN.INSTRUCAO_TITULO I "
            "WHERE I.SEQUENCIAL_REMESSA = ?)"));
        q.addBindValue(remessas[p.conta]);
        ASSERT_TRUE(q.exec());
        while (q.next()) valores[q.value(0).toLongLong()] = q.value(1).toDouble();
    }
    // An empty remittance would let the checks below pass without checking anything.
    ASSERT_FALSE(valores.empty());

    // The confirming screen lets a reader that asks a question, such as the Sicredi account check,
    // go on without anyone answering.
    TelaQueConfirma tela;
    tela.CaminhoArquivo = arquivoRetorno.string();
    // Layout index 0 selects the CNAB 240 return; 1 selects the other one.
    tela.rgLayout.ItemIndex = p.cnab240 ? 0 : 1;
    tela.F_ArquivoRetorno = {p.banco, 0};
    {
        sessao::ConsultasRetornoSql consultas(db);
        leitor.importa(tela, consultas);
    }

    EXPECT_TRUE(tela.resumo.linhasNaoImportadas.empty());
    EXPECT_TRUE(tela.resumo.camposInvalidos.empty());
    EXPECT_TRUE(tela.resumo.avisos.empty());
    ClientDataSet& itens = tela.cdsRetorno;
    const int titulo = itens.indice("SEQUENCIAL_TITULO_RECEBER"), pago = itens.indice("VALOR_PAGO");
    std::set<std::int64_t> pagos;
    std::size_t semTitulo = 0;
    // This suite checks neither the order nor the number of items. Items for titles outside the
    // remittance are counted, unpaid items are skipped as confirmations, and each paid item must
    // match its title's database value. If First fails, the loop is skipped and the final count
    // check fails.
    for (bool ok = itens.First(); ok && !itens.Eof(); itens.Next()) {
        const std::int64_t t = itens.inteiro(titulo);
        if (!valores.count(t)) {
            ++semTitulo;
            continue;
        }
        if (itens.real(pago) == 0.0) continue;  // the entry's confirmation
        // The value compared is the title's value in the database, not the one on the remittance
        // line.
        EXPECT_DOUBLE_EQ(itens.real(pago), valores[t]) << "título " << t;
        pagos.insert(t);
    }
    EXPECT_EQ(semTitulo, 0u) << "itens sem título da remessa";
    // Every title must be paid at least once; the set absorbs repeated settlements.
    EXPECT_EQ(pagos.size(), valores.size()) << "títulos pagos";
}

// Pairs a bank's writer and reader on that bank's demo account. Some writers appear with several
// readers, and the cnab240 writer appears with two layouts.
INSTANTIATE_TEST_SUITE_P(
    PeloLeitor, IdaEVoltaLeitor,
    ::testing::Values(
        // CNAB 240: the T and U segments answer the P segments (the demo's CNAB 240 account at
        // Bradesco, and Sicoob's CNAB 240 layout).
        ParLeitor{"ex_gera_remessa_cobranca_cnab240", "ex_importa_retorno_cobranca_cnab240", 10, 237, 0, true},
        ParLeitor{"ex_gera_remessa_cobranca_cnab240", "ex_importa_retorno_cobranca_cnab240", 10, 237, 1, true},
        ParLeitor{"ex_gera_remessa_cobranca_sicoob", "ex_importa_retorno_cobranca_sicoob", 8, 756, 0, true},
        ParLeitor{"ex_gera_remessa_cobranca_kobold", "ex_importa_retorno_cobranca_kobold", 50, 903},
        ParLeitor{"ex_gera_remessa_cobranca_santander", "ex_importa_retorno_cobranca_santander", 5, 33},
        ParLeitor{"ex_gera_remessa_cobranca_santanderV2_0", "ex_importa_retorno_cobranca_santander", 5, 33},
        ParLeitor{"ex_gera_remessa_cobranca_banespa", "ex_importa_retorno_cobranca_banespa", 5, 33},
        ParLeitor{"ex_gera_remessa_cobranca_sicredi", "ex_importa_retorno_cobranca_sicredi", 7, 748},
        ParLeitor{"ex_gera_remessa_cobranca_sicrediv1", "ex_importa_retorno_cobranca_sicredi", 7, 748},
        ParLeitor{"ex_gera_remessa_cobranca_itau", "ex_importa_retorno_cobranca_itau_jan00", 3, 341, 0},
        ParLeitor{"ex_gera_remessa_cobranca_brasil_cbr641_7pos", "ex_importa_retorno_cobranca_brasil", 4, 1},
        ParLeitor{"ex_gera_remessa_cobranca_daycoval", "ex_importa_retorno_cobranca_daycoval", 9, 707},
        ParLeitor{"ex_gera_remessa_cobranca_daycoval_102018", "ex_importa_retorno_cobranca_daycoval_102018", 9, 707},
        ParLeitor{"ex_gera_remessa_cobranca_daycovalv1", "ex_importa_retorno_cobranca_daycoval", 61, 707},
        ParLeitor{"ex_gera_remessa_cobranca_daycovalv2", "ex_importa_retorno_cobranca_daycoval", 61, 707},
        ParLeitor{"ex_gera_remessa_cobranca_fibra_v3", "ex_importa_retorno_cobranca_fibrav3", 62, 224},
        ParLeitor{"ex_gera_remessa_cobranca_fibra_v4", "ex_importa_retorno_cobranca_fibrav4", 62, 224},
        ParLeitor{"ex_gera_remessa_cobranca_fibra_v4", "ex_importa_retorno_cobranca_fibra", 62, 224},
        ParLeitor{"ex_gera_remessa_cobranca_fibra_v5", "ex_importa_retorno_cobranca_fibrav4", 62, 224},
        ParLeitor{"ex_gera_remessa_cobranca_sofisa", "ex_importa_retorno_cobranca_sofisa", 63, 637},
        ParLeitor{"ex_gera_remessa_cobranca_sofisav2", "ex_importa_retorno_cobranca_sofisa", 63, 637},
        ParLeitor{"ex_gera_remessa_cobranca_sofisav2", "ex_importa_retorno_cobranca_sofisa_v2", 63, 637},
        ParLeitor{"ex_gera_remessa_cobranca_sofisav2_sacador", "ex_importa_retorno_cobranca_sofisa_v2", 63, 637},
        ParLeitor{"ex_gera_remessa_cobranca_safra", "ex_importa_retorno_cobranca_safra", 64, 422},
        ParLeitor{"ex_gera_remessa_cobranca_safrav1", "ex_importa_retorno_cobranca_safrav1", 64, 422},
        ParLeitor{"ex_gera_remessa_cobranca_safrav2", "ex_importa_retorno_cobranca_safra", 64, 422},
        ParLeitor{"ex_gera_remessa_cobranca_safrav3", "ex_importa_retorno_cobranca_safra", 64, 422},
        ParLeitor{"ex_gera_remessa_cobranca_abc_brasil", "ex_importa_retorno_cobranca_abc_brasil", 40, 246},
        ParLeitor{"ex_gera_remessa_cobranca_abc_brasilv2", "ex_importa_retorno_cobranca_abc_brasil", 41, 246},
        ParLeitor{"ex_gera_remessa_cobranca_industrial_brasil", "ex_importa_retorno_cobranca_industrial_brasil", 42,
                  604},
        ParLeitor{"ex_gera_remessa_cobranca_industrial_brasilv2", "ex_importa_retorno_cobranca_industrial_brasil",
                  43, 604},
        ParLeitor{"ex_gera_remessa_cobranca_industrial_brasilv3", "ex_importa_retorno_cobranca_industrial_brasil",
                  44, 604},
        ParLeitor{"ex_gera_remessa_cobranca_rendimento", "ex_importa_retorno_cobranca_rendimento", 45, 633},
        ParLeitor{"ex_gera_remessa_cobranca_rendimento_v2", "ex_importa_retorno_cobranca_rendimento", 46, 633},
        ParLeitor{"ex_gera_remessa_cobranca_correspondente_autbank",
                  "ex_importa_retorno_cobranca_correspondente_autbank", 47, 212},
        ParLeitor{"ex_gera_remessa_cobranca_creditpartners", "ex_importa_retorno_cobranca_creditpartners", 48, 901},
        ParLeitor{"ex_gera_remessa_cobranca_factoring_na", "ex_importa_retorno_cobranca_factoring_na", 49, 902},
        ParLeitor{"ex_gera_remessa_cobranca_trend_bank", "ex_importa_retorno_cobranca_trend_bank", 51, 904},
        ParLeitor{"ex_gera_remessa_cobranca_banconordeste", "ex_importa_retorno_cobranca_banconordeste", 301, 4},
        ParLeitor{"ex_gera_remessa_cobranca_bic", "ex_importa_retorno_cobranca_bic", 302, 320},
        ParLeitor{"ex_gera_remessa_cobranca_citibank", "ex_importa_retorno_cobranca_citibank", 303, 745},
        ParLeitor{"ex_gera_remessa_cobranca_hsbc", "ex_importa_retorno_cobranca_hsbc", 304, 399},
        ParLeitor{"ex_gera_remessa_cobranca_indusval", "ex_importa_retorno_cobranca_indusval", 305, 653},
        ParLeitor{"ex_gera_remessa_cobranca_paulista", "ex_importa_retorno_cobranca_paulista", 307, 611},
        ParLeitor{"ex_gera_remessa_cobranca_pine", "ex_importa_retorno_cobranca_pine", 308, 643},
        ParLeitor{"ex_gera_remessa_cobranca_unibanco", "ex_importa_retorno_cobranca_unibanco", 309, 409},
        ParLeitor{"ex_gera_remessa_cobranca_votorantim", "ex_importa_retorno_cobranca_votorantim", 310, 655},
        ParLeitor{"ex_gera_remessa_cobranca_banestes", "ex_importa_retorno_cobranca_banestes", 311, 21},
        ParLeitor{"ex_gera_remessa_cobranca_rural", "ex_importa_retorno_cobranca_rural", 312, 453},
        ParLeitor{"ex_gera_remessa_cobranca_prosper", "ex_importa_retorno_cobranca_prosper", 313, 638},
        ParLeitor{"ex_gera_remessa_cobranca_cruzeirodosul", "ex_importa_retorno_cobranca_cruzeirodosul", 314, 229},
        // Caixa: the account on which the company numbers its titles (the bank echoes 057-073, the
        // modality and the sequence).
        ParLeitor{"ex_gera_remessa_cobranca_caixa", "ex_importa_retorno_cobranca_caixa", 315, 104},
        ParLeitor{"ex_gera_remessa_cobranca_caixa", "ex_importa_retorno_cobranca_caixav2", 315, 104},
        ParLeitor{"ex_gera_remessa_cobranca_caixav2", "ex_importa_retorno_cobranca_caixa", 315, 104},
        ParLeitor{"ex_gera_remessa_cobranca_caixav2", "ex_importa_retorno_cobranca_caixav2", 315, 104}),
    [](const auto& caso) {
        // Names join both stripped names, plus the layout for CNAB 240 cases, because a writer can
        // repeat. This gives, for example, cnab240_cnab240_layout0 and cnab240_cnab240_layout1.
        return std::string(caso.param.escritor).substr(std::string("ex_gera_remessa_cobranca_").size()) + "_" +
               std::string(caso.param.leitor).substr(std::string("ex_importa_retorno_cobranca_").size()) +
               (caso.param.cnab240 ? "_layout" + std::to_string(caso.param.layout) : std::string());
    });

}  // namespace
}  // namespace quelvora
