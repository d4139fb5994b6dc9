// Every reader export of the catalogue reads a small file of its layout: each detail it recognises
// becomes one item, and no line is left out.
#include <gtest/gtest.h>

#include "apoio.hpp"
#include "cnab/catalogo.hpp"
#include "cnab/retorno/consultas_vazias.hpp"

namespace quelvora::teste {
namespace {

// A CNAB 400 file: header, a detail of type 1 and one of type 7 (the record some banks use), trailer.
std::vector<std::string> arquivo400() {
    return {linha(400, {{1, "02RETORNO01COBRANCA"}, {395, "000001"}}),
            linha(400, {{1, "1"},
                        {38, "0000000001000000000000001"},
                        {63, "00000123"},
                        {101, "06"},
                        {109, "06"},
                        {111, "150524"},
                        {254, "0000000010000"},
                        {395, "000002"}}),
            linha(400, {{1, "7"},
                        {38, "0000000001000000000000002"},
                        {63, "00000124"},
                        {101, "02"},
                        {109, "02"},
                        {111, "150524"},
                        {395, "000003"}}),
            linha(400, {{1, "9"}, {395, "000004"}})};
}

// A CNAB 240 file with one title (T and U segments).
std::vector<std::string> arquivo240() {
    return {
        linha(240, {{1, "23700000"}}),
        linha(240, {{1, "23700011"}, {200, "15052024"}}),
        linha(240,
              {{1, "2370001300001T 06"}, {38, "00000000000000000123"}, {106, "0000000001000000000000001"}}),
        linha(240, {{1, "2370001300002U 06"}, {78, "000000000010000"}, {138, "15052024"}}),
        linha(240, {{1, "23700015"}}),
        linha(240, {{1, "23799999"}, {24, "000006"}})};
}

TEST(CatalogoDeLeitores, cadaLeitorLeUmArquivoDoSeuLayout) {
    const std::string caminho400 = arquivo("catalogo400.ret", arquivo400());
    const std::string caminho240 = arquivo("catalogo240.ret", arquivo240());
    ASSERT_FALSE(cnab::leitores().empty());
    for (const cnab::EntradaLeitor& e : cnab::leitores()) {
        SCOPED_TRACE(std::string(e.nome));
        const cnab::retorno::Leitor& leitor = *e.leitor;
        const bool le240 = (leitor.indices() & cnab::retorno::kIndice240) != 0 && leitor.bancoArquivo() == 0;
        cnab::retorno::ConsultasVazias base;
        TF_ArquivoRetornoDetalhe contexto;
        contexto.CaminhoArquivo = le240 ? caminho240 : caminho400;
        contexto.rgLayout.ItemIndex = le240 ? 0
                                      : (leitor.indices() & cnab::retorno::kIndice400) != 0
                                          ? 1
                                          : leitor.indicePadrao();
        contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = 237;
        leitor.importa(contexto, base);
        EXPECT_EQ(contexto.resumo.situacao, ResumoImportacao::Situacao::Lida);
        EXPECT_GE(contexto.resumo.detalhes, 1);
        EXPECT_EQ(static_cast<long>(contexto.cdsRetorno.RecordCount()), contexto.resumo.detalhes);
        EXPECT_TRUE(contexto.resumo.linhasNaoImportadas.empty())
            << contexto.resumo.linhasNaoImportadas[0].mensagem;
    }
}

}  // namespace
}  // namespace quelvora::teste
