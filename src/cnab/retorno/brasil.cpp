// Banco do Brasil's CNAB 400 return for agreements of seven digits (detail type "7"), and the same
// kind of file of the factoring fund FIDCS Exodus, which collects on Banco do Brasil (type "1").
#include "cnab/exportados.hpp"
#include "cnab/retorno/forma400.hpp"

namespace quelvora::cnab::retorno::forma400 {
namespace {

// The 25-character control number at 39-63 splits into the account key 39-48 (10 characters) and
// the title key 49-63 (15 characters): 10 + 15 = 25.
constexpr Descritor kBrasil{
    .unidade = "U_ImportaRetornoCobrancaBrasil",
    .bancoNome = 1,
    .bancoTitulo = 1,
    .bancoConta = 1,
    .nomeBanco = "Banco do Brasil",
    .fimLayout = "para o Banco do Brasil.",
    .tipoDetalhe = '7',
    .headerData = {95, 6},
    .controle = {39, 25},
    .chaveConta = {39, 10},
    .chaveTitulo = {49, 15},
    .identificacao = {39, 25},
    .numeroConta = {23, 8},
    .seuNumero = {39, 25},
    .nossoNumero = {64, 17},
    .tipoCobranca1 = {81, 1},
    .tipoCobranca2 = {82, 1},
    .despesa = {189, 13},
    .desconto = {},
    .tarifaNoPago = false,
    .credito = {176, 6},
    .regraCredito = RegraCredito::CaucionadaData,
    .motivos = {87, 2},
    .tabela = &kMotivosBrasil,
    .grupo = &grupoBrasil,
    .liquidacao = {5, 6, 7, 8, 15},
};

// A lambda that runs once copies Banco do Brasil's description. Every detail position moves one
// place left, so the control number is 38-62, the account key 38-47 and the title key 48-62.
constexpr Descritor kFidcsExodus = [] {
    Descritor d = kBrasil;
    d.unidade = "U_ImportaRetornoCobrancaFIDCSEXODUS";
    d.fimLayout = "para a Factoring FIDCS EXODUS.";
    d.tipoDetalhe = '1';
    d.controle = {38, 25};
    d.chaveConta = {38, 10};
    d.chaveTitulo = {48, 15};
    d.identificacao = {38, 25};
    d.numeroConta = {18, 11};
    d.seuNumero = {38, 25};
    d.nossoNumero = {63, 15};
    // Both collection-type fields, the motive rule and area, the table and the group are cleared,
    // so no motives are read for this fund.
    d.tipoCobranca1 = d.tipoCobranca2 = {};
    d.dataOperacao = false;
    d.regraMotivo = RegraMotivo::Nenhuma;
    d.motivos = {};
    d.tabela = nullptr;
    d.grupo = nullptr;
    d.liquidacao = {1, 2, 3, 4, 5, 6, 32, 33, 67, 68, 69, 77, 79, 80, 82, 83, 84};
    return d;
}();

// One reader is built for each description, and the names below export them.
const LeitorForma400 kBrasilL{kBrasil};
const LeitorForma400 kFidcsExodusL{kFidcsExodus};

}  // namespace
}  // namespace quelvora::cnab::retorno::forma400

namespace quelvora::cnab::rotinas {
using namespace retorno::forma400;
const retorno::Leitor& U_ImportaRetornoCobrancaBrasil = kBrasilL;
const retorno::Leitor& U_ImportaRetornoCobrancaFIDCSEXODUS = kFidcsExodusL;
}  // namespace quelvora::cnab::rotinas
