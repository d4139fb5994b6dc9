// The tool's commands. Each takes its arguments (after the command word) and returns the exit code.
// What every command shares: the option parser (unknown options refused, values checked with a
// Portuguese message naming the option and the value), the usage error (exit code 2), and the
// temporary files and folders the tool makes (removed on every way out, signals included).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelvora::ferramenta {

using Argumentos = std::vector<std::string>;

int escrever(const Argumentos& args);
int escritores(const Argumentos& args);
int demoDb(const Argumentos& args);
int gerarRemessa(const Argumentos& args);
int demo(const Argumentos& args);
int tela(const Argumentos& args);
int ler(const Argumentos& args);
int leitores(const Argumentos& args);
int importarRetorno(const Argumentos& args);
int remessa(const Argumentos& args);
int enviarPlugBoleto(const Argumentos& args);
int contas(const Argumentos& args);
int remessas(const Argumentos& args);
int inspecionar(const Argumentos& args);
int validar(const Argumentos& args);

// Exit codes every command shares.
inline constexpr int kSaidaUso = 2;  // a wrong command line: unknown command or option, bad value

// A wrong command line: the message names the option and the value; the tool exits with kSaidaUso
// and points at the command's --help.
class ErroUso : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "--nome valor" (or "--nome=valor") pairs, and flags without a value. Throws ErroUso on an unknown
// option, a value missing, an option given twice, or a word that is not an option.
class Opcoes {
public:
    Opcoes(const Argumentos& args, std::initializer_list<const char*> conhecidas,
           std::initializer_list<const char*> sinalizadores = {});
    [[nodiscard]] std::string valor(const std::string& nome) const;  // empty when absent
    [[nodiscard]] std::string obrigatoria(const std::string& nome) const;
    [[nodiscard]] bool tem(const std::string& nome) const;  // a flag, or an option given a value

    // A whole number between minimo and maximo; padrao when the option is absent.
    [[nodiscard]] std::int64_t inteiro(const std::string& nome, std::int64_t padrao,
                                       std::int64_t minimo = INT64_MIN, std::int64_t maximo = INT64_MAX) const;
    [[nodiscard]] std::int64_t inteiroObrigatorio(const std::string& nome, std::int64_t minimo = INT64_MIN,
                                                  std::int64_t maximo = INT64_MAX) const;
    // One of the words given; padrao when the option is absent.
    [[nodiscard]] std::string escolha(const std::string& nome, std::initializer_list<const char*> validas,
                                      const std::string& padrao) const;

private:
    std::vector<std::pair<std::string, std::string>> m_pares;
};

// "valor inválido para --titulos: \"abc\" (esperado: ...)".
[[noreturn]] void valorInvalido(const std::string& opcao, const std::string& valor, const std::string& esperado);

// A whole number read from text; nullopt-free: false when the text is not one (sign allowed).
[[nodiscard]] bool leInteiro(const std::string& texto, std::int64_t& numero);

// Temporary files and folders the tool makes: registered when made, removed when released, at the
// normal end of the process, and by the handlers of SIGINT, SIGTERM, SIGHUP and SIGPIPE (a reader
// of the output that went away, as "quelvora ler ... | head", ends the tool quietly).
void instalaLimpeza();
void registraTemporario(const std::filesystem::path& caminho);
void liberaTemporario(const std::filesystem::path& caminho);  // removes it and forgets it
// A new, empty temporary folder "<TMPDIR>/quelvora-<prefixo>-XXXXXX", registered.
[[nodiscard]] std::filesystem::path pastaTemporaria(const std::string& prefixo);

// The output file an option names: "-" is standard output, through a temporary file in a
// registered folder that is copied to standard output by conclui() and removed on every path.
class SaidaArquivo {
public:
    explicit SaidaArquivo(std::string nome);
    ~SaidaArquivo();
    SaidaArquivo(const SaidaArquivo&) = delete;
    SaidaArquivo& operator=(const SaidaArquivo&) = delete;

    [[nodiscard]] const std::string& caminho() const { return m_caminho; }  // where to write
    [[nodiscard]] bool padrao() const { return m_pasta.has_value(); }       // standard output
    void conclui();  // copies the file written to standard output (nothing for a named file)

private:
    std::string m_caminho;
    std::optional<std::filesystem::path> m_pasta;
};

// "Não foi possível <acao> <caminho>: <razão>" for errno codigo.
[[nodiscard]] std::string erroArquivo(const std::string& acao, const std::string& caminho, int codigo);
// Why a file cannot be opened for reading, in Portuguese ("arquivo ou diretório inexistente", ...).
[[nodiscard]] std::string motivoLeitura(const std::string& caminho);

}  // namespace quelvora::ferramenta
