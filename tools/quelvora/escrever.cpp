// "quelvora escrever": writes a remittance file from a context file through the named writer.
#include <iostream>

#include "cnab/catalogo.hpp"
#include "comandos.hpp"
#include "contexto_json.hpp"

namespace quelvora::ferramenta {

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
    SaidaArquivo saida(o.obrigatoria("--saida"));
    contexto->nome_arquivo = saida.caminho();
    escritor->escreve(*contexto);
    if (saida.padrao()) saida.conclui();
    else std::cout << contexto->nome_arquivo << "\n";
    return 0;
}

}  // namespace quelvora::ferramenta
