// Sending a remittance's XML files against the electronic-document server stand-in: success with
// the archive queued, the server's exception text, and the missing settings in their order.
#include "remittance/envio_xml.hpp"

#include <gtest/gtest.h>
#include <zip.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "banco_erp.hpp"
#include "servidor_nfe.hpp"

using namespace quelvora;
using namespace quelvora::remessa;

namespace {

// banco and http are declared before envio, and members are built in declaration order, so envio
// is built from both after they exist.
struct EnvioXmlTest : ::testing::Test {
    teste::BancoErp banco;
    ferramenta::ServidorNfe servidor;
    ClienteHttpQt http{5000};
    QTemporaryDir pasta;
    EnvioXml envio{banco.nome(), http};
    double remessa = 0;

    // Starts the local XML server, points the parameters' port at it, and sets the cookie it will
    // accept, built from the demo settings. Sending uses a private temporary folder and esperaMs
    // is 0. It then builds remittance 500 for account 1.
    void SetUp() override {
        ASSERT_TRUE(servidor.inicia());
        banco.exec("UPDATE ZORFA_NFE.PARAMETROS SET PORTA = :P", {{"P", servidor.porta()}});
        servidor.esperaCookie(
            "ManagerAPIWeb=cnpj=11222333000181&grupo=ZORFA&usuario=cobranca&senha=demo-edoc;");
        envio.pastaTemporaria = pasta.path();
        envio.esperaMs = 0;
        // A remittance of account 1 holding the first three pending instructions.
        banco.exec(
            "INSERT INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_BANCO, "
            "SEQUENCIAL_CONTA_CORRENTE, DATA, NUMERO_REMESSA) VALUES (500, 1, 237, 1, :D, 2)",
            {{"D", QDateTime(QDate(2024, 10, 5), QTime(9, 0))}});
        // ORDER BY 1 with LIMIT 3 picks the three lowest pending instruction keys of account 1.
        banco.exec(
            "UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 500 WHERE "
            "SEQUENCIAL_INSTRUCAO_RECEBER IN "
            "(SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN "
            "ZORFA_FIN.TITULO_RECEBER T "
            "ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER WHERE I.SEQUENCIAL_REMESSA IS NULL "
            "AND T.SEQUENCIAL_CONTA_CORRENTE = 1 ORDER BY 1 LIMIT 3)");
        remessa = 500;
    }
    // Counts the distinct invoices reached from remittance 500 through title relations and
    // outgoing notes, so an invoice shared by several titles counts once. This is the number of
    // XML files expected.
    int notas() {
        return banco
            .valor(
                "SELECT COUNT(DISTINCT NS.ID_NOTA_FISCAL) FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                "JOIN ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = "
                "I.SEQUENCIAL_TITULO_RECEBER "
                "JOIN ZORFA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                "WHERE I.SEQUENCIAL_REMESSA = 500")
            .toInt();
    }
};

// The start callback gets the total, the last progress value equals it, and the end callback runs.
// The server is asked once per invoice. The stored "XML_500.zip" holds one entry per invoice, and
// the first entry is the first requested access key plus ".xml".
TEST_F(EnvioXmlTest, FetchesEveryInvoiceZipsThemAndQueuesTheNotification) {
    ASSERT_GT(notas(), 0);
    int maximo = -1, ultimo = -1;
    bool terminou = false;
    envio.aoIniciar = [&](int m) { maximo = m; };
    envio.aoProgredir = [&](int v) { ultimo = v; };
    envio.aoTerminar = [&] { terminou = true; };
    ASSERT_TRUE(envio.envia(remessa, 1));
    EXPECT_EQ(maximo, notas());
    EXPECT_EQ(ultimo, notas());
    EXPECT_TRUE(terminou);
    EXPECT_EQ(servidor.chavesPedidas().size(), notas());
    const QByteArray zipBytes =
        banco.valor("SELECT ANEXO FROM ZORFA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'XML_500.zip'")
            .toByteArray();
    zip_error_t e;
    // A freep of 0 keeps libzip from freeing zipBytes' memory. zip_discard closes the archive
    // without writing anything.
    zip_source_t* fonte =
        zip_source_buffer_create(zipBytes.constData(), static_cast<zip_uint64_t>(zipBytes.size()), 0, &e);
    zip_t* z = zip_open_from_source(fonte, ZIP_RDONLY, &e);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(zip_get_num_entries(z, 0), notas());
    EXPECT_STREQ(zip_get_name(z, 0, 0), (servidor.chavesPedidas().first() + ".xml").toUtf8().constData());
    zip_discard(z);
    // The subject shows the account number with leading zeros and the remittance date as
    // dd/MM/yyyy.
    EXPECT_EQ(banco.valor("SELECT ASSUNTO FROM ZORFA.NOTIFICACAO").toString(),
              "XML da remessa da conta 0012345 de 05/10/2024");
    EXPECT_TRUE(
        banco.valor("SELECT MENSAGEM FROM ZORFA.NOTIFICACAO").toString().contains("Anexos: XML_500.zip"));
}

// With "#" as the delimiter, the server's answer for one key is an exception text. All three
// titles are relinked to that invoice so it is surely requested. The message drops the first part
// and joins the next two with a space. aoTerminar still runs, and no notification is stored.
TEST_F(EnvioXmlTest, ServerExceptionStopsWithTheEdocMessage) {
    banco.exec("UPDATE ZORFA_NFE.PARAMETROS SET DELIMITADOR = '#'");
    const QString chave = banco.valor("SELECT MIN(NF.CHAVE_ACESSO) FROM ZORFA_NFE.NOTA_FISCAL NF").toString();
    servidor.respostaPara(chave, "java.lang.exception#Nota não autorizada#consulte o eDoc");
    bool terminou = false;
    envio.aoTerminar = [&] { terminou = true; };
    banco.exec(
        "UPDATE ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = (SELECT "
        "SEQUENCIAL_NOTA_SAIDA "
        "FROM ZORFA_MAT.NOTA_SAIDA NS JOIN ZORFA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
        "WHERE NF.CHAVE_ACESSO = :C) WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER "
        "FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_REMESSA = 500)",
        {{"C", chave}});
    const QString numero =
        banco
            .valor(
                "SELECT NS.NUMERO_NOTA FROM ZORFA_MAT.NOTA_SAIDA NS JOIN ZORFA_NFE.NOTA_FISCAL NF "
                "ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NF.CHAVE_ACESSO = :C",
                {{"C", chave}})
            .toString();
    try {
        envio.envia(remessa, 1);
        FAIL();
    } catch (const ErroEnvioXml& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Problemas ao exportar XML!\rErro ao recuperar xml da nota: " + numero +
                      ", Série: 1. Verifique se a mesma se encontra mesmo Autorizada e na base de dados do "
                      "eDoc! Erro: "
                      "Nota não autorizada consulte o eDoc");
    }
    EXPECT_TRUE(terminou);
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM ZORFA.NOTIFICACAO").toInt(), 0);
}

TEST_F(EnvioXmlTest, MissingSettingsAreReportedInOrder) {
    // Each step fills the setting cleared by the step before and clears the next one, so each
    // message appears only once every earlier check passes. The order is host, port, group, user,
    // password and delimiter, then the account's XML flag, recipient e-mail and auto text, then
    // the notification sender. None of the steps reaches the server.
    const std::pair<const char*, const char*> passos[] = {
        {"UPDATE ZORFA_NFE.PARAMETROS SET HOST = NULL", "Atenção! Host não configurado!"},
        {"UPDATE ZORFA_NFE.PARAMETROS SET HOST = '127.0.0.1', PORTA = NULL",
         "Atenção! Porta não configurada!"},
        {"UPDATE ZORFA_NFE.PARAMETROS SET PORTA = 1, GRUPO = NULL", "Atenção! Grupo não configurado!"},
        {"UPDATE ZORFA_NFE.PARAMETROS SET GRUPO = 'G', USUARIO = NULL", "Atenção! Usuario não configurado!"},
        {"UPDATE ZORFA_NFE.PARAMETROS SET USUARIO = 'U', SENHA = NULL", "Atenção! Senha não configurada!"},
        {"UPDATE ZORFA_NFE.PARAMETROS SET SENHA = 'S', DELIMITADOR = NULL",
         "Atenção! Delimitador não configurado!"},
        {"UPDATE ZORFA_NFE.PARAMETROS SET DELIMITADOR = '|'; UPDATE ZORFA_FIN.CONTA_CORRENTE SET "
         "GERAR_REMESSA_XML_NFE = 0",
         "A conta corrente não está parametrizada para enviar e-mail! Verifique no cadastro de conta "
         "corrente, aba "
         "Impressão Boleto / Cobrança Eletrônica, sub-aba Remessa! Por Favor Verifique!"},
        {"UPDATE ZORFA_FIN.CONTA_CORRENTE SET GERAR_REMESSA_XML_NFE = 1, EMAIL_NOTIFICACAO = NULL",
         "Não foi informado o e-mail do destinatário no cadastro de conta corrente! Por Favor Verifique!"},
        {"UPDATE ZORFA_FIN.CONTA_CORRENTE SET EMAIL_NOTIFICACAO = 'a@b.c', ID_AUTO_TEXTO = NULL",
         "Não foi informado o Auto Texto no cadastro de conta corrente! Por Favor Verifique!"},
        {"UPDATE ZORFA_FIN.CONTA_CORRENTE SET ID_AUTO_TEXTO = 1; UPDATE ZORFA.PROCESSO_NOTIFICACAO SET "
         "REMETENTE_DEFAULT = NULL",
         "Não foi informado o e-mail do rementente na tela de Processo de Notificação! Por Favor Verifique!"},
    };
    for (const auto& [sql, mensagem] : passos) {
        // Steps with two statements are split on "; " and run in order.
        for (const QString& s : QString(sql).split("; ")) banco.exec(s);
        try {
            envio.envia(remessa, 1);
            ADD_FAILURE() << mensagem;
        } catch (const ErroEnvioXml& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
    }
    EXPECT_TRUE(servidor.chavesPedidas().isEmpty());
}

TEST_F(EnvioXmlTest, AServerSettingThatWouldBreakTheHeaderIsRefused) {
    // A CR LF in the password is refused before any request, and the message does not repeat the
    // value.
    banco.exec("UPDATE ZORFA_NFE.PARAMETROS SET SENHA = :S", {{"S", "x\r\nX-Injetado: 1"}});
    try {
        envio.envia(remessa, 1);
        FAIL();
    } catch (const ErroEnvioXml& e) {
        EXPECT_STREQ(e.what(), "Atenção! Parâmetros do servidor de XML inválidos!");
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("X-Injetado"));
    }
    EXPECT_TRUE(servidor.chavesPedidas().isEmpty());
}

TEST_F(EnvioXmlTest, CookieSeparatorsInTheSettingsAreRefused) {
    // "&" or "=" in the password would change the cookie's fields, so both values are refused
    // before any request is made.
    for (const char* senha : {"a&usuario=admin", "x=y"}) {
        banco.exec("UPDATE ZORFA_NFE.PARAMETROS SET SENHA = :S", {{"S", senha}});
        EXPECT_THROW(envio.envia(remessa, 1), ErroEnvioXml) << senha;
    }
    EXPECT_TRUE(servidor.chavesPedidas().isEmpty());
}

// A proxy that echoes the request in its error page must not bring the cookie to the user's screen.
TEST_F(EnvioXmlTest, AnHttpErrorShowsTheStatusNotTheAnswersBody) {
    // The server now expects another cookie, so it answers 401 and echoes the request in its error
    // page. The exception must give the status and none of the cookie's contents.
    servidor.esperaCookie("outro");
    servidor.ecoaPedidoNoErro(true);
    try {
        envio.envia(remessa, 1);
        FAIL();
    } catch (const ErroEnvioXml& e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.contains("401")) << e.what();
        EXPECT_FALSE(m.contains("senha") || m.contains("demo-edoc") || m.contains("Cookie")) << e.what();
    }
}

// Each sending works in a private folder of its own, removed afterwards; a link planted where an
// older version kept its fixed folder is neither followed nor touched.
TEST_F(EnvioXmlTest, ThePrivateFolderGoesAndPlantedLinksAreNotFollowed) {
    // "pasta_xml" inside the temporary folder is a link to another folder holding a file. After
    // sending, the link is the only entry left there, and the other folder's file is unchanged.
    QTemporaryDir alheia;
    const QString alvo = alheia.filePath("alvo.txt");
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("intocado");
    f.close();
    ASSERT_TRUE(QFile::link(alheia.path(), QDir(pasta.path()).filePath("pasta_xml")));
    ASSERT_TRUE(envio.envia(remessa, 1));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{"pasta_xml"});
    EXPECT_EQ(QDir(alheia.path()).entryList(QDir::Files), QStringList{"alvo.txt"});
    QFile lido(alvo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), "intocado");
}

// cookie puts the four settings into one ManagerAPIWeb line ending in ";". textoExcecao drops the
// first part and joins the next two with a space, keeping any later delimiter in the text.
TEST(CookieTest, LineAndExceptionText) {
    EXPECT_EQ(EnvioXml::cookie("1122", "G", "u", "s3nha"),
              "ManagerAPIWeb=cnpj=1122&grupo=G&usuario=u&senha=s3nha;");
    EXPECT_EQ(EnvioXml::textoExcecao("Exception|parte um|resto|mais", "|"), "parte um resto|mais");
}

}  // namespace
