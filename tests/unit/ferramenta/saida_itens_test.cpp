// The item formats other tools read: JSON Lines with the item's column names as keys.
#include <gtest/gtest.h>

#include <sstream>

#include "quelvora/retorno.hpp"
#include "saida_itens.hpp"

namespace quelvora::ferramenta {
namespace {

class Saida : public ::testing::Test {
protected:
    Saida() {
        auto col = [this](std::string_view n) { return itens.indice(n); };
        itens.Append();
        itens.define(col("LINHA"), std::int64_t{2});
        itens.define(col("SEU_NUMERO"), std::string("A\"B, ção"));
        itens.define(col("DATA_MOVIMENTO"), Data{2024, 5, 15});
        itens.define(col("VALOR_PAGO"), 1450.1);
        itens.define(col("VALOR_DESPESA"), 0.0);
        itens.define(col("EXCLUIDO"), std::int64_t{1});  // the host's own: not printed
        itens.Post();
    }
    std::string escreve(FormatoItens f) {
        std::ostringstream s;
        escreveItens(itens, f, s);
        return s.str();
    }
    ClientDataSet itens{definicaoItemRetorno()};
};

TEST_F(Saida, jsonLines) {
    EXPECT_EQ(
        escreve(FormatoItens::Json),
        R"({"LINHA":2,"SEU_NUMERO":"A\"B, ção","NOSSO_NUMERO":null,"NOSSO_NUMERO_CORRESPONDENTE":null,)"
        R"("SEQUENCIAL_TITULO_RECEBER":null,"SEQUENCIAL_CONTA_CORRENTE":null,"SEQUENCIAL_CONTA_ORIGINAL":null,)"
        R"("CODIGO_EMPRESA_BANCO":null,"IDENTIFICACAO_EMPRESA":null,"CARTEIRA_BANCO":null,"CODIGO_OCORRENCIA":null,)"
        R"("DATA_MOVIMENTO":"2024-05-15","DATA_OPERACAO":null,"DATA_CREDITO":null,"VALOR_PAGO":1450.1,)"
        R"("VALOR_DESPESA":0,"VALOR_DESCONTO":null,"VALOR_ENCARGOS":null,"MOTIVO_REJEICAO":null,)"
        R"("EXECUTA_RET_INSTRUCAO":null,"EXECUTA_MOV_BANCARIO":null,"TIPO_COBRANCA1":null,"TIPO_COBRANCA2":null,)"
        R"("NUMERO_TITULO":null,"DATA_VENCIMENTO":null,"IDENTIFICADOR_TITULO_BANCO":null,"VENCIDO":null,)"
        R"("CARTEIRA_TITULO":null,"DESCRICAO_OCORRENCIA":null,"OBS_IMPORTACAO":null,"CODIGO_EMPRESA":null,)"
        R"("CONTA_ACRESCIMO1":null,"CONTA_DESCONTO1":null,"CODIGO_TIPO_BAIXA":null,"CODIGO_HISTORICO":null,)"
        R"("CODIGO_ESPECIE_MOVIMENTO":null,"ATUALIZA_NOSSO_NUMERO":null,"VALOR_TITULO":null,)"
        R"("VALOR_ACRESCIMO":null,"VALOR_BRUTO":null,"NUMERO_CONTA_CORRENTE":null,"DIGITO_CONTA_CORRENTE":null,)"
        R"("NUMERO_AGENCIA":null,"DIGITO_AGENCIA":null})"
        "\n");
}

TEST_F(Saida, csvComCabecalhoETextoEntreAspas) {
    const std::string csv = escreve(FormatoItens::Csv);
    const std::string cabecalho = csv.substr(0, csv.find('\n'));
    EXPECT_EQ(cabecalho.substr(0, 38), "LINHA,SEU_NUMERO,NOSSO_NUMERO,NOSSO_NU");
    const std::string linha = csv.substr(csv.find('\n') + 1);
    EXPECT_EQ(linha.rfind("2,\"A\"\"B, ção\",,,,,,,,,,2024-05-15,,,1450.1,0,", 0), 0u) << linha;
    EXPECT_EQ(cabecalho.find("EXCLUIDO"), std::string::npos);
}

TEST(FormatoItens, nomes) {
    EXPECT_EQ(formatoItens("json"), FormatoItens::Json);
    EXPECT_EQ(formatoItens(""), FormatoItens::Tabela);
    EXPECT_THROW((void)formatoItens("xml"), std::invalid_argument);
}

}  // namespace
}  // namespace quelvora::ferramenta
