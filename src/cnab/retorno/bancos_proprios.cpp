// Single-bank CNAB 400 returns with the reference record shape (control number at 38-62, occurrence
// at 109-110, movement date at 111-116, values at 176/189/254, sequence at 395-400) that differ in
// where the bank's number, the credit date and the motives sit: Citibank (the title key taken from
// the file), BIC, Pine, Unibanco and Prosper; HSBC (one code, described on settlements), Rural (a
// block of error flags) and Safra (one three-digit rejection code). None of them reads a header.
#include "cnab/exportados.hpp"
#include "cnab/retorno/detalhe400.hpp"

namespace quelvora::cnab::retorno::detalhe400 {
namespace {

constexpr Descritor kCitibank{
    .unidade = "U_ImportaRetornoCobrancaCitiBank",
    .bancoNome = 745,
    .bancoTitulo = 745,
    .bancoConta = 745,
    .nomeArquivo = "o Banco CitiBank",
    .fimLayout = "para o CitiBank.",
    .tipos = "178",
    .empresa = RegraEmpresa::Numero,
    .codigoEmpresa = {18, 20},
    .titulo = RegraTitulo::ChaveDireta,
    .nossoNumero = {65, 12},
    .outrasDespesas = {189, 13},
    .credito = RegraCredito::PosicaoOuCaucionada,
    .dataCredito = {296, 6},
    .areaMotivos = {302, 20},
    .tabela = &kMotivosCitibank,
    .liquidacao = {6, 10, 15, 17},
};

constexpr Descritor kBic{
    .unidade = "U_ImportaRetornoCobrancaBic",
    .bancoNome = 320,
    .bancoTitulo = 320,
    .bancoConta = 320,
    .nomeArquivo = "o Banco BIC",
    .fimLayout = "para o Bic.",
    .tipos = "178",
    .empresa = RegraEmpresa::Numero,
    .codigoEmpresa = {18, 10},
    .identificacao = {18, 10},
    .nossoNumero = {127, 8},
    .outrasDespesas = {189, 13},
    .credito = RegraCredito::PosicaoOuCaucionada,
    .dataCredito = {293, 6},
    .areaMotivos = {135, 2},
    .tabela = &kMotivosBic,
    .liquidacao = {6, 7, 8, 15},
};

constexpr Descritor kPine{
    .unidade = "U_ImportaRetornoCobrancaPine",
    .bancoNome = 643,
    .bancoTitulo = 643,
    .bancoConta = 643,
    .nomeArquivo = "o Banco Pine S/A",
    .fimLayout = "para o Pine S/A.",
    .empresa = RegraEmpresa::Intocada,
    .identificacao = {18, 20},
    .seuNumero = {117, 10},
    .nossoNumero = {63, 14},
    .despesa = {189, 13},
    .credito = RegraCredito::PosicaoOuCaucionada,
    .dataCredito = {386, 6},
    .areaMotivos = {302, 50},
    .tabela = &kMotivosPine,
    .liquidacao = {6, 7, 8},
};

constexpr Descritor kUnibanco{
    .unidade = "U_ImportaRetornoCobrancaUnibanco",
    .bancoNome = 409,
    .bancoTitulo = 409,
    .bancoConta = 409,
    .nomeArquivo = "o Banco Unibanco",
    .fimLayout = "para o Unibanco.",
    .identificacao = {18, 11},
    .nossoNumero = {63, 10},
    .outrasDespesas = {189, 13},
    .credito = RegraCredito::Movimento,
    .areaMotivos = {380, 6},
    .tabela = &kMotivosUnibanco,
    .liquidacao = {6, 7, 8, 17},
};

// Prosper's motive codes have no texts: under the entry rejection (03) each code is shown as not
// registered; other occurrences carry none.
constexpr Descritor kProsper{
    .unidade = "U_ImportaRetornoCobrancaProsper",
    .bancoNome = 638,
    .bancoTitulo = 638,
    .bancoConta = 638,
    .nomeArquivo = "o Banco Prosper",
    .fimLayout = "para o Prosper.",
    .empresa = RegraEmpresa::Numero,
    .codigoEmpresa = {18, 12},
    .identificacao = {18, 12},
    .nossoNumero = {63, 12},
    .credito = RegraCredito::Movimento,
    .areaMotivos = {378, 8},
    .tabela = &kMotivosSemTextos,
    .ocorrenciasMotivos = {3},
    .liquidacao = {6, 7, 8},
};

// HSBC describes its code only on settlements (occurrence 06).
constexpr Descritor kHsbc{
    .unidade = "U_ImportaRetornoCobrancaHSBC",
    .bancoNome = 399,
    .bancoTitulo = 399,
    .bancoConta = 399,
    .nomeArquivo = "o Banco HSBC",
    .fimLayout = "para o HSBC.",
    .empresa = RegraEmpresa::Intocada,
    .identificacaoFixa = "0",
    .numeroConta = {25, 11},
    .nossoNumero = {63, 11},
    .credito = RegraCredito::Movimento,
    .areaMotivos = {302, 2},
    .tabela = &kMotivosHsbc,
    .ocorrenciasMotivos = {6},
    .limiteMotivos = 500,
    .liquidacao = {6, 7, 15, 16, 31, 32, 33, 36, 38, 39},
};

// Rural: 61 error flags at 334-394, one position per error.
constexpr Descritor kRural{
    .unidade = "U_ImportaRetornoCobrancaRural",
    .bancoNome = 453,
    .bancoTitulo = 453,
    .bancoConta = 453,
    .nomeArquivo = "o Banco Rural",
    .fimLayout = "para o Rural.",
    .empresa = RegraEmpresa::Intocada,
    .identificacao = {18, 14},
    .nossoNumero = {63, 7},
    .dataCredito = {296, 6},
    .motivos = RegraMotivos::Bandeiras,
    .areaMotivos = {334, 61},
    .tabela = &kMotivosRural,
    .liquidacao = {6, 7, 15, 16},
};

constexpr Descritor kSafra{
    .unidade = "U_ImportaRetornoCobrancaSafra",
    .bancoNome = 422,
    .bancoTitulo = 422,
    .bancoConta = 422,
    .nomeArquivo = "o Banco Safra",
    .fimLayout = "para o Safra.",
    .identificacao = {18, 14},
    .nossoNumero = {63, 8},
    .outrasDespesas = {189, 13},
    .dataCredito = {296, 6},
    .areaMotivos = {105, 3},
    .largura = 3,
    .tabela = &kMotivosSafra,
    .liquidacao = {6, 7, 15, 41},
};

constexpr Descritor kSafraV1 =
    membro(kSafra, "U_ImportaRetornoCobrancaSafrav1", [](Descritor& d) { d.dataOperacao = true; });

const LeitorDetalhe400 kCitibankL{kCitibank};
const LeitorDetalhe400 kBicL{kBic};
const LeitorDetalhe400 kPineL{kPine};
const LeitorDetalhe400 kUnibancoL{kUnibanco};
const LeitorDetalhe400 kProsperL{kProsper};
const LeitorDetalhe400 kHsbcL{kHsbc};
const LeitorDetalhe400 kRuralL{kRural};
const LeitorDetalhe400 kSafraL{kSafra};
const LeitorDetalhe400 kSafraV1L{kSafraV1};

}  // namespace
}  // namespace quelvora::cnab::retorno::detalhe400

namespace quelvora::cnab::rotinas {
using namespace retorno::detalhe400;
const retorno::Leitor& U_ImportaRetornoCobrancaCitiBank = kCitibankL;
const retorno::Leitor& U_ImportaRetornoCobrancaBic = kBicL;
const retorno::Leitor& U_ImportaRetornoCobrancaPine = kPineL;
const retorno::Leitor& U_ImportaRetornoCobrancaUnibanco = kUnibancoL;
const retorno::Leitor& U_ImportaRetornoCobrancaProsper = kProsperL;
const retorno::Leitor& U_ImportaRetornoCobrancaHSBC = kHsbcL;
const retorno::Leitor& U_ImportaRetornoCobrancaRural = kRuralL;
const retorno::Leitor& U_ImportaRetornoCobrancaSafra = kSafraL;
const retorno::Leitor& U_ImportaRetornoCobrancaSafrav1 = kSafraV1L;
}  // namespace quelvora::cnab::rotinas
