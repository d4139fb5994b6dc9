// The remittance context a writer receives: what the remittance detail screen holds for it. The
// host (or the library's generation step) fills it and passes the address of a variable holding
// it to a writer export.
#pragma once

#include <string>

#include "quelvora/componentes.hpp"
#include "quelvora/consulta.hpp"
#include "quelvora/erros.hpp"

class TF_ArquivoRemessaDetalhe {
public:
    virtual ~TF_ArquivoRemessaDetalhe() = default;

    std::string nome_arquivo;  // full path of the file to create (UTF-8)
    RadioGroup rgLayout;

    quelvora::RowSource* qryRemessaCNAB400 = nullptr;  // the title query of the remittance
    quelvora::RowSource* Q_ArquivoItau = nullptr;
    quelvora::RowSource* Q_ArquivoReal = nullptr;
    quelvora::RowSource* Q_BradescoRegistro7 = nullptr;  // guarantor address, parameter CNPJ
    quelvora::RowSource* Q_Parametros = nullptr;
    quelvora::RowSource* Q_Banco = nullptr;
    quelvora::RowSource* Q_DigitoKobold = nullptr;  // Kobold nosso número check digit, parameter P_NUMERO
    // The boleto message of the Caixa and Sicredi writers: the bank's message template (parameter
    // CODIGO_BANCO) and the title's invoice, order, customer and agent (parameter
    // sequencial_titulo_receber).
    quelvora::RowSource* Q_ObservacaoBoleto = nullptr;
    quelvora::RowSource* Q_NotaTitulo = nullptr;
    quelvora::RowSource* Q_PedidoTitulo = nullptr;
    quelvora::RowSource* Q_ClienteAgenteTitulo = nullptr;
    // The newest boleto message of a title (parameter SEQ_TIT), read by the Banco Paulista writer.
    quelvora::RowSource* Q_MensagemBoleto = nullptr;
};
