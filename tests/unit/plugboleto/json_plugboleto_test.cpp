// The PlugBoleto documents byte for byte, against texts written by hand from the service's
// contract: key order, escapes, the change batch's dates and amounts, the id array's number rule,
// and the fields read from the answers.
#include "plugboleto/json_plugboleto.hpp"

#include <gtest/gtest.h>

using namespace quelvora::plugboleto;

namespace {

// Code 0 writes the date in field TituloDataVencimento, padding day and month to two digits, so
// "5/2/2025" becomes "05/02/2025". Dates hold no escaped characters, so unescaping the batch gives
// back the same text.
TEST(PlugBoletoJson, DueDateChangeOfTwoTitles) {
    const std::string lote = MontaLoteAlteracao({{"ABC123", "15/01/2025"}, {"XYZ9", "5/2/2025"}}, 0);
    EXPECT_EQ(lote,
              R"({"Tipo":"0","Boletos":[{"IdIntegracao":"ABC123","TituloDataVencimento":"15/01/2025"},)"
              R"({"IdIntegracao":"XYZ9","TituloDataVencimento":"05/02/2025"}]})");
    EXPECT_EQ(desescapaLote(lote), lote);
}

TEST(PlugBoletoJson, AmountsWithBrazilianSeparatorsEscapedThenUnescaped) {
    const std::string valor = MontaLoteAlteracao({{"A1", "1234,5"}, {"B2", "0,5"}}, 1);
    EXPECT_EQ(valor, R"({"Tipo":"1","Boletos":[{"IdIntegracao":"A1","TituloValor":"1.234\u002C50"},)"
                     R"({"IdIntegracao":"B2","TituloValor":"0\u002C50"}]})");
    EXPECT_EQ(desescapaLote(valor), R"({"Tipo":"1","Boletos":[{"IdIntegracao":"A1","TituloValor":"1.234,50"},)"
                                    R"({"IdIntegracao":"B2","TituloValor":"0,50"}]})");
    EXPECT_EQ(desescapaLote(MontaLoteAlteracao({{"C3", "1234567,891"}}, 2)),
              R"({"Tipo":"2","Boletos":[{"IdIntegracao":"C3","TituloValorAbatimento":"1.234.567,89"}]})");
}

// Code 5 writes only IdIntegracao and ignores the complement. An empty list still gives the Tipo
// and an empty Boletos array.
TEST(PlugBoletoJson, OtherCodesCarryTheIdAloneAndAnEmptyDatasetAnEmptyList) {
    EXPECT_EQ(MontaLoteAlteracao({{"K7", "qualquer coisa"}}, 5), R"({"Tipo":"5","Boletos":[{"IdIntegracao":"K7"}]})");
    EXPECT_EQ(MontaLoteAlteracao({}, 0), R"({"Tipo":"0","Boletos":[]})");
}

TEST(PlugBoletoJson, ComplementThatIsNotADateOrAmountIsRefusedNamingTheTitle) {
    struct Caso {
        const char* complemento;
        long long codigo;
    };
    // Each case must throw ErroConversaoPlugBoleto naming the title: an impossible date (31
    // February), free text, an empty complement for a date or an amount, an amount already in
    // thousands-dot form, and non-numeric text for code 2.
    for (const Caso& c : {Caso{"31/02/2025", 0}, Caso{"amanhã", 0}, Caso{"", 0}, Caso{"1.234,56", 1}, Caso{"12a", 2},
                          Caso{"", 1}}) {
        try {
            (void)MontaLoteAlteracao({{"ID77", c.complemento}}, c.codigo);
            // Reached only when nothing was thrown; the complement is printed so the passing case
            // can be seen.
            ADD_FAILURE() << c.complemento;
        } catch (const ErroConversaoPlugBoleto& e) {
            EXPECT_NE(std::string(e.what()).find("ID77"), std::string::npos) << e.what();
        }
    }
}

TEST(PlugBoletoJson, EscapesEveryCharacterAsTheServiceReceivesIt) {
    Json o = Json::object();
    o["a b"] = "!$'()*-./@_Az09";
    o["z"] = "#%&+,:;=?[]{}~</x/\"\\\b\t\n\f\r\x01\x7f";
    o["acentos"] = "é€😀";
    o["n"] = Json::array({1, -2, true, nullptr});
    EXPECT_EQ(escreveJson(o),
              R"({"a\u0020b":"!$'()*-./@_Az09",)"
              R"("z":"\u0023\u0025\u0026\u002B\u002C\u003A\u003B\u003D\u003F\u005B\u005D\u007B\u007D\u007E\u003C\/x/\"\\\b\t\n\f\r\u0001\u007F",)"
              R"("acentos":"\u00E9\u20AC\uD83D\uDE00","n":[1,-2,true,null]})");
}

TEST(PlugBoletoJson, UnescapingKeepsControlsAndCharactersBeyondLatin1Escaped) {
    Json o = Json::object();
    o["texto"] = "Rua #1, apto 2; açaí";
    o["resto"] = "€\x01\"\\";
    const std::string escrito = escreveJson(o);
    const std::string desescapado = desescapaLote(escrito);
    EXPECT_EQ(desescapado, R"({"texto":"Rua #1, apto 2; açaí","resto":"\u20AC\u0001\"\\"})");
    EXPECT_EQ(Json::parse(desescapado), o);
    EXPECT_EQ(Json::parse(escrito), o);
    EXPECT_EQ(desescapaLote(R"("\\u0041")"), R"("\\u0041")");  // an escaped backslash is not an escape
}

// An id becomes a JSON number, boolean or null when its trimmed text reads as one, else a string.
// For example "0x1F" gives 31, "017" gives 15, "08" gives 8, "+7" gives 7, ".5" gives 0.5 and
// "1.50" gives 1.5. Quotes are removed, a comma splits one id into two, outer spaces are trimmed
// and inner spaces are escaped.
TEST(PlugBoletoJson, IntegrationIdArrayFollowsTheReadersNumberRule) {
    struct Caso {
        std::vector<std::string> ids;
        const char* esperado;
    };
    const Caso casos[] = {
        {{"123", "A1"}, R"([123,"A1"])"},
        {{}, "[]"},
        {{"7Q2W9E", "BB01"}, R"(["7Q2W9E","BB01"])"},
        {{" true ", "NULL", "False"}, "[true,null,false]"},
        {{"0x1F", "017", "08", "-5", "+7", ".5", "1.50", "0"}, "[31,15,8,-5,7,0.5,1.5,0]"},
        {{"12a", "1.2.3", "-", "."}, R"(["12a","1.2.3","-","."])"},
        {{"A\"B", "C,D", " AB C "}, R"(["AB","C","D","AB\u0020C"])"},
    };
    for (const Caso& c : casos) EXPECT_EQ(documentoIntegracao(c.ids), c.esperado);
    // The ids are joined by commas after the query key, with quotes removed and spaces left as
    // they are. An empty list joins to an empty text.
    EXPECT_EQ(consultaSituacao({"A1", "B\"2", "C 3"}), "?IdIntegracao=A1,B2,C 3");
    EXPECT_EQ(textoVirgulas({}), "");
}

// Field order does not matter, unknown fields such as "x" are ignored, and the quote in the
// protocol is kept.
TEST(PlugBoletoJson, ProtocolAndStatesAreReadFromTheirFields) {
    EXPECT_EQ(LeProtocolo(R"({"_status":"sucesso","_dados":{"situacao":"PROCESSANDO","protocolo":"Pr'7"}})"), "Pr'7");
    const auto s = leSituacoes(R"({"_dados":[{"idintegracao":"A1","situacao":"SALVO","x":1},{"situacao":"FALHA","idintegracao":"B2"}]})");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].situacao, "FALHA");
    EXPECT_EQ(s[1].idIntegracao, "B2");
}

TEST(PlugBoletoJson, MalformedAnswersEndWithAClearMessage) {
    // The cases are: not JSON, empty, not an object, no "_dados", a protocol that is not a string,
    // and "_dados" of the wrong type. Each must give the fixed prefix and must not show the
    // parser's own error name.
    for (const char* r : {"<html>erro</html>", "", "[1]", R"({"dados":{}})", R"({"_dados":{"protocolo":12}})",
                          R"({"_dados":[]})"}) {
        try {
            (void)LeProtocolo(r);
            ADD_FAILURE() << r;
        } catch (const ErroRespostaPlugBoleto& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind("A resposta do PlugBoleto não é a esperada: ", 0), 0u) << m;
            EXPECT_EQ(m.find("parse_error"), std::string::npos) << m;
        }
    }
    // A result without "_falha" is refused, and so is one whose success entry has only "arquivo".
    EXPECT_THROW((void)leResultadoRemessa(R"({"_dados":{"_sucesso":[]}})"), ErroRespostaPlugBoleto);
    EXPECT_THROW((void)leResultadoRemessa(R"({"_dados":{"_sucesso":[{"arquivo":"a"}],"_falha":[]}})"), ErroRespostaPlugBoleto);
}

// When "_sucesso" is empty the failures are read: each error is the id followed by "_erro", and an
// object error is written back as escaped JSON. When there is at least one success, the failures
// are not returned.
TEST(PlugBoletoJson, RemittanceResultProcessesSuccessesElseFailures) {
    const auto f = leResultadoRemessa(
        R"({"_dados":{"_sucesso":[],"_falha":[{"idintegracao":"ID1","_erro":"CPF inválido"},)"
        R"({"idintegracao":"ID2","_erro":{"campo":"Valor","msg":"acima, do limite"}}]}})");
    ASSERT_TRUE(f.sucessos.empty());
    ASSERT_EQ(f.falhas.size(), 2u);
    EXPECT_EQ(f.falhas[0].erro, "ID1CPF inválido");
    EXPECT_EQ(f.falhas[1].erro, R"(ID2{"campo":"Valor","msg":"acima\u002C\u0020do\u0020limite"})");
    const auto s = leResultadoRemessa(
        R"({"_dados":{"_sucesso":[{"arquivo":"CB0101.REM","remessa":"QUJD","situacao":"GERADA","mensagem":"ok"}],)"
        R"("_falha":[{"idintegracao":"ID1","_erro":"x"}]}})");
    ASSERT_EQ(s.sucessos.size(), 1u);
    EXPECT_TRUE(s.falhas.empty());
    EXPECT_EQ(s.sucessos[0].arquivo, "CB0101.REM");
    EXPECT_EQ(s.sucessos[0].remessa, "QUJD");
}

// Only the exact upper-case "GERADA" and "FALHA" get their own letters. Anything else, including
// lower case and empty text, maps to 'E'.
TEST(PlugBoletoJson, StateLetters) {
    EXPECT_EQ(letraSituacao("GERADA"), 'G');
    EXPECT_EQ(letraSituacao("FALHA"), 'F');
    for (const char* t : {"REJEITADO", "SALVO", "gerada", ""}) EXPECT_EQ(letraSituacao(t), 'E') << t;
}

}  // namespace
