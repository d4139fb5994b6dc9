// The writers of the Itaú CNAB 400 family: Itaú itself (CNAB 400 and 444), UBS Pactual (pledged
// receivables through Itaú) and Voiter, each the Itaú reference plus what it changes.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/itau_registros.hpp"

namespace quelvora::cnab::cnab400::itau {
namespace {

constexpr RegistrosSimples kUbsPactual{
    .header = patch(kHeader, {
        lit( 10, "18"),                                         // 010-011 código do serviço
        espaco( 12, 15, cte("CAUCAO RECEBIV")),                 // 012-026 literal de serviço
    }),
    .detalhe = patch(kDetalhe, {
        zeros( 63,  8),                                         // 063-070 sem nosso número
        semCortar(espaco(111, 10, col(C::NUMERO_TITULO))),      // 111-120 nº do documento, sem corte
        zeros(206, 13),                                         // 206-218 abatimento
    }),
    .trailer = kTrailer};

constexpr RegistrosSimples kVoiter{
    .header = patch(kHeader, {
        zero(  27, 18, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 18),  // 027-044 código da empresa
        brancos( 45,  2),                                       // 045-046 brancos
        lit( 77, "653"),                                        // 077-079 código do banco
        espaco( 80, 15, cte("VOITER")),                         // 080-094 nome do banco
    }),
    .detalhe = patch(kDetalhe, {
        lit(  2, "02"),                                         // 002-003 código de inscrição
        zero(  18, 18, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 18),  // 018-035 código da empresa
        brancos( 36,  2),                                       // 036-037 brancos
        brancos( 71, 13),                                       // 071-083 brancos
        espaco( 84,  3, col(C::CARTEIRA_IMPRESSAO)),            // 084-086 carteira
        brancos(140,  8),                                       // 140-147 banco e agência cobradora
        espaco(157,  2, col(C::INSTRUCAO_1), Tx::Nenhuma, 2),   // 157-158 instrução 1
        espaco(159,  2, col(C::INSTRUCAO_2), Tx::Nenhuma, 2),   // 159-160 instrução 2
        brancos(193, 13),                                       // 193-205 brancos
        espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),   // 235-274 nome do pagador
        espaco(275, 52, col(C::ENDERECO_CLIENTE), kTexto, 52),  // 275-326 endereço
        se(regras::imprimeSacador,
           espaco(352, 40, col(C::SACADOR_AVALISTA), kTexto, 40)),   // 352-391 sacador/avalista
        espaco(392,  2, calc("prazo de protesto", diasProtestoVoiter)),  // 392-393 prazo de protesto
    }),
    .trailer = kTrailer};

constexpr std::string_view kItauPalavra = "o Banco Itaú";

}  // namespace
}  // namespace quelvora::cnab::cnab400::itau

namespace quelvora::cnab::exportados {
namespace {
using namespace cnab400::itau;
using cnab400::EscritorSimples;
constexpr auto kQry = FonteDados::qryRemessaCNAB400;

const EscritorSimples kItauJan00W{"ex_gera_remessa_cobranca_itau_jan00", kQry,
                                  {kCnab400 | kCnab444, kItauPalavra}, kItau400, &kItau444};
const EscritorSimples kUbsPactualW{"ex_gera_remessa_cobranca_ubspactual", kQry, {kCnab400, kItauPalavra},
                                   kUbsPactual};
const EscritorSimples kVoiterW{"ex_gera_remessa_cobranca_voiter", kQry,
                               {.aceitos = kCnab400,
                                .palavra = "o Banco Voiter",
                                .mensagem444 = "Layout \"CNAB444\" não disponível para o Banco Voiter."},
                               kVoiter};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_itau_jan00 = kItauJan00W;
const Escritor& ex_gera_remessa_cobranca_ubspactual = kUbsPactualW;
const Escritor& ex_gera_remessa_cobranca_voiter = kVoiterW;
}  // namespace quelvora::cnab::exportados
