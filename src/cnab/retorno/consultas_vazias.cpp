// Lookups over an empty ERP database.
#include "cnab/retorno/consultas_vazias.hpp"

namespace quelvora::cnab::retorno {

// Every column name that ColunasTitulo looks up is in this list, so a query built with these
// columns passes that lookup instead of throwing ErroCampoNaoEncontrado.
std::vector<std::string> colunasLocalizaTitulo() {
    return {"SEQUENCIAL_TITULO_RECEBER",
            "CODIGO_EMPRESA",
            "CODIGO_EMPRESA_LOCAL",
            "NUMERO_TITULO",
            "NOSSO_NUMERO",
            "VALOR",
            "VALOR_MORA_DIARIA",
            "PORCENTAGEM_MORA_DIARIA",
            "DATA_BAIXA",
            "DATA_DESCONTO",
            "DESCONTO",
            "DATA_VENCIMENTO",
            "QTD_RECEBIMENTO",
            "SEQUENCIAL_CONTA_CORRENTE",
            "NUMERO_CONTA",
            "DIGITO_CONTA",
            "CODIGO_AGENCIA",
            "DIGITO_AGENCIA",
            "CODIGO_ESPECIE_MOVIMENTO",
            "CODIGO_HISTORICO",
            "CODIGO_TIPO_BAIXA",
            "CONTA_ACRESCIMO1",
            "TIPO_DESCONTO_COBRANCA",
            "INSTRUCAO_ABATIMENTO_COBRANCA",
            "CONTA_DESCONTO1",
            "CARTEIRA_TITULO",
            "CARTEIRA_ESP_COBRANCA"};
}

// The empty title query is named qryLocalizaTitulo and has the columns above but no rows.
ConsultasVazias::ConsultasVazias() : m_titulo("qryLocalizaTitulo", colunasLocalizaTitulo()) {}

// Pre-increment: the first call returns 1, then 2, 3 and so on; the name is ignored, so every name
// shares one counter.
std::int64_t ConsultasVazias::proximoSequencial(std::string_view) {
    return ++m_sequencia;
}

}  // namespace quelvora::cnab::retorno
