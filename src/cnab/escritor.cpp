// The writer skeleton.
#include "cnab/escritor.hpp"

#include <cstdio>

#include "quelvora/erros.hpp"

namespace quelvora::cnab {

// Used only in error messages; a value outside the three enumerators gives an empty name.
std::string_view nomeFonte(FonteDados f) {
    switch (f) {
        case FonteDados::qryRemessaCNAB400: return "qryRemessaCNAB400";
        case FonteDados::Q_ArquivoItau: return "Q_ArquivoItau";
        case FonteDados::Q_ArquivoReal: return "Q_ArquivoReal";
    }
    return {};
}

// aceitos 0 accepts every index, and an index outside 0..7 never matches a bit, so it is refused.
// The wording is chosen in this order: the single message, then the CNAB 444 message for index 2,
// then the CNAB240 wording for index 0, then the general message. Example: aceitos kCnab400, index
// 0, palavra240 empty gives "Layout "CNAB240" não disponível para " followed by palavra.
std::optional<std::string> recusaLayout(const RegraLayout& regra, int itemIndex) {
    if (regra.aceitos == 0) return std::nullopt;
    if (itemIndex >= 0 && itemIndex < 8 && (regra.aceitos & (1u << itemIndex)) != 0) return std::nullopt;
    if (!regra.mensagemUnica.empty()) return std::string(regra.mensagemUnica);
    if (itemIndex == 2 && !regra.mensagem444.empty()) return std::string(regra.mensagem444);
    if (itemIndex == 0) {
        const std::string_view p = regra.palavra240.empty() ? regra.palavra : regra.palavra240;
        return "Layout \"CNAB240\" não disponível para " + std::string(p) + ".";
    }
    return "Layout não disponível para " + std::string(regra.palavra) + ".";
}

// Members initialise in declaration order, so the copy of the source is taken while the source is
// on its first row. m_primeira then reads that copy and stays on the first row, while m_linha
// follows the live source.
Geracao::Geracao(const Escritor& escritor, TF_ArquivoRemessaDetalhe& contexto, RowSource& dados)
    : m_escritor(escritor),
      m_contexto(contexto),
      m_dados(dados),
      m_copiaPrimeira(MemoryRowSource::snapshot(dados)),
      m_linha(dados),
      m_primeira(m_copiaPrimeira),
      m_montador(escritor.nome()),
      m_saida(contexto.nome_arquivo) {
    // The copy is rewound so that primeira() sees its first row.
    m_copiaPrimeira.first();
    m_registro.reserve(512);
}

// The parts are appended in order into one reused buffer. The length expected is the end position
// of the last part's record, so the whole line must end exactly where the last table ends. On a
// mismatch nothing is written, and the error names the first part's record.
void Geracao::grava(std::initializer_list<Parte> partes) {
    m_registro.clear();
    std::size_t esperado = 0;
    for (const Parte& p : partes) {
        m_montador.monta(p.registro, p.linha, p.numeroLinha, m_registro);
        esperado = p.registro.fim;
    }
    if (m_registro.size() != esperado)
        throw ErroCampo("O registro " + std::string(partes.begin()->registro.nome) + " de " + std::string(m_escritor.nome()) +
                        " ficou com " + std::to_string(m_registro.size()) + " caracteres em vez de " +
                        std::to_string(esperado) + "; o arquivo não foi gerado.");
    m_saida.linha(m_registro);
    ++m_linhas;
}

std::string_view Geracao::proximaLinha() {
    // The counter grows before it is formatted, so the first call gives "000001". The view points
    // into m_numero and changes on the next call.
    ++m_contador;
    const int n = std::snprintf(m_numero, sizeof m_numero, "%06ld", m_contador);
    return {m_numero, static_cast<std::size_t>(n)};
}

void Escritor::valida(const TF_ArquivoRemessaDetalhe&, RowSource&) const {}

std::optional<std::string> Escritor::recusaQuantidade(int, long) const { return std::nullopt; }

// The order matters. The layout is refused before any data is read, and a missing or empty query
// is refused next. valida may walk the rows to their end, so they are rewound before Geracao
// copies the first row. conclui is reached only when geraRegistros returns without throwing. The
// final rewind leaves the source on its first row for the caller.
void Escritor::escreve(TF_ArquivoRemessaDetalhe& contexto) const {
    if (auto recusa = recusaLayout(m_regra, contexto.rgLayout.ItemIndex)) throw ErroLayout(*recusa);
    RowSource* dados = nullptr;
    switch (m_fonte) {
        case FonteDados::qryRemessaCNAB400: dados = contexto.qryRemessaCNAB400; break;
        case FonteDados::Q_ArquivoItau: dados = contexto.Q_ArquivoItau; break;
        case FonteDados::Q_ArquivoReal: dados = contexto.Q_ArquivoReal; break;
    }
    if (dados == nullptr)
        throw ErroLayout("A consulta " + std::string(nomeFonte(m_fonte)) + " não foi aberta para " +
                         std::string(m_nome) + ".");
    if (!dados->first())
        throw ErroLayout("A remessa não tem títulos a enviar; o arquivo não foi gerado.");
    valida(contexto, *dados);
    dados->first();
    Geracao g(*this, contexto, *dados);
    geraRegistros(g);
    g.m_saida.conclui();
    dados->first();
}

}  // namespace quelvora::cnab
