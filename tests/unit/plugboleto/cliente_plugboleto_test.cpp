// Sending the demo's PlugBoleto remittances against the stand-in of the service: manual and
// automatic modes, remittance (99), write-off (98) and change batches, the pauses before the
// consultations (on a clock the test controls), error statuses, a malformed answer, a time-out,
// and the database rows after each. The token never shows in a message.
#include "remittance/plugboleto.hpp"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "banco_erp.hpp"
#include "servidor_plugboleto.hpp"

using namespace quelvora;
using namespace quelvora::remessa;
namespace pb = quelvora::plugboleto;

namespace {

// The pauses, on the test's clock: each one is written to the log between the requests.
struct EsperaRegistrada : pb::Espera {
    // The same list the logging client writes to, so pauses and requests sit in one list in the
    // order they happened.
    QStringList& log;
    explicit EsperaRegistrada(QStringList& l) : log(l) {}
    // Records the requested milliseconds instead of sleeping, so tests run without waiting and can
    // check each pause's length.
    void espera(int ms) override { log << QStringLiteral("espera %1").arg(ms); }
};

// The real client, with each request written to the log as it starts.
struct ClienteRegistrado : pb::ClienteHttpPlugBoleto {
    std::unique_ptr<pb::ClienteHttpPlugBoleto> real;
    QStringList& log;
    ClienteRegistrado(std::unique_ptr<pb::ClienteHttpPlugBoleto> r, QStringList& l) : real(std::move(r)), log(l) {}
    // The entry is written before forwarding, so a request that fails or times out still shows in
    // the log.
    QByteArray get(const QString& c) override {
        log << "GET " + c;
        return real->get(c);
    }
    QByteArray post(const QString& c, const QByteArray& corpo) override {
        log << "POST " + c;
        return real->post(c, corpo);
    }
};

struct Interacao : InteracaoPlugBoleto {
    QString pasta;
    bool cancela = false;
    QStringList informacoes, advertencias, propostas;
    void informacao(const QString& t, const QString& m) override { informacoes << t + ": " + m; }
    void advertencia(const QString& m) override { advertencias << m; }
    // Records the proposed name; with cancela set it returns no path as a cancelled choice would,
    // otherwise a path in the test's temporary folder.
    std::optional<QString> salvaArquivo(const QString& nome, const QString&) override {
        propostas << nome;
        if (cancela) return std::nullopt;
        return QDir(pasta).filePath(nome);
    }
};

struct PlugBoletoClienteTest : ::testing::Test {
    teste::BancoErp banco;
    ferramenta::ServidorPlugBoleto servidor;
    QTemporaryDir pasta;
    QStringList log;
    EsperaRegistrada relogio{log};
    Interacao interacao;
    pb::ConfiguracaoPlugBoleto config;
    std::vector<std::string> mensagens;

    // A failed start stops the test at once; the server then accepts only the demo credentials
    // given here, which is why a wrong token gets HTTP 401.
    void SetUp() override {
        ASSERT_TRUE(servidor.inicia());
        servidor.esperaCredenciais(ferramenta::kCnpjPlugBoletoDemo, ferramenta::kTokenPlugBoletoDemo,
                                   ferramenta::kCnpjPlugBoletoDemo);
        servidor.registraDemo();
        config.enderecoBase = servidor.endereco();
        config.tokenSh = QString::fromLatin1(ferramenta::kTokenPlugBoletoDemo);
        config.limiteMs = 5000;
        interacao.pasta = pasta.path();
    }
    void TearDown() override {
        // Every kept failure message is searched for the demo token.
        for (const std::string& m : mensagens) EXPECT_EQ(m.find(ferramenta::kTokenPlugBoletoDemo), std::string::npos) << m;
    }
    // Each envia calls this anew, so a change to config made earlier in a test reaches the clients
    // built for that sending; each client made is the Qt client wrapped so its requests are
    // logged.
    OpcoesPlugBoleto opcoes() {
        OpcoesPlugBoleto o;
        o.clientes = [this, qt = pb::fabricaClientesQt(config, nullptr)] {
            return std::make_unique<ClienteRegistrado>(qt(), log);
        };
        o.espera = &relogio;
        // Automatic mode writes its local copy here, inside the temporary folder.
        o.pastaAutomatica = pasta.filePath(QStringLiteral("automatica"));
        return o;
    }
    qint64 remessa(int conta, int numero) {
        return banco
            .valor("SELECT SEQUENCIAL_REMESSA FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_CONTA_CORRENTE = :C AND "
                   "NUMERO_REMESSA = :N",
                   {{"C", conta}, {"N", numero}})
            .toLongLong();
    }
    // Remittances are addressed by their key, looked up by account and number through remessa().
    ResultadoPlugBoleto envia(qint64 r) { return EnviaRemessaPlugBoleto(data::conexao(banco.nome()), r, interacao, opcoes()); }
    // Runs a sending that must fail; keeps its message for the token check.
    template <class E>
    std::string falha(qint64 r) {
        // Only messages of the expected type are kept for the token check; any other exception, or
        // none, fails the test with an empty result.
        try {
            (void)envia(r);
        } catch (const E& e) {
            mensagens.push_back(e.what());
            return e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "outra exceção: " << e.what();
            return {};
        }
        ADD_FAILURE() << "não falhou";
        return {};
    }
    QString coluna(const char* nome, qint64 r) {
        return banco.valor(QStringLiteral("SELECT %1 FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :R").arg(nome),
                           {{"R", r}})
            .toString();
    }
    // Ordered by the error rows' id, so the list follows the order in which they were written.
    QStringList erros(qint64 r) {
        QStringList l;
        const data::Tabela t = data::consulta(banco.nome(),
                                              "SELECT ERRO FROM ZORFA_FIN.ERROS_REMESSA_PLUGBOLETO WHERE SEQUENCIAL_REMESSA = :R "
                                              "ORDER BY ID_ERROS_REMESSA_PLUGBOLETO",
                                              {{"R", r}});
        for (const auto& linha : t.linhas) l << linha[0].toString();
        return l;
    }
    QString tipoTitulo(const char* id) {
        return banco.valor("SELECT TIPO_REMESSA FROM ZORFA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO = :I", {{"I", id}})
            .toString();
    }
    // Body of the first logged request whose method and path start with rota, or empty when none
    // matches.
    QByteArray corpoDe(const char* rota) {
        for (const auto& p : servidor.pedidos())
            if (QString::fromLatin1(p.metodo + ' ' + p.caminho).startsWith(QLatin1String(rota))) return p.corpo;
        return {};
    }
};

TEST_F(PlugBoletoClienteTest, ManualRemittanceSavesTheServicesFileAndTakesItsState) {
    const qint64 r = remessa(780, 1);
    ASSERT_EQ(envia(r), ResultadoPlugBoleto::Enviado);
    // A manual remittance first queries the state of its three boletos in one GET, then posts the
    // batch; no pause comes between them.
    EXPECT_EQ(log, QStringList({"GET /api/v1/boletos?IdIntegracao=PBM0001,PBM0002,PBM0009", "POST /api/v1/remessas/lote"}));
    EXPECT_EQ(corpoDe("POST /api/v1/remessas/lote"), R"(["PBM0001","PBM0002","PBM0009"])");
    // The content type and the three headers, in this order, on every request.
    for (const auto& p : servidor.pedidos()) {
        QList<QByteArray> nomes;
        for (const auto& [nome, valor] : p.cabecalhos)
            if (QList<QByteArray>{"content-type", "cnpj-sh", "token-sh", "cnpj-cedente"}.contains(nome.toLower())) nomes << nome.toLower();
        EXPECT_EQ(nomes, (QList<QByteArray>{"content-type", "cnpj-sh", "token-sh", "cnpj-cedente"}));
    }
    // Exactly one file name is proposed, and with cancela unset the file is saved under it.
    ASSERT_EQ(interacao.propostas.size(), 1);
    const QString arquivo = pasta.filePath(interacao.propostas[0]);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("01REMESSAREMESSA PLUGBOLETO 1\r\n1PBM0001 SACADO JOS\xc9 DA CONCEI\xc7\xc3O\r\n"));
    EXPECT_TRUE(conteudo.endsWith("\r\n9\r\n"));
    // State G with its message marks the remittance generated; the saved path, the text, the send
    // date and the user are stored too.
    EXPECT_EQ(coluna("SITUACAO", r), "G");
    EXPECT_EQ(coluna("MENSAGEM", r), "Remessa gerada com sucesso");
    EXPECT_EQ(coluna("NOME_ARQUIVO", r), arquivo);
    EXPECT_TRUE(coluna("ARQUIVO", r).contains(QStringLiteral("JOSÉ DA CONCEIÇÃO")));
    EXPECT_EQ(coluna("DATA_ENVIO", r).left(10), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_FALSE(coluna("USUARIO", r).isEmpty());
    // The folder chosen for the file becomes the company's remittance folder, stored with a
    // trailing slash.
    EXPECT_EQ(banco.valor("SELECT DIRETORIO_REMESSA FROM ZORFA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1").toString(),
              pasta.path() + '/');
    EXPECT_TRUE(erros(r).isEmpty());  // the rejected boleto is left out when others went
    // No rows under key 7 remain in ZORFA.CLAUSULA_IN after the sending.
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 7").toInt(), 0);
}

TEST_F(PlugBoletoClienteTest, ManualRemittanceWithEveryBoletoRefusedRecordsOneErrorEachAndKeepsTheState) {
    servidor.registraBoleto("PBM0001", "FALHA");
    servidor.registraBoleto("PBM0002", "REJEITADO");
    const qint64 r = remessa(780, 1);
    // With every boleto refused no file is offered, even though cancela would refuse one.
    interacao.cancela = true;
    ASSERT_EQ(envia(r), ResultadoPlugBoleto::Enviado);
    EXPECT_TRUE(interacao.propostas.isEmpty());
    EXPECT_EQ(coluna("SITUACAO", r), "");
    const QStringList e = erros(r);
    // One error row per refused boleto: the integration id followed by the service's answer, kept
    // with its escapes undecoded.
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0], R"(PBM0001{"mensagem":"Boleto\u0020n\u00E3o\u0020pode\u0020ser\u0020enviado","situacao":"FALHA"})");
    EXPECT_EQ(e[2], R"(PBM0009{"mensagem":"Boleto\u0020n\u00E3o\u0020pode\u0020ser\u0020enviado","situacao":"REJEITADO"})");
}

TEST_F(PlugBoletoClienteTest, ManualWriteOffConsultsItsProtocolWithoutQuotesAfterTheWait) {
    // The server returns its write-off protocol wrapped in quotes; the consultation path must
    // carry it without them.
    servidor.protocoloBaixaComAspas(true);
    const qint64 r = remessa(780, 2);
    interacao.cancela = true;
    ASSERT_EQ(envia(r), ResultadoPlugBoleto::Enviado);
    // State query, batch post, a 2500 ms pause, then the protocol consultation.
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[1], "POST /api/v1/boletos/baixa/lote");
    EXPECT_EQ(log[2], "espera 2500");
    EXPECT_TRUE(log[3].startsWith("GET /api/v1/boletos/baixa/lote/BX")) << log[3].toStdString();
    EXPECT_FALSE(log[3].contains('\''));
    EXPECT_EQ(coluna("SITUACAO", r), "G");
    EXPECT_EQ(coluna("NOME_ARQUIVO", r), interacao.propostas.value(0));  // cancelled: the proposed name, no folder
    // The server now holds the written-off boleto as BAIXADO.
    EXPECT_EQ(servidor.situacao("PBM0003"), "BAIXADO");
}

TEST_F(PlugBoletoClienteTest, ManualChangeBatchesPostTheirDocumentMarkTheTitlesAndConsultAfterTheWait) {
    struct Caso {
        int numero;
        const char* id;
        const char* corpo;
    };
    const Caso casos[] = {
        {3, "PBM0004", R"({"Tipo":"0","Boletos":[{"IdIntegracao":"PBM0004","TituloDataVencimento":"31/12/2030"}]})"},
        {4, "PBM0005", R"({"Tipo":"1","Boletos":[{"IdIntegracao":"PBM0005","TituloValor":"1.234,50"}]})"},
        {5, "PBM0006", R"({"Tipo":"2","Boletos":[{"IdIntegracao":"PBM0006","TituloValorAbatimento":"10,00"}]})"},
    };
    for (const Caso& c : casos) {
        // The log is cleared per case, so each case's three entries are checked on their own.
        log.clear();
        const qint64 r = remessa(780, c.numero);
        // The title starts as SM and must be PA once its change batch is accepted.
        ASSERT_EQ(tipoTitulo(c.id), "SM");
        ASSERT_EQ(envia(r), ResultadoPlugBoleto::Enviado);
        EXPECT_EQ(servidor.pedidos().last().metodo, "GET");
        // The last request is the consultation, so the one before it is the batch post whose body
        // is compared; dates and amounts go as text in the shown formats.
        EXPECT_EQ(servidor.pedidos()[servidor.pedidos().size() - 2].corpo, QByteArray(c.corpo));
        // Change batches skip the state query: post, a 5000 ms pause, then the consultation.
        ASSERT_EQ(log.size(), 3);
        EXPECT_EQ(log[0], "POST /api/v1/boletos/altera/lote");
        EXPECT_EQ(log[1], "espera 5000");
        EXPECT_TRUE(log[2].startsWith("GET /api/v1/boletos/altera/lote/AL"));
        EXPECT_EQ(tipoTitulo(c.id), "PA");
        EXPECT_EQ(coluna("SITUACAO", r), "G");
    }
}

TEST_F(PlugBoletoClienteTest, RefusedChangeBatchWarnsAndLeavesTitlesUnmarked) {
    // A 422 on the change post abandons the sending with the warning, leaving the title and the
    // state untouched.
    servidor.respondeStatus("POST /api/v1/boletos/altera/lote", 422);
    const qint64 r = remessa(780, 3);
    EXPECT_EQ(envia(r), ResultadoPlugBoleto::Abandonado);
    EXPECT_EQ(interacao.advertencias,
              QStringList({"Não Existe a Instrução 780 Cadastrada para o Banco Selecionado ou Existe Titulo(s) não "
                           "transmitidos para o Plug Boleto"}));
    EXPECT_EQ(tipoTitulo("PBM0004"), "SM");
    EXPECT_EQ(coluna("SITUACAO", r), "");
}

TEST_F(PlugBoletoClienteTest, AutomaticBatchesAreRecordedAsSentAndOnlyTheLastIsKeptLocally) {
    servidor.respondeCorpo("POST /api/v1/boletos/baixa/lote", "isto não é JSON");  // never read
    // Account 781 sends in automatic mode: the batch is posted and recorded as sent (E) without a
    // consultation or a saved file.
    const qint64 r1 = remessa(781, 1), r2 = remessa(781, 2);
    ASSERT_EQ(envia(r1), ResultadoPlugBoleto::Enviado);
    EXPECT_EQ(log, QStringList({"GET /api/v1/boletos?IdIntegracao=PBA0001,PBA0002", "POST /api/v1/remessas/lote"}));
    EXPECT_EQ(coluna("SITUACAO", r1), "E");
    EXPECT_EQ(coluna("MENSAGEM", r1), "Remessa Encaminhada ao Banco");
    // The stored name is built from the remittance key, and ARQUIVO holds the posted body followed
    // by CRLF.
    EXPECT_EQ(coluna("NOME_ARQUIVO", r1), QStringLiteral("Remessa Automatica %1").arg(r1));
    EXPECT_EQ(coluna("ARQUIVO", r1), "[\"PBA0001\",\"PBA0002\"]\r\n");
    ASSERT_EQ(envia(r2), ResultadoPlugBoleto::Enviado);
    EXPECT_EQ(interacao.informacoes, QStringList(2, "PlugBoleto Automático: Remessa Automática enviada ao PlugBoleto com sucesso!"));
    // The local copy has one fixed name, so the second sending replaces the first's content.
    QFile f(pasta.filePath(QStringLiteral("automatica/QUELVORARemessaAutomatica.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "[\"PBA0003\"]\r\n");
    // The copy is closed to group and others, and the folder holds only that one file, hidden ones
    // included.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("automatica"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(PlugBoletoClienteTest, AutomaticChangeBatchMarksItsTitles) {
    const qint64 r = remessa(781, 3);
    ASSERT_EQ(envia(r), ResultadoPlugBoleto::Enviado);
    // An automatic change batch is only posted: no pause and no consultation, yet its titles are
    // marked PA.
    EXPECT_EQ(log, QStringList({"POST /api/v1/boletos/altera/lote"}));
    EXPECT_EQ(tipoTitulo("PBA0004"), "PA");
    EXPECT_EQ(coluna("SITUACAO", r), "E");
}

TEST_F(PlugBoletoClienteTest, ErrorStatusOfTheStateQueryStopsBeforeTheBatch) {
    // A 500 on the state query throws before the batch is posted, which the single log entry
    // shows.
    servidor.respondeStatus("GET /api/v1/boletos", 500);
    const qint64 r = remessa(780, 1);
    const std::string m = falha<pb::ErroHttpPlugBoleto>(r);
    EXPECT_NE(m.find("HTTP 500"), std::string::npos) << m;
    EXPECT_EQ(log.size(), 1);
    EXPECT_EQ(coluna("SITUACAO", r), "");
    // Key 7 of ZORFA.CLAUSULA_IN is cleared even when the sending fails.
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 7").toInt(), 0);
}

TEST_F(PlugBoletoClienteTest, MalformedResultAfterTheBatchSaysTheServiceHasIt) {
    // The batch post succeeds but its answer is not JSON: the message must say the service has the
    // batch, and nothing is recorded.
    servidor.respondeCorpo("POST /api/v1/remessas/lote", "<html>Erro interno</html>");
    const qint64 r = remessa(780, 1);
    const std::string m = falha<ErroRegistroPlugBoleto>(r);
    EXPECT_NE(m.find("O PlugBoleto recebeu o lote"), std::string::npos) << m;
    EXPECT_NE(m.find("não é um documento JSON válido"), std::string::npos) << m;
    EXPECT_EQ(coluna("SITUACAO", r), "");
    EXPECT_TRUE(erros(r).isEmpty());
}

TEST_F(PlugBoletoClienteTest, RecordingThatFailsAfterAcceptanceNamesTheProtocolAndWritesNothing) {
    servidor.registraBoleto("PBM0003", "REJEITADO");
    // Deleting the sequence row of the error table makes writing the rejected boleto's error fail
    // after the service accepted the write-off.
    banco.execBruto("DELETE FROM main.QV_SEQUENCIA WHERE NOME = 'ZORFA_FIN.SQ_ERROS_REMESSA_PLUGBOLETO'");
    const qint64 r = remessa(780, 2);
    const std::string m = falha<ErroRegistroPlugBoleto>(r);
    // The message names the write-off protocol and warns not to resend, and no error row is left
    // behind.
    EXPECT_NE(m.find("(protocolo BX"), std::string::npos) << m;
    EXPECT_NE(m.find("Não envie o lote novamente"), std::string::npos) << m;
    EXPECT_TRUE(erros(r).isEmpty());
}

TEST_F(PlugBoletoClienteTest, SlowServiceEndsInATimeOutWithoutFreezing) {
    // 300 ms against a 3000 ms delay on the state query ends in a time-out after that one request.
    config.limiteMs = 300;
    servidor.atrasa("GET /api/v1/boletos", 3000);
    const qint64 r = remessa(780, 1);
    const std::string m = falha<pb::ErroHttpPlugBoleto>(r);
    EXPECT_NE(m.find("não respondeu"), std::string::npos) << m;
    EXPECT_EQ(log.size(), 1);
    config.limiteMs = 5000;
    // With the limit back at 5000 ms, a 100 ms delay is answered in time and the same remittance
    // goes through.
    servidor.atrasa("GET /api/v1/boletos", 100);  // slow, but in time
    EXPECT_EQ(envia(r), ResultadoPlugBoleto::Enviado);
}

TEST_F(PlugBoletoClienteTest, WrongTokenIsRefusedAndNeverShown) {
    // A wrong token is refused with HTTP 401, and its text must not appear in the message.
    config.tokenSh = QStringLiteral("ffffffffffffffffffffffffffffffff");
    const std::string m = falha<pb::ErroHttpPlugBoleto>(remessa(780, 1));
    EXPECT_NE(m.find("HTTP 401"), std::string::npos) << m;
    EXPECT_EQ(m.find("ffffffff"), std::string::npos) << m;
}

TEST_F(PlugBoletoClienteTest, OtherAccountsAndMixedOrUnknownOperationsAreNotSent) {
    // A remittance of account 1 is ignored without any request.
    EXPECT_EQ(envia(banco.valor("SELECT MIN(SEQUENCIAL_REMESSA) FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_CONTA_CORRENTE = 1")
                        .toLongLong()),
              ResultadoPlugBoleto::Ignorado);
    // Moving remittance 2's instructions into remittance 1 mixes two operations in one remittance,
    // which is abandoned.
    banco.exec("UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = :R WHERE SEQUENCIAL_REMESSA = :S",
               {{"R", remessa(780, 1)}, {"S", remessa(780, 2)}});
    EXPECT_EQ(envia(remessa(780, 1)), ResultadoPlugBoleto::Abandonado);
    // Clearing the operation code of instruction 780 leaves the remittance with an unknown
    // operation, abandoned with the warning.
    banco.exec("UPDATE ZORFA_FIN.INSTRUCAO_COBRANCA SET OCORRENCIA_PLUGBOLETO = NULL WHERE CODIGO_INSTRUCAO_COBRANCA = 780");
    EXPECT_EQ(envia(remessa(780, 3)), ResultadoPlugBoleto::Abandonado);
    EXPECT_EQ(interacao.advertencias.last(), "Esse Tipo de Instrução não esta Cadastrada! Verifique");
    // None of the three cases reached the server.
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

TEST(PlugBoletoConfiguracao, AddressMustBeHttpsAndMessagesNeverShowTheToken) {
    pb::ConfiguracaoPlugBoleto c;
    c.tokenSh = QStringLiteral("0123456789abcdef0123456789abcdef");
    // The default address with this token is accepted.
    EXPECT_NO_THROW(pb::validaConfiguracao(c));
    c.enderecoBase = QStringLiteral("http://127.0.0.1:8080");
    EXPECT_NO_THROW(pb::validaConfiguracao(c));
    // Plain http to another host, another scheme, an address with a path, and text that is no
    // address are all refused.
    for (const char* e : {"http://plugboleto.com.br", "ftp://127.0.0.1", "https://x.com/api", "nada"}) {
        c.enderecoBase = QString::fromLatin1(e);
        EXPECT_THROW(pb::validaConfiguracao(c), quelvora::Erro) << e;
    }
    c.enderecoBase = QStringLiteral("https://plugboleto.com.br");
    // This token is refused, and the message must not contain it.
    c.tokenSh = QStringLiteral("SEGREDO-0123456789ABCDEF");
    try {
        pb::validaConfiguracao(c);
        ADD_FAILURE();
    } catch (const quelvora::Erro& e) {
        EXPECT_EQ(std::string(e.what()).find("SEGREDO"), std::string::npos) << e.what();
    }
}

// The settings from the configuration file (private to its owner when it holds the token), the
// environment overriding it.
TEST(PlugBoletoConfiguracao, ReadFromTheConfigurationFileAndTheEnvironment) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("quelvora.conf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("senha_papel=ABC123\nplugboleto_endereco_base=https://plugboleto.exemplo.com.br\n"
            "plugboleto_token_sh=00112233445566778899aabbccddeeff\nplugboleto_limite_segundos=15\n");
    f.close();
    const QByteArray antes = qgetenv("QUELVORA_CONFIG");
    qputenv("QUELVORA_CONFIG", arquivo.toLocal8Bit());
    // The file holds the token and is readable by others, so reading it must fail without the
    // token in the message.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    try {
        (void)pb::leConfiguracaoPlugBoleto();
        ADD_FAILURE() << "arquivo legível por outros aceito";
    } catch (const quelvora::Erro& e) {
        EXPECT_EQ(std::string(e.what()).find("00112233"), std::string::npos) << e.what();
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    pb::ConfiguracaoPlugBoleto c = pb::leConfiguracaoPlugBoleto();
    EXPECT_EQ(c.enderecoBase, "https://plugboleto.exemplo.com.br");
    EXPECT_EQ(c.tokenSh, "00112233445566778899aabbccddeeff");
    // cnpjSh is not in the file, yet comes out with this value.
    EXPECT_EQ(c.cnpjSh, "95945869695551");
    // The limit is given in seconds and kept in milliseconds: 15 becomes 15000.
    EXPECT_EQ(c.limiteMs, 15000);
    // The environment variable overrides the cedent's CNPJ on the next read.
    qputenv("QUELVORA_PLUGBOLETO_CNPJ_CEDENTE", "11222333000181");
    c = pb::leConfiguracaoPlugBoleto();
    EXPECT_EQ(c.cnpjCedente, "11222333000181");
    qunsetenv("QUELVORA_PLUGBOLETO_CNPJ_CEDENTE");
    // The environment is restored so later tests read their own configuration.
    if (antes.isNull()) qunsetenv("QUELVORA_CONFIG");
    else qputenv("QUELVORA_CONFIG", antes);
}

}  // namespace
