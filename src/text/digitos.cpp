// The banks' nosso número check digits, from the banks' collection manuals.
#include "text/digitos.hpp"

#include <array>

namespace quelvora::texto::digitos {
namespace {

constexpr std::array<int, 8> kPesos2a9{2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<int, 6> kPesos2a7{2, 3, 4, 5, 6, 7};

char digito(int n) { return static_cast<char>('0' + n); }

// Modulo 11 with weights 9, 8, ... 2 from the right (Banco do Brasil): the remainder itself, "X" for 10.
char moduloBancoDoBrasil(std::string_view d) {
    int soma = 0, peso = 9;
    for (std::size_t i = d.size(); i-- > 0;) {
        soma += (d[i] - '0') * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r == 10 ? 'X' : digito(r);
}

}  // namespace

std::string soNumeros(std::string_view texto) {
    std::string s;
    for (char c : texto)
        if (c >= '0' && c <= '9') s += c;
    return s;
}

std::string zeros(std::string_view texto, std::size_t largura) {
    std::string d = soNumeros(texto);
    if (d.size() < largura) d.insert(0, largura - d.size(), '0');
    return d;
}

int somaPonderadaDireita(std::string_view digitos, std::span<const int> pesos) {
    int soma = 0;
    std::size_t k = 0;
    for (std::size_t i = digitos.size(); i-- > 0; ++k) soma += (digitos[i] - '0') * pesos[k % pesos.size()];
    return soma;
}

int modulo10(std::string_view digitos) {
    int soma = 0;
    bool dois = true;
    for (std::size_t i = digitos.size(); i-- > 0; dois = !dois) {
        const int p = (digitos[i] - '0') * (dois ? 2 : 1);
        soma += p / 10 + p % 10;
    }
    return (10 - soma % 10) % 10;
}

int modulo11(std::string_view digitos) {
    const int dv = 11 - somaPonderadaDireita(digitos, kPesos2a9) % 11;
    return dv >= 10 ? 0 : dv;
}

// Bradesco: modulo 11, base 7, over the wallet (2) and the number (11); remainder 1 gives "P".
std::string bradesco(std::string_view carteira, std::string_view numero) {
    const std::string n = zeros(numero, 11);
    const int r = somaPonderadaDireita(zeros(carteira, 2) + n, kPesos2a7) % 11;
    return n + (r == 0 ? '0' : r == 1 ? 'P' : digito(11 - r));
}

// Itaú: modulo 10 over agency (4), account (5), wallet (3) and number (8); the wallets 112, 126,
// 131, 146, 150 and 168 take the wallet and the number only (the bank's manual).
std::string itau(std::string_view agencia, std::string_view conta, std::string_view carteira, std::string_view numero) {
    const std::string c = zeros(carteira, 3), n = zeros(numero, 8);
    const bool soCarteira = c == "112" || c == "126" || c == "131" || c == "146" || c == "150" || c == "168";
    const std::string base = soCarteira ? c + n : zeros(agencia, 4) + zeros(conta, 5) + c + n;
    return n + digito(modulo10(base));
}

// Banco do Brasil: 7-digit agreements number 17 digits without a check digit; 4- and 6-digit
// agreements number 11 digits (agreement and sequence) with a modulo 11 digit ("X" for 10).
std::string bancoDoBrasil(std::string_view numero, int tamanhoConvenio) {
    if (tamanhoConvenio == 7) return zeros(numero, 17);
    const std::string n = zeros(numero, tamanhoConvenio == 4 || tamanhoConvenio == 6 ? 11 : 17);
    return n + moduloBancoDoBrasil(n);
}

// Caixa SIGCB: the 15-digit sequence and its modulo 11 digit, taken over the 2-digit modality ("14":
// registered, issued by the beneficiary) and the sequence. The remittance carries the modality in a
// field of its own (057-058) and the sequence after it (059-073).
std::string caixa(std::string_view carteira, std::string_view numero) {
    // A number of 17 digits is the whole SIGCB nosso número and brings its own modality; a shorter
    // one is the sequence, the modality coming from the wallet.
    std::string d = soNumeros(numero);
    std::string modalidade = soNumeros(carteira);
    if (d.size() == 17) {
        modalidade = d.substr(0, 2);
        d.erase(0, 2);
    } else {
        if (modalidade.size() == 1) modalidade += '4';
        if (modalidade.empty()) modalidade = "14";
        modalidade = zeros(modalidade, 2);
    }
    const std::string sequencia = zeros(d, 15);
    return sequencia + digito(modulo11(modalidade + sequencia));
}

// Santander: modulo 11, weights 2..9, over the 12-digit number.
std::string santander(std::string_view numero) {
    const std::string n = zeros(numero, 12);
    return n + digito(modulo11(n));
}

// Sicredi: year (2), issuer byte (1) and sequence (5), with a modulo 11 digit computed over agency
// (4), post (2), beneficiary code (5) and the number.
std::string sicredi(std::string_view agencia, std::string_view posto, std::string_view cedente, std::string_view numero) {
    const std::string n = zeros(numero, 8);
    return n + digito(modulo11(zeros(agencia, 4) + zeros(posto, 2) + zeros(cedente, 5) + n));
}

// Sicoob: weights 3, 1, 9, 7 from the left over cooperative (4), client (10) and number (7).
std::string sicoob(std::string_view agencia, std::string_view cliente, std::string_view numero) {
    static constexpr std::array<int, 4> kPesos{3, 1, 9, 7};
    const std::string n = zeros(numero, 7);
    const std::string base = zeros(agencia, 4) + zeros(cliente, 10) + n;
    int soma = 0;
    for (std::size_t i = 0; i < base.size(); ++i) soma += (base[i] - '0') * kPesos[i % kPesos.size()];
    const int r = soma % 11;
    return n + digito(r <= 1 ? 0 : 11 - r);
}

// Safra: modulo 11, weights 2..9, over the 8-digit number; remainder 0 gives 1, remainder 1 gives 0.
std::string safra(std::string_view numero) {
    const std::string n = zeros(numero, 8);
    const int r = somaPonderadaDireita(n, kPesos2a9) % 11;
    return n + digito(r == 0 ? 1 : r == 1 ? 0 : 11 - r);
}

std::string generico(std::string_view numero) {
    const std::string n = zeros(numero, 1);
    return n + digito(modulo11(n));
}

std::string formataDataRemessa(int banco, std::string_view data) {
    if (data.size() < 10 || data[4] != '-' || data[7] != '-') return {};
    const std::string_view ano = data.substr(0, 4), mes = data.substr(5, 2), dia = data.substr(8, 2);
    std::string s;
    if (banco == 748) s.append(ano).append(mes).append(dia);
    else s.append(dia).append(mes).append(ano.substr(2));
    return soNumeros(s).size() == s.size() ? s : std::string();
}

std::string formataCodigoCedente(int banco, std::string_view codigo, std::string_view digito) {
    switch (banco) {
        case 748: return zeros(codigo, 5);
        case 104: return zeros(codigo, 6) + soNumeros(digito);
        case 1: return soNumeros(codigo);
        default: return soNumeros(codigo) + soNumeros(digito);
    }
}

}  // namespace quelvora::texto::digitos
