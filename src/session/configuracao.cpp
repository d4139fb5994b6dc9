// Reading the role password setting.
#include "session/configuracao.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "quelvora/erros.hpp"
#include "session/sql.hpp"

namespace quelvora::sessao {
namespace {

std::string arquivoConfiguracao() {
    if (const char* c = std::getenv("QUELVORA_CONFIG"); c && *c) return c;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/quelvora/quelvora.conf";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/quelvora/quelvora.conf";
    return {};
}

std::string apara(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// The file's "senha_papel" value, or empty when the file or the key does not exist.
std::string senhaDoArquivo(const std::string& caminho) {
    struct stat st {};
    if (caminho.empty() || ::stat(caminho.c_str(), &st) != 0) return {};
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid())
        throw Erro("O arquivo de configuração \"" + caminho +
                   "\" pode ser lido por outros usuários; ele deve pertencer ao usuário e ter permissão 600.");
    std::ifstream f(caminho);
    std::string linha;
    while (std::getline(f, linha)) {
        linha = apara(linha);
        if (linha.empty() || linha[0] == '#') continue;
        const auto igual = linha.find('=');
        if (igual != std::string::npos && apara(linha.substr(0, igual)) == "senha_papel")
            return apara(linha.substr(igual + 1));
    }
    return {};
}

}  // namespace

bool senhaPapelValida(std::string_view senha) {
    if (senha.empty() || senha.size() > 30) return false;
    for (char c : senha)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string senhaPapel() {
    std::string senha;
    if (const char* e = std::getenv("QUELVORA_SENHA_PAPEL"); e && *e) senha = e;
    else senha = senhaDoArquivo(arquivoConfiguracao());
    if (senha.empty()) senha = kSenhaPapelPadrao;
    if (!senhaPapelValida(senha))
        throw Erro("A senha do papel da aplicação configurada é inválida: use só letras e dígitos (até 30).");
    return senha;
}

std::string comandoSetRole(std::string_view senha) {
    if (!senhaPapelValida(senha))
        throw Erro("A senha do papel da aplicação configurada é inválida: use só letras e dígitos (até 30).");
    std::string s(sql::kSetRole);
    if (std::isdigit(static_cast<unsigned char>(senha.front()))) s.append("\"").append(senha).append("\"");
    else s.append(senha);
    return s;
}

}  // namespace quelvora::sessao
