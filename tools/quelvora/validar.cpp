// "quelvora validar": a remittance checked before it goes to the bank, line by line with constant
// memory, against the tables of the writer that wrote it (or the one named with --layout). Exit 0
// when the file is sound; 1 with one line per problem (line, positions, field, what is wrong).
#include <iostream>

#include "arquivo_cnab.hpp"
#include "cnab/inspecao.hpp"
#include "comandos.hpp"

namespace quelvora::ferramenta {

int validar(const Argumentos& args) {
    const ArgumentosArquivo a = argumentosArquivo(args, {"--layout"});
    const Escolha e = escolheLayout(a.arquivo, a.opcao("--layout"));
    if (e.reconhecimento.retorno && a.opcao("--layout").empty())
        std::cerr << "Aviso: o arquivo \"" << a.arquivo << "\" é um retorno; a validação confere remessas.\n";
    if (!e.alternativas.empty())
        std::cerr << "Validado com " << e.layout->nome() << "; também servem: " << e.alternativas
                  << " (escolha com --layout).\n";
    cnab::inspecao::Validador validador(*e.layout, [](const cnab::inspecao::Problema& p) {
        std::cout << cnab::inspecao::formata(p) << "\n";
    });
    cnab::inspecao::LinhasArquivo arquivo(a.arquivo);
    std::string linha;
    bool crlf = false;
    while (arquivo.proxima(linha, crlf)) validador.linha(linha, crlf);
    validador.conclui();
    if (validador.problemas() == 0) {
        std::cerr << "Arquivo " << a.arquivo << " sem problemas (" << e.layout->nome() << ").\n";
        return 0;
    }
    std::cerr << validador.problemas() << (validador.problemas() == 1 ? " problema" : " problemas") << " em "
              << a.arquivo << " (" << e.layout->nome() << ").\n";
    return 1;
}

}  // namespace quelvora::ferramenta
