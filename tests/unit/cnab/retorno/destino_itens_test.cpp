// Items handed to a destination as they are read (the tool's reading commands) are the items the
// screens find in cdsRetorno: same values, same order, same notes on repeated payments, same
// summary; and the dataset never holds more than the item being handed over.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "apoio.hpp"

namespace quelvora::teste {
namespace {

using Itens = std::vector<std::vector<Valor>>;

std::vector<Valor> linhaAtual(const ClientDataSet& cds) {
    std::vector<Valor> r;
    for (int i = 0; i < cds.FieldCount(); ++i) r.push_back(cds.valor(i));
    return r;
}

class Coleta final : public DestinoItens {
public:
    void item(const ClientDataSet& itens) override {
        maiorDataset = std::max(maiorDataset, itens.RecordCount());
        recebidos.push_back(linhaAtual(itens));
    }
    Itens recebidos;
    std::size_t maiorDataset = 0;
};

struct Leitura {
    Itens itens;
    ResumoImportacao resumo;
    std::size_t maiorDataset = 0;
};

Leitura le(std::string_view leitor, const std::string& caminho, int indice, bool comDestino) {
    ConsultasFalsas base;
    base.titulos = {{.chave = 15, .banco = 237, .conta = 3}, {.chave = 16, .banco = 237, .conta = 3}};
    base.contas = {{.chave = 3, .banco = 237, .numero = 12345}};
    TF_ArquivoRetornoDetalhe contexto;
    Coleta coleta;
    if (comDestino) contexto.destinoItens = &coleta;
    contexto.CaminhoArquivo = caminho;
    contexto.rgLayout.ItemIndex = indice;
    contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = 237;
    importa(leitor, contexto, base);
    Leitura r;
    r.resumo = contexto.resumo;
    if (comDestino) {
        EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 0u);
        r.itens = std::move(coleta.recebidos);
        r.maiorDataset = coleta.maiorDataset;
    } else {
        for (bool ha = contexto.cdsRetorno.First(); ha; ha = contexto.cdsRetorno.Next())
            r.itens.push_back(linhaAtual(contexto.cdsRetorno));
    }
    return r;
}

void comparaModos(std::string_view leitor, const std::string& caminho, int indice) {
    const Leitura guardada = le(leitor, caminho, indice, false);
    const Leitura entregue = le(leitor, caminho, indice, true);
    ASSERT_FALSE(guardada.itens.empty());
    EXPECT_EQ(entregue.itens, guardada.itens);
    // Memory stays flat: the item handed over, and at most the newest one, which waits for the
    // next line.
    EXPECT_LE(entregue.maiorDataset, 2u);
    EXPECT_EQ(entregue.resumo.itens, guardada.resumo.itens);
    EXPECT_EQ(entregue.resumo.avisos, guardada.resumo.avisos);
    EXPECT_EQ(entregue.resumo.mensagemFinal, guardada.resumo.mensagemFinal);
    ASSERT_EQ(entregue.resumo.linhasNaoImportadas.size(), guardada.resumo.linhasNaoImportadas.size());
    for (std::size_t i = 0; i < guardada.resumo.linhasNaoImportadas.size(); ++i)
        EXPECT_EQ(entregue.resumo.linhasNaoImportadas[i].mensagem,
                  guardada.resumo.linhasNaoImportadas[i].mensagem);
}

std::string t(const std::string& chave, const std::string& nosso = "00000000000000000123") {
    return linha(240, {{1, "2370001300001T "},
                       {16, "06"},
                       {24, "000000012345"},
                       {38, nosso},
                       {106, "0000000003"},
                       {116, chave}});
}
std::string u(const std::string& pago) {
    return linha(
        240,
        {{1, "2370001300002U "}, {78, pago}, {108, "000000000000250"}, {138, "15052024"}, {146, "17052024"}});
}

// A T segment waits for its U segment (and a Y segment between them); a U segment cut short takes its
// T segment's item away; the second of two equal payments is marked.
TEST(LeituraRapidaDestino, cnab240) {
    const std::string cortado = u("000000000010000").substr(0, 100);
    const std::string caminho = arquivo(
        nomeDoTeste(),
        {linha(240, {{1, "23700000"}}), linha(240, {{1, "23700011"}, {200, "20052024"}}),
         t("000000000000015"), u("000000000010000"), t("000000000000016"),
         linha(240, {{1, "2370001300002Y "}}), u("000000000010000"),
         t("000000000000015", "00000000000000000777"), cortado, t("000000000000016", "00000000000000000888"),
         u("000000000030000"), linha(240, {{1, "23700015"}}), linha(240, {{1, "23799999"}, {24, "000013"}})});
    comparaModos("ex_importa_retorno_cobranca_cnab240", caminho, 0);
    const Leitura entregue = le("ex_importa_retorno_cobranca_cnab240", caminho, 0, true);
    ASSERT_EQ(entregue.itens.size(), 3u);
    EXPECT_EQ(entregue.resumo.avisos.front().rfind("1 item repete", 0), 0u);
}

std::string detalheBradesco(const std::string& nosso, const std::string& sequencia) {
    return linha(400, {{1, "1"},
                       {21, "00090123401234567"},
                       {38, "0000000003000000000000015"},
                       {71, nosso},
                       {109, "06"},
                       {111, "150524"},
                       {176, "0000000000160"},
                       {254, "0000000015205"},
                       {296, "170524"},
                       {395, sequencia}});
}

// Lookups over a base that says it has no data are not run at all, and the items are those that
// running them over an empty base gives.
TEST(LeituraRapidaDestino, semDadosNenhumaProcura) {
    const std::string caminho = arquivo(
        nomeDoTeste(),
        {linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}, {380, "150524"}, {395, "000001"}}),
         detalheBradesco("00000000123", "000002"), detalheBradesco("00000000124", "000003"),
         linha(400, {{1, "9201237"}, {395, "000004"}})});
    auto le = [&caminho](bool semDados) {
        ConsultasFalsas base;
        base.semDadosFalso = semDados;
        TF_ArquivoRetornoDetalhe contexto;
        contexto.CaminhoArquivo = caminho;
        contexto.rgLayout.ItemIndex = 1;
        contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = 237;
        importa("ex_importa_retorno_cobranca_bradesco", contexto, base);
        Itens itens;
        for (bool ha = contexto.cdsRetorno.First(); ha; ha = contexto.cdsRetorno.Next())
            itens.push_back(linhaAtual(contexto.cdsRetorno));
        return std::make_pair(itens, base.chamadas);
    };
    const auto [procurando, chamadasProcurando] = le(false);
    const auto [semProcurar, chamadasSemProcurar] = le(true);
    ASSERT_EQ(procurando.size(), 2u);
    EXPECT_EQ(semProcurar, procurando);
    EXPECT_NE(std::find_if(chamadasProcurando.begin(), chamadasProcurando.end(),
                           [](const std::string& c) { return c.rfind("titulo", 0) == 0; }),
              chamadasProcurando.end());
    for (const std::string& c : chamadasSemProcurar)
        EXPECT_TRUE(c.rfind("titulo", 0) != 0 && c.rfind("conta", 0) != 0 && c.rfind("qryLocalizaTitulo", 0) != 0)
            << c;
}

// A CNAB 400 file of the bank, with a repeated settlement.
TEST(LeituraRapidaDestino, bradesco400) {
    const auto detalhe = detalheBradesco;
    const std::string caminho = arquivo(
        nomeDoTeste(),
        {linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}, {380, "150524"}, {395, "000001"}}),
         detalhe("00000000123", "000002"), detalhe("00000000124", "000003"), detalhe("00000000123", "000004"),
         linha(400, {{1, "9201237"}, {395, "000005"}})});
    comparaModos("ex_importa_retorno_cobranca_bradesco", caminho, 1);
}

// A large file (140,000 details, a repeated-payment table of some 2 MB): every distinct payment is
// let through unmarked, and the last detail, which repeats the first, is marked with the first one's
// LINHA.
TEST(LeituraRapidaDestino, arquivoGrandeMarcaSoARepeticao) {
    constexpr int kDetalhes = 140000;
    std::vector<std::string> linhas{
        linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}, {380, "150524"}, {395, "000001"}})};
    char nosso[16], seq[8];
    for (int i = 0; i <= kDetalhes; ++i) {
        std::snprintf(nosso, sizeof nosso, "%011d", i == kDetalhes ? 1 : i + 1);
        std::snprintf(seq, sizeof seq, "%06d", i + 2);
        linhas.push_back(linha(400, {{1, "1"}, {71, nosso}, {109, "06"}, {111, "150524"},
                                     {254, "0000000015205"}, {296, "170524"}, {395, seq}}));
    }
    std::snprintf(seq, sizeof seq, "%06d", kDetalhes + 3);
    linhas.push_back(linha(400, {{1, "9201237"}, {395, seq}}));
    const std::string caminho = arquivo(nomeDoTeste(), linhas);

    struct Conta final : DestinoItens {
        void item(const ClientDataSet& itens) override {
            ++recebidos;
            const Valor obs = itens.valor(itens.indice("OBS_IMPORTACAO"));
            if (const auto* t = std::get_if<std::string>(&obs); t && t->find("Item repetido") != std::string::npos)
                marcados.push_back(*t);
        }
        long recebidos = 0;
        std::vector<std::string> marcados;
    } conta;
    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
    contexto.destinoItens = &conta;
    contexto.CaminhoArquivo = caminho;
    contexto.rgLayout.ItemIndex = 1;
    contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = 237;
    importa("ex_importa_retorno_cobranca_bradesco", contexto, base);
    std::filesystem::remove(caminho);
    EXPECT_EQ(conta.recebidos, kDetalhes + 1);
    ASSERT_EQ(conta.marcados.size(), 1u);
    EXPECT_NE(conta.marcados[0].find("do item LINHA 2;"), std::string::npos) << conta.marcados[0];
}

}  // namespace
}  // namespace quelvora::teste
