// Caixa (two layouts) and Votorantim CNAB 400 returns. Caixa's header gives the account number the
// details are matched to (read before the details; a header without digits there gives none), one
// motive per detail in a three-digit field. Votorantim's occurrence sits at 101-102 and its motive
// area holds two-character codes, or four-character ones for the payer's allegations and the
// protest office's answers.
#include "cnab/exportados.hpp"
#include "cnab/retorno/detalhe400.hpp"

namespace quelvora::cnab::retorno::detalhe400 {
namespace {

// 117-126 is the company's document number, not a title key: titles are found by the nosso número.
constexpr Descritor kCaixa{
    .unidade = "U_ImportaRetornoCobrancaCaixa",
    .bancoNome = 104,
    .bancoTitulo = 104,
    .bancoConta = 104,
    .nomeArquivo = "o Banco Caixa",
    .fimLayout = "para o banco Caixa.",
    .contaHeader = {6, 5},
    .empresa = RegraEmpresa::Intocada,
    .identificacao = {22, 6},
    .seuNumero = {117, 10},
    .chaveConta = {},
    .chaveTitulo = {},
    .nossoNumero = {57, 17},
    .desconto = {241, 13},
    .dataCredito = {294, 6},
    // The motive is the last two digits of the three-digit field 80-82 ("001" reads "01").
    .areaMotivos = {81, 2},
    .tabela = &kMotivosCaixa,
    .liquidacao = {21, 22},
};

constexpr Descritor kCaixaV2 = membro(kCaixa, "U_ImportaRetornoCobrancaCaixaV2", [](Descritor& d) {
    d.contaHeader = {31, 7};
    d.identificacao = {21, 7};
    d.dataOperacao = true;
});

constexpr Descritor kVotorantim{
    .unidade = "U_ImportaRetornoCobrancaVotorantim",
    .bancoNome = 655,
    .bancoTitulo = 655,
    .bancoConta = 655,
    .nomeArquivo = "o Banco Votorantim",
    .fimLayout = "para o Votorantim.",
    .empresa = RegraEmpresa::Intocada,
    .nossoNumero = {63, 10},
    .ocorrencia = {101, 2},
    .outrasDespesas = {189, 13},
    .credito = RegraCredito::PosicaoOuCaucionada,
    .dataCredito = {296, 6},
    .motivos = RegraMotivos::DuasLeituras,
    .areaMotivos = {367, 8},
    .tabela = &kMotivosVotorantim2,
    .tabela4 = &kMotivosVotorantim4,
    .liquidacao = {6, 8},
};

const LeitorDetalhe400 kCaixaL{kCaixa};
const LeitorDetalhe400 kCaixaV2L{kCaixaV2};
const LeitorDetalhe400 kVotorantimL{kVotorantim};

}  // namespace
}  // namespace quelvora::cnab::retorno::detalhe400

namespace quelvora::cnab::rotinas {
using namespace retorno::detalhe400;
const retorno::Leitor& U_ImportaRetornoCobrancaCaixa = kCaixaL;
const retorno::Leitor& U_ImportaRetornoCobrancaCaixaV2 = kCaixaV2L;
const retorno::Leitor& U_ImportaRetornoCobrancaVotorantim = kVotorantimL;
}  // namespace quelvora::cnab::rotinas
