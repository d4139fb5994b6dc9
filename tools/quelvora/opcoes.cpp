// The option parser every command uses, and its value checks.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "comandos.hpp"
#include "text/erro_sistema.hpp"

namespace quelvora::ferramenta {
namespace {

// Exact match against each entry; an empty list never matches.
bool pertence(const std::string& nome, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (nome == c) return true;
    return false;
}

// INT64_MIN or INT64_MAX mark an unbounded side: (1, INT64_MAX) gives "um número inteiro a partir
// de 1".
std::string faixa(std::int64_t minimo, std::int64_t maximo) {
    if (minimo == INT64_MIN && maximo == INT64_MAX) return "um número inteiro";
    if (maximo == INT64_MAX) return "um número inteiro a partir de " + std::to_string(minimo);
    if (minimo == INT64_MIN) return "um número inteiro até " + std::to_string(maximo);
    return "um número inteiro de " + std::to_string(minimo) + " a " + std::to_string(maximo);
}

}  // namespace

// Always throws ErroUso, which executa reports with the usage line and exit code kSaidaUso.
void valorInvalido(const std::string& opcao, const std::string& valor, const std::string& esperado) {
    throw ErroUso("valor inválido para " + opcao + ": \"" + valor + "\" (esperado: " + esperado + ")");
}

// One leading '+' is skipped because from_chars rejects it; the whole text must be consumed, so
// "", "+", " 5", "12a" and values beyond int64 all return false, while "-7" gives -7.
bool leInteiro(const std::string& texto, std::int64_t& numero) {
    const char* inicio = texto.data();
    const char* fim = texto.data() + texto.size();
    if (inicio != fim && *inicio == '+') ++inicio;
    const auto [p, erro] = std::from_chars(inicio, fim, numero);
    return inicio != fim && erro == std::errc() && p == fim;
}

// Options are read left to right: "--x=v" is split at its first '=', but a single-dash "-x=v" is
// not; sinalizadores take no value, and any other known option takes the next argument as its
// value even when that argument starts with "--".
Opcoes::Opcoes(const Argumentos& args, std::initializer_list<const char*> conhecidas,
               std::initializer_list<const char*> sinalizadores) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string nome = args[i];
        std::optional<std::string> valor;
        if (const auto igual = nome.find('='); nome.rfind("--", 0) == 0 && igual != std::string::npos) {
            valor = nome.substr(igual + 1);
            nome.resize(igual);
        }
        // A bare word or a lone "-" is rejected, since every argument must be an option.
        if (nome.rfind("-", 0) != 0 || nome == "-")
            throw ErroUso("argumento inesperado: \"" + nome + "\" (as opções começam com --)");
        // A repeated option is rejected instead of overriding the earlier value.
        if (tem(nome)) throw ErroUso("a opção " + nome + " foi dada mais de uma vez");
        if (pertence(nome, sinalizadores)) {
            if (valor) throw ErroUso("a opção " + nome + " não recebe valor");
            m_pares.emplace_back(nome, std::string());
            continue;
        }
        if (!pertence(nome, conhecidas)) throw ErroUso("opção desconhecida: " + nome);
        if (!valor) {
            if (i + 1 >= args.size()) throw ErroUso("falta o valor de " + nome);
            valor = args[++i];
        }
        m_pares.emplace_back(nome, *valor);
    }
}

std::string Opcoes::valor(const std::string& nome) const {
    for (const auto& [n, v] : m_pares)
        if (n == nome) return v;
    // A missing option and an option given with an empty value both yield "", so callers cannot
    // tell them apart.
    return {};
}

bool Opcoes::tem(const std::string& nome) const {
    for (const auto& par : m_pares)
        if (par.first == nome) return true;
    return false;
}

std::string Opcoes::obrigatoria(const std::string& nome) const {
    std::string v = valor(nome);
    // An empty value counts as missing, so "--db=" is rejected like an absent --db.
    if (v.empty()) throw ErroUso("falta a opção " + nome);
    return v;
}

std::int64_t Opcoes::inteiro(const std::string& nome, std::int64_t padrao, std::int64_t minimo,
                             std::int64_t maximo) const {
    const std::string v = valor(nome);
    // Without a value the default is returned without the range check.
    if (v.empty()) return padrao;
    std::int64_t n = 0;
    if (!leInteiro(v, n) || n < minimo || n > maximo) valorInvalido(nome, v, faixa(minimo, maximo));
    return n;
}

std::int64_t Opcoes::inteiroObrigatorio(const std::string& nome, std::int64_t minimo, std::int64_t maximo) const {
    (void)obrigatoria(nome);
    return inteiro(nome, 0, minimo, maximo);
}

std::string Opcoes::escolha(const std::string& nome, std::initializer_list<const char*> validas,
                            const std::string& padrao) const {
    const std::string v = valor(nome);
    if (v.empty()) return padrao;
    if (pertence(v, validas)) return v;
    std::string lista;
    for (const char* c : validas) lista += (lista.empty() ? "" : ", ") + std::string(c);
    // valorInvalido always throws, so no value is returned on this path.
    valorInvalido(nome, v, lista);
}

std::string erroArquivo(const std::string& acao, const std::string& caminho, int codigo) {
    return "Não foi possível " + acao + " " + caminho + ": " + texto::descreveErroSistema(codigo) + ".";
}

// Called after a read failed, to name a probable reason: a directory gives EISDIR, a failing open
// gives its errno, and a file that opens fine gives the generic EIO.
std::string motivoLeitura(const std::string& caminho) {
    std::error_code e;
    if (std::filesystem::is_directory(caminho, e)) return texto::descreveErroSistema(EISDIR);
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return texto::descreveErroSistema(errno);
    ::close(fd);
    return texto::descreveErroSistema(EIO);
}

}  // namespace quelvora::ferramenta
