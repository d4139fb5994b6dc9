// "quelvora ler" and "quelvora importar-retorno": a reader of the library runs over a return file
// the way the ERP's return screen runs it (the export found by its exact name, its lookups on the
// library's session), and its items are printed on standard output, the summary on standard error.
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "cnab/catalogo.hpp"
#include "cnab/retorno/consultas_vazias.hpp"
#include "comandos.hpp"
#include "leitura.hpp"
#include "library/localizador.hpp"
#include "quelvora/quelvora.h"
#include "returns/importacao.hpp"
#include "session/consultas_retorno.hpp"

namespace quelvora::ferramenta {
namespace {

biblioteca::LocalizadorDl localizador() {
    return biblioteca::LocalizadorDl::daBibliotecaDe(reinterpret_cast<const void*>(&LibExit));
}

// The answer given on the command line to a reader's question (--sim or --nao), taken out of the
// arguments; none when neither is given.
std::optional<bool> resposta(Argumentos& args) {
    std::optional<bool> r;
    for (auto it = args.begin(); it != args.end();) {
        if (*it != "--sim" && *it != "--nao") {
            ++it;
            continue;
        }
        const bool sim = *it == "--sim";
        if (r && *r != sim) throw std::invalid_argument("use --sim ou --nao, não os dois");
        r = sim;
        it = args.erase(it);
    }
    return r;
}

// The return screen of the tool: a reader's question is answered with the option given, never by
// waiting on the terminal; without one the question is refused, and the summary says so.
// JSON Lines and CSV are printed item by item as the reader hands them over; the table waits for
// all of them.
class ContextoFerramenta final : public TF_ArquivoRetornoDetalhe {
public:
    ContextoFerramenta(std::optional<bool> resposta, const Opcoes& o)
        : m_resposta(resposta),
          m_formato(formatoItens(o.valor("--formato"))),
          m_colunas(colunasEscolhidas(o.valor("--colunas"))) {
        ProgressaoImportacao.OnChange = progressoTerminal("Lendo o retorno");
        if (m_formato == FormatoItens::Tabela) return;
        m_saida.emplace(cdsRetorno, m_formato, m_colunas, stdout);
        destinoItens = &*m_saida;
    }

    int ExibeMensagem(const std::string& Msg, TtipoMensagem tipoMensagem) override {
        TF_ArquivoRetornoDetalhe::ExibeMensagem(Msg, tipoMensagem);
        if (tipoMensagem != TtipoMensagem::confirmacao) return 0;
        if (!m_resposta) {
            m_semResposta = true;
            return 0;
        }
        return *m_resposta ? kRespostaSim : kRespostaNao;
    }

    // Prints the summary; tells how to answer a question left without an answer.
    int imprime(std::string_view leitor) {
        const int codigo =
            imprimeLeitura(leitor, *this, m_formato, m_colunas, m_saida ? &*m_saida : nullptr);
        if (m_semResposta)
            std::cerr
                << "A pergunta não foi respondida, por isso o arquivo não foi importado: repita o comando "
                   "com --sim para importar ou --nao para recusar.\n";
        return codigo;
    }

private:
    std::optional<bool> m_resposta;
    bool m_semResposta = false;
    FormatoItens m_formato;
    std::vector<std::string> m_colunas;
    std::optional<SaidaItens> m_saida;
};

}  // namespace

int ler(const Argumentos& argumentos) {
    Argumentos args = argumentos;
    const std::optional<bool> r = resposta(args);
    const Opcoes o(args,
                   {"--leitor", "--arquivo", "--db", "--banco", "--conta", "--layout", "--formato", "--colunas"});
    ContextoFerramenta contexto(r, o);
    const std::string nome = o.obrigatoria("--leitor");
    const cnab::retorno::Leitor* leitor = cnab::leitorPorNome(nome);
    const auto l = localizador();
    void* rotina = l.disponivel() ? l.procura(nome) : nullptr;
    if (leitor == nullptr || rotina == nullptr) {
        std::cerr << "Leitor \"" << nome << "\" não existe nesta biblioteca.\n";
        return 1;
    }
    const EntradaLegivel entrada(o.obrigatoria("--arquivo"));
    contexto.CaminhoArquivo = entrada.caminho();
    std::int64_t banco = leitor->bancoArquivo();
    if (banco == 0) banco = bancoDoArquivo(contexto.CaminhoArquivo);
    banco = inteiroOpcao(o, "--banco", banco);
    contexto.CodigoBancoRetorno = contexto.F_ArquivoRetorno.CODIGO_BANCO = banco;
    contexto.ContaCorrenteRetorno = contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE =
        inteiroOpcao(o, "--conta", 0);
    contexto.rgLayout.ItemIndex =
        static_cast<int>(inteiroOpcao(o, "--layout", leitor->indicePara(contexto.CaminhoArquivo)));

    // Without a database there is nothing to look up: the reader runs with empty lookups.
    const std::string db = o.valor("--db");
    std::optional<SessaoErp> sessao;
    cnab::retorno::ConsultasVazias vazias;
    if (db.empty())
        contexto.consultas = &vazias;
    else
        sessao.emplace(db);
    TF_ArquivoRetornoDetalhe* variavel = &contexto;
    reinterpret_cast<void (*)(TF_ArquivoRetornoDetalhe**)>(rotina)(&variavel);
    contexto.CaminhoArquivo = entrada.original();
    return contexto.imprime(nome);
}

int importarRetorno(const Argumentos& argumentos) {
    Argumentos args = argumentos;
    const std::optional<bool> r = resposta(args);
    const Opcoes o(args, {"--db", "--arquivo", "--conta", "--banco", "--layout", "--formato", "--colunas"});
    ContextoFerramenta contexto(r, o);
    const EntradaLegivel entrada(o.obrigatoria("--arquivo"));
    contexto.CaminhoArquivo = entrada.caminho();
    contexto.rgLayout.ItemIndex = static_cast<int>(inteiroOpcao(o, "--layout", -1));
    const std::int64_t numeroConta = inteiroOpcao(o, "--conta", -1);
    if (numeroConta < 0) throw std::invalid_argument("falta a opção --conta");
    const std::int64_t banco = inteiroOpcao(o, "--banco", bancoDoArquivo(contexto.CaminhoArquivo));
    const SessaoErp sessao(o.obrigatoria("--db"));
    retornos::RotinaEscolhida escolhida;
    {
        sessao::ConsultasRetornoSql consultas(sessao.conexao());
        escolhida = retornos::importaRetornoConta(contexto, consultas, localizador(), numeroConta, banco);
    }
    contexto.CaminhoArquivo = entrada.original();
    std::cerr << "Conta " << escolhida.conta << ", leitor " << escolhida.rotina << "\n";
    const int codigo = contexto.imprime(escolhida.rotina);
    imprimeImportacao(contexto, escolhida.conta, numeroConta, std::cerr);
    return codigo;
}

}  // namespace quelvora::ferramenta
