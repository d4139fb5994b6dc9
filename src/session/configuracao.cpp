// Reading the role password setting.
#include "session/configuracao.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <initializer_list>

#include "quelvora/erros.hpp"
#include "session/sql.hpp"

namespace quelvora::sessao {
namespace {

// Trailing blanks are dropped first, then leading ones are skipped, so a line of only blanks comes
// back empty.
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

// Always throws; the message names the file, the key line to correct and the default that removing
// the file would bring back.
[[noreturn]] void semValor(const std::string& caminho, std::string_view chave, const std::string& motivo,
                           std::string_view padrao) {
    throw Erro("O arquivo de configuração \"" + caminho + "\" " + motivo + "; corrija-o (linha \"" +
               std::string(chave) + "=...\") ou remova-o para usar " + std::string(padrao) + ".");
}

// The file's value of `chave`; empty when there is no file or the file says nothing of it. A file
// that exists but cannot give one (a folder, unreadable, an empty value, a key that looks like a
// misspelt `chave`, i.e. holds one of `parecidas`) is an error: a configured value never falls
// back silently to the shipped one.
std::string valorDoArquivo(const std::string& caminho, std::string_view chaveProcurada,
                           std::initializer_list<std::string_view> parecidas, std::string_view padrao) {
    // An empty path or any failing stat counts as "no file" and gives empty text, which the
    // callers replace with the shipped value.
    struct stat st {};
    if (caminho.empty() || ::stat(caminho.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) semValor(caminho, chaveProcurada, "não é um arquivo comum", padrao);
    // Any group or other permission bit, or an owner other than the effective user, is refused
    // before anything is read: mode 644 throws, 600 passes.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid())
        throw Erro("O arquivo de configuração \"" + caminho +
                   "\" pode ser lido por outros usuários; ele deve pertencer ao usuário e ter permissão 600.");
    std::ifstream f(caminho);
    if (!f) semValor(caminho, chaveProcurada, "não pode ser lido", padrao);
    std::string linha;
    while (std::getline(f, linha)) {
        linha = apara(linha);
        // Trimming comes first, so an indented "# ..." line is still a comment.
        if (linha.empty() || linha[0] == '#') continue;
        const auto igual = linha.find('=');
        // A line without '=' takes its whole text as the key, because substr with npos reads to
        // the end.
        const std::string chave = apara(linha.substr(0, igual));
        if (chave == chaveProcurada) {
            // A matching key with no '=' or only blanks after it is an error, not a fall back to
            // the shipped value.
            if (igual == std::string::npos || apara(linha.substr(igual + 1)).empty())
                semValor(caminho, chaveProcurada, "tem a linha \"" + chave + "\" vazia", padrao);
            return apara(linha.substr(igual + 1));
        }
        // Keys are compared exactly, so "SENHA_PAPEL=x" does not match; lower-cased it holds
        // "senha" and throws here instead of being skipped.
        const std::string c = minusculas(chave);
        for (std::string_view parte : parecidas)
            if (c.find(parte) != std::string::npos)
                semValor(caminho, chaveProcurada,
                         "tem a chave \"" + chave + "\", que não é \"" + std::string(chaveProcurada) + "\"", padrao);
    }
    // bad() marks a read failure, which getline's normal stop at end of file does not set.
    if (f.bad()) semValor(caminho, chaveProcurada, "não pode ser lido", padrao);
    return {};
}

}  // namespace

// The first variable that is set and non-empty wins; with none, the empty path makes
// valorDoArquivo report nothing configured.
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
    // A set variable overrides the file even when empty, and the empty case is an error rather
    // than a fall through to the file.
    if (const char* e = std::getenv("QUELVORA_SENHA_PAPEL")) {
        if (*e == '\0') throw Erro("A variável de ambiente QUELVORA_SENHA_PAPEL está vazia; defina a senha ou remova a variável.");
        senha = e;
    } else {
        senha = valorDoArquivo(arquivoConfiguracao(), "senha_papel", {"senha", "papel"}, "a senha padrão");
    }
    // Empty here only means nothing was configured, since every configured-but-unusable case has
    // already thrown.
    if (senha.empty()) senha = kSenhaPapelPadrao;
    if (!senhaPapelValida(senha))
        throw Erro("A senha do papel da aplicação configurada é inválida: use só letras e dígitos (até 30).");
    return senha;
}

std::string chaveEmbaralhamento() {
    std::string chave;
    if (const char* e = std::getenv("QUELVORA_CHAVE_EMBARALHAMENTO")) {
        if (*e == '\0')
            throw Erro("A variável de ambiente QUELVORA_CHAVE_EMBARALHAMENTO está vazia; defina a chave ou remova a variável.");
        chave = e;
    } else {
        chave = valorDoArquivo(arquivoConfiguracao(), "chave_embaralhamento", {"embaralha"}, "a chave padrão");
    }
    if (chave.empty()) chave = kChaveEmbaralhamentoPadrao;
    // The key cannot be empty at this point, so only the upper length and the visible-ASCII range
    // need checking.
    const bool valida = chave.size() <= 64 && std::all_of(chave.begin(), chave.end(), [](char c) {
        return c > ' ' && c < 0x7F;
    });
    if (!valida)
        throw Erro("A chave de embaralhamento configurada é inválida: use de 1 a 64 caracteres ASCII visíveis, sem espaços.");
    return chave;
}

std::string comandoSetRole(std::string_view senha) {
    if (!senhaPapelValida(senha))
        throw Erro("A senha do papel da aplicação configurada é inválida: use só letras e dígitos (até 30).");
    std::string s(sql::kSetRole);
    // front() is safe because validity excludes an empty password; "9abc" is appended as
    // "\"9abc\"" and "abc9" bare.
    if (std::isdigit(static_cast<unsigned char>(senha.front()))) s.append("\"").append(senha).append("\"");
    else s.append(senha);
    return s;
}

}  // namespace quelvora::sessao
