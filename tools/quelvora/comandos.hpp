// The tool's commands. Each takes its arguments (after the command word) and returns the exit code.
#pragma once

#include <initializer_list>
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
int inspecionar(const Argumentos& args);
int validar(const Argumentos& args);

// "--nome valor" pairs; throws on an unknown or incomplete option.
class Opcoes {
public:
    Opcoes(const Argumentos& args, std::initializer_list<const char*> conhecidas);
    [[nodiscard]] std::string valor(const std::string& nome) const;  // empty when absent
    [[nodiscard]] std::string obrigatoria(const std::string& nome) const;

private:
    std::vector<std::pair<std::string, std::string>> m_pares;
};

}  // namespace quelvora::ferramenta
