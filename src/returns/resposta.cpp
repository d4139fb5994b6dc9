// Building a bank's answer to a remittance.
#include "returns/resposta.hpp"

#include <set>

#include "returns/resposta_linha.hpp"

namespace quelvora::retornos {
namespace {

// Every record is 400 characters. poe and trecho take 1-based CNAB positions, so seq at 395 ends
// the line at 400.
constexpr std::size_t kRegistro = 400;

using namespace linha;

// `pago` chooses the record's kind. False gives occurrence 02 with the fee 160 and no paid value.
// True gives occurrence 06 with the title value paid and the credit date.
std::string detalhe(const std::string& r, const FormatoResposta& f, bool pago, std::size_t numero) {
    std::string l(kRegistro, ' ');
    poe(l, 1, "102");
    poe(l, 4, std::string(14, '0'));
    poe(l, 21, trecho(r, 21, 17));  // company identification at the bank
    poe(l, 38, trecho(r, 38, 25));  // the company's control number, echoed
    // Trailing blanks are dropped, then zeros are added on the left. For example, with the
    // defaults, "1234567    " becomes "00001234567".
    std::string nosso = trecho(r, 71, static_cast<std::size_t>(f.nossoNumeroRemessaLen));
    while (!nosso.empty() && nosso.back() == ' ') nosso.pop_back();
    if (nosso.size() < static_cast<std::size_t>(f.nossoNumeroLen))
        nosso.insert(0, static_cast<std::size_t>(f.nossoNumeroLen) - nosso.size(), '0');
    // The substr caps the number at the width the reader takes when the remittance part is longer.
    poe(l, static_cast<std::size_t>(f.nossoNumeroPos),
        nosso.substr(0, static_cast<std::size_t>(f.nossoNumeroLen)));
    poe(l, 108, trecho(r, 108, 1));
    poe(l, 109, pago ? "06" : "02");
    poe(l, 111, ddmmaa(f.movimento));
    poe(l, 117, trecho(r, 111, 10));  // document number
    poe(l, 147, trecho(r, 121, 6));   // due date
    poe(l, 153, trecho(r, 127, 13));  // title value
    poe(l, 166, "237");
    poe(l, 176, pago ? std::string(13, '0') : std::string("0000000000160"));
    poe(l, 189, std::string(65, '0'));
    poe(l, 254, pago ? trecho(r, 127, 13) : std::string(13, '0'));
    poe(l, 267, std::string(26, '0'));
    if (pago) poe(l, 296, ddmmaa(f.credito));
    if (!pago) poe(l, 319, "00");
    poe(l, 395, seq(numero));
    return l;
}

}  // namespace

// Only two readers change the positions. Every other reader keeps 71/11/11, and the dates stay as
// FormatoResposta defaults them.
FormatoResposta formatoResposta(const std::string& leitor) {
    FormatoResposta f;
    // Bocombbm copies 12 remittance characters and writes 12.
    if (leitor == "ex_importa_retorno_cobranca_bocombbm") f.nossoNumeroLen = f.nossoNumeroRemessaLen = 12;
    if (leitor == "ex_importa_retorno_cobranca_sifra_opiniao") {
        // Sifra/Opinião reads 15 characters at 127. There, the remittance's 11 characters get 4
        // leading zeros.
        f.nossoNumeroPos = 127;
        f.nossoNumeroLen = 15;
    }
    return f;
}

std::vector<std::string> respostaDoBanco(const std::vector<std::string>& remessa, const FormatoResposta& f) {
    std::vector<std::string> r;
    std::string h = cabecalhoRetorno400(remessa, f.movimento);
    poe(h, 101, "01600000");
    poe(h, 126, ddmmaa(f.credito));  // where Sifra/Opinião gives it
    poe(h, 380, ddmmaa(f.credito));
    r.push_back(h);
    // Each detail's entry is confirmed; a title is paid once, however many instructions it had.
    std::set<std::string> pagos;
    for (const std::string& linha : remessa) {
        // Only lines starting with '1' are answered; empty lines and any other record type are
        // skipped.
        if (linha.empty() || linha[0] != '1') continue;
        // r.size() + 1 is the position the line will take. The header is record 1, so the first
        // detail is 2.
        r.push_back(detalhe(linha, f, false, r.size() + 1));
        // The key uses the control number and a fixed 12 characters from 071, whatever the
        // format's width. For example, two details with the same key give 02, 06 and then just 02.
        if (pagos.insert(trecho(linha, 38, 25) + trecho(linha, 71, 12)).second) r.push_back(detalhe(linha, f, true, r.size() + 1));
    }
    std::string t(kRegistro, ' ');
    poe(t, 1, "9201237");
    // The trailer numbers itself, so its sequence equals the file's line count.
    poe(t, 395, seq(r.size() + 1));
    r.push_back(t);
    return r;
}

}  // namespace quelvora::retornos
