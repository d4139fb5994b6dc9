// quelvora: the library's command-line tool.
#include <cstring>
#include <iostream>

#include "comandos.hpp"
#include "quelvora/erros.hpp"

namespace {

using namespace quelvora::ferramenta;

struct Comando {
    const char* nome;
    int (*executa)(const Argumentos&);
    const char* uso;
};

constexpr Comando kComandos[] = {
    {"escrever", escrever, "escrever --escritor <exportação> --contexto <contexto.json> --saida <arquivo>"},
    {"escritores", escritores,
     "escritores [--pendentes]   (lista os escritores de remessa registrados, ou os do catálogo ainda não "
     "implementados)"},
    {"demo-db", demoDb, "demo-db --db <arquivo>|postgresql://usuário@host:porta/banco [--titulos N]   (cria um banco ERP de demonstração)"},
    {"gerar-remessa", gerarRemessa, "gerar-remessa --db <arquivo> --remessa <chave> --saida <arquivo> [--usuario U]"},
    {"remessa", remessa,
     "remessa criar --db <arquivo> --conta <número da conta>\n"
     "             remessa adicionar --db <arquivo> --remessa <chave> --modo todas|periodo|titulo|pastas|bordero\n"
     "                 [--inicio dd/mm/aaaa] [--fim dd/mm/aaaa] [--titulo N] [--bordero N] [--especie XX] [--empresa N]\n"
     "             remessa remover --db <arquivo> --remessa <chave> (--instrucoes k1,k2,... | --todas sim)\n"
     "             remessa mostrar --db <arquivo> --remessa <chave> [--formato tabela|json|csv]"},
    {"demo", demo, "demo [--pasta quelvora-demo] [--titulos N]   (gera as remessas de demonstração)"},
    {"tela", tela,
     "tela --db <arquivo> [--servidor-nfe-demo] [--roteiro [--capturas <pasta>]] [--biblioteca <libquelvora.so>]   "
     "(abre a tela de remessas como o ERP)"},
    {"ler", ler,
     "ler --leitor <exportação> --arquivo <retorno> [--db <base>] [--banco N] [--conta N] [--layout N]\n"
     "             [--formato tabela|json|csv] [--sim | --nao]   (--sim/--nao: resposta à pergunta do leitor)"},
    {"leitores", leitores, "leitores     (lista os leitores de retorno registrados)"},
    {"inspecionar", inspecionar, "inspecionar <arquivo> [--layout <exportação>] [--linha N] [--formato tabela|json]"},
    {"validar", validar, "validar <remessa> [--layout <exportação>]   (confere a remessa antes do envio ao banco)"},
    {"importar-retorno", importarRetorno,
     "importar-retorno --db <arquivo> --arquivo <retorno> --conta <número da conta> [--banco N] [--layout N]\n"
     "             [--formato tabela|json|csv] [--sim | --nao]"},
};

int uso() {
    std::cerr << "uso:\n";
    for (const Comando& c : kComandos) std::cerr << "  quelvora " << c.uso << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return uso();
    for (const Comando& c : kComandos) {
        if (std::strcmp(argv[1], c.nome) != 0) continue;
        try {
            return c.executa(Argumentos(argv + 2, argv + argc));
        } catch (const std::invalid_argument& e) {
            std::cerr << "quelvora " << c.nome << ": " << e.what() << "\n";
            return uso();
        } catch (const quelvora::Erro& e) {
            std::cerr << e.what() << "\n";
            return 1;
        } catch (const std::exception& e) {
            std::cerr << "Erro inesperado: " << e.what() << "\n";
            return 1;
        }
    }
    return uso();
}
