// The demo's return files.
#include "returns/demo.hpp"

#include <QDate>

#include <algorithm>
#include <fstream>
#include <tuple>

#include "cnab/catalogo.hpp"
#include "quelvora/erros.hpp"
#include "returns/resposta.hpp"
#include "returns/resposta_forma400.hpp"
#include "returns/resposta_leitor.hpp"
#include "session/consultas_retorno.hpp"

namespace quelvora::retornos {
namespace {

// Routines whose demo return is built by respostaDoBanco from their formatoResposta. The routine
// name must match exactly.
constexpr const char* kLeitoresBradesco[] = {
    "ex_importa_retorno_cobranca_bradesco",  "ex_importa_retorno_cobranca_athena",
    "ex_importa_retorno_cobranca_qi_quata",  "ex_importa_retorno_cobranca_uy3",
    "ex_importa_retorno_cobranca_bocombbm",  "ex_importa_retorno_cobranca_sulinvest",
    "ex_importa_retorno_cobranca_vale_cred", "ex_importa_retorno_cobranca_sifra_opiniao"};

Data data(const QDate& d) {
    return {d.year(), d.month(), d.day()};
}

}  // namespace

RespostaDemo respondeRemessaDemo(const QSqlDatabase& db, std::int64_t conta, const std::filesystem::path& remessa,
                                 std::string_view escritor) {
    const std::optional<sessao::RetornoDaConta> r = sessao::retornoDaConta(db, conta);
    // Without a reader routine on the account, the reason is returned and no file is read.
    if (!r || r->rotina.empty()) return {std::nullopt, "a conta não tem leitor de retorno cadastrado"};
    const bool bradesco = std::find(std::begin(kLeitoresBradesco), std::end(kLeitoresBradesco), r->rotina) !=
                          std::end(kLeitoresBradesco);
    std::optional<FormatoForma400> forma = formatoForma400(r->rotina);
    const cnab::retorno::Leitor* leitor = cnab::leitorPorNome(r->rotina);
    // A routine is usable if it is in the list above or has a Forma 400 format. A catalogued
    // reader also works, but only with a writer name.
    if (!bradesco && !forma && (leitor == nullptr || escritor.empty()))
        return {std::nullopt, "a biblioteca não tem o leitor " + r->rotina + " da conta"};
    std::vector<std::string> linhas;
    std::ifstream entrada(remessa, std::ios::binary);
    // Lines are read in binary and a trailing CR is dropped, so CRLF and LF files give the same
    // lines.
    for (std::string l; std::getline(entrada, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    const QDate hoje = QDate::currentDate();
    std::vector<std::string> resposta;
    // Branches are tried in order: list, Forma 400, CNAB 240 reader, other reader. Movement is
    // dated today and credit tomorrow.
    if (bradesco) {
        FormatoResposta formato = formatoResposta(r->rotina);
        formato.movimento = data(hoje);
        formato.credito = data(hoje.addDays(1));
        resposta = respostaDoBanco(linhas, formato);
    } else if (forma) {
        forma->movimento = data(hoje);
        forma->dataCredito = data(hoje.addDays(1));
        resposta = respostaForma400(linhas, *forma);
    } else if (formaResposta(*leitor).cnab240) {
        resposta = respostaCnab240(linhas, escritor, data(hoje), data(hoje.addDays(1)))
                       .value_or(std::vector<std::string>());
    } else {
        resposta = respostaPeloLeitor(linhas, escritor, *leitor, data(hoje), data(hoje.addDays(1)))
                       .value_or(std::vector<std::string>());
    }
    // Headers and trailers: two lines in CNAB 400, four in CNAB 240 (file and batch).
    const std::size_t moldura = !resposta.empty() && resposta.front().size() == 240 ? 4 : 2;
    // Frame lines alone mean no detail came back. Two lines in CNAB 400, or four in CNAB 240, give
    // no file.
    if (resposta.size() <= moldura)
        return {std::nullopt, "nenhum detalhe da remessa traz um número que o leitor " + r->rotina +
                                  " leia de volta (como quando o banco numera os títulos)"};

    char conta2[8];
    // The last two digits of the account, zero-padded: account 1234 gives "34" and account 7 gives
    // "07".
    std::snprintf(conta2, sizeof conta2, "%02d", static_cast<int>(conta % 100));
    // A partner's return comes from the bank it collects through, named as that bank names its files
    // (the reader checks the name under that bank).
    std::string prefixo = r->prefixo, extensao = r->extensao;
    // When the reader's file bank differs from the account's bank, that bank's prefix and
    // extension are used if it has them.
    if (leitor != nullptr && leitor->bancoArquivo() > 0 && leitor->bancoArquivo() != r->banco) {
        if (const auto b = sessao::retornoDoBanco(db, leitor->bancoArquivo())) std::tie(prefixo, extensao) = *b;
    }
    // Prefix CB on 5 March with account 1234 gives CB050334.RET. An empty extension falls back to
    // RET.
    const std::string nome = prefixo + hoje.toString(QStringLiteral("ddMM")).toStdString() + conta2 + "." +
                             (extensao.empty() ? std::string("RET") : extensao);
    const std::filesystem::path arquivo = remessa.parent_path() / nome;
    // The return is written next to the remittance and overwrites a file of the same name.
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    for (const std::string& l : resposta) saida << l << "\r\n";
    // The stream state is checked once, after every line has been written.
    if (!saida) throw Erro("Não foi possível gravar o retorno de demonstração " + arquivo.string() + ".");
    // The detail count excludes the frame: 12 CNAB 400 lines give 10.
    return {RetornoDemo{arquivo.string(), r->numeroConta, r->banco, static_cast<long>(resposta.size() - moldura)}, {}};
}

}  // namespace quelvora::retornos
