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

std::string apara(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

[[noreturn]] void semSenha(const std::string& caminho, const std::string& motivo) {
    throw Erro("O arquivo de configuração \"" + caminho + "\" " + motivo +
               "; corrija-o (linha \"senha_papel=...\") ou remova-o para usar a senha padrão.");
}

// The file's "senha_papel" value; empty when there is no file or the file says nothing of the
// password. A file that exists but cannot give one (a folder, unreadable, an empty value, a key
// that looks like a misspelt "senha_papel") is an error: a configured password never falls back
// silently to the shipped one.
std::string senhaDoArquivo(const std::string& caminho) {
    struct stat st {};
    if (caminho.empty() || ::stat(caminho.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) semSenha(caminho, "não é um arquivo comum");
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid())
        throw Erro("O arquivo de configuração \"" + caminho +
                   "\" pode ser lido por outros usuários; ele deve pertencer ao usuário e ter permissão 600.");
    std::ifstream f(caminho);
    if (!f) semSenha(caminho, "não pode ser lido");
    std::string linha;
    while (std::getline(f, linha)) {
        linha = apara(linha);
        if (linha.empty() || linha[0] == '#') continue;
        const auto igual = linha.find('=');
        const std::string chave = apara(linha.substr(0, igual));
        if (chave == "senha_papel") {
            if (igual == std::string::npos || apara(linha.substr(igual + 1)).empty()) semSenha(caminho, "tem a senha do papel vazia");
            return apara(linha.substr(igual + 1));
        }
        const std::string c = minusculas(chave);
        if (c.find("senha") != std::string::npos || c.find("papel") != std::string::npos)
            semSenha(caminho, "tem a chave \"" + chave + "\", que não é \"senha_papel\"");
    }
    if (f.bad()) semSenha(caminho, "não pode ser lido");
    return {};
}

}  // namespace

std::string arquivoConfiguracao() {
    if (const char* c = std::getenv("QUELVORA_CONFIG"); c && *c) return c;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/quelvora/quelvora.conf";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/quelvora/quelvora.conf";
    return {};
}

bool senhaPapelValida(std::string_view senha) {
    if (senha.empty() || senha.size() > 30) return false;
    for (char c : senha)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string senhaPapel() {
    std::string senha;
    if (const char* e = std::getenv("QUELVORA_SENHA_PAPEL")) {
        if (*e == '\0') throw Erro("A variável de ambiente QUELVORA_SENHA_PAPEL está vazia; defina a senha ou remova a variável.");
        senha = e;
    } else {
        senha = senhaDoArquivo(arquivoConfiguracao());
    }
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
