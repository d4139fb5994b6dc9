// Demo settings for sending a remittance's electronic-invoice XML files by e-mail: company 1's
// electronic-document server (the stand-in a developer starts with "quelvora tela
// --servidor-nfe-demo"), the main Bradesco account's recipient, auto-text and notification process.
// The server's credentials are demo values of the demo database, as the ERP keeps them.
#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {

void insereEnvioXml(sqlite3* db) {
    Instrucao nfe(
        db,
        "INSERT INTO ZORFA_NFE.PARAMETROS (CODIGO_EMPRESA, HOST, PORTA, GRUPO, USUARIO, SENHA, DELIMITADOR) "
        "VALUES (1, '127.0.0.1', ?1, 'ZORFA', 'cobranca', 'demo-edoc', '|')");
    nfe.liga(1, static_cast<std::int64_t>(kPortaNfeDemo)).executa();
    executa(db,
            "INSERT INTO ZORFA.AUTO_TEXTO VALUES (1, 'XML da remessa da conta <CONTA_REMESSA> de "
            "<DATA_REMESSA>', "
            "'Prezados,\n\nSeguem os XML das notas fiscais da remessa de <DATA_REMESSA> da conta "
            "<CONTA_REMESSA>, "
            "agência <AGENCIA_REMESSA>.\nAnexos: <LISTA_ANEXO>\n\nZorfa Distribuição de Alimentos Ltda');"
            "UPDATE ZORFA_FIN.CONTA_CORRENTE SET GERAR_REMESSA_XML_NFE = 1, EMAIL_NOTIFICACAO = "
            "'cobranca@bradesco.com.br', "
            "ID_AUTO_TEXTO = 1, ID_PROCESSO_NOTIFICACAO = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 1;");
}

}  // namespace quelvora::erp
