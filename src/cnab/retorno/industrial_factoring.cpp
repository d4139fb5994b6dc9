// CNAB 400 returns of smaller banks and factoring partners. Industrial do Brasil, Banestes and
// Banco Paulista share one detail; each looks its titles and accounts up under its own code (604, 21,
// 611: the codes its titles are registered under). Industrial do Brasil tries a second field for the
// bank's number. Banestes and Paulista send no motive codes
// where the ERP used to read them (109-110 is the occurrence itself): their motive tables are kept,
// and MOTIVO_REJEICAO stays empty until a file of theirs shows where the codes travel. Trend Bank
// takes the company's title key from the file; CreditPartners identifies the title by its own
// identifier and matches no account.
#include "cnab/exportados.hpp"
#include "cnab/retorno/detalhe400.hpp"

namespace quelvora::cnab::retorno::detalhe400 {
namespace {

constexpr Descritor kIndustrialBrasil{
    .unidade = "U_ImportaRetornoCobrancaIndustrialBrasil",
    .bancoNome = 604,
    .bancoTitulo = 604,
    .bancoConta = 604,
    .nomeArquivo = "o Banco Industrial do Brasil",
    .fimLayout = "para o Banco Industrial do Brasil.",
    .empresa = RegraEmpresa::Intocada,
    .identificacao = {18, 20},
    .titulo = RegraTitulo::SegundaChance,
    .nossoNumero = {127, 8},
    .nossoNumero2 = {63, 10},
    .dataCredito = {386, 6},
    .areaMotivos = {87, 2},
    .tabela = &kMotivosIndustrial,
    .liquidacao = {6, 8},
};

// The credit date is the movement date (none when the movement date is invalid).
constexpr Descritor kBanestes =
    membro(kIndustrialBrasil, "U_ImportaRetornoCobrancaBanestes", [](Descritor& d) {
        d.bancoNome = d.bancoTitulo = d.bancoConta = 21;
        d.nomeArquivo = "o Banco Banestes";
        d.fimLayout = "para o Banco Banestes.";
        d.titulo = RegraTitulo::Localiza;
        d.nossoNumero2 = {};
        d.credito = RegraCredito::Movimento;
        d.areaMotivos = {};
        d.liquidacao = {6, 9};
    });

constexpr Descritor kPaulista =
    membro(kIndustrialBrasil, "U_ImportaRetornoCobrancaPaulista", [](Descritor& d) {
        d.bancoNome = d.bancoTitulo = d.bancoConta = 611;
        d.nomeArquivo = "o Banco Paulista";
        d.fimLayout = "para o Banco Paulista.";
        d.identificacao = {18, 14};
        d.seuNumero = {38, 21};
        d.controle = {38, 21};
        d.chaveConta = {38, 8};
        d.chaveTitulo = {46, 13};
        d.titulo = RegraTitulo::Localiza;
        d.nossoNumero = {59, 11};
        d.nossoNumero2 = {};
        d.dataOperacao = true;
        d.dataCredito = {296, 6};
        d.areaMotivos = {};
        d.tabela = &kMotivosPaulista;
        d.liquidacao = {6, 7, 8, 9};
    });

// The account is found by its key alone (the lookups run under no bank).
constexpr Descritor kTrendBank{
    .unidade = "U_ImportaRetornoCobrancaTrendBank",
    .bancoNome = 237,
    .bancoTitulo = 0,
    .bancoConta = 0,
    .nomeArquivo = "a Factoring TrendBank",
    .fimLayout = "para a Factoring TrendBank.",
    .identificacaoFixa = "0",
    .seuNumero = {31, 32},
    .controle = {31, 25},
    .chaveConta = {31, 10},
    .chaveTitulo = {41, 15},
    .titulo = RegraTitulo::ChaveDireta,
    .nossoNumero = {63, 10},
    .despesa = {},
    .despesaZero = true,
    .pago = {253, 13},
    .credito = RegraCredito::PosicaoOuCaucionada,
    .dataCredito = {279, 6},
    .areaMotivos = {302, 4},
    .largura = 4,
    .tabela = &kMotivosTrend,
    .ocorrenciasMotivos = {3, 27, 32},
    .liquidacao = {6, 15, 17},
};

// Titles by the partner's identifier, else by the nosso número under Itaú's code.
constexpr Descritor kCreditPartners{
    .unidade = "U_ImportaRetornoCobrancaCreditPartners",
    .bancoNome = 237,
    .bancoTitulo = 341,
    .bancoConta = 0,
    .nomeArquivo = "o Banco Bradesco",
    .fimLayout = "para o Bradesco.",
    .empresa = RegraEmpresa::Numero,
    .codigoEmpresa = {24, 6},
    .semConta = true,
    .chaveTitulo = {},
    .titulo = RegraTitulo::Identificador,
    .nossoNumero = {63, 17},
    .identificador = {189, 9},
    .numeroTitulo = {117, 10},
    .vencimento = {147, 6},
    .despesa = {},
    .desconto = {241, 13},
    .dataCredito = {296, 6},
    .areaMotivos = {378, 8},
    .tabela = &kMotivosCreditPartners,
    .liquidacao = {5, 36, 37, 43, 72},
};

const LeitorDetalhe400 kIndustrialBrasilL{kIndustrialBrasil};
const LeitorDetalhe400 kBanestesL{kBanestes};
const LeitorDetalhe400 kPaulistaL{kPaulista};
const LeitorDetalhe400 kTrendBankL{kTrendBank};
const LeitorDetalhe400 kCreditPartnersL{kCreditPartners};

}  // namespace
}  // namespace quelvora::cnab::retorno::detalhe400

namespace quelvora::cnab::rotinas {
using namespace retorno::detalhe400;
const retorno::Leitor& U_ImportaRetornoCobrancaIndustrialBrasil = kIndustrialBrasilL;
const retorno::Leitor& U_ImportaRetornoCobrancaBanestes = kBanestesL;
const retorno::Leitor& U_ImportaRetornoCobrancaPaulista = kPaulistaL;
const retorno::Leitor& U_ImportaRetornoCobrancaTrendBank = kTrendBankL;
const retorno::Leitor& U_ImportaRetornoCobrancaCreditPartners = kCreditPartnersL;
}  // namespace quelvora::cnab::rotinas
