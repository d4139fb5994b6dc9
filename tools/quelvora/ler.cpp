// "quelvora ler": runs a reader over a return file with a context the tool builds, prints the items
// on standard output and the import summary on standard error.
#include <fstream>
#include <iostream>

#include "cnab/catalogo.hpp"
#include "cnab/retorno/consultas_vazias.hpp"
#include "comandos.hpp"
#include "leitura.hpp"
#include "saida_itens.hpp"

namespace quelvora::ferramenta {
namespace {

// The bank code at the start of a CNAB 240 file's first line (0 when there is none).
std::int64_t bancoDoArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::string linha;
    if (!std::getline(f, linha)) return 0;
    if (linha.rfind("\xEF\xBB\xBF", 0) == 0) linha.erase(0, 3);
    if (linha.size() < 3) return 0;
    std::int64_t banco = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (linha[i] < '0' || linha[i] > '9') return 0;
        banco = banco * 10 + (linha[i] - '0');
    }
    return banco;
}

}  // namespace

std::int64_t inteiroOpcao(const Opcoes& o, const std::string& nome, std::int64_t padrao) {
    const std::string v = o.valor(nome);
    if (v.empty()) return padrao;
    std::size_t fim = 0;
    long long n = 0;
    try {
        n = std::stoll(v, &fim);
    } catch (const std::exception&) {
        fim = 0;
    }
    if (fim != v.size()) throw std::invalid_argument(nome + " deveria ser um número: " + v);
    return n;
}

int executaLeitura(const cnab::retorno::Leitor& leitor, std::string_view nome,
                   TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas, FormatoItens formato) {
    leitor.importa(contexto, consultas);
    escreveItens(contexto.cdsRetorno, formato, std::cout);
    std::cout.flush();
    imprimeResumo(nome, contexto, std::cerr);
    return contexto.resumo.situacao == ResumoImportacao::Situacao::Lida ? 0 : 1;
}

int ler(const Argumentos& args) {
    const Opcoes o(args, {"--leitor", "--arquivo", "--db", "--banco", "--conta", "--layout", "--formato"});
    const std::string nome = o.obrigatoria("--leitor");
    const FormatoItens formato = formatoItens(o.valor("--formato"));
    const cnab::retorno::Leitor* leitor = cnab::leitorPorNome(nome);
    if (leitor == nullptr) {
        std::cerr << "Leitor \"" << nome << "\" não existe nesta biblioteca.\n";
        return 1;
    }
    TF_ArquivoRetornoDetalhe contexto;
    contexto.CaminhoArquivo = o.obrigatoria("--arquivo");
    std::int64_t banco = leitor->bancoArquivo();
    if (banco == 0) banco = bancoDoArquivo(contexto.CaminhoArquivo);
    banco = inteiroOpcao(o, "--banco", banco);
    contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = banco;
    contexto.ContaCorrenteRetorno = contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE =
        inteiroOpcao(o, "--conta", 0);
    contexto.rgLayout.ItemIndex = static_cast<int>(inteiroOpcao(o, "--layout", leitor->indicePadrao()));

    if (!o.valor("--db").empty()) {
        auto base = abreBaseErp(o.valor("--db"));
        return executaLeitura(*leitor, nome, contexto, base->consultas(), formato);
    }
    auto vazia = abreBaseErpVazia();
    return executaLeitura(*leitor, nome, contexto, vazia->consultas(), formato);
}

int leitores(const Argumentos&) {
    for (const cnab::EntradaLeitor& e : cnab::leitores()) std::cout << e.nome << "\n";
    return 0;
}

}  // namespace quelvora::ferramenta
