// Real return files of Bradesco (CNAB 400) and of six banks' CNAB 240 (tests/data/retorno/bancos):
// every detail line, every T segment, becomes exactly one item with the amounts and dates the file
// holds. Totals and first dates below were read off the files by hand; the per-item comparison
// cuts each T/U pair at the FEBRABAN positions on its own.
#include <gtest/gtest.h>

#include <fstream>

#include "apoio.hpp"
#include "cnab/retorno/consultas_vazias.hpp"

namespace quelvora::teste {
namespace {

// QV_DADOS_TESTE must be defined by the build as the test data folder.
const std::string kPasta = std::string(QV_DADOS_TESTE) + "/retorno/bancos/";

// Reads the file apart from the reader under test: drops each trailing '\r' and a byte-order mark
// on the first line only.
std::vector<std::string> linhasDe(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (r.empty() && l.rfind("\xEF\xBB\xBF", 0) == 0) l.erase(0, 3);
        r.push_back(l);
    }
    return r;
}

// Cuts len bytes from a 1-based position and trims blanks on both sides, e.g. "  12 " gives "12";
// an all-blank cut or a position past the line's end gives an empty string.
std::string corta(const std::string& l, std::size_t pos, std::size_t len) {
    if (pos - 1 >= l.size()) return {};
    std::string s = l.substr(pos - 1, len);
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

// ddmmyyyy to Data{year, month, day}: "05072012" gives Data{2012, 7, 5}; all zeros or another
// length mean no date.
Valor dataOito(const std::string& t) {
    if (t.size() != 8 || t == "00000000") return std::monostate{};
    return Data{std::stoi(t.substr(4, 4)), std::stoi(t.substr(2, 2)), std::stoi(t.substr(0, 2))};
}

// titulos counts T segments, pagoCentavos is the sum of the paid amounts in the U segments, and
// contagemDoTrailerDifere expects exactly one warning.
struct Caso240 {
    const char* arquivo;
    std::int64_t banco;
    std::size_t titulos;
    std::int64_t pagoCentavos;
    Valor primeiroMovimento, primeiroCredito;
    bool contagemDoTrailerDifere;
};

class Cnab240Real : public ::testing::TestWithParam<Caso240> {};

TEST_P(Cnab240Real, umItemPorSegmentoTComOsValoresDoArquivo) {
    const Caso240& c = GetParam();
    cnab::retorno::ConsultasVazias base;
    TF_ArquivoRetornoDetalhe contexto;
    contexto.CaminhoArquivo = kPasta + c.arquivo;
    contexto.rgLayout.ItemIndex = 0;
    // The bank code goes both to the return and to the return file record.
    contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = c.banco;
    importa("ex_importa_retorno_cobranca_cnab240", contexto, base);

    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), c.titulos);
    EXPECT_TRUE(contexto.resumo.linhasNaoImportadas.empty());
    // The streamed message is only evaluated when the check fails, so camposInvalidos[0] is read
    // only when the list is not empty.
    EXPECT_TRUE(contexto.resumo.camposInvalidos.empty()) << contexto.resumo.camposInvalidos[0].mensagem;
    EXPECT_EQ(contexto.resumo.avisos.size(), c.contagemDoTrailerDifere ? 1u : 0u);
    EXPECT_EQ(valor(contexto, 0, "DATA_MOVIMENTO"), c.primeiroMovimento);
    EXPECT_EQ(valor(contexto, 0, "DATA_CREDITO"), c.primeiroCredito);

    const std::vector<std::string> linhas = linhasDe(contexto.CaminhoArquivo);
    std::size_t item = 0;
    std::int64_t pago = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string& t = linhas[i];
        // A T segment has record type '3' at position 8 and segment code 'T' at position 14;
        // shorter lines are skipped.
        if (t.size() < 14 || t[7] != '3' || t[13] != 'T') continue;
        // The U segment must be the very next line; at() throws if a T segment ends the file.
        const std::string& u = linhas.at(i + 1);
        ASSERT_EQ(u[13], 'U');
        SCOPED_TRACE("item " + std::to_string(item));
        // Itaú (341) keeps the nosso número in 9 bytes from position 41; the others in 20 bytes
        // from position 38.
        const std::string nossoNumero = c.banco == 341 ? corta(t, 41, 9) : corta(t, 38, 20);
        EXPECT_EQ(valor(contexto, item, "NOSSO_NUMERO"), Valor(nossoNumero));
        EXPECT_EQ(valor(contexto, item, "SEU_NUMERO"), Valor(corta(t, 106, 25)));
        EXPECT_EQ(valor(contexto, item, "CODIGO_OCORRENCIA"), Valor(std::int64_t{std::stoll(corta(t, 16, 2))}));
        // LINHA is the 1-based item number, not the line's place in the file.
        EXPECT_EQ(valor(contexto, item, "LINHA"), Valor(static_cast<std::int64_t>(item + 1)));
        // Amounts are in centavos at positions 78 to 92, e.g. "000000000002000" is 2000, read as
        // 20.0.
        const std::int64_t centavos = std::stoll(corta(u, 78, 15));
        pago += centavos;
        EXPECT_EQ(valor(contexto, item, "VALOR_PAGO"), Valor(static_cast<double>(centavos) / 100.0));
        EXPECT_EQ(valor(contexto, item, "VALOR_DESPESA"), Valor(static_cast<double>(std::stoll(corta(u, 108, 15))) / 100.0));
        EXPECT_EQ(valor(contexto, item, "DATA_MOVIMENTO"), dataOito(corta(u, 138, 8)));
        EXPECT_EQ(valor(contexto, item, "DATA_CREDITO"), dataOito(corta(u, 146, 8)));
        ++item;
    }
    // Every T segment was checked, and the sum matches the total read off the file.
    EXPECT_EQ(item, c.titulos);
    EXPECT_EQ(pago, c.pagoCentavos);
}

INSTANTIATE_TEST_SUITE_P(
    Bancos, Cnab240Real,
    ::testing::Values(
        Caso240{"Trust-Code__python-cnab__itau__cobranca.itau.ret", 341, 2, 0, Data{2012, 7, 5}, Valor(), false},
        Caso240{"kivanio__brcobranca__santander__CNAB240SANTANDER.RET", 33, 2, 2000, Data{2016, 4, 1}, Data{2016, 4, 1},
                false},
        Caso240{"Brunomm__br_boleto__santander__santander.ret", 33, 6, 253, Data{2016, 4, 28}, Data{2016, 4, 28}, false},
        Caso240{"kivanio__brcobranca__sicredi__CNAB240SICREDI.CRT", 748, 2, 0, Data{2017, 4, 6}, Valor(), false},
        Caso240{"kivanio__brcobranca__sicoob__CNAB240SICOOB.RET", 756, 3, 600, Data{2015, 8, 10}, Data{2015, 8, 10},
                false},
        Caso240{"openboleto__OpenCnabPHP__sicoob__sicoob-example.ret", 756, 5, 0, Data{2018, 12, 11}, Valor(), false},
        Caso240{"openboleto__OpenCnabPHP__caixa__R2100095.RET", 104, 36, 239763, Data{2016, 12, 20},
                Data{2016, 12, 21}, false},
        Caso240{"eduardokum__laravel-boleto__caixa__caixa.ret", 104, 9, 101000, Data{2014, 1, 6}, Data{2014, 1, 7}, false},
        Caso240{"kivanio__brcobranca__banco_brasil__CNAB240.RET", 1, 35, 2188094, Data{2011, 12, 29}, Data{2012, 1, 2},
                false},
        Caso240{"Brunomm__br_boleto__banco_brasil__banco_brasil.ret", 1, 35, 2188094, Data{2011, 12, 29},
                Data{2012, 1, 2}, false},
        Caso240{"eduardokum__laravel-boleto__banco_brasil__banco_brasil.ret", 1, 5, 12880, Data{2011, 3, 21},
                Data{2011, 3, 23}, false},
        // 14 lines; the trailer counts 12.
        Caso240{"Brunomm__br_boleto__cnab240_generic__padrao240.ret", 756, 5, 32386, Data{2016, 5, 2}, Data{2016, 5, 3},
                true},
        // UTF-8 byte-order mark; the trailer counts 1 record for an 8-line file.
        Caso240{"eduardokum__laravel-boleto__btg__btg.ret", 208, 2, 80000, Data{2021, 6, 15}, Valor(), true}),
    [](const auto& caso) {
        // Non-alphanumeric characters become '_' so each file name is a valid test name.
        std::string n = caso.param.arquivo;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The values expected for one detail line; executa is the expected EXECUTA_MOV_BANCARIO, 0 or 1.
struct Esperado400 {
    std::string nossoNumero;
    std::int64_t ocorrencia;
    double pago, despesa;
    Data credito;
    std::int64_t executa;
};

struct Caso400 {
    const char* arquivo;
    std::vector<Esperado400> itens;
};

class BradescoReal : public ::testing::TestWithParam<Caso400> {};

TEST_P(BradescoReal, umItemPorDetalhe) {
    const Caso400& c = GetParam();
    cnab::retorno::ConsultasVazias base;
    TF_ArquivoRetornoDetalhe contexto;
    contexto.CaminhoArquivo = kPasta + c.arquivo;
    contexto.rgLayout.ItemIndex = 1;
    importa("ex_importa_retorno_cobranca_bradesco", contexto, base);
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), c.itens.size());
    EXPECT_TRUE(contexto.resumo.linhasNaoImportadas.empty());
    EXPECT_TRUE(contexto.resumo.camposInvalidos.empty());
    EXPECT_TRUE(contexto.resumo.avisos.empty());
    for (std::size_t i = 0; i < c.itens.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const Esperado400& e = c.itens[i];
        EXPECT_EQ(valor(contexto, i, "LINHA"), Valor(static_cast<std::int64_t>(i + 2)));
        EXPECT_EQ(valor(contexto, i, "NOSSO_NUMERO"), Valor(e.nossoNumero));
        EXPECT_EQ(valor(contexto, i, "CODIGO_OCORRENCIA"), Valor(e.ocorrencia));
        EXPECT_EQ(valor(contexto, i, "VALOR_PAGO"), Valor(e.pago));
        EXPECT_EQ(valor(contexto, i, "VALOR_DESPESA"), Valor(e.despesa));
        EXPECT_EQ(valor(contexto, i, "DATA_CREDITO"), Valor(e.credito));
        EXPECT_EQ(valor(contexto, i, "EXECUTA_MOV_BANCARIO"), Valor(e.executa));
    }
}

// Blank credit dates take the header's (15/05/2015 and 13/04/2012).
INSTANTIATE_TEST_SUITE_P(
    Arquivos, BradescoReal,
    ::testing::Values(Caso400{"kivanio__brcobranca__bradesco__CNAB400BRADESCO.RET",
                              {{"00000000030", 2, 1450.0, 1.6, {2015, 5, 15}, 0},
                               {"51350000004", 2, 0.0, 1.6, {2015, 5, 15}, 0},
                               {"51350000007", 2, 0.0, 1.6, {2015, 5, 15}, 0},
                               {"51350000009", 2, 0.0, 1.6, {2015, 5, 15}, 0},
                               {"51350000011", 2, 0.0, 1.6, {2015, 5, 15}, 0},
                               {"50980000002", 10, 0.0, 0.0, {2015, 5, 15}, 0}}},
                      Caso400{"eduardokum__laravel-boleto__bradesco__bradesco.ret",
                              {{"00000000009", 2, 0.0, 2.52, {2012, 4, 13}, 0},
                               {"00000000009", 6, 5.0, 0.0, {2012, 4, 13}, 1},
                               {"00000000018", 17, 0.02, 0.0, {2012, 4, 13}, 1},
                               {"00000000019", 17, 0.02, 0.0, {2012, 4, 13}, 1},
                               {"00000000020", 17, 0.02, 0.0, {2012, 4, 13}, 1},
                               {"00000000021", 17, 0.02, 0.0, {2012, 4, 13}, 1},
                               {"00000000022", 17, 0.02, 0.0, {2012, 4, 13}, 1}}}),
    [](const auto& caso) { return caso.index == 0 ? std::string("brcobranca") : std::string("laravelBoleto"); });

}  // namespace
}  // namespace quelvora::teste
