// CNAB 400 return readers described as data: where each value of the detail record lies, which
// bank codes the lookups use, the messages, the credit-date rule, the motive table and the
// settlement rule. One engine reads every reader of the Bradesco family from its description; a
// member is the reference description with the few fields that differ.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "cnab/retorno/campos.hpp"
#include "cnab/retorno/leitor.hpp"
#include "cnab/retorno/motivos.hpp"

namespace quelvora::cnab::retorno::cnab400 {

// Where the credit date comes from.
enum class RegraCredito : std::uint8_t {
    Caucionada,   // the credit field; pledged accounts the movement date; blank: the header's date
    Movimento,    // always the movement date field; blank: the header's date
    FactoringNa,  // as Caucionada, and a credit field of zeros falls back to the movement date
    Posicao,      // the credit field only
};

// Occurrences that settle the title (EXECUTA_MOV_BANCARIO), or the ERP's own table for a bank.
struct Liquidacao {
    std::array<std::uint8_t, 8> ocorrencias{};  // a 0 ends the list
    std::int64_t bancoTabela = 0;               // not 0: OcorrenciaLiquidaTitulo(occurrence, this bank)
};

struct Descritor {
    std::string_view unidade;
    std::int64_t bancoNome = 237;    // file-name check
    std::int64_t bancoTitulo = 237;  // title lookup
    std::int64_t bancoConta = 237;   // account lookup
    std::uint8_t indices = kIndice400 | kIndice444;
    std::string_view nomeBanco = "Banco Bradesco";    // "Nome do arquivo fora do padrão para o ..."
    std::string_view fimLayout = "para o Bradesco.";  // "Layout \"CNAB240\" não disponível ..."

    Trecho headerCredito{380, 6};  // credit date on the "02" header; empty: the header is not read
    Trecho identificacao{21, 17};  // company identification; empty: none is given to the lookup
    Trecho numeroConta{31, 6};
    Trecho seuNumero{38, 25};
    Trecho chaveConta{38, 10};   // empty: the account is not looked up by key
    Trecho chaveTitulo{48, 15};  // empty: the title is found by its nosso número only
    Trecho nossoNumero{71, 11};
    Trecho ocorrencia{109, 2};
    Trecho movimento{111, 6};
    Trecho despesa{176, 13};         // empty: VALOR_DESPESA is not written
    Trecho outrasDespesas{189, 13};  // added to the expenses; empty: nothing added
    Trecho pago{254, 13};
    Trecho credito{296, 6};
    RegraCredito regraCredito = RegraCredito::Caucionada;
    Trecho motivos{319, 20};
    const TabelaMotivos* tabela = &kMotivosBradesco;
    Trecho linha{395, 6};
    bool dataOperacao = true;  // DATA_OPERACAO := DATA_MOVIMENTO
    Liquidacao liquidacao{{6, 15, 17}};
};

class LeitorCnab400 final : public Leitor {
public:
    explicit constexpr LeitorCnab400(const Descritor& d) : Leitor(d.unidade, d.indices), m_d(d) {}
    [[nodiscard]] std::int64_t bancoArquivo() const override { return m_d.bancoNome; }
    [[nodiscard]] std::int64_t bancoTitulo() const override { return m_d.bancoTitulo; }
    [[nodiscard]] const Descritor& descritor() const { return m_d; }

protected:
    void le(Importacao& imp) const override;

private:
    void detalhe(Importacao& imp, const LinhaLida& l, std::string_view headerCredito) const;
    [[nodiscard]] std::optional<Data> dataCredito(const LinhaLida& l, bool caucionada,
                                                  std::string_view headerCredito) const;
    [[nodiscard]] bool liquida(Importacao& imp, std::int64_t ocorrencia) const;

    const Descritor& m_d;
};

}  // namespace quelvora::cnab::retorno::cnab400
