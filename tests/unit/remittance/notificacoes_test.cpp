// Notifications: tag replacement, attachments matched to their entity, and a notification that is
// written with every attachment it lists or not at all.
#include "remittance/notificacoes.hpp"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "banco_erp.hpp"

using namespace quelvora;
using namespace quelvora::remessa;

namespace {

// SubstituiVariavelMensagem leaves text without known tags as it is. Tags apply in list order
// regardless of case: the first value brings in <AGENCIA_REMESSA>, and the second turns both it
// and the text's lower-case tag into 1234. The third, differing only in case, finds nothing left
// to replace.
TEST(SubstituiVariavelTest, InListOrderIgnoringCase) {
    TEntidade e;
    EXPECT_EQ(TF_Notify7::SubstituiVariavelMensagem(e.ListaTags.get(), "Sem <TAG>"), "Sem <TAG>");
    e.adicionarTag("<conta_remessa>", "<AGENCIA_REMESSA>-9");
    e.adicionarTag("<AGENCIA_REMESSA>", "1234");
    e.adicionarTag("<Agencia_Remessa>", "nunca");
    EXPECT_EQ(
        TF_Notify7::SubstituiVariavelMensagem(e.ListaTags.get(), "Conta <CONTA_REMESSA> / <agencia_remessa>"),
        "Conta 1234-9 / 1234");
    // Adding a case variant makes a third entry instead of overwriting the second.
    EXPECT_NE(e.ListaTags->procura("<AGENCIA_REMESSA>"), nullptr);
    EXPECT_EQ(e.ListaTags->tamanho(), 3u);
}

// Errors are collected through mostraErro rather than shown. Notification 42 has tags in its
// subject and message, and the next test expects the caller's <Lista_Anexo> value to be replaced
// by the attachment names.
struct NotificarTest : ::testing::Test {
    teste::BancoErp banco;
    QTemporaryDir pasta;
    QStringList erros;
    TF_Notify7 notify{banco.nome()};
    TNotificacoes n;
    void SetUp() override {
        notify.mostraErro = [this](const QString& m) { erros << m; };
        n.chave = "42";
        n.tabela = "ZORFA_FIN.REMESSA";
        n.remetente = "cobranca@zorfa.com.br";
        n.destinatario = "banco@exemplo.com.br";
        n.assunto = "Remessa <CONTA_REMESSA>";
        n.mensagem = "Anexos: <lista_anexo>";
        n.codigoEmpresa = 1;
        n.idProcesso = 1;
        n.Entidade->idEntidade = 42;
        n.Entidade->adicionarTag("<CONTA_REMESSA>", "0012345");
        n.Entidade->adicionarTag("<Lista_Anexo>", "o que o chamador pôs");
    }
    // Writes the file in the temporary folder and returns its full path.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    // Each attachment names the entity it belongs to. Entity 0 and the notification's own 42 are
    // written; entity 7 is left out.
    void anexa(const QString& nome, const QString& caminho, const QVariant& entidade) {
        auto a = std::make_unique<TAnexo>();
        a->nomeArquivo = nome;
        a->caminhoArquivo = caminho;
        a->idEntidade = entidade;
        n.ListaAnexos.adiciona(nome, std::move(a));
    }
    int notificacoes() { return banco.valor("SELECT COUNT(*) FROM ZORFA.NOTIFICACAO").toInt(); }
    int anexos() { return banco.valor("SELECT COUNT(*) FROM ZORFA.NOTIFICACAO_ANEXO").toInt(); }
};

// An empty map writes nothing. Then a.zip and b.zip are stored but outro.zip of entity 7 is not,
// and the message lists the names joined by '; '. Type, sent flag, key and creating user read E,
// 0, 42 and TESTE.
TEST_F(NotificarTest, WritesTheRowAndTheAttachmentsThatBelong) {
    anexa("a.zip", arquivo("a.zip", "AAA"), 0);
    anexa("outro.zip", arquivo("outro.zip", "X"), 7);
    anexa("b.zip", arquivo("b.zip", "BB"), 42);
    EXPECT_FALSE(notify.notificar({}));
    ASSERT_TRUE(notify.notificar({{"42", &n}})) << erros.join("\n").toStdString();
    EXPECT_EQ(banco.valor("SELECT ASSUNTO FROM ZORFA.NOTIFICACAO").toString(), "Remessa 0012345");
    EXPECT_EQ(banco.valor("SELECT MENSAGEM FROM ZORFA.NOTIFICACAO").toString(), "Anexos: a.zip; b.zip");
    EXPECT_EQ(
        banco.valor("SELECT TIPO || ENVIADO || CHAVE || USUARIO_CRIACAO FROM ZORFA.NOTIFICACAO").toString(),
        "E042TESTE");
    EXPECT_EQ(anexos(), 2);
    EXPECT_EQ(
        banco.valor("SELECT ANEXO FROM ZORFA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'b.zip'").toByteArray(),
        "BB");
}

// A listed file that cannot be read gives one error with the notification prefix and leaves no
// notification row.
TEST_F(NotificarTest, UnreadableAttachmentWritesNothing) {
    anexa("falta.zip", pasta.filePath("falta.zip"), 0);
    EXPECT_FALSE(notify.notificar({{"42", &n}}));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith("Erro ao gerar Notificação. Erro: ")) << erros[0].toStdString();
    EXPECT_EQ(notificacoes(), 0);
}

// A trigger refusing every attachment insert makes the whole notification fail. The error names
// the attachment step and carries the database's message, and neither table keeps a row.
TEST_F(NotificarTest, RefusedAttachmentLeavesNoNotificationBehind) {
    banco.execBruto(
        "CREATE TRIGGER ZORFA.TRAVA_ANEXO BEFORE INSERT ON NOTIFICACAO_ANEXO "
        "BEGIN SELECT RAISE(ABORT, 'anexo recusado'); END");
    anexa("a.zip", arquivo("a.zip", "AAA"), 0);
    EXPECT_FALSE(notify.notificar({{"42", &n}}));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith("Erro ao gerar Anexo Notificação. Erro: ")) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains("anexo recusado"));
    EXPECT_EQ(notificacoes(), 0);
    EXPECT_EQ(anexos(), 0);
}

}  // namespace
