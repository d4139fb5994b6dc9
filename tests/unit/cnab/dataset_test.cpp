// The client dataset: states, events, handles and values kept across packing.
#include <gtest/gtest.h>

#include "quelvora/dataset.hpp"
#include "quelvora/erros.hpp"

namespace quelvora {
namespace {

// Five columns, one of each type, plus a second text column (OBS) that most tests leave unset so
// that nulls can be checked.
ClientDataSet conjunto() {
    return ClientDataSet({{"CHAVE", TipoCampo::Inteiro},
                          {"NOME", TipoCampo::Texto},
                          {"VALOR", TipoCampo::Real},
                          {"DATA", TipoCampo::Data},
                          {"OBS", TipoCampo::Texto}});
}

// The integer needs more than 32 bits and the date is a leap day, so the values must survive the
// post exactly. The column never set stays null. Name lookup ignores case: indice returns -1 for
// an unknown name, while indiceObrigatorio throws.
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

// Texts set again, set to null and edited many times: each column reads its last value, before
// and after the post, and a row edited over and over does not grow.
TEST(ClientDataSet, textosRedefinidosFicamComOUltimoValor) {
    ClientDataSet c = conjunto();
    c.Append();
    // A long text is set first and a short one replaces it, so a read must not see anything left
    // from the earlier value.
    c.defineTexto(1, "primeiro nome, longo o bastante para não caber em lugar pequeno");
    c.defineTexto(4, "observação");
    c.defineTexto(1, "Ana");
    c.defineNulo(4);
    c.define(0, std::int64_t{7});
    EXPECT_EQ(c.texto(1), "Ana");  // read while inserting
    EXPECT_TRUE(c.IsNull(4));
    c.Post();
    EXPECT_EQ(c.texto(1), "Ana");
    EXPECT_TRUE(c.IsNull(4));
    EXPECT_EQ(c.inteiro(0), 7);
    // A thousand Edit and Post rounds on the same row; afterwards the row still reads only its
    // last values.
    for (int i = 0; i < 1000; ++i) {
        c.Edit();
        c.defineTexto(4, "volta " + std::to_string(i));
        // The argument is a view of the very column being written, yet after every round the
        // column must still read "Ana".
        c.defineTexto(1, std::get<std::string_view>(c.vista(1)));  // set from a view of its own value
        c.Post();
    }
    EXPECT_EQ(c.texto(1), "Ana");
    EXPECT_EQ(c.texto(4), "volta 999");
    const ValorVista v = c.vista(4);
    ASSERT_TRUE(std::holds_alternative<std::string_view>(v));
    EXPECT_EQ(std::get<std::string_view>(v), "volta 999");
    c.Edit();
    // Writes across types: 42 becomes the text "42" and 2.6 becomes 3. Text into the floating
    // column throws without leaving edit mode, so the following Post still stores the other two
    // values.
    c.defineInteiro(1, 42);  // a whole number into a text column is written as text
    c.defineReal(0, 2.6);    // a floating number into a whole column is rounded
    EXPECT_THROW(c.defineTexto(2, "x"), Erro);
    c.Post();
    EXPECT_EQ(c.texto(1), "42");
    EXPECT_EQ(c.inteiro(0), 3);
}

// The row read in place gives what vista gives, column by column, while inserting, after the
// post and while editing; without a current row there is nothing to read.
TEST(ClientDataSet, linhaVistaLeOQueVistaLe) {
    // linhaVista reads the current row in place. The lambda compares it with vista column by
    // column, first on whether the value is null and then by the column's declared type.
    ClientDataSet c = conjunto();
    // A dataset with no rows has no current row.
    EXPECT_FALSE(c.linhaVista().existe());
    const auto confere = [&c](const char* quando) {
        const ClientDataSet::LinhaVista l = c.linhaVista();
        ASSERT_TRUE(l.existe()) << quando;
        for (int i = 0; i < c.FieldCount(); ++i) {
            const ValorVista v = c.vista(i);
            ASSERT_EQ(l.nulo(i), std::holds_alternative<std::monostate>(v)) << quando << " " << i;
            if (l.nulo(i)) continue;
            switch (l.tipo(i)) {
                case TipoCampo::Inteiro: EXPECT_EQ(l.inteiro(i), std::get<std::int64_t>(v)) << quando; break;
                case TipoCampo::Real: EXPECT_EQ(l.real(i), std::get<double>(v)) << quando; break;
                case TipoCampo::Texto: EXPECT_EQ(l.texto(i), std::get<std::string_view>(v)) << quando; break;
                case TipoCampo::Data: EXPECT_EQ(l.data(i), std::get<Data>(v)) << quando; break;
            }
        }
    };
    c.Append();
    c.defineInteiro(0, -42);
    c.defineTexto(1, "Conceição");
    c.defineReal(2, 0.1);
    c.define(3, Data{1999, 12, 31});
    confere("inserindo");
    c.Post();
    confere("gravada");
    c.Edit();
    // Both readers must agree on a null text and on an empty text while editing.
    c.defineNulo(1);
    c.defineTexto(4, "");
    confere("editando");
}

// Cancel drops an appended row entirely and undoes edits to a posted row, then returns to
// navigation state.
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

// Append returns a handle to the new row. Edit with a handle goes back to that row even after
// later appends. An unknown handle makes Localiza return false but makes Edit throw.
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
    // Columns never set read as an empty string through texto.
    do obs.push_back(c.texto(4));
    while (c.Next());
    EXPECT_EQ(obs, (std::vector<std::string>{"", "completa a segunda", ""}));
    EXPECT_FALSE(c.Localiza(999));
    EXPECT_THROW(c.Edit(999), Erro);
}

// AfterInsert runs inside Append and can fill in defaults. A throw from BeforePost aborts the post
// and leaves the row in insert state with its values, so the second Post runs BeforePost again
// before AfterPost.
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

// Writes outside insert or edit, Edit with no current row, incompatible types and a second Append
// while inserting all throw. A whole number written into the floating column is widened to 5.0.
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

// A year, month and day, and whether Data::de must accept them.
struct CasoData {
    int ano, mes, dia;
    bool valida;
};

class DataValida : public ::testing::TestWithParam<CasoData> {};

TEST_P(DataValida, calendario) {
    const CasoData& c = GetParam();
    EXPECT_EQ(Data::de(c.ano, c.mes, c.dia).has_value(), c.valida);
}

// The cases cover the leap rules: 2024 is a leap year, 2100 (divisible by 100) is not, and 2000
// (divisible by 400) is. They also cover a 30-day month, month 13 and day 0.
INSTANTIATE_TEST_SUITE_P(Datas, DataValida,
                         ::testing::Values(CasoData{2024, 2, 29, true}, CasoData{2023, 2, 29, false},
                                           CasoData{2100, 2, 29, false}, CasoData{2000, 2, 29, true},
                                           CasoData{2024, 4, 31, false}, CasoData{2024, 13, 1, false},
                                           CasoData{2024, 12, 31, true}, CasoData{2024, 1, 0, false}));

}  // namespace
}  // namespace quelvora
