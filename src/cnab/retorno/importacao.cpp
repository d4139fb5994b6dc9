// The common reading loop and the closing summary message.
#include "cnab/retorno/importacao.hpp"

namespace quelvora::cnab::retorno {
namespace {

constexpr std::size_t kListadas = 10;  // entries of each list shown in the closing message

std::string lista(std::string_view titulo, const std::vector<OcorrenciaLinha>& ocorrencias) {
    std::string m(titulo);
    m += ":";
    for (std::size_t i = 0; i < ocorrencias.size() && i < kListadas; ++i)
        m += "\rLinha " + std::to_string(ocorrencias[i].linha) + ": " + ocorrencias[i].mensagem;
    if (ocorrencias.size() > kListadas)
        m += "\r... e mais " + std::to_string(ocorrencias.size() - kListadas) + ".";
    return m;
}

}  // namespace

Importacao::Importacao(TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas)
    : m_contexto(contexto),
      m_servicos(contexto, consultas),
      m_item(contexto.cdsRetorno),
      m_registrosIniciais(contexto.cdsRetorno.RecordCount()) {}

bool Importacao::validaNome(std::int64_t banco, const std::string& mensagem) {
    if (m_servicos.ValidaNomeArquivo(m_contexto.CaminhoArquivo, banco)) return true;
    m_contexto.ExibeMensagem(mensagem, TtipoMensagem::alerta);
    resumo().situacao = ResumoImportacao::Situacao::Recusada;
    resumo().motivoRecusa = mensagem;
    return false;
}

void Importacao::abre() {
    m_arquivo = std::make_unique<ArquivoRetorno>(m_contexto.CaminhoArquivo);
    const long linhas = m_arquivo->contaLinhas();
    resumo().linhasArquivo = linhas;
    m_contexto.ProgressaoImportacao.define(0, static_cast<int>(linhas));
}

bool Importacao::confereLayout(std::uint8_t aceitos, const std::string& mensagem240) {
    const int indice = m_contexto.rgLayout.ItemIndex;
    if (indice >= 0 && indice < 8 && (aceitos & (1u << indice)) != 0) return true;
    resumo().situacao = ResumoImportacao::Situacao::Recusada;
    if (indice == 0 && !mensagem240.empty()) {
        m_contexto.ExibeMensagem(mensagem240, TtipoMensagem::alerta);
        resumo().motivoRecusa = mensagem240;
    }
    return false;
}

LinhaLida Importacao::linhaLida(std::string_view bytes) const {
    return LinhaLida(bytes, m_arquivo->numeroLinha(), &m_contexto.resumo.camposInvalidos);
}

void Importacao::falhou(long linha, std::string_view mensagem) {
    if (m_contexto.cdsRetorno.State() != ClientDataSet::Estado::Navegacao) m_contexto.cdsRetorno.Cancel();
    naoImportada(linha, std::string(mensagem));
}

void Importacao::naoImportada(long linha, std::string motivo) {
    resumo().linhasNaoImportadas.push_back({linha, std::move(motivo)});
}

void Importacao::trailer(const LinhaLida& linha, std::int64_t registros) {
    m_temTrailer = true;
    if (registros != linha.numero())
        resumo().avisos.push_back("O trailer (linha " + std::to_string(linha.numero()) + ") informa " +
                                  std::to_string(registros) + " registros, mas o arquivo tem " +
                                  std::to_string(linha.numero()) +
                                  " linhas até ele; confira se o arquivo está completo.");
}

void Importacao::conclui() {
    ResumoImportacao& r = resumo();
    if (r.situacao != ResumoImportacao::Situacao::Lida) return;
    r.itens = static_cast<long>(m_contexto.cdsRetorno.RecordCount() - m_registrosIniciais);
    if (r.detalhes == 0)
        r.avisos.push_back(
            "Nenhum registro de detalhe foi reconhecido no arquivo; confira se o banco e o layout "
            "escolhidos são os do arquivo.");
    else if (!m_temTrailer)
        r.avisos.push_back("O arquivo não tem registro trailer; ele pode estar incompleto.");

    std::string mensagem;
    auto junta = [&mensagem](const std::string& parte) {
        if (!mensagem.empty()) mensagem += "\r\r";
        mensagem += parte;
    };
    if (const std::size_t n = r.linhasNaoImportadas.size())
        junta(lista(n == 1 ? "1 linha não importada" : std::to_string(n) + " linhas não importadas",
                    r.linhasNaoImportadas));
    if (const std::size_t n = r.camposInvalidos.size())
        junta(lista(
            std::to_string(n) + (n == 1 ? " campo com conteúdo inválido" : " campos com conteúdo inválido"),
            r.camposInvalidos));
    for (const std::string& aviso : r.avisos) junta(aviso);
    r.mensagemFinal = mensagem;
    if (!mensagem.empty()) m_contexto.ExibeMensagem(mensagem, TtipoMensagem::alerta);
}

}  // namespace quelvora::cnab::retorno
