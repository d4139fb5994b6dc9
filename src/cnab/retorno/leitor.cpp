// The reader base.
#include "cnab/retorno/leitor.hpp"

#include <fstream>

#include "cnab/retorno/importacao.hpp"

namespace quelvora::cnab::retorno {

// Returns the lowest set bit among the eight. For example, kIndice400 | kIndice444 (0b110) gives
// 1, and no bits set gives -1.
int Leitor::indicePadrao() const {
    for (int i = 0; i < 8; ++i)
        if ((m_indices & (1u << i)) != 0) return i;
    return -1;
}

int Leitor::indicePara(const std::string& caminho) const {
    // Only a reader of both 240 and 400 opens the file; every other reader answers from its bits
    // alone.
    if ((m_indices & kIndice240) == 0 || (m_indices & kIndice400) == 0) return indicePadrao();
    std::ifstream f(caminho, std::ios::binary);
    std::string linha;
    std::getline(f, linha);
    while (!linha.empty() && linha.back() == '\r') linha.pop_back();
    // Trailing carriage returns are dropped first, so a CRLF line is measured by its content. A
    // file that cannot be opened leaves the line empty and gives 0.
    return linha.size() >= 400 ? 1 : 0;
}

void Leitor::importa(TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas) const {
    // The summary is cleared before reading so that nothing from an earlier import carries over.
    // conclui runs only after `le` returns.
    contexto.resumo = {};
    Importacao importacao(contexto, consultas);
    le(importacao);
    importacao.conclui();
}

std::string mensagemNome(std::string_view nomeBanco) {
    return "Nome do arquivo fora do padrão para o " + std::string(nomeBanco) +
           ".\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.";
}

}  // namespace quelvora::cnab::retorno
