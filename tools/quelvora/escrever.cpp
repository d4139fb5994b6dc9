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
        for (const cnab::EscritorPendente& p : cnab::escritoresPendentes())
            if (p.nome == nome) {
                std::cerr << "Layout não implementado para " << nome << ".\n";
                return 1;
            }
        std::cerr << "Escritor \"" << nome << "\" não existe nesta biblioteca.\n";
        return 1;
    }
    auto contexto = ContextoJson::carrega(o.obrigatoria("--contexto"));
    contexto->abreSomente(cnab::nomeFonte(escritor->fonte()));
    SaidaArquivo saida(o.obrigatoria("--saida"));
    contexto->nome_arquivo = saida.caminho();
    escritor->escreve(*contexto);
    if (saida.padrao()) saida.conclui();
    else std::cout << contexto->nome_arquivo << "\n";
    return 0;
}

}  // namespace quelvora::ferramenta
