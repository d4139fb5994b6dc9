// One call of a reader: the context, the lookups, the item being filled, the file, and the common
// reading loop every reader follows (file-name check, line count and progress bar, layout check,
// then each line guarded). A line whose handling fails has its row cancelled and is listed in the
// import summary; the user is told once, at the end, with the file-level warnings.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cnab/retorno/arquivo.hpp"
#include "cnab/retorno/campos.hpp"
#include "cnab/retorno/item.hpp"
#include "cnab/retorno/servicos.hpp"
#include "quelvora/retorno.hpp"

namespace quelvora::cnab::retorno {

// A field a reader takes from a detail record, named so that a cut line says which one it loses.
struct CampoLido {
    std::string_view nome;
    Trecho trecho;
};

class PagamentosVistos;

class Importacao {
public:
    Importacao(TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas);
    ~Importacao();
    Importacao(const Importacao&) = delete;
    Importacao& operator=(const Importacao&) = delete;

    [[nodiscard]] TF_ArquivoRetornoDetalhe& contexto() { return m_contexto; }
    [[nodiscard]] Servicos& servicos() { return m_servicos; }
    [[nodiscard]] ItemRetorno& item() { return m_item; }
    [[nodiscard]] ResumoImportacao& resumo() { return m_contexto.resumo; }

    // The file-name check; false (after the message) when the name is refused.
    bool validaNome(std::int64_t banco, const std::string& mensagem);
    // Counts the lines, sets the progress bar and opens the file.
    void abre();
    // The layout check: true when the index is one the reader reads; index 0 with a message shows
    // it; any other index stops without one.
    bool confereLayout(std::uint8_t aceitos, const std::string& mensagem240);

    // Every line, one progress step each, handled by `trata` under the guard. Lines shorter than
    // `comprimento` are counted.
    template <class Trata>
    void percorre(std::size_t comprimento, Trata&& trata);

    void detalhe() { ++resumo().detalhes; }
    // Records a reader takes for each item (a CNAB 240 "T" and its "U": 2): the streaming check
    // for repeated payments sizes its table from the file's lines divided by it (it grows when
    // a file has more items than that).
    void registrosPorItem(long n) { m_registrosPorItem = std::max(n, 1L); }
    // Refuses (throws ErroArquivo) a detail line that is not one record of `comprimento`
    // characters: a line that stops inside a field the reader takes (banks strip trailing blanks,
    // so a line may end after the last of them), or a longer line with more than blanks after its
    // record (records glued together, a line break lost).
    void confereDetalhe(const LinhaLida& linha, std::size_t comprimento, std::span<const CampoLido> campos) const;
    // Drops an item already posted, when the record that completes it failed.
    void descarta(ClientDataSet::Handle item);
    // An item a later line may still complete (a CNAB 240 "T" segment waiting for its "U"): it is
    // not handed to the caller's destination until solta() (or another retem) is called.
    void retem(ClientDataSet::Handle item) { m_retido = item; }
    void solta() { m_retido = 0; }
    // A record of a kind the reader does not read (counted in the summary).
    void ignorada() { ++resumo().linhasIgnoradas; }
    // A trailer giving the file's record count (its own line included).
    void trailer(const LinhaLida& linha, std::int64_t registros);
    // A line left out, and why (failures of the guarded part are recorded by the loop itself).
    void naoImportada(long linha, std::string motivo);
    // File-level checks and the one closing message.
    void conclui();

private:
    void falhou(long linha, std::string_view mensagem);
    void marcaItens();
    // The repeated-payment and other-account checks of the current row (already posted); `vistos`
    // tells whether an earlier item had the same nosso número, occurrence and amount paid, and at
    // which LINHA.
    template <class Vistos>
    void marca(Vistos& vistos, std::size_t posicao);
    void avisosDasMarcas();
    // Hands the finished items to the caller's destination and drops them from the dataset; all
    // of them when `tudo`, else all but the newest (see antecipaMarca).
    void entrega(bool tudo = false);
    // Starts fetching the memory the payment check of the current row (the newest item) will read.
    void antecipaMarca();
    // A payment as the repeated-payment check compares it.
    struct Pagamento {
        std::string_view numero;  // the nosso número, trimmed
        std::int64_t ocorrencia = 0;
        std::int64_t centavos = 0;
    };
    // The current row's payment; nothing when it has no nosso número or no money paid (only money
    // can be posted twice), or when the check's columns were not looked up for this dataset.
    [[nodiscard]] std::optional<Pagamento> pagamento(const ClientDataSet& cds) const;
    [[nodiscard]] static std::string_view textoDe(const ClientDataSet& cds, int coluna);
    [[nodiscard]] LinhaLida linhaLida(std::string_view bytes) const;

    TF_ArquivoRetornoDetalhe& m_contexto;
    Servicos m_servicos;
    ItemRetorno m_item;
    std::unique_ptr<ArquivoRetorno> m_arquivo;
    bool m_temTrailer = false;
    std::size_t m_registrosIniciais = 0;
    DestinoItens* m_destino = nullptr;
    ClientDataSet::Handle m_retido = 0;
    long m_entregues = 0;
    long m_registrosPorItem = 1;
    long m_repetidos = 0;
    long m_outraConta = 0;
    std::unique_ptr<PagamentosVistos> m_pagamentos;  // the items already handed over
    // The columns marca() reads (campos: the dataset's column count when they were looked up).
    struct ColunasMarca {
        int campos = -1, nosso = -1, ocorrencia = -1, pago = -1, obs = -1, linha = -1;
    } m_colunasMarca;
};

// -- implementation details below --

template <class Trata>
void Importacao::percorre(std::size_t comprimento, Trata&& trata) {
    ResumoImportacao& r = resumo();
    r.situacao = ResumoImportacao::Situacao::Lida;
    std::string_view bytes;
    while (m_arquivo->proxima(bytes)) {
        ++r.linhasLidas;
        m_contexto.ProgressaoImportacao.avanca();
        if (!bytes.empty() && bytes.size() < comprimento) ++r.linhasCurtas;
        const LinhaLida linha = linhaLida(bytes);
        try {
            trata(linha);
        } catch (const std::exception& e) {
            falhou(linha.numero(), e.what());
        } catch (...) {
            falhou(linha.numero(), "erro desconhecido");
        }
        if (m_destino != nullptr) entrega();
    }
}

}  // namespace quelvora::cnab::retorno
