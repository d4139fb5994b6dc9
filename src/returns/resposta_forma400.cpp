// Building the Itaú-shaped banks' answer to a remittance.
#include "returns/resposta_forma400.hpp"

#include "returns/resposta_linha.hpp"

namespace quelvora::retornos {
namespace {

// Records are 400 characters, with the same 1-based positions as the Bradesco answer.
constexpr std::size_t kRegistro = 400;

using namespace linha;

std::string detalhe(const std::string& r, const FormatoForma400& f, bool pago, std::size_t numero) {
    std::string l(kRegistro, ' ');
    poe(l, 1, std::string(1, f.tipoRetorno));
    poe(l, 2, trecho(r, 2, 16));  // the company's registration
    // The 25-character control number moves from the remittance's position to the return's, for
    // example from 039 to 038 for FIDCS Exodus.
    poe(l, f.controleRetorno, trecho(r, f.controleRemessa, 25));
    // The same width is read and written, so trimming then zero-filling keeps the width. For
    // example, Sicoob's "12345      " becomes "00000012345".
    std::string nosso = trecho(r, f.nossoNumeroRemessa, f.nossoNumeroLen);
    while (!nosso.empty() && nosso.back() == ' ') nosso.pop_back();
    if (nosso.size() < static_cast<std::size_t>(f.nossoNumeroLen))
        nosso.insert(0, static_cast<std::size_t>(f.nossoNumeroLen) - nosso.size(), '0');
    poe(l, f.nossoNumeroRetorno, nosso);
    poe(l, 109, pago ? "06" : "02");
    poe(l, 111, ddmmaa(f.movimento));
    poe(l, 117, trecho(r, 111, 10));  // document number
    poe(l, 147, trecho(r, 121, 6));   // due date
    poe(l, 153, trecho(r, 127, 13));  // title value
    // 254 is zeroed for both kinds and overwritten with the title value only on payment.
    poe(l, 254, std::string(13, '0'));
    // The fee goes only on the confirmation, at 176 by default or 189 for Banco do Brasil, FIDCS
    // Exodus and Sicoob.
    poe(l, f.despesa, pago ? std::string(13, '0') : std::string("0000000000160"));
    poe(l, f.credito, pago ? ddmmaa(f.dataCredito) : std::string("000000"));
    if (pago) poe(l, 254, trecho(r, 127, 13));
    poe(l, 395, seq(numero));
    return l;
}

}  // namespace

// These four readers use the defaults: type '1', control number at 038, and nosso número at 063
// with width 8.
std::optional<FormatoForma400> formatoForma400(const std::string& leitor) {
    FormatoForma400 f;
    if (leitor == "ex_importa_retorno_cobranca_itau_jan00" ||
        leitor == "ex_importa_retorno_cobranca_ubspactual" || leitor == "ex_importa_retorno_cobranca_voiter" ||
        leitor == "ex_importa_retorno_cobranca_fibra")
        return f;
    if (leitor == "ex_importa_retorno_cobranca_brasil" ||
        leitor == "ex_importa_retorno_cobranca_fidcs_exodus") {
        const bool fidcs = leitor == "ex_importa_retorno_cobranca_fidcs_exodus";
        // Banco do Brasil details are type '7' in both files, while FIDCS Exodus uses '1'.
        f.tipoRemessa = fidcs ? '1' : '7';
        f.tipoRetorno = f.tipoRemessa;
        f.controleRemessa = 39;
        // FIDCS Exodus reads the control number and nosso número one position earlier than the
        // remittance writes them.
        f.controleRetorno = fidcs ? 38 : 39;
        f.nossoNumeroRemessa = 64;
        f.nossoNumeroRetorno = fidcs ? 63 : 64;
        f.nossoNumeroLen = fidcs ? 15 : 17;
        f.despesa = 189;
        f.credito = 176;
        return f;
    }
    // Sicoob keeps 063 but reads 11 characters, and it swaps the fee and credit positions.
    if (leitor == "ex_importa_retorno_cobranca_sicoob") {
        f.nossoNumeroLen = 11;
        f.despesa = 189;
        f.credito = 176;
        return f;
    }
    // Any other reader name gets no format.
    return std::nullopt;
}

std::vector<std::string> respostaForma400(const std::vector<std::string>& remessa, const FormatoForma400& f) {
    std::vector<std::string> r{cabecalhoRetorno400(remessa, f.movimento)};
    for (const std::string& linha : remessa) {
        // Only details of the format's remittance type are answered, so a Banco do Brasil
        // remittance's '1' lines are skipped.
        if (linha.empty() || linha[0] != f.tipoRemessa) continue;
        r.push_back(detalhe(linha, f, false, r.size() + 1));
        // Unlike the Bradesco answer, each detail is also paid, with no check for repeats. For
        // example, two details give 02, 06, 02, 06 as records 2 to 5.
        r.push_back(detalhe(linha, f, true, r.size() + 1));
    }
    std::string t(kRegistro, ' ');
    poe(t, 1, "9201");
    // The trailer copies three characters at 077 from the remittance's first line.
    poe(t, 5, trecho(remessa.empty() ? std::string() : remessa.front(), 77, 3));
    poe(t, 395, seq(r.size() + 1));
    r.push_back(t);
    return r;
}

}  // namespace quelvora::retornos
