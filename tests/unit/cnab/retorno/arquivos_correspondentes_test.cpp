// A real-shaped Daycoval CNAB 400 return (tests/data/retorno/bancos) read by both Daycoval readers:
// every detail becomes one item with the amounts, dates and motives the file holds. The expected
// values were read off the file by hand.
#include <gtest/gtest.h>

#include "apoio.hpp"
#include "cnab/retorno/consultas_vazias.hpp"

namespace quelvora::teste {
namespace {

// The file is read from the test data tree under QV_DADOS_TESTE, so the test needs that tree to be
// present.
const std::string kDaycoval =
    std::string(QV_DADOS_TESTE) + "/retorno/bancos/marcodpt__cnab__daycoval__daycoval.txt";

// One expected detail, in file order. Amounts are in cents, so the sum after the loop stays exact.
// `motivo` is the full joined text the readers produce and is empty when the detail has none.
struct Item {
    std::string numero;  // 63-70
    std::int64_t ocorrencia;
    Data movimento;
    std::int64_t pagoCentavos, despesaCentavos;
    std::int64_t executa;
    std::string motivo;
};

// There are nine details, so each reader must give nine items. Their paid cents add up to 4935230,
// the total checked after the loop.
const std::vector<Item> kItens{
    {"OCRJN6Z9", 6, {2022, 12, 31}, 935938, 42, 1, ""},
    {"FHRYKGOG", 46, {2022, 12, 23}, 812018, 392, 0, ""},
    {"0N7P6L0R", 38, {2022, 12, 31}, 374448, 0, 0, ""},
    {"YWGX6F6G", 30, {2022, 12, 7}, 699267, 0, 0, "63 - motivo não cadastrado, 86 - motivo não cadastrado"},
    {"F4Y7FTO7", 6, {2022, 12, 31}, 864761, 0, 1, ""},
    {"7I893SJD", 2, {2022, 12, 23}, 519496, 886, 0, ""},
    {"YXXC405Q", 62, {2022, 12, 9}, 173855, 0, 0, ""},
    {"D08Z5HEI", 26, {2022, 12, 9}, 518855, 0, 0, "30 - motivo não cadastrado"},
    {"Q16ZUBN3", 67, {2022, 12, 19}, 36592, 0, 0, ""},
};

class DaycovalReal : public ::testing::TestWithParam<const char*> {};

TEST_P(DaycovalReal, umItemPorDetalhe) {
    // Only the reader whose export name ends in 102018 moves the number to
    // NOSSO_NUMERO_CORRESPONDENTE and fills DATA_OPERACAO. The checks below switch on this flag.
    const bool v102018 = std::string(GetParam()).ends_with("102018");
    cnab::retorno::ConsultasVazias base;
    TF_ArquivoRetornoDetalhe contexto;
    contexto.CaminhoArquivo = kDaycoval;
    // Layout index 1 is the index the catalogue test also gives readers that offer the CNAB 400
    // layout.
    contexto.rgLayout.ItemIndex = 1;
    importa(GetParam(), contexto, base);
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), kItens.size());
    EXPECT_TRUE(contexto.resumo.linhasNaoImportadas.empty());
    // Streamed messages are built only when the expectation fails, that is when the list has an
    // entry, so the [0] is reached only then.
    EXPECT_TRUE(contexto.resumo.camposInvalidos.empty()) << contexto.resumo.camposInvalidos[0].mensagem;
    EXPECT_TRUE(contexto.resumo.avisos.empty()) << contexto.resumo.avisos[0];
    std::int64_t pago = 0;
    for (std::size_t i = 0; i < kItens.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const Item& e = kItens[i];
        EXPECT_EQ(valor(contexto, i, "LINHA"), Valor(static_cast<std::int64_t>(i + 2)));
        // The plain reader gives the number as text, while the 102018 reader leaves an empty
        // string here rather than a null value. The next check is the mirror image.
        EXPECT_EQ(valor(contexto, i, "NOSSO_NUMERO"), Valor(v102018 ? std::string() : e.numero));
        EXPECT_EQ(valor(contexto, i, "NOSSO_NUMERO_CORRESPONDENTE"), v102018 ? Valor(e.numero) : Valor());
        EXPECT_EQ(valor(contexto, i, "CODIGO_OCORRENCIA"), Valor(e.ocorrencia));
        EXPECT_EQ(valor(contexto, i, "DATA_MOVIMENTO"), Valor(e.movimento));
        EXPECT_EQ(valor(contexto, i, "DATA_CREDITO"), Valor(e.movimento));
        EXPECT_EQ(valor(contexto, i, "DATA_OPERACAO"), v102018 ? Valor(e.movimento) : Valor());
        // Cents divided by 100: 935938 becomes 9359.38.
        EXPECT_EQ(valor(contexto, i, "VALOR_PAGO"), Valor(static_cast<double>(e.pagoCentavos) / 100.0));
        EXPECT_EQ(valor(contexto, i, "VALOR_DESPESA"), Valor(static_cast<double>(e.despesaCentavos) / 100.0));
        EXPECT_EQ(valor(contexto, i, "EXECUTA_MOV_BANCARIO"), Valor(e.executa));
        EXPECT_EQ(valor(contexto, i, "MOTIVO_REJEICAO"), Valor(e.motivo));
        // The company code has twenty digits: no number column holds it.
        EXPECT_EQ(valor(contexto, i, "CODIGO_EMPRESA_BANCO"), Valor());
        pago += e.pagoCentavos;
    }
    EXPECT_EQ(pago, 4935230);  // 49.352,30 in the whole file
}

// The name lambda drops the first 28 characters, the length of "ex_importa_retorno_cobranca_", so
// the two cases are named daycoval and daycoval_102018.
INSTANTIATE_TEST_SUITE_P(Leitores, DaycovalReal,
                         ::testing::Values("ex_importa_retorno_cobranca_daycoval",
                                           "ex_importa_retorno_cobranca_daycoval_102018"),
                         [](const auto& caso) { return std::string(caso.param).substr(28); });

}  // namespace
}  // namespace quelvora::teste
