// The common reading loop and the closing summary message.
#include "cnab/retorno/importacao.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "text/texto.hpp"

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
      m_registrosIniciais(contexto.cdsRetorno.RecordCount()),
      m_destino(contexto.destinoItens) {}

Importacao::~Importacao() = default;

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
    resumo().linhasNaoImportadas.push_back({linha, texto::EscapaControles(motivo)});
}

void Importacao::confereDetalhe(const LinhaLida& linha, std::size_t comprimento,
                                std::span<const CampoLido> campos) const {
    const std::size_t tamanho = linha.size();
    if (tamanho > comprimento) {
        const std::string_view alem = linha.bytes().substr(comprimento);
        if (alem.find_first_not_of(' ') != std::string_view::npos)
            throw ErroArquivo("A linha tem " + std::to_string(tamanho) + " caracteres e o registro de detalhe " +
                              std::to_string(comprimento) + "; há dados depois da posição " +
                              std::to_string(comprimento) +
                              " (registros emendados ou quebra de linha perdida). A linha não foi importada.");
        return;
    }
    const CampoLido* cortado = nullptr;
    for (const CampoLido& c : campos) {
        if (c.trecho.vazio()) continue;
        const std::size_t fim = std::min<std::size_t>(c.trecho.pos + c.trecho.len - 1u, comprimento);
        if (fim > tamanho && (cortado == nullptr || c.trecho.pos < cortado->trecho.pos)) cortado = &c;
    }
    if (cortado == nullptr) return;
    const std::size_t fim = std::min<std::size_t>(cortado->trecho.pos + cortado->trecho.len - 1u, comprimento);
    throw ErroArquivo("A linha tem " + std::to_string(tamanho) + " caracteres e o registro de detalhe " +
                      std::to_string(comprimento) + "; ela termina antes do fim do campo " +
                      std::string(cortado->nome) + " (posições " + std::to_string(cortado->trecho.pos) + "-" +
                      std::to_string(fim) + "). A linha não foi importada.");
}

void Importacao::descarta(ClientDataSet::Handle item) {
    ClientDataSet& cds = m_contexto.cdsRetorno;
    if (cds.State() != ClientDataSet::Estado::Navegacao) cds.Cancel();
    if (cds.Localiza(item)) cds.Delete();
}

// The payments already seen in a file whose items are handed over as they are read: a compact
// open-addressing table of the key's 64-bit hash and the LINHA of the first item with it, sized from
// the file's line count (12 bytes a slot, a third more slots than lines), so that a large file does
// not keep its items.
class PagamentosVistos {
public:
    static constexpr std::uint32_t kSemLinha = 0xFFFFFFFFu;  // the first item had no LINHA

    explicit PagamentosVistos(long linhas) {
        const auto n = static_cast<std::size_t>(std::max(linhas, 1L));
        m_vagas.assign(std::max<std::size_t>(1024, n + n / 3 + 1), Vaga{});
    }

    // The key's hash (never 0, which marks a free slot).
    static std::uint64_t chave(std::string_view numero, std::int64_t ocorrencia, std::int64_t centavos) {
        std::uint64_t h = std::hash<std::string_view>{}(numero);
        h = mistura(h ^ mistura(static_cast<std::uint64_t>(ocorrencia) * 0x9E3779B97F4A7C15ull) ^
                    mistura(static_cast<std::uint64_t>(centavos)));
        return h == 0 ? 1 : h;
    }

    // Asks the processor for the key's first slot ahead of its emplace: in a large file the slots
    // are far apart in memory, and waiting for each one cost more than the rest of the check.
    void antecipa(std::uint64_t h) const { __builtin_prefetch(&m_vagas[inicio(h, m_vagas.size())]); }

    // The LINHA of an earlier item with the same key, else nothing (and this one is remembered).
    std::optional<std::uint32_t> emplace(std::string_view numero, std::int64_t ocorrencia,
                                         std::int64_t centavos, std::uint32_t linha) {
        if ((m_usadas + 1) * 4 > m_vagas.size() * 3) cresce();
        const std::uint64_t h = chave(numero, ocorrencia, centavos);
        for (std::size_t i = inicio(h, m_vagas.size());; i = i + 1 == m_vagas.size() ? 0 : i + 1) {
            Vaga& v = m_vagas[i];
            const std::uint64_t chave = v.chave();
            if (chave == h) return v.linha;
            if (chave == 0) {
                v = Vaga(h, linha);
                ++m_usadas;
                return std::nullopt;
            }
        }
    }

private:
    // The key and its line side by side (one memory access per probe), packed in 12 bytes.
    struct Vaga {
        std::uint32_t baixo = 0, alto = 0;  // the key; 0: free
        std::uint32_t linha = 0;
        Vaga() = default;
        Vaga(std::uint64_t chave, std::uint32_t l)
            : baixo(static_cast<std::uint32_t>(chave)), alto(static_cast<std::uint32_t>(chave >> 32)), linha(l) {}
        [[nodiscard]] std::uint64_t chave() const { return static_cast<std::uint64_t>(alto) << 32 | baixo; }
    };
    static_assert(sizeof(Vaga) == 12);

    // The first slot of a key: the hash's upper half scaled to the table (any size under 2^32
    // slots, no modulo).
    static std::size_t inicio(std::uint64_t h, std::size_t vagas) { return ((h >> 32) * vagas) >> 32; }
    static std::uint64_t mistura(std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    void cresce() {
        std::vector<Vaga> vagas(m_vagas.size() * 2);
        for (const Vaga& v : m_vagas) {
            if (v.chave() == 0) continue;
            std::size_t i = inicio(v.chave(), vagas.size());
            while (vagas[i].chave() != 0) i = i + 1 == vagas.size() ? 0 : i + 1;
            vagas[i] = v;
        }
        m_vagas.swap(vagas);
    }

    std::vector<Vaga> m_vagas;
    std::size_t m_usadas = 0;
};

namespace {

// The note on an item that repeats the payment of the item at LINHA `onde`.
void anotaRepeticao(ClientDataSet& cds, int obs, std::string obsAtual, std::string_view onde) {
    if (!obsAtual.empty()) obsAtual += " ";
    obsAtual += "Item repetido no arquivo: mesmo nosso número, ocorrência e valor pago do item LINHA " +
                std::string(onde) + "; confira antes de baixar para não lançar o valor duas vezes.";
    cds.Edit();
    cds.define(obs, obsAtual);
    cds.Post();
}

// The earlier items of the dataset kept whole (the screens' import): every key with its LINHA text.
using VistosGuardados = std::map<std::tuple<std::string, std::int64_t, std::int64_t>, std::string>;

}  // namespace

// Marks, on an item of this import, what the user must see before posting it: an item that
// repeats a payment of an earlier item of the file (same nosso número, occurrence and amount paid,
// more than zero: the money would be posted twice), and counts the items whose title belongs to
// another account than the return's.
template <class Vistos>
void Importacao::marca(Vistos& vistos, std::size_t posicao) {
    ClientDataSet& cds = m_contexto.cdsRetorno;
    if (m_colunasMarca.campos != cds.FieldCount()) {  // the columns, looked up once per dataset shape
        m_colunasMarca = {cds.FieldCount(),     cds.indice("NOSSO_NUMERO"),   cds.indice("CODIGO_OCORRENCIA"),
                          cds.indice("VALOR_PAGO"), cds.indice("OBS_IMPORTACAO"), cds.indice("LINHA")};
    }
    const auto [campos, nosso, ocorrencia, pago, obs, linha] = m_colunasMarca;
    if (nosso < 0 || ocorrencia < 0 || pago < 0 || obs < 0) return;
    if (textoDe(cds, obs).find(Servicos::kOutraConta) != std::string_view::npos) ++m_outraConta;
    const std::optional<Pagamento> p = pagamento(cds);
    if (!p) return;
    if constexpr (std::is_same_v<Vistos, VistosGuardados>) {
        const std::string onde = linha >= 0 ? cds.texto(linha) : std::to_string(posicao + 1);
        const auto [it, novo] = vistos.emplace(std::make_tuple(std::string(p->numero), p->ocorrencia, p->centavos), onde);
        if (novo) return;
        ++m_repetidos;
        anotaRepeticao(cds, obs, cds.texto(obs), it->second);
    } else {
        const bool semLinha = linha >= 0 && cds.IsNull(linha);
        const std::int64_t n = semLinha     ? 0
                               : linha >= 0 ? cds.inteiro(linha)
                                            : static_cast<std::int64_t>(posicao + 1);
        const auto linhaVista = static_cast<std::uint32_t>(
            semLinha ? PagamentosVistos::kSemLinha
                     : std::clamp<std::int64_t>(n, 0, PagamentosVistos::kSemLinha - 1));
        const std::optional<std::uint32_t> antes = vistos.emplace(p->numero, p->ocorrencia, p->centavos, linhaVista);
        if (!antes) return;
        ++m_repetidos;
        anotaRepeticao(cds, obs, cds.texto(obs),
                       *antes == PagamentosVistos::kSemLinha ? std::string() : std::to_string(*antes));
    }
}

void Importacao::marcaItens() {
    ClientDataSet& cds = m_contexto.cdsRetorno;
    VistosGuardados vistos;
    std::size_t i = 0;
    for (bool ha = cds.First(); ha; ha = cds.Next(), ++i) {
        if (i < m_registrosIniciais) continue;
        marca(vistos, i);
    }
}

std::string_view Importacao::textoDe(const ClientDataSet& cds, int coluna) {
    const ValorVista v = cds.vista(coluna);
    const auto* t = std::get_if<std::string_view>(&v);
    return t != nullptr ? *t : std::string_view();
}

std::optional<Importacao::Pagamento> Importacao::pagamento(const ClientDataSet& cds) const {
    const auto [campos, nosso, ocorrencia, pago, obs, linha] = m_colunasMarca;
    if (campos != cds.FieldCount() || nosso < 0 || ocorrencia < 0 || pago < 0) return std::nullopt;
    const std::string_view numero = texto::Apara(textoDe(cds, nosso));
    const std::int64_t centavos = std::llround(cds.real(pago) * 100.0);
    if (numero.empty() || centavos <= 0) return std::nullopt;  // only money can be posted twice
    return Pagamento{numero, cds.inteiro(ocorrencia), centavos};
}

void Importacao::antecipaMarca() {
    const ClientDataSet& cds = m_contexto.cdsRetorno;
    if (cds.State() != ClientDataSet::Estado::Navegacao || cds.Atual() == 0) return;
    if (const std::optional<Pagamento> p = pagamento(cds))
        m_pagamentos->antecipa(PagamentosVistos::chave(p->numero, p->ocorrencia, p->centavos));
}

void Importacao::entrega(bool tudo) {
    ClientDataSet& cds = m_contexto.cdsRetorno;
    if (!m_pagamentos) m_pagamentos = std::make_unique<PagamentosVistos>(resumo().linhasArquivo / m_registrosPorItem);
    // The newest item waits for the next line (its payment check's memory is fetched meanwhile),
    // unless everything is to be handed over.
    if (!tudo) antecipaMarca();
    while (cds.RecordCount() > m_registrosIniciais + (tudo ? 0 : 1)) {
        cds.First();
        for (std::size_t k = 0; k < m_registrosIniciais; ++k) cds.Next();
        if (m_retido != 0 && cds.Atual() == m_retido) return;
        marca(*m_pagamentos, m_registrosIniciais + static_cast<std::size_t>(m_entregues));
        m_destino->item(cds);
        ++m_entregues;
        cds.Delete();
    }
}

void Importacao::avisosDasMarcas() {
    ResumoImportacao& r = resumo();
    const long repetidos = m_repetidos, outraConta = m_outraConta;
    if (repetidos > 0)
        r.avisos.push_back(
            std::to_string(repetidos) + (repetidos == 1 ? " item repete" : " itens repetem") +
            " o nosso número, a ocorrência e o valor pago de outro item do arquivo (marcado em "
            "OBS_IMPORTACAO); confira antes de baixar para não lançar o mesmo valor duas vezes.");
    if (outraConta > 0)
        r.avisos.push_back(std::to_string(outraConta) +
                           (outraConta == 1 ? " item é de título" : " itens são de títulos") +
                           " de outra conta corrente que não a escolhida para o retorno (marcado em "
                           "OBS_IMPORTACAO); confira se o arquivo é desta conta.");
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
    if (m_destino != nullptr) {
        solta();
        entrega(true);
        r.itens = m_entregues;
    } else {
        r.itens = static_cast<long>(m_contexto.cdsRetorno.RecordCount() - m_registrosIniciais);
        marcaItens();
    }
    avisosDasMarcas();
    if (r.detalhes > 0 && r.itens == 0)
        r.avisos.push_back("Nenhum item foi importado: " +
                           std::string(r.detalhes == 1 ? "o registro de detalhe falhou"
                                                       : "todos os " + std::to_string(r.detalhes) +
                                                             " registros de detalhe falharam") +
                           " (veja as linhas não importadas).");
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
