// Santander CNAB 400 ("Layout de arquivo remessa/retorno CNAB 400 - Santander"): the Itaú-style
// shape with Santander's transmission code, account, fine and account-digit fields, and a trailer
// that carries the line count and the remittance's total value. santanderV2_0 puts the 20-digit
// transmission code in 018-037; banespa is the former Banespa file of the same bank.
#include <algorithm>

#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::santander {
namespace {

using C = Col;
using namespace forma_itau;

[[noreturn]] void naoNumerico(const Linha& l, std::string_view campo, std::string_view valor) {
    throw ErroCampo("O campo " + std::string(campo) + " deveria ser numérico, mas contém \"" + std::string(valor) +
                    "\" — título SEU_NUMERO \"" + std::string(texto::Apara(l[C::SEU_NUMERO])) +
                    "\". O arquivo não foi gerado.");
}

bool soDigitos(std::string_view v) {
    for (const char c : v)
        if (c < '0' || c > '9') return false;
    return !v.empty();
}

// 030-037: the account zero-filled to 9, then its first 8 characters.
std::string_view contaSantander(const Linha& l, std::string& s) {
    const std::string_view conta = texto::Primeiros(l[C::CONTA_CORRENTE], 9);
    s.assign(9 - std::min<std::size_t>(9, texto::comprimento(conta)), '0').append(conta);
    s = std::string(texto::Primeiros(s, 8));
    return s;
}

// 063-070: the nosso número read as a whole number (leading zeros dropped); the bank has not
// numbered the title when it is empty, "." or "0".
std::string_view nossoNumeroInteiro(const Linha& l, std::string&) {
    std::string_view nn = texto::Apara(l[C::NOSSO_NUMERO]);
    if (regras::semNossoNumero(nn)) return "0";
    if (!soDigitos(nn)) naoNumerico(l, "NOSSO_NUMERO", nn);
    while (nn.size() > 1 && nn.front() == '0') nn.remove_prefix(1);
    return nn;
}

bool comMulta(const Linha& l) { return l.centesimos(C::VALOR_MULTA) > 0; }

std::string_view flagMulta(const Linha& l, std::string&) { return comMulta(l) ? "4" : "0"; }

std::string_view percentualMulta(const Linha& l, std::string& s) {
    if (!comMulta(l)) return "0000";
    s = std::to_string(l.centesimos(C::PORCENTAGEM_MULTA));
    return s;
}

std::string_view agenciaSeImprime(const Linha& l, std::string&) {
    return l.inteiro(C::IMPRIME_BOLETO) == 1 ? l[C::PREFIXO_AGENCIA] : "00000";
}

// 383-385: "I" (Banespa "i"), the account's last digit and the account digit, for accounts that
// with their digit have 9 or more characters.
std::string_view digitoConta(const Linha& l, std::string& s, char marca) {
    const std::string_view conta = texto::Apara(l[C::CONTA_CORRENTE]);
    const std::string_view digito = texto::Apara(l[C::DIGITO_CONTA_CORRENTE]);
    if (conta.size() + digito.size() < 9) return {};
    if (!soDigitos(conta)) naoNumerico(l, "CONTA_CORRENTE", conta);
    std::string dez(conta);
    if (dez.size() < 10) dez.insert(0, 10 - dez.size(), '0');
    s.assign(1, marca).push_back(dez[9]);
    s.push_back(digito.empty() ? ' ' : static_cast<char>(digito.front() >= 'a' && digito.front() <= 'z' ? digito.front() - 32 : digito.front()));
    return s;
}
std::string_view digitoContaSantander(const Linha& l, std::string& s) { return digitoConta(l, s, 'I'); }
std::string_view digitoContaBanespa(const Linha& l, std::string& s) { return digitoConta(l, s, 'i'); }

std::string_view totalTitulos(const Linha& l, std::string& s) {
    s = std::to_string(l.centesimos(C::VALOR_TOTAL_TITULOS));
    return s;
}

constexpr Registro kHeader = patch(forma_itau::kHeader, {
    zero(  27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 20), // 027-046 código de transmissão
    espaco( 77, 18, cte("033SANTANDER")),                       // 077-094 banco
    zeros(101, 16),                                             // 101-116
    brancos(117, 275),                                          // 117-391
    lit(392, "000"),                                            // 392-394 versão da remessa
});

constexpr Registro kDetalhe = patch(forma_itau::kDetalhe, {
    zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                  // 004-017 CNPJ/CPF do beneficiário
    zero(  18, 12, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 12), // 018-029 código de transmissão
    zero(  30,  8, calc("conta", contaSantander)),              // 030-037 conta
    zero(  63,  8, calc("nosso número", nossoNumeroInteiro)),   // 063-070 nosso número
    zeros( 71,  6),                                             // 071-076 data do segundo desconto
    brancos( 77,  1),                                           // 077
    espaco( 78,  1, calc("multa", flagMulta)),                  // 078     código da multa
    zero(  79,  4, calc("percentual de multa", percentualMulta)),  // 079-082 percentual de multa
    lit( 83, "00"),                                             // 083-084 moeda
    zeros( 85, 13),                                             // 085-097 outra moeda
    brancos( 98,  4),                                           // 098-101
    zeros(102,  6),                                             // 102-107 data da multa
    zero( 108,  1, col(C::CARTEIRA_IMPRESSAO), 1),              // 108     carteira
    espaco(111, 10, col(C::NUMERO_TITULO), Tx::Nenhuma, 10),    // 111-120 seu número
    lit(140, "033"),                                            // 140-142 banco
    zero( 143,  5, calc("agência cobradora", agenciaSeImprime)),  // 143-147 agência cobradora
    zero( 148,  2, col(C::ESPECIE_BOLETO), 2),                  // 148-149 espécie
    espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),  // 235-274 nome do pagador
    brancos(382,  1),                                           // 382
    espaco(383,  3, calc("dígito da conta", digitoContaSantander)),  // 383-385 complemento
    brancos(386,  6),                                           // 386-391
    brancos(394,  1),                                           // 394
});

constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    zero(   2,  6, col(C::TOTAL_LINHAS)),                       // 002-007 quantidade de linhas
    zero(   8, 13, calc("valor total", totalTitulos)),          // 008-020 valor total dos títulos
    zeros( 21, 374),                                            // 021-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

constexpr Registro kDetalheV2_0 = patch(kDetalhe, {
    zero(  18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 20), // 018-037 código de transmissão
});

// Banespa: the transmission code and the nosso número whole (a longer value is refused, not cut).
constexpr Registro kHeaderBanespa = patch(kHeader, {
    zero(  27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),     // 027-046 código de transmissão
    lit(101, "01600"),                                          // 101-105 densidade
    lit(106, "BPI"),                                            // 106-108
    brancos(109, 286),                                          // 109-394
});

constexpr Registro kDetalheBanespa = patch(kDetalhe, {
    semCortar(espaco(4, 14, col(C::INSCRICAO_EMPRESA))),        // 004-017 CNPJ/CPF do beneficiário
    zero(  18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),     // 018-037 código de transmissão
    zero(  63,  8, col(C::NOSSO_NUMERO)),                       // 063-070 nosso número
    lit(143, "00000"),                                          // 143-147 agência cobradora
    espaco(383,  3, calc("dígito da conta", digitoContaBanespa)),  // 383-385 complemento
});

constexpr Registro kTrailerBanespa = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    zero(   2,  6, col(C::QTD_TITULOS)),                        // 002-007 quantidade de títulos
    zero(   8, 13, calc("valor total", totalTitulos)),          // 008-020 valor total dos títulos
    brancos( 21, 374),                                          // 021-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

constexpr RegraLayout kRegra{kCnab400, "o Banco Santander Banespa"};
constexpr RegistrosSimples kSantander{kHeader, kDetalhe, kTrailer};
constexpr RegistrosSimples kSantanderV2_0{kHeader, kDetalheV2_0, kTrailer};
constexpr RegistrosSimples kBanespa{kHeaderBanespa, kDetalheBanespa, kTrailerBanespa};

const EscritorSimples kSantanderW{"ex_gera_remessa_cobranca_santander", FonteDados::qryRemessaCNAB400, kRegra, kSantander};
const EscritorSimples kSantanderV2_0W{"ex_gera_remessa_cobranca_santanderV2_0", FonteDados::qryRemessaCNAB400, kRegra,
                                      kSantanderV2_0};
const EscritorSimples kBanespaW{"ex_gera_remessa_cobranca_banespa", FonteDados::qryRemessaCNAB400, kRegra, kBanespa};

}  // namespace
}  // namespace quelvora::cnab::cnab400::santander

namespace quelvora::cnab::exportados {
const Escritor& ex_gera_remessa_cobranca_santander = cnab400::santander::kSantanderW;
const Escritor& ex_gera_remessa_cobranca_santanderV2_0 = cnab400::santander::kSantanderV2_0W;
const Escritor& ex_gera_remessa_cobranca_banespa = cnab400::santander::kBanespaW;
}  // namespace quelvora::cnab::exportados
