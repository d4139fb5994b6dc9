// Returns of the banks that collect through a correspondent bank (CNAB 400, Itaú/Fibra-style shape):
// ABC Brasil (the reference), the correspondent AutBank, Daycoval, Sofisa, Fibra and Indusval. The
// correspondent's nosso número and the bank's own number both travel in the detail, the wallet is
// one digit at 108 and up to four motive codes sit at 378-385. None of them reads a header.
#include "cnab/exportados.hpp"
#include "cnab/retorno/detalhe400.hpp"

namespace quelvora::cnab::retorno::detalhe400 {
namespace {

constexpr Descritor kAbcBrasil{
    .unidade = "U_ImportaRetornoCobrancaAbcBrasil",
    .bancoNome = 246,
    .bancoTitulo = 246,
    .bancoConta = 246,
    .nomeArquivo = "o Banco Abc Brasil",
    .fimLayout = "para o Abc Brasil.",
    .identificacaoEmpresa = {18, 20},
    .identificacao = {18, 20},
    .nossoNumero = {95, 13},
    .nossoNumeroCorrespondente = {63, 8},
    .carteira = {108, 1},
    .dataOperacao = true,
    .encargos = {267, 13},
    .dataCredito = {386, 6},
    .areaMotivos = {378, 8},
    .tabela = &kMotivosAbc,
    .liquidacao = {6, 8},
};

// Serves whatever bank the return is for.
constexpr Descritor kAutBank =
    membro(kAbcBrasil, "U_ImportaRetornoCobrancaCorrespondenteAutBank", [](Descritor& d) {
        d.bancoNome = d.bancoTitulo = d.bancoConta = kBancoDoRetorno;
        d.nomeArquivo = "este Banco";
        d.fimLayout = "para este banco.";
        d.nossoNumero = {63, 8};
        d.nossoNumeroCorrespondente = {};
        d.carteira = {};
        d.dataOperacao = false;
    });

constexpr Descritor kDaycoval = membro(kAbcBrasil, "U_ImportaRetornoCobrancaDaycoval", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 707;
    d.nomeArquivo = "o Banco Daycoval";
    d.fimLayout = "para o Daycoval.";
    d.empresa = RegraEmpresa::Numero;
    d.codigoEmpresa = {18, 20};
    d.identificacaoEmpresa = {};
    d.nossoNumero = {63, 8};
    d.nossoNumeroCorrespondente = {};
    d.carteira = {};
    d.dataOperacao = false;
    d.encargos = {};
    d.credito = RegraCredito::Movimento;
    d.tabela = &kMotivosDaycoval;
});

constexpr Descritor kDaycoval102018 =
    membro(kDaycoval, "U_ImportaRetornoCobrancaDaycovalv102018", [](Descritor& d) {
        d.nossoNumeroCorrespondente = {63, 8};
        d.nossoNumero = {95, 13};
        d.dataOperacao = true;
    });

// Details of types 7 and 8 as well; its own motive texts are not known.
constexpr Descritor kSofisa = membro(kAbcBrasil, "U_ImportaRetornoCobrancaSofisa", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 637;
    d.nomeArquivo = "o Banco Sofisa";
    d.fimLayout = "para o Sofisa.";
    d.tipos = "178";
    d.empresa = RegraEmpresa::Intocada;
    d.encargos = {};
    d.tabela = &kMotivosSemTextos;
    d.liquidacao = {6, 8, 10, 15, 17};
});

constexpr Descritor kSofisaV2 = membro(kSofisa, "U_ImportaRetornoCobrancaSofisaV2", [](Descritor& d) {
    d.nossoNumeroCorrespondente = {63, 11};
});

// The first Fibra layout: ten motive codes at 302-321 whose texts are not known.
constexpr Descritor kFibra = membro(kAbcBrasil, "U_ImportaRetornoCobrancaFibra", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 224;
    d.nomeArquivo = "o Banco Fibra";
    d.fimLayout = "para o Fibra.";
    d.identificacaoEmpresa = d.identificacao = {18, 12};
    d.nossoNumero = {63, 8};
    d.nossoNumeroCorrespondente = {};
    d.carteira = {};
    d.dataOperacao = false;
    d.encargos = {};
    d.dataCredito = {296, 6};
    d.areaMotivos = {302, 20};
    d.tabela = &kMotivosSemTextos;
});

constexpr Descritor kFibraV3 = membro(kAbcBrasil, "U_ImportaRetornoCobrancaFibraV3", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 224;
    d.nomeArquivo = "o Banco Fibra";
    d.fimLayout = "para o Fibra.";
    d.nossoNumero = {63, 8};
    d.nossoNumeroCorrespondente = {};
    d.encargos = {};
    d.tabela = &kMotivosFibraV3;
});

constexpr Descritor kFibraV4 = membro(kFibraV3, "U_ImportaRetornoCobrancaFibraV4", [](Descritor& d) {
    d.nossoNumero = {63, 11};
});

// Indusval: the title key is the second part of the control number (48-62) and the account is
// found by the control number's account key and the company identification; the bank's number is
// no account number. Titles, accounts and the file name are all Indusval's (653): its titles are
// registered under its own code, which is also the code its nosso número is formatted by.
constexpr Descritor kIndusval = membro(kAbcBrasil, "U_ImportaRetornoCobrancaIndusval", [](Descritor& d) {
    d.bancoNome = d.bancoTitulo = d.bancoConta = 653;
    d.nomeArquivo = "o Indusval";
    d.nossoNumero = {63, 20};
    d.nossoNumeroCorrespondente = {};
    d.carteira = {};
    d.dataOperacao = false;
    d.encargos = {};
    d.dataCredito = {315, 6};
    d.areaMotivos = {334, 2};
    d.tabela = &kMotivosSemTextos;
});

const LeitorDetalhe400 kAbcBrasilL{kAbcBrasil};
const LeitorDetalhe400 kAutBankL{kAutBank};
const LeitorDetalhe400 kDaycovalL{kDaycoval};
const LeitorDetalhe400 kDaycoval102018L{kDaycoval102018};
const LeitorDetalhe400 kSofisaL{kSofisa};
const LeitorDetalhe400 kSofisaV2L{kSofisaV2};
const LeitorDetalhe400 kFibraL{kFibra};
const LeitorDetalhe400 kFibraV3L{kFibraV3};
const LeitorDetalhe400 kFibraV4L{kFibraV4};
const LeitorDetalhe400 kIndusvalL{kIndusval};

}  // namespace
}  // namespace quelvora::cnab::retorno::detalhe400

namespace quelvora::cnab::rotinas {
using namespace retorno::detalhe400;
const retorno::Leitor& U_ImportaRetornoCobrancaAbcBrasil = kAbcBrasilL;
const retorno::Leitor& U_ImportaRetornoCobrancaCorrespondenteAutBank = kAutBankL;
const retorno::Leitor& U_ImportaRetornoCobrancaDaycoval = kDaycovalL;
const retorno::Leitor& U_ImportaRetornoCobrancaDaycovalv102018 = kDaycoval102018L;
const retorno::Leitor& U_ImportaRetornoCobrancaSofisa = kSofisaL;
const retorno::Leitor& U_ImportaRetornoCobrancaSofisaV2 = kSofisaV2L;
const retorno::Leitor& U_ImportaRetornoCobrancaFibra = kFibraL;
const retorno::Leitor& U_ImportaRetornoCobrancaFibraV3 = kFibraV3L;
const retorno::Leitor& U_ImportaRetornoCobrancaFibraV4 = kFibraV4L;
const retorno::Leitor& U_ImportaRetornoCobrancaIndusval = kIndusvalL;
}  // namespace quelvora::cnab::rotinas
