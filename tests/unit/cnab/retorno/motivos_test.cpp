// Motive tables and the motive text: rows checked against the banks' tables as typed here, codes
// looked up under their own occurrence, unknown codes kept with their code.
#include <gtest/gtest.h>

#include "cnab/retorno/motivos.hpp"

namespace quelvora::cnab::retorno {
namespace {

// One row check: the table to ask, the occurrence the item carries, the motive code, and the exact
// text the table must return; an empty text means the code has no description under that
// occurrence.
struct Linha {
    const TabelaMotivos* tabela;
    int ocorrencia;
    const char* codigo;
    const char* descricao;
};

// Each Linha becomes its own test instance, so one wrong row fails alone and does not hide the
// others.
class Tabela : public ::testing::TestWithParam<Linha> {};

// The comparison is exact, so spelling, doubled spaces and leading or trailing blanks as typed in
// the tables are part of what is checked, e.g. the trailing space in the Abc row for code 36.
TEST_P(Tabela, descricao) {
    const Linha& l = GetParam();
    EXPECT_EQ(l.tabela->descricao(l.ocorrencia, l.codigo), l.descricao);
}

// The same code can mean different things by occurrence: Bradesco "00" is "Ocorrência aceita"
// under 02, "Baixa Comandada" under 10, and empty under 03 and 06. Industrial "05" has one text
// under 03 and another under 09. Safra rows are asked with occurrence 0 and three-character codes,
// while Trend and Votorantim4 use four characters.
INSTANTIATE_TEST_SUITE_P(
    Linhas, Tabela,
    ::testing::Values(
        Linha{&kMotivosBradesco, 2, "00", "Ocorrência aceita"},
        Linha{&kMotivosBradesco, 2, "53", "Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},
        Linha{&kMotivosBradesco, 2, "73", "Débito não agendado -  Data de vencimento inválida"},
        Linha{&kMotivosBradesco, 3, "07", "Agência/conta/Digito - |Inválido"},
        Linha{&kMotivosBradesco, 9, "10", "Baixa comandada pelo cliente"},
        Linha{&kMotivosBradesco, 10, "00", "Baixa Comandada"},
        Linha{&kMotivosBradesco, 24, "48", "CEP inválido"},
        Linha{&kMotivosBradesco, 28, "08", "Custas de protesto"},
        Linha{&kMotivosBradesco, 30, "15", "Característica da cobrança imcopátivel"},
        Linha{&kMotivosBradesco, 32, "86", "Seu número inválido"},
        Linha{&kMotivosBradesco, 35, "82", "Tentativas esgotadas, pendente"},
        Linha{&kMotivosBradesco, 6, "00", ""},  // occurrence 06 has no motives
        Linha{&kMotivosBradesco, 3, "00", ""},
        Linha{&kMotivosFactoringNa, 2, "06",
              "Nosso Número Inválido"},  // under 39 whatever the item's occurrence
        Linha{&kMotivosFactoringNa, 2, "12", "Código da Instrução/Ocorrência Inválido"},  // 39 before 03
        Linha{&kMotivosFactoringNa, 2, "26", "Título não Aceito para a Operação"},        // only under 03
        Linha{&kMotivosFactoringNa, 2, "33", "Homologação de Pré-Impresso não Realizada"},
        Linha{&kMotivosFactoringNa, 2, "29", ""},
        Linha{&kMotivosRendimento, 3, "AE", "Título não possui abatimento"},
        Linha{&kMotivosRendimento, 3, "29", "CEP é igual a espaço ou zeros; ou não numérico"},
        Linha{&kMotivosRendimento, 3, "EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
        Linha{&kMotivosRendimento, 15, "08", "Solicitação de baixa para título em float"},
        Linha{&kMotivosRendimento, 16, "99", "Ocorrência desconhecida na remessa"},
        Linha{&kMotivosRendimento, 16, "AE", ""},
        Linha{&kMotivosAbc, 3, "36", "Valor de permanência não numérico "},
        Linha{&kMotivosAbc, 16, "40", "Instrução recusada - Reprovado no Represamento para Análise"},
        Linha{&kMotivosAbc, 15, "04", ""},
        Linha{&kMotivosIndustrial, 3, "42",
              "Título já existente em nossos registros. Nosso número não aceito "},
        Linha{&kMotivosIndustrial, 3, "DJ", "Estado do sacador/avalista inválido ou n informado"},
        Linha{&kMotivosIndustrial, 3, "05", "Data de Vencimento inválida ou fora do prazo mínimo"},
        Linha{&kMotivosIndustrial, 9, "05",
              "Solicitação de baixa para título já baixado ou liquidado"},  // any other
        Linha{&kMotivosIndustrial, 3, "40", ""},  // occurrence 03 has rows of its own
        Linha{&kMotivosCitibank, 6, "07", "Após feriado local"}, Linha{&kMotivosCitibank, 6, "09", ""},
        Linha{&kMotivosCitibank, 2, "48", "Falta Sigla da UF do sacado (pos.350)"},
        Linha{&kMotivosCitibank, 28, "39", "Pedido de protesto não permitido para o título"},
        Linha{&kMotivosCaixa, 21, "84", "Protesto inválido para título sem Número do documento (seu número)"},
        Linha{&kMotivosBic, 6, "99", "Título rejeitado pelo banco"},
        Linha{&kMotivosPine, 2, "88", "PAGAMENTO APÓS A BAIXA"},
        Linha{&kMotivosUnibanco, 3, "61",
              "Agência encarregada da cobrança inválida / Banco depositário é banco correspondente"},
        Linha{&kMotivosTrend, 3, "0109", "Códido do registro de detalhe inválido"},
        Linha{&kMotivosHsbc, 6, "45", " Título não aceito para compor a carteira de garantias"},
        Linha{&kMotivosHsbc, 6, "16", "Outras irregularidades."},
        Linha{&kMotivosHsbc, 6, "68", "Nosso número (número bancário) inválido."},
        Linha{&kMotivosSafra, 0, "038", "INVÁLIDA"}, Linha{&kMotivosSafra, 0, "088", "NÃO PREVISTO"},
        Linha{&kMotivosVotorantim2, 15, "10", "VALOR DO TITULO FAZ PARTE DE GARANTIA DE EMPRESTIMO"},
        Linha{&kMotivosVotorantim4, 25, "1826", "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
        Linha{&kMotivosPaulista, 3, "90", "Abatimento Maior que Valor do Título"},
        Linha{&kMotivosCreditPartners, 5, "62", "Baixa por ter sido Recomprado"}));

// Pins each table's row count, so a row added or dropped while editing a table fails here even
// when no Linha above touches that row; kMotivosSemTextos is expected to be empty.
TEST(TabelaMotivos, tamanhos) {
    EXPECT_EQ(kMotivosBradesco.linhas.size(), 125u);
    EXPECT_EQ(kMotivosFactoringNa.linhas.size(), 57u);
    EXPECT_EQ(kMotivosRendimento.linhas.size(), 87u);
    EXPECT_EQ(kMotivosAbc.linhas.size(), 66u);
    EXPECT_EQ(kMotivosCaixa.linhas.size(), 25u);
    EXPECT_EQ(kMotivosCitibank.linhas.size(), 47u);
    EXPECT_EQ(kMotivosBic.linhas.size(), 10u);
    EXPECT_EQ(kMotivosPine.linhas.size(), 41u);
    EXPECT_EQ(kMotivosUnibanco.linhas.size(), 38u);
    EXPECT_EQ(kMotivosRural.linhas.size(), 52u);
    EXPECT_EQ(kMotivosIndustrial.linhas.size(), 80u);
    EXPECT_EQ(kMotivosTrend.linhas.size(), 52u);
    EXPECT_EQ(kMotivosSafra.linhas.size(), 99u);
    EXPECT_EQ(kMotivosSemTextos.linhas.size(), 0u);
}

// Banks whose tables are keyed by their three- or four-character codes; zeros fill unused slots.
TEST(TabelaMotivos, codigosDeTresEQuatroCaracteres) {
    // The last argument sets how many characters each code takes in the area: with 4, "00030010"
    // splits into "0003" and "0010", and their two texts are joined by ", ". An unknown Safra code
    // such as "115" keeps its three characters in the message.
    EXPECT_EQ(textoMotivos("000", kMotivosSafra, 3, 3), "");
    EXPECT_EQ(textoMotivos("001", kMotivosSafra, 3, 3), "MOEDA INVÁLIDA");
    EXPECT_EQ(textoMotivos("115", kMotivosSafra, 3, 3), "115 - motivo não cadastrado");
    EXPECT_EQ(textoMotivos("00030010", kMotivosTrend, 3, 4),
              "Código de Ocorrência inválido, Carteira inválida");
}

// A named case: the motive area as it comes in the return line, the item's occurrence, and the
// joined text expected from the Bradesco table.
struct Caso {
    const char* nome;
    const char* area;
    int ocorrencia;
    const char* texto;
};

class Texto : public ::testing::TestWithParam<Caso> {};

TEST_P(Texto, motivos) {
    const Caso& c = GetParam();
    // No width is given, so the area is read in two-character codes.
    EXPECT_EQ(textoMotivos(c.area, kMotivosBradesco, c.ocorrencia), c.texto);
}

// Traces: "0017" under 02 splits into "00" and "17", joined with ", ". "9900" puts the unknown
// code first with no stray separator. Under 06, "00" yields nothing while an unknown "17" is still
// reported with its code. "0108  10" under 32 reads "01", "08", "  ", "10", and the blank pair is
// skipped. An empty area gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Areas, Texto,
    ::testing::Values(Caso{"doisCodigosDaOcorrencia", "0017", 2,
                           "Ocorrência aceita, Data de vencimento anterior a data de emissão"},
                      Caso{"codigoDesconhecidoFicaComSeuCodigo", "0099", 2,
                           "Ocorrência aceita, 99 - motivo não cadastrado"},
                      Caso{"desconhecidoPrimeiroSemSeparadorSobrando", "9900", 2,
                           "99 - motivo não cadastrado, Ocorrência aceita"},
                      Caso{"outraOcorrenciaZerosDePreenchimento", "0000000000", 6, ""},
                      Caso{"outraOcorrencia", "0017", 6, "17 - motivo não cadastrado"},
                      Caso{"parEmBrancoPulado", "0108  10", 32,
                           "Código do Banco inválido, Nosso número inválido, Carteira inválida"},
                      Caso{"areaVazia", "", 2, ""},
                      Caso{"mesmoCodigoOutraOcorrencia", "08", 28, "Custas de protesto"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

}  // namespace
}  // namespace quelvora::cnab::retorno
