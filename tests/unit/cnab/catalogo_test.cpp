// The writer catalogue: every writer export of the library is either registered (built and
// exported) or pending (listed, not exported, so a host never gets a writer that does nothing).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cnab/catalogo.hpp"

using namespace quelvora::cnab;

namespace {

constexpr std::string_view kPrefixo = "ex_gera_remessa_cobranca_";
constexpr std::size_t kEscritoresDoCatalogo = 71;

TEST(Catalogo, cadaEscritorEstaRegistradoOuPendenteUmaSoVez) {
    std::set<std::string_view> nomes;
    std::string registrados, pendentes;
    for (const EntradaEscritor& e : escritores()) {
        EXPECT_TRUE(nomes.insert(e.nome).second) << e.nome << " repetido";
        EXPECT_EQ(e.escritor->nome(), e.nome);
        registrados += std::string(e.nome) + "\n";
    }
    for (const EscritorPendente& p : escritoresPendentes()) {
        EXPECT_TRUE(nomes.insert(p.nome).second) << p.nome << " repetido";
        EXPECT_EQ(escritorPorNome(p.nome), nullptr) << p.nome << " pendente não pode estar registrado";
        pendentes += std::string(p.nome) + "\n";
    }
    EXPECT_EQ(nomes.size(), kEscritoresDoCatalogo);
    for (std::string_view n : nomes) EXPECT_EQ(n.substr(0, kPrefixo.size()), kPrefixo) << n;
    RecordProperty("registrados", registrados);
    RecordProperty("pendentes", pendentes);
    std::cout << "Registrados (" << escritores().size() << "):\n" << registrados << "Pendentes ("
              << escritoresPendentes().size() << "):\n" << pendentes;
}

TEST(Catalogo, pendentesGuardamLayoutsCabecalhoEPalavraDoBanco) {
    for (const EscritorPendente& p : escritoresPendentes()) {
        SCOPED_TRACE(std::string(p.nome));
        EXPECT_FALSE(p.cabecalho.empty());
        if (p.aceitos == 0) {
            EXPECT_TRUE(p.palavra.empty()) << "um escritor sem verificação de layout não tem mensagens";
        } else {
            EXPECT_TRUE(p.aceitos == kCnab400 || p.aceitos == (kCnab400 | kCnab444));
            EXPECT_FALSE(p.palavra.empty());
        }
    }
}

// The writers built so far, with the query each one reads.
struct Fonte {
    std::string_view escritor;
    FonteDados fonte;
};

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
