// The demo's boleto messages for the Caixa and Sicredi accounts: the message templates (bank row
// 738, the holder row of the template Caixa and Sicredi use, and Sicredi's own row 748) with every
// placeholder, the sales orders and agents the placeholders name, a Caixa wallet on which the bank
// prints the boleto (so every Caixa title carries a message record) and the Sicredi account on the
// writer that sends a message for every title, with a guarantor of its own.
#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {

void insereMensagensBoleto(sqlite3* db) {
    Instrucao banco(db, "INSERT INTO ZORFA_FIN.BANCO (CODIGO_BANCO, NOME, OBSERVACAO_BOLETO) VALUES (738, ?1, ?2)");
    banco.liga(1, "Modelo de mensagem do boleto (Caixa e Sicredi)");
    banco.liga(2, "NF <numero nota>, pedido <numero pedido>, cliente <codigo cliente>, representante <codigo agente>."
                  "<valor abatimento> Após o vencimento cobrar multa de 2% e juros de 0,033% ao dia.");
    banco.executa();
    Instrucao sicredi(db, "UPDATE ZORFA_FIN.BANCO SET OBSERVACAO_BOLETO = ?1 WHERE CODIGO_BANCO = 748");
    sicredi.liga(1, "Referente à NF <numero nota> do pedido <numero pedido>.\r\n"
                    "Cliente <codigo cliente>, representante <codigo agente>.<Valor Abatimento> "
                    "Não receber após 30 dias do vencimento. Após o vencimento cobrar multa de 2% e juros de 0,033% ao dia.");
    sicredi.executa();
    executa(db,
            // every title with an invoice also has a sales order; every Caixa and Sicredi title an agent
            // (titles that already name an order, such as the adding cases' folders, keep theirs)
            "INSERT INTO ZORFA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) "
            "SELECT SEQUENCIAL_TITULO_RECEBER, 70000 + SEQUENCIAL_TITULO_RECEBER FROM ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER "
            "WHERE SEQUENCIAL_PEDIDO IS NULL;"
            "UPDATE ZORFA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = SEQUENCIAL_TITULO_RECEBER "
            "WHERE SEQUENCIAL_PEDIDO IS NULL;"
            "UPDATE ZORFA_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 10 + CODIGO_CLIENTE % 5 "
            "WHERE CODIGO_BANCO IN (104, 748);"
            "UPDATE ZORFA_FIN.CARTEIRA SET IMPRIME_BOLETO = 0, COBRANCA_REGISTRADA = 1 WHERE CODIGO_CARTEIRA = 'CEF14';");
    Instrucao conta(db, "UPDATE ZORFA_FIN.CONTA_CORRENTE SET REMESSA_COBRANCA_ELETRONICA = 'ex_gera_remessa_cobranca_sicrediv1', "
                        "IMPRIME_SACADOR_AVALISTA = 1, SACADOR_AVALISTA = ?1, CPF_CNPJ_AVALISTA = ?2, "
                        "TIPO_PESSOA_AVALISTA = 'J' WHERE SEQUENCIAL_CONTA_CORRENTE = 7");
    conta.liga(1, "Cooperativa Agroindustrial Serra Gaúcha").liga(2, cnpj("884460350001")).executa();
}

}  // namespace quelvora::erp
