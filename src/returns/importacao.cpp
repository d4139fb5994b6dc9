// Importing a return for an account.
#include "returns/importacao.hpp"

#include "cnab/catalogo.hpp"

namespace quelvora::retornos {

// The lookup gives the reader's routine name and the account key; an empty optional means no
// account of that bank has that number.
RotinaEscolhida importaRetornoConta(TF_ArquivoRetornoDetalhe& tela, ConsultasRetorno& consultas,
                                    const remessa::LocalizadorRotinas& localizador, std::int64_t numeroConta,
                                    std::int64_t banco) {
    const std::optional<RotinaConta> r = consultas.rotinaRetornoConta(numeroConta, banco);
    if (!r)
        throw Erro("Nenhuma conta corrente do banco " + std::to_string(banco) + " com o número " +
                   std::to_string(numeroConta) + ".");
    if (r->rotina.empty())
        throw Erro("A conta corrente não tem rotina de retorno cadastrada, nem o seu banco.");
    // A locator that is not available is handled like a missing export, so both cases throw
    // ErroCarregandoDll.
    void* endereco = localizador.disponivel() ? localizador.procura(r->rotina) : nullptr;
    if (endereco == nullptr)
        throw remessa::ErroCarregandoDll("Rotina de retorno \"" + r->rotina +
                                         "\" não encontrada na biblioteca.");
    // The screen's bank and account are set before the routine runs, because the screen is how the
    // routine receives them.
    tela.F_ArquivoRetorno = {banco, r->conta};
    tela.CodigoBancoRetorno = banco;
    tela.ContaCorrenteRetorno = r->conta;
    // Only a negative index is replaced, so a layout already chosen stays. When no library reader
    // has the routine's name, the index stays negative.
    if (tela.rgLayout.ItemIndex < 0)
        if (const cnab::retorno::Leitor* l = cnab::leitorPorNome(r->rotina))
            tela.rgLayout.ItemIndex = l->indicePara(tela.CaminhoArquivo);
    using Rotina = void (*)(TF_ArquivoRetornoDetalhe**);
    // The export is called as void(TF_ArquivoRetornoDetalhe**), so it needs the address of a
    // variable holding the screen's address, not the screen's address itself.
    TF_ArquivoRetornoDetalhe* variavel = &tela;
    reinterpret_cast<Rotina>(endereco)(&variavel);
    return {r->rotina, r->conta};
}

}  // namespace quelvora::retornos
