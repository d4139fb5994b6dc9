// The eleven readers of Bradesco-format CNAB 400 returns: Bradesco itself (the reference) and the
// banks and factoring partners whose titles come back on Bradesco-style files. Each member is the
// reference description with what its bank changes.
#include "cnab/exportados.hpp"
#include "cnab/retorno/cnab400.hpp"

namespace quelvora::cnab::retorno::cnab400 {
namespace {

// The reference description: only its unit is set, and every other field keeps `Descritor`'s
// defaults.
constexpr Descritor kBradesco{.unidade = "U_ImportaRetornoCobrancaBradesco"};

// Every member starts as a copy of `kBradesco`, takes its own unit name and then the lambda's
// changes. Because it is `consteval`, each description is fixed at compile time.
template <class Muda>
consteval Descritor membro(std::string_view unidade, Muda muda) {
    Descritor d = kBradesco;
    d.unidade = unidade;
    muda(d);
    return d;
}

// Athena keeps Bradesco's bank numbers and layout; only the texts naming the bank change.
constexpr Descritor kAthena = membro("U_ImportaRetornoCobrancaAthena", [](Descritor& d) {
    d.nomeBanco = "Banco Athena";
    d.fimLayout = "para o Athena.";
});

constexpr Descritor kQiQuata = membro("U_ImportaRetornoCobrancaQIQuata", [](Descritor& d) {
    // Only the name and account bank numbers move to 329; the title bank stays as in the
    // reference.
    d.bancoNome = 329;
    d.bancoConta = 329;
    d.nomeBanco = "Banco QI SCD";
});

constexpr Descritor kUy3 = membro("U_ImportaRetornoCobrancaUY3", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 457;
    d.nomeBanco = "Banco UY3";
    d.fimLayout = "para o UY3.";
    // Assigning a designated initializer resets the other members of `liquidacao` to their
    // defaults, not to Bradesco's values.
    d.liquidacao = {.bancoTabela = 457};
});

constexpr Descritor kBocomBbm = membro("U_ImportaRetornoCobrancaBocomBBM", [](Descritor& d) {
    d.bancoNome = 107;
    // This member is named as bank 107 while its titles and accounts are matched under bank 33.
    d.bancoTitulo = d.bancoConta = 33;
    d.nomeBanco = "Banco Bocom BBM";
    d.fimLayout = "para o Bocom BBM.";
    d.nossoNumero = {71, 12};  // with its check digit
    d.liquidacao = {.bancoTabela = 107};
});

constexpr Descritor kSulInvest = membro("U_ImportaRetornoCobrancaSulInvest", [](Descritor& d) {
    // The double braces give the settlement occurrence list as the first member of `liquidacao`.
    // The other members take their defaults.
    d.indices = kIndice400;
    d.dataOperacao = false;
    d.liquidacao = {{6, 15, 17, 90, 92}};
});

constexpr Descritor kValeCred = membro("U_ImportaRetornoCobrancaValeCred", [](Descritor& d) {
    d.indices = kIndice400;
    d.nomeBanco = "Factoring ValeCred";
    d.fimLayout = "para a ValeCred.";
    d.dataOperacao = false;
});

constexpr Descritor kRedFactoring = membro("U_ImportaRetornoCobrancaRedFactoring", [](Descritor& d) {
    d.indices = kIndice400;
    d.dataOperacao = false;
    // Credit is taken by the movement rule instead of the reference rule.
    d.regraCredito = RegraCredito::Movimento;
});

constexpr Descritor kFactoringNa = membro("U_ImportaRetornoFactoringNa", [](Descritor& d) {
    d.indices = kIndice400;
    d.fimLayout = "para o Factoring NA.";
    // The credit date comes from the header at 296-301. The identification and other-expenses
    // fields are emptied below.
    d.headerCredito = {296, 6};
    d.identificacao = {};
    d.nossoNumero = {63, 17};
    d.outrasDespesas = {};
    d.regraCredito = RegraCredito::FactoringNa;
    d.tabela = &kMotivosFactoringNa;
    d.dataOperacao = false;
    d.liquidacao = {{5, 36, 37, 53}};
});

constexpr Descritor kSifraOpiniao = membro("U_ImportaRetornoCobrancaSifraOpiniao", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 348;
    d.indices = kIndice400;
    d.nomeBanco = "Banco Sifra/Opinião";
    d.headerCredito = {126, 6};
    d.identificacao = {18, 11};
    // Sifra's writer sends the payer's phone in the company's field (38-62) and the control
    // number at 352-376, which the return does not echo: no key is read from 38-62, the title is
    // found by its nosso número and the account by the company's identification.
    d.chaveConta = d.chaveTitulo = {};
    d.nossoNumero = {127, 15};
    d.despesa = d.outrasDespesas = {};
    d.regraCredito = RegraCredito::Movimento;
    d.dataOperacao = false;
    d.liquidacao = {{2, 6, 8, 9, 14, 22, 28, 37}};
});

constexpr Descritor kRendimento = membro("U_ImportaRetornoCobrancaRendimento", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 633;
    d.indices = kIndice400;
    d.nomeBanco = "Banco Rendimento";
    d.fimLayout = "para o Rendimento.";
    // The header credit date is cleared, and credit is read by position from 386-391 in each
    // detail.
    d.headerCredito = {};
    d.identificacao = {18, 20};
    d.nossoNumero = {95, 13};
    d.credito = {386, 6};
    d.regraCredito = RegraCredito::Posicao;
    // Motives are read from 378-385 and looked up in Rendimento's own table.
    d.motivos = {378, 8};
    d.tabela = &kMotivosRendimento;
    d.linha = {395, 9};
    d.dataOperacao = false;
});

// One reader object is built for each description.
const LeitorCnab400 kBradescoL{kBradesco};
const LeitorCnab400 kAthenaL{kAthena};
const LeitorCnab400 kQiQuataL{kQiQuata};
const LeitorCnab400 kUy3L{kUy3};
const LeitorCnab400 kBocomBbmL{kBocomBbm};
const LeitorCnab400 kSulInvestL{kSulInvest};
const LeitorCnab400 kValeCredL{kValeCred};
const LeitorCnab400 kRedFactoringL{kRedFactoring};
const LeitorCnab400 kFactoringNaL{kFactoringNa};
const LeitorCnab400 kSifraOpiniaoL{kSifraOpiniao};
const LeitorCnab400 kRendimentoL{kRendimento};

}  // namespace
}  // namespace quelvora::cnab::retorno::cnab400

namespace quelvora::cnab::rotinas {
using namespace retorno::cnab400;
// The exported names are references to readers that have internal linkage here.
const retorno::Leitor& U_ImportaRetornoCobrancaBradesco = kBradescoL;
const retorno::Leitor& U_ImportaRetornoCobrancaAthena = kAthenaL;
const retorno::Leitor& U_ImportaRetornoCobrancaQIQuata = kQiQuataL;
const retorno::Leitor& U_ImportaRetornoCobrancaUY3 = kUy3L;
const retorno::Leitor& U_ImportaRetornoCobrancaBocomBBM = kBocomBbmL;
const retorno::Leitor& U_ImportaRetornoCobrancaSulInvest = kSulInvestL;
const retorno::Leitor& U_ImportaRetornoCobrancaValeCred = kValeCredL;
const retorno::Leitor& U_ImportaRetornoCobrancaRedFactoring = kRedFactoringL;
const retorno::Leitor& U_ImportaRetornoFactoringNa = kFactoringNaL;
const retorno::Leitor& U_ImportaRetornoCobrancaSifraOpiniao = kSifraOpiniaoL;
const retorno::Leitor& U_ImportaRetornoCobrancaRendimento = kRendimentoL;
}  // namespace quelvora::cnab::rotinas
