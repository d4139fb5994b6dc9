// "quelvora escrever": writes a remittance file from a context file through the named writer.
#include <iostream>

#include "cnab/catalogo.hpp"
#include "comandos.hpp"
#include "contexto_json.hpp"

namespace quelvora::ferramenta {

Opcoes::Opcoes(const Argumentos& args, std::initializer_list<const char*> conhecidas) {
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& nome = args[i];
        bool conhecida = false;
        for (const char* c : conhecidas) conhecida = conhecida || nome == c;
        if (!conhecida) throw std::invalid_argument("opção desconhecida: " + nome);
        if (i + 1 >= args.size()) throw std::invalid_argument("falta o valor de " + nome);
        m_pares.emplace_back(nome, args[i + 1]);
    }
}

std::string Opcoes::valor(const std::string& nome) const {
    for (const auto& [n, v] : m_pares)
        if (n == nome) return v;
    return {};
}

std::string Opcoes::obrigatoria(const std::string& nome) const {
    std::string v = valor(nome);
    if (v.empty()) throw std::invalid_argument("falta a opção " + nome);
    return v;
}

int escrever(const Argumentos& args) {
    const Opcoes o(args, {"--escritor", "--contexto", "--saida"});
    const std::string nome = o.obrigatoria("--escritor");
    const cnab::Escritor* escritor = cnab::escritorPorNome(nome);
    if (escritor == nullptr) {
        std::cerr << "Escritor \"" << nome << "\" não existe nesta biblioteca.\n";
        return 1;
    }
    // A remittance the layout cannot hold is refused on the row count, before any row is built.
    const std::string fonte(cnab::nomeFonte(escritor->fonte()));
    auto contexto = ContextoJson::carrega(o.obrigatoria("--contexto"), [&](int layout, const auto& linhas) {
        if (auto it = linhas.find(fonte); it != linhas.end())
            if (auto recusa = escritor->recusaQuantidade(layout, static_cast<long>(it->second))) throw ErroLayout(*recusa);
    });
    contexto->abreSomente(cnab::nomeFonte(escritor->fonte()));
    contexto->nome_arquivo = o.obrigatoria("--saida");
    escritor->escreve(*contexto);
    std::cout << contexto->nome_arquivo << "\n";
    return 0;
}

int escritores(const Argumentos& args) {
    if (!args.empty()) throw std::invalid_argument("opção desconhecida: " + args[0]);
    for (const cnab::EntradaEscritor& e : cnab::escritores()) std::cout << e.nome << "\n";
    return 0;
}

}  // namespace quelvora::ferramenta
