// The client dataset: states, events, handles and values kept across packing.
#include <gtest/gtest.h>

#include "quelvora/dataset.hpp"
#include "quelvora/erros.hpp"

namespace quelvora {
namespace {

ClientDataSet conjunto() {
    return ClientDataSet({{"CHAVE", TipoCampo::Inteiro},
                          {"NOME", TipoCampo::Texto},
                          {"VALOR", TipoCampo::Real},
                          {"DATA", TipoCampo::Data},
                          {"OBS", TipoCampo::Texto}});
}

TEST(ClientDataSet, valoresSobrevivemAoPostENulosContinuamNulos) {
    ClientDataSet c = conjunto();
    c.Append();
    c.define(0, std::int64_t{123456789012345});
    c.define(1, std::string("João da Silva"));
    c.define(2, 1450.1);
    c.define(3, Data{2024, 2, 29});
    c.Post();
    ASSERT_EQ(c.RecordCount(), 1u);
    EXPECT_EQ(c.inteiro(0), 123456789012345);
    EXPECT_EQ(c.texto(1), "João da Silva");
    EXPECT_DOUBLE_EQ(c.real(2), 1450.1);
    EXPECT_EQ(c.data(3), (Data{2024, 2, 29}));
    EXPECT_TRUE(c.IsNull(4));
    EXPECT_EQ(c.indice("nome"), 1);  // names without regard to case
    EXPECT_EQ(c.indice("NADA"), -1);
    EXPECT_THROW((void)c.indiceObrigatorio("NADA"), ErroCampoNaoEncontrado);
}

TEST(ClientDataSet, cancelDescartaALinhaNovaEAEdicao) {
    ClientDataSet c = conjunto();
    c.Append();
    c.define(1, std::string("primeira"));
    c.Post();
    c.Append();
    c.define(1, std::string("descartada"));
    c.Cancel();
    EXPECT_EQ(c.RecordCount(), 1u);
    c.Edit();
    c.define(1, std::string("mudada"));
    c.Cancel();
    EXPECT_EQ(c.texto(1), "primeira");
    EXPECT_EQ(c.State(), ClientDataSet::Estado::Navegacao);
}

TEST(ClientDataSet, editPorHandleVoltaALinhaCertaDepoisDeOutrasLinhas) {
    ClientDataSet c = conjunto();
    std::vector<ClientDataSet::Handle> handles;
    for (int i = 0; i < 3; ++i) {
        handles.push_back(c.Append());
        c.define(0, std::int64_t{i});
        c.Post();
    }
    c.Edit(handles[1]);
    c.define(4, std::string("completa a segunda"));
    c.Post();
    c.First();
    std::vector<std::string> obs;
    do obs.push_back(c.texto(4));
    while (c.Next());
    EXPECT_EQ(obs, (std::vector<std::string>{"", "completa a segunda", ""}));
    EXPECT_FALSE(c.Localiza(999));
    EXPECT_THROW(c.Edit(999), Erro);
}

TEST(ClientDataSet, eventosDoHostNaOrdemEBeforePostPodeRecusar) {
    ClientDataSet c = conjunto();
    std::vector<std::string> ordem;
    c.AfterInsert = [&](ClientDataSet& d) {
        ordem.push_back("AfterInsert");
        d.define(4, std::string("padrão do host"));
    };
    c.BeforePost = [&](ClientDataSet& d) {
        ordem.push_back("BeforePost");
        if (d.IsNull(0)) throw Erro("chave obrigatória");
    };
    c.AfterPost = [&](ClientDataSet&) { ordem.push_back("AfterPost"); };
    c.Append();
    EXPECT_THROW(c.Post(), Erro);
    EXPECT_EQ(c.State(), ClientDataSet::Estado::Insercao);
    c.define(0, std::int64_t{7});
    c.Post();
    EXPECT_EQ(c.texto(4), "padrão do host");
    EXPECT_EQ(ordem, (std::vector<std::string>{"AfterInsert", "BeforePost", "BeforePost", "AfterPost"}));
}

TEST(ClientDataSet, tiposIncompativeisEEstadosErradosSaoErros) {
    ClientDataSet c = conjunto();
    EXPECT_THROW(c.define(0, std::int64_t{1}), Erro);  // not inserting or editing
    EXPECT_THROW(c.Edit(), Erro);                      // no current row
    c.Append();
    EXPECT_THROW(c.define(0, std::string("texto")), Erro);
    EXPECT_THROW(c.define(1, Data{2024, 1, 1}), Erro);
    c.define(2, std::int64_t{5});  // a whole number into a floating column
    EXPECT_DOUBLE_EQ(c.real(2), 5.0);
    EXPECT_THROW(c.Append(), Erro);
}

struct CasoData {
    int ano, mes, dia;
    bool valida;
};

class DataValida : public ::testing::TestWithParam<CasoData> {};

TEST_P(DataValida, calendario) {
    const CasoData& c = GetParam();
    EXPECT_EQ(Data::de(c.ano, c.mes, c.dia).has_value(), c.valida);
}

INSTANTIATE_TEST_SUITE_P(Datas, DataValida,
                         ::testing::Values(CasoData{2024, 2, 29, true}, CasoData{2023, 2, 29, false},
                                           CasoData{2100, 2, 29, false}, CasoData{2000, 2, 29, true},
                                           CasoData{2024, 4, 31, false}, CasoData{2024, 13, 1, false},
                                           CasoData{2024, 12, 31, true}, CasoData{2024, 1, 0, false}));

}  // namespace
}  // namespace quelvora
