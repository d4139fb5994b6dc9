// Itaú's CNAB 400 return and the layouts that follow it: UBS Pactual, Voiter and the factoring
// Kobold. Each member is the Itaú description with what its bank changes.
#include "cnab/exportados.hpp"
#include "cnab/retorno/forma400.hpp"

namespace quelvora::cnab::retorno::forma400 {
namespace {

// Itaú describes motives of rejected entries, instructions and changes only.
int grupoItau(int ocorrencia) {
    // Keeps occurrences 3, 16 and 17 as their own group and maps every other occurrence to -1, the
    // value of kOutras. For example, 16 gives 16 and 6 gives -1.
    return ocorrencia == 3 || ocorrencia == 16 || ocorrencia == 17 ? ocorrencia : -1;
}
// Voiter narrows Itaú's grouping to occurrence 3 alone, so 16 and 17 also fall to -1 here.
int grupoVoiter(int ocorrencia) {
    return ocorrencia == 3 ? ocorrencia : -1;
}

constexpr Descritor kItau{
    .unidade = "U_ImportaRetornoCobrancaItauVersaoJan00",
    .tabela = &kMotivosItau,
    .grupo = &grupoItau,
    .registraErros = true,
};

// Each member is built from a copy of kItau at compile time. The copy gets the member's unit name
// and has error registration switched off before `muda` runs, so a member's lambda can still
// override either field. Because the function is consteval, a lambda that cannot run at compile
// time fails the build.
template <class Muda>
consteval Descritor membro(std::string_view unidade, Muda muda) {
    Descritor d = kItau;
    d.unidade = unidade;
    d.registraErros = false;
    muda(d);
    return d;
}

constexpr Descritor kUbsPactual = membro("U_ImportaRetornoCobrancaUbsPactual", [](Descritor& d) {
    // The chained assignment sets all three bank codes to 208.
    d.bancoNome = d.bancoTitulo = d.bancoConta = 208;
    d.nomeBanco = "Banco Ubs Pactual";
    d.fimLayout = "para o Ubs Pactual.";
    d.numeroConta = {};
    d.dataOperacao = false;
    d.desconto = {};
    d.tarifaNoPago = false;
    d.regraCredito = RegraCredito::Caucionada;
});

constexpr Descritor kVoiter = membro("U_ImportaRetornoCobrancaVoiter", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 653;
    d.fimLayout = "para o Voiter.";
    d.tabela = &kMotivosVoiter;
    d.grupo = &grupoVoiter;
    // This list replaces the liquidacao list inherited from Itaú; it is not added to it.
    d.liquidacao = {6, 17};
});

// Kobold sets no bank code or bank name, so it keeps Itaú's. Its name-check message is a literal
// rather than a call to mensagemNome, and it adds the account to the places to check.
constexpr Descritor kKobold = membro("U_ImportaRetornoCobrancaKobold", [](Descritor& d) {
    d.mensagemNome =
        "Nome do arquivo fora do padrão para o Banco Itaú .\rVerifique os prefixos e extensões de retorno, "
        "cadastrados no Banco ou na Conta.";
    d.fimLayout = "para o Kobold.";
    d.controle = {31, 25};
    d.chaveConta = {31, 10};
    d.chaveTitulo = {41, 15};
    d.identificacao = {23, 8};
    d.numeroConta = {};
    d.seuNumero = {139, 10};
    d.nossoNumero = {63, 10};
    d.dataOperacao = false;
    d.despesa = {};
    d.zeraDespesa = true;
    d.desconto = {227, 13};
    d.outroDesconto = {240, 13};
    d.pago = {253, 13};
    d.credito = {279, 6};
    d.regraMotivo = RegraMotivo::Quatro;
    d.motivos = {302, 4};
    d.tabela = &kMotivosKobold;
    // This clears the grouping function inherited from Itaú, which both other members keep.
    d.grupo = nullptr;
    d.liquidacao = {6, 10, 66};
});

// Each reader holds its descriptor, and each has static storage, so the exported references below
// stay valid.
const LeitorForma400 kItauL{kItau};
const LeitorForma400 kUbsPactualL{kUbsPactual};
const LeitorForma400 kVoiterL{kVoiter};
const LeitorForma400 kKoboldL{kKobold};

}  // namespace
}  // namespace quelvora::cnab::retorno::forma400

namespace quelvora::cnab::rotinas {
using namespace retorno::forma400;
const retorno::Leitor& U_ImportaRetornoCobrancaItauVersaoJan00 = kItauL;
const retorno::Leitor& U_ImportaRetornoCobrancaUbsPactual = kUbsPactualL;
const retorno::Leitor& U_ImportaRetornoCobrancaVoiter = kVoiterL;
const retorno::Leitor& U_ImportaRetornoCobrancaKobold = kKoboldL;
}  // namespace quelvora::cnab::rotinas
