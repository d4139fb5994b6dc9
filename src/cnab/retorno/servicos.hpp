// The readers' shared services: the file-name check, the title and account lookups, the completion
// of an item from the located title, and the small lookups of instructions and settlement. They
// run the single statements of ConsultasRetorno in the order the ERP has always followed; results
// that cannot change during one import (instruction mappings, an account found by its key) are
// kept for the rest of it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "cnab/retorno/item.hpp"
#include "quelvora/retorno.hpp"

namespace quelvora::cnab::retorno {

// A line abandoned after the user was told why (the import goes on with the next line).
class AbortoSilencioso : public Erro {
public:
    using Erro::Erro;
};

struct ContaLocalizada {
    std::int64_t credito = 0;   // account to credit
    std::int64_t original = 0;  // account that matched the file
    int caucionada = 0;         // pledged collection
};

class Servicos {
public:
    Servicos(TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas);
    ~Servicos();
    Servicos(const Servicos&) = delete;
    Servicos& operator=(const Servicos&) = delete;

    [[nodiscard]] bool ValidaNomeArquivo(std::string_view caminho, std::int64_t banco);
    [[nodiscard]] bool ValidaPrefixoExtensao(std::int64_t conta);
    // Title key or 0. A key read from the file is taken only for a title of this bank (as bank or
    // correspondent) and, when an account is known, of that account.
    [[nodiscard]] std::int64_t LocalizaTitulo(std::string_view nossoNumero, std::int64_t conta,
                                              std::int64_t chave, std::int64_t banco);
    [[nodiscard]] std::int64_t LocalizaTituloIdentificador(std::int64_t identificador);
    [[nodiscard]] ContaLocalizada LocalizaContaCorrente(std::string_view identificacao,
                                                        std::int64_t contaArquivo, std::int64_t carteira,
                                                        std::int64_t titulo, std::int64_t numeroConta,
                                                        std::int64_t banco);
    // Completes the item (put in edit state when it is not being inserted) from the title and
    // account row; true when both were found. Throws AbortoSilencioso when the company's
    // abatement parameter is missing (the message is shown once per import).
    // A title that belongs to another account than the one chosen for the return is said so in
    // OBS_IMPORTACAO, with the text kOutraConta.
    bool CompletaItemRetorno(ItemRetorno& item, std::int64_t titulo, std::int64_t contaOriginal,
                             std::int64_t conta);
    static constexpr std::string_view kOutraConta = "não da conta escolhida para o retorno";
    [[nodiscard]] std::int64_t TrocaInstrucaoRetorno(std::int64_t ocorrencia, std::int64_t banco);
    [[nodiscard]] int OcorrenciaLiquidaTitulo(std::int64_t ocorrencia, std::int64_t banco);
    [[nodiscard]] std::optional<RotinaConta> RotinaRetornoConta(std::int64_t numeroConta, std::int64_t banco);

    [[nodiscard]] ConsultasRetorno& consultas() { return m_consultas; }

private:
    struct ColunasTitulo;
    [[nodiscard]] RowSource& consultaTitulo();
    [[nodiscard]] std::string descricaoOcorrencia(std::int64_t instrucao);
    void confereAbatimento(const RowSource& q, const ColunasTitulo& c);
    bool completa(ItemRetorno& item, std::int64_t titulo, std::int64_t contaOriginal, std::int64_t conta);
    void confereConta(ItemRetorno& item, std::int64_t titulo);
    RowSource& abreConsultaTitulo(const ItemRetorno& item, std::int64_t titulo, std::int64_t contaOriginal,
                                  std::int64_t conta);
    void copiaColunas(ItemRetorno& item, const RowSource& q, const ColunasTitulo& c, bool achou);
    void valores(ItemRetorno& item, const RowSource& q, const ColunasTitulo& c);

    TF_ArquivoRetornoDetalhe& m_contexto;
    ConsultasRetorno& m_consultas;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> m_trocas;
    std::map<std::pair<std::int64_t, std::int64_t>, int> m_liquida;
    std::map<std::int64_t, std::string> m_descricoes;
    std::string m_apoioTexto;  // the item's note being written
    std::string m_apoioDigitos;  // the nosso número's digits being searched
    std::map<std::int64_t, std::optional<ContaEncontrada>> m_contasPorChave;
    // The other account searches of this import, by search, bank and value: a file names its account
    // the same way on every line.
    // Keys hashed and compared field by field, so that a search can be looked up by a view of its
    // value.
    struct ChaveBusca {
        using is_transparent = void;
        template <class A>
        std::size_t operator()(const A& a) const {
            std::size_t h = std::hash<std::string_view>{}(std::string_view(std::get<2>(a)));
            h ^= (static_cast<std::size_t>(std::get<1>(a)) * 0x9E3779B97F4A7C15ull) + static_cast<std::size_t>(std::get<0>(a));
            return h;
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b) &&
                   std::string_view(std::get<2>(a)) == std::string_view(std::get<2>(b));
        }
    };
    std::unordered_map<std::tuple<int, std::int64_t, std::string>, std::optional<ContaEncontrada>, ChaveBusca,
                       ChaveBusca>
        m_contas;
    // The first account searches of the last line and what they found.
    struct UltimaBusca {
        bool valida = false;
        std::int64_t contaArquivo = 0, numeroConta = 0, banco = 0;
        std::string identificacao;
        ContaLocalizada r;
    };
    UltimaBusca m_ultimaConta;
    const RowSource* m_fonteColunas = nullptr;
    std::unique_ptr<ColunasTitulo> m_colunas;
    bool m_avisouAbatimento = false;
};

}  // namespace quelvora::cnab::retorno
