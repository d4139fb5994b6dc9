// Calling a remittance's layout routine by its export name.
#include "remittance/rotina.hpp"

#include "text/cp1252.hpp"

namespace quelvora::remessa {
namespace {

using Rotina = void (*)(TF_ArquivoRemessaDetalhe**);

}  // namespace

std::string nomeRotinaRemessa(TF_ArquivoRemessaDetalhe& tela) {
    RowSource* banco = tela.Q_Banco;
    // A missing bank query or an empty one yields an empty name, which ChamaRotinaRemessa reports
    // as a load failure.
    if (banco == nullptr || !banco->first()) return {};
    const int coluna = banco->columnIndex("REMESSA_COBRANCA_ELETRONICA");
    return coluna < 0 ? std::string() : std::string(banco->value(coluna));
}

bool ChamaRotinaRemessa(TF_ArquivoRemessaDetalhe& tela, const LocalizadorRotinas& localizador, Avisos& avisos) {
    try {
        const std::string nome = nomeRotinaRemessa(tela);
        // This error is caught below, reported through avisos, and turned into false.
        if (nome.empty() || !localizador.disponivel()) throw ErroCarregandoDll("erro tratado");
        // The export name is looked up in Windows-1252 bytes.
        auto* rotina = reinterpret_cast<Rotina>(localizador.procura(texto::codificaWindows1252(nome)));
        if (rotina == nullptr) throw ErroCarregandoDll("erro tratado");
        // The routine receives the address of a local variable holding the screen, not the
        // screen's address itself.
        TF_ArquivoRemessaDetalhe* variavel = &tela;
        rotina(&variavel);
    } catch (const ErroCarregandoDll&) {
        avisos.erro(kGeracaoFalhou);
        return false;
    }
    avisos.informacao(kGeracaoConcluida);
    return true;
}

}  // namespace quelvora::remessa
