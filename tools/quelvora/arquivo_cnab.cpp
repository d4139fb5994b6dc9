// The file argument of "inspecionar" and "validar" and the choice of its layout.
#include "arquivo_cnab.hpp"

#include <filesystem>
#include <stdexcept>

#include "cnab/catalogo.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::ferramenta {

// Returns the first value given for `nome`. An absent option and one given an empty value both
// come back empty.
std::string ArgumentosArquivo::opcao(const std::string& nome) const {
    for (const auto& [n, v] : opcoes)
        if (n == nome) return v;
    return {};
}

// Any word that does not start with "--" is the file; "-" also counts as one. A listed option
// always takes the next word as its value, even one that starts with "--". "--nome=valor" is
// compared whole, so it is refused unless listed that way.
ArgumentosArquivo argumentosArquivo(const Argumentos& args, std::initializer_list<const char*> conhecidas) {
    ArgumentosArquivo a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        if (!x.starts_with("--")) {
            if (!a.arquivo.empty()) throw std::invalid_argument("um arquivo só, não \"" + a.arquivo + "\" e \"" + x + "\"");
            a.arquivo = x;
            continue;
        }
        bool conhecida = false;
        for (const char* c : conhecidas) conhecida = conhecida || x == c;
        if (!conhecida) throw std::invalid_argument("opção desconhecida " + x);
        if (i + 1 >= args.size()) throw std::invalid_argument("a opção " + x + " espera um valor");
        a.opcoes.emplace_back(x, args[++i]);
    }
    // Options alone are not enough: exactly one file is required.
    if (a.arquivo.empty()) throw std::invalid_argument("falta o arquivo");
    return a;
}

Escolha escolheLayout(const std::string& arquivo, const std::string& pedido) {
    std::error_code erro;
    // With the error_code overload, a failed stat reads as "not a regular file" instead of
    // throwing filesystem_error.
    if (!std::filesystem::is_regular_file(arquivo, erro))
        throw ErroArquivo("O arquivo \"" + arquivo + "\" não existe ou não é um arquivo comum.");
    // A named layout must be a writer or a reader of the library. This is checked before the file
    // is read.
    if (!pedido.empty() && cnab::escritorPorNome(pedido) == nullptr && cnab::leitorPorNome(pedido) == nullptr)
        throw ErroArquivo("O layout \"" + pedido +
                          "\" não é um escritor nem um leitor da biblioteca (veja quelvora escritores e quelvora leitores).");
    const std::vector<std::string> primeiras = cnab::inspecao::linhasDeAmostra(arquivo);
    // An empty sample covers both an empty file and one that could not be read.
    if (primeiras.empty()) throw ErroArquivo("O arquivo \"" + arquivo + "\" está vazio ou não pôde ser lido.");
    Escolha e;
    e.reconhecimento = cnab::inspecao::reconhece(primeiras, pedido);
    if (e.reconhecimento.candidatos.empty())
        throw ErroArquivo("Nenhum layout da biblioteca reconhece o arquivo \"" + arquivo + "\" (primeira linha com " +
                          std::to_string(primeiras.front().size()) + " posições); indique um com --layout.");
    // The first candidate is the one taken. For candidates A, B and C, the layout is A and
    // alternativas is "B, C".
    e.layout = e.reconhecimento.candidatos.front();
    for (std::size_t i = 1; i < e.reconhecimento.candidatos.size(); ++i) {
        if (!e.alternativas.empty()) e.alternativas += ", ";
        e.alternativas += e.reconhecimento.candidatos[i]->nome();
    }
    return e;
}

}  // namespace quelvora::ferramenta
