// The writer catalogue: every writer export of the library is built, registered once under its
// export name and answers to that name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cnab/catalogo.hpp"

using namespace quelvora::cnab;

namespace {

// Every registered writer name must begin with this prefix.
constexpr std::string_view kPrefixo = "ex_gera_remessa_cobranca_";
// This is the expected count both of entries in the catalogue definition file and of registered
// writers, so adding a writer means raising it.
constexpr std::size_t kEscritoresDoCatalogo = 71;

// QV_WRITER turns each entry of the included catalogue file into checks that the name is new, is
// registered and is the name the writer reports. The loop after it checks the reverse direction,
// that nothing is registered outside the file.
TEST(Catalogo, cadaEscritorDoCatalogoEstaRegistradoUmaSoVez) {
    std::set<std::string_view> nomes;
    std::size_t linhasDoCatalogo = 0;
// ASSERT_NE ends the whole test at the first unregistered entry, because the line after it
// dereferences the looked-up pointer.
#define QV_WRITER(exportacao)                                                                          \
    ++linhasDoCatalogo;                                                                         \
    EXPECT_TRUE(nomes.insert(#exportacao).second) << #exportacao << " repetido";                            \
    ASSERT_NE(escritorPorNome(#exportacao), nullptr) << #exportacao << " não está registrado";              \
    EXPECT_EQ(escritorPorNome(#exportacao)->nome(), #exportacao);
#include "quelvora/catalogo.def"
    EXPECT_EQ(linhasDoCatalogo, kEscritoresDoCatalogo);
    EXPECT_EQ(escritores().size(), kEscritoresDoCatalogo);
    for (const EntradaEscritor& e : escritores()) {
        EXPECT_TRUE(nomes.count(e.nome)) << e.nome << " registrado fora do catálogo";
        EXPECT_EQ(e.escritor->nome(), e.nome);
        EXPECT_EQ(e.nome.substr(0, kPrefixo.size()), kPrefixo) << e.nome;
    }
}

// The writers built so far, with the query each one reads.
struct Fonte {
    std::string_view escritor;
    FonteDados fonte;
};

// Each listed writer must be registered and must report the query it reads. Several writers share
// the CNAB400 remittance query.
TEST(Catalogo, cadaEscritorDeclaraAConsultaQueLe) {
    for (const Fonte& f : {Fonte{"ex_gera_remessa_cobranca_itau", FonteDados::Q_ArquivoItau},
                           Fonte{"ex_gera_remessa_cobranca_itau_jan00", FonteDados::qryRemessaCNAB400},
                           Fonte{"ex_gera_remessa_cobranca_cnab240", FonteDados::qryRemessaCNAB400},
                           Fonte{"ex_gera_remessa_cobranca_sicoob", FonteDados::qryRemessaCNAB400},
                           Fonte{"ex_gera_remessa_cobranca_brasil", FonteDados::qryRemessaCNAB400},
                           Fonte{"ex_gera_remessa_cobranca_real", FonteDados::Q_ArquivoReal},
                           Fonte{"ex_gera_remessa_cobranca_rural", FonteDados::qryRemessaCNAB400}}) {
        const Escritor* e = escritorPorNome(f.escritor);
        ASSERT_NE(e, nullptr) << f.escritor;
        EXPECT_EQ(e->fonte(), f.fonte) << f.escritor;
    }
}

}  // namespace
