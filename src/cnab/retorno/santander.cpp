// The Santander-style CNAB 400 returns: Santander itself, Santander Banespa, Cruzeiro do Sul and
// Banco do Nordeste, which reports rejections as 77 one-character error flags. None reads a header.
#include "cnab/exportados.hpp"
#include "cnab/retorno/forma400.hpp"

namespace quelvora::cnab::retorno::forma400 {
namespace {

// This is the family's base. Fields it does not name keep Descritor's defaults, and motive reading
// is off.
constexpr Descritor kSantander{
    .unidade = "U_ImportaRetornoCobrancaSantander",
    .bancoNome = 33,
    .bancoTitulo = 33,
    .bancoConta = 33,
    .nomeBanco = "Banco Santander",
    .fimLayout = "para o Santander.",
    .identificacao = {18, 20},
    .numeroConta = {22, 8},
    .identificacaoEmpresa = {18, 20},
    .limpaCodigoEmpresa = true,
    .seuNumero = {38, 25},
    .outrasDespesas = {189, 13},
    .desconto = {},
    .tarifaNoPago = false,
    .regraMotivo = RegraMotivo::Nenhuma,
    .motivos = {},
    .liquidacao = {6, 7, 8, 16, 17},
};

// Unlike Itaú's helper, this one leaves registraErros alone and turns dataOperacao off for every
// member. The base itself keeps its dataOperacao setting.
template <class Muda>
consteval Descritor membro(std::string_view unidade, Muda muda) {
    Descritor d = kSantander;
    d.unidade = unidade;
    d.dataOperacao = false;
    muda(d);
    return d;
}

// Banespa keeps Santander's bank code 33 and drops the account number. Its liquidacao list has 15
// where the base has 16 and 17.
constexpr Descritor kBanespa = membro("U_ImportaRetornoCobrancaBanespa", [](Descritor& d) {
    d.nomeBanco = "Banco Santander Banespa";
    d.fimLayout = "para o Santander Banespa.";
    d.numeroConta = {};
    d.liquidacao = {6, 7, 8, 15};
});

// Cruzeiro do Sul moves its identification, account and seuNumero, widens nossoNumero to 12
// characters, and drops the credit field in favour of RegraCredito::Movimento678.
constexpr Descritor kCruzeiroDoSul = membro("U_ImportaRetornoCobrancaCruzeiroDoSul", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 229;
    d.nomeBanco = "Banco Cruzeiro do Sul";
    d.fimLayout = "para o Banco Cruzeiro do Sul.";
    d.identificacaoEmpresa = {};
    d.limpaCodigoEmpresa = false;
    d.nossoNumero = {63, 12};
    d.identificacao = {21, 17};
    d.numeroConta = {32, 5};
    d.seuNumero = {117, 10};
    d.outrasDespesas = {};
    d.credito = {};
    // This replaces reading a credit field, which is cleared just above.
    d.regraCredito = RegraCredito::Movimento678;
    d.liquidacao = {6, 7, 8};
});

constexpr Descritor kBancoNordeste = membro("U_ImportaRetornoCobrancaBancoNordeste", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 4;
    d.nomeBanco = "Banco Nordeste";
    d.fimLayout = "para o Banco Nordeste";
    d.identificacaoEmpresa = {};
    d.identificacao = {38, 25};
    d.numeroConta = {24, 7};
    // The credit date's positions lie inside the error flags: settlements carry the date,
    // rejections the flags.
    d.regraCredito = RegraCredito::NaLiquidacao;
    d.regraMotivo = RegraMotivo::Sinalizadores;
    // There are 77 flags of one character each, at positions 280 through 356.
    d.motivos = {280, 77};
    d.tabela = &kMotivosBancoNordeste;
    d.liquidacao = {6, 7, 8};
});

// Every reader is file-local and is reached only through the exported references below.
const LeitorForma400 kSantanderL{kSantander};
const LeitorForma400 kBanespaL{kBanespa};
const LeitorForma400 kCruzeiroDoSulL{kCruzeiroDoSul};
const LeitorForma400 kBancoNordesteL{kBancoNordeste};

}  // namespace
}  // namespace quelvora::cnab::retorno::forma400

namespace quelvora::cnab::rotinas {
using namespace retorno::forma400;
// The export names match each descriptor's unidade string.
const retorno::Leitor& U_ImportaRetornoCobrancaSantander = kSantanderL;
const retorno::Leitor& U_ImportaRetornoCobrancaBanespa = kBanespaL;
const retorno::Leitor& U_ImportaRetornoCobrancaCruzeiroDoSul = kCruzeiroDoSulL;
const retorno::Leitor& U_ImportaRetornoCobrancaBancoNordeste = kBancoNordesteL;
}  // namespace quelvora::cnab::rotinas
