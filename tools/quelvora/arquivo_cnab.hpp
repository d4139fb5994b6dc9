// What "inspecionar" and "validar" share: the file argument and options, and the layout chosen for
// the file (the one the user names with --layout, else the one that fits the first lines best).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cnab/inspecao.hpp"
#include "comandos.hpp"

namespace quelvora::ferramenta {

struct ArgumentosArquivo {
    std::string arquivo;
    std::vector<std::pair<std::string, std::string>> opcoes;
    [[nodiscard]] std::string opcao(const std::string& nome) const;
};
// The one file argument and "--nome valor" options among `conhecidas`; throws std::invalid_argument.
[[nodiscard]] ArgumentosArquivo argumentosArquivo(const Argumentos& args, std::initializer_list<const char*> conhecidas);

struct Escolha {
    const cnab::inspecao::LayoutDescrito* layout = nullptr;
    cnab::inspecao::Reconhecimento reconhecimento;
    std::string alternativas;  // other layouts that fit as well, comma separated
};
// Throws quelvora::ErroArquivo when the file cannot be read or no layout of the library fits it.
[[nodiscard]] Escolha escolheLayout(const std::string& arquivo, const std::string& pedido);

}  // namespace quelvora::ferramenta
