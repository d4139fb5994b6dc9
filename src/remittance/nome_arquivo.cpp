// The remittance file's name.
#include "remittance/nome_arquivo.hpp"

#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace quelvora::remessa {

namespace {

// Trims surrounding whitespace by going through QString.
std::string apara(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

}  // namespace

std::string TrocaMarcador(const std::string& textoOriginal, const std::string& marcador, const std::string& troca,
                          bool ignoraCaixa) {
    // An empty marker would match everywhere without advancing `i`, so the text is returned
    // unchanged.
    if (marcador.empty()) return textoOriginal;
    const auto igual = [&](char a, char b) {
        return ignoraCaixa ? std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b))
                           : a == b;
    };
    std::string r;
    std::size_t i = 0;
    // A left-to-right scan with non-overlapping matches; replaced text is not scanned again, so
    // "<dia><DIA>" with day 5 and ignoraCaixa becomes "0505".
    while (i < textoOriginal.size()) {
        if (i + marcador.size() <= textoOriginal.size() &&
            std::equal(marcador.begin(), marcador.end(), textoOriginal.begin() + static_cast<std::ptrdiff_t>(i), igual)) {
            r += troca;
            i += marcador.size();
        } else {
            r += textoOriginal[i++];
        }
    }
    return r;
}

std::string SubstituiMascaraNome(const std::string& padrao, const QDate& data, const ContadorDoDia& contador) {
    const auto doisDigitos = [](int n) {
        std::string s = std::to_string(n);
        if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
        // Pads to two digits and keeps the first two: 7 becomes "07", 123 becomes "12".
        return s.substr(0, 2);
    };
    std::string r = TrocaMarcador(padrao, "<DIA>", doisDigitos(data.day()), true);
    r = TrocaMarcador(r, "<MES>", doisDigitos(data.month()), true);
    // Replacing with nothing changes the text only when the marker is present, so the counter is
    // called only then; with no counter the number is 1, giving "01".
    if (TrocaMarcador(r, "<NUMERADOR>", {}, true) != r) r = TrocaMarcador(r, "<NUMERADOR>", doisDigitos(contador ? contador() : 1), true);
    return r;
}

std::string nomeArquivoProposto(const RegraNomeArquivo& g, const ContadorDoDia& contador) {
    // A recorded name always wins; only its last path part, after "/" or "\\", is proposed.
    if (!g.nomeArquivo.empty()) {
        const auto barra = g.nomeArquivo.find_last_of("/\\");
        return barra == std::string::npos ? g.nomeArquivo : g.nomeArquivo.substr(barra + 1);
    }
    if (!g.ignorarPrefixo) {
        // With a non-blank extension the name is prefix, identifier, "." and extension, e.g. "CB"
        // + "0512" + "." + "REM" gives "CB0512.REM".
        if (!apara(g.extensao).empty()) return g.prefixo + g.identificador + "." + g.extensao;
        if (!g.prefixoSemPonto.empty()) return g.prefixoSemPonto + "." + g.identificadorSemExt;
        return g.identificador + "." + g.identificadorSemExt;
    }
    // Here the prefix is always a pattern; the extension is a pattern only when ignorarExtensao is
    // set, else it is used as it stands.
    return SubstituiMascaraNome(g.prefixo, g.data, contador) + "." +
           (g.ignorarExtensao ? SubstituiMascaraNome(g.extensao, g.data, contador) : g.extensao);
}

std::string MontaCaminhoArquivo(const std::string& pasta, const std::string& nome) {
    std::error_code erro;
    // The error_code form keeps a bad path from throwing; an empty or absent folder gives an empty
    // path.
    if (pasta.empty() || !std::filesystem::is_directory(pasta, erro)) return {};
    const char fim = pasta.back();
    // A separator is added only when the folder does not already end with one.
    return pasta + (fim == '/' || fim == '\\' ? "" : "/") + nome;
}

std::optional<std::string> recusaNomeArquivo(const std::string& nome) {
    const std::string n = apara(nome);
    if (n.empty()) return std::string(kNomeArquivoVazio);
    // Rejects ".", "..", any "/", "\\" or ":" and any control character, so the name cannot leave
    // the account's folder.
    const bool foraDaPasta = n == "." || n == ".." || n.find_first_of("/\\:") != std::string::npos ||
                             std::any_of(n.begin(), n.end(), [](char ch) { return static_cast<unsigned char>(ch) < 32; });
    if (!foraDaPasta) return std::nullopt;
    return std::string("Nome de Arquivo inválido! Informe só o nome do arquivo, sem \"..\", \"/\", \"\\\" ou unidade "
                       "(\"C:\"): o arquivo é gravado no diretório da conta corrente.");
}

}  // namespace quelvora::remessa
