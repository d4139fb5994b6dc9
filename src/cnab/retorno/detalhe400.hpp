// CNAB 400 return readers of the Itaú/Fibra-style shape (the correspondent banks) and of the banks'
// own shapes (Caixa, Votorantim, Citibank, HSBC, Safra, Industrial do Brasil, the factoring
// partners ...), described field by field: which records are details, where each value lies, how the
// title and the account are found, where the credit date comes from, how the motive area is read,
// and which occurrences settle the title. One engine reads them all; nothing is read that a reader's
// description leaves empty.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "cnab/retorno/campos.hpp"
#include "cnab/retorno/leitor.hpp"
#include "cnab/retorno/motivos.hpp"

namespace quelvora::cnab::retorno::detalhe400 {

// The bank code of the return being imported, for readers that serve any bank.
inline constexpr std::int64_t kBancoDoRetorno = -1;

// How the title is found.
enum class RegraTitulo : std::uint8_t {
    Localiza,       // LocalizaTitulo(nosso número, key)
    SegundaChance,  // the same, then the second nosso número field alone
    ChaveDireta,    // the company's title key from the file, as it is
    Identificador,  // the bank's identifier of the title, then the nosso número under another bank
};

// Where DATA_CREDITO comes from.
enum class RegraCredito : std::uint8_t {
    Posicao,              // the credit field
    PosicaoOuCaucionada,  // the credit field; the movement date for pledged-collection accounts
    Movimento,            // the movement date (none when it has none)
};

// CODIGO_EMPRESA_BANCO.
enum class RegraEmpresa : std::uint8_t { Nula, Intocada, Numero };

// How the motive area becomes MOTIVO_REJEICAO.
enum class RegraMotivos : std::uint8_t {
    Codigos,       // codes of `largura` characters, described by the table
    Bandeiras,     // one character per error: a "1" at the k-th position adds the texts of code k
    DuasLeituras,  // two-character codes, or four-character ones where the second table has rows
};

struct Descritor {
    std::string_view unidade;
    std::int64_t bancoNome = 0;    // file-name check
    std::int64_t bancoTitulo = 0;  // title lookup
    std::int64_t bancoConta = 0;   // account lookup
    std::string_view nomeArquivo;  // "Nome do arquivo fora do padrão para <nomeArquivo>."
    std::string_view fimLayout;    // "Layout \"CNAB240\" não disponível <fimLayout>"
    std::string_view tipos = "1";  // first characters of the detail records

    Trecho contaHeader{};  // account number on the "0" header, read before the details

    RegraEmpresa empresa = RegraEmpresa::Nula;
    Trecho codigoEmpresa{};                // CODIGO_EMPRESA_BANCO (RegraEmpresa::Numero)
    Trecho identificacaoEmpresa{};         // IDENTIFICACAO_EMPRESA
    Trecho identificacao{};                // company identification for the account lookup
    std::string_view identificacaoFixa{};  // given to the account lookup instead of a field
    Trecho numeroConta{};                  // account number for the account lookup
    bool semConta = false;                 // no account lookup: the item is completed with accounts 0

    Trecho seuNumero{38, 25};
    Trecho controle{38, 25};  // the company's control number: account key and title key, all digits
    Trecho chaveConta{38, 10};
    Trecho chaveTitulo{48, 15};

    RegraTitulo titulo = RegraTitulo::Localiza;
    Trecho nossoNumero{};
    Trecho nossoNumero2{};               // second chance (RegraTitulo::SegundaChance)
    Trecho nossoNumeroCorrespondente{};  // NOSSO_NUMERO_CORRESPONDENTE
    Trecho identificador{};              // IDENTIFICADOR_TITULO_BANCO (RegraTitulo::Identificador)
    Trecho carteira{};                   // CARTEIRA_BANCO, also the wallet of the account lookup

    Trecho ocorrencia{109, 2};
    Trecho movimento{111, 6};
    bool dataOperacao = false;  // DATA_OPERACAO := DATA_MOVIMENTO
    Trecho numeroTitulo{};      // NUMERO_TITULO
    Trecho vencimento{};        // DATA_VENCIMENTO

    Trecho despesa{176, 13};   // VALOR_DESPESA; empty: not written
    Trecho outrasDespesas{};   // added to the expenses
    bool despesaZero = false;  // VALOR_DESPESA := 0
    Trecho pago{254, 13};
    Trecho encargos{};  // VALOR_ENCARGOS
    Trecho desconto{};  // VALOR_DESCONTO

    RegraCredito credito = RegraCredito::Posicao;
    Trecho dataCredito{};

    RegraMotivos motivos = RegraMotivos::Codigos;
    Trecho areaMotivos{};  // empty: MOTIVO_REJEICAO stays empty
    std::uint8_t largura = 2;
    const TabelaMotivos* tabela = &kMotivosSemTextos;
    const TabelaMotivos* tabela4 = nullptr;            // RegraMotivos::DuasLeituras
    std::array<std::uint8_t, 4> ocorrenciasMotivos{};  // occurrences whose motives are read; none: all
    std::uint16_t limiteMotivos = 0;                   // characters kept; 0: all

    Trecho linha{395, 6};
    std::array<std::uint8_t, 10> liquidacao{};  // occurrences that settle the title; a 0 ends the list
};

// A family member: the base description with what the member changes.
template <class Muda>
consteval Descritor membro(const Descritor& base, std::string_view unidade, Muda muda) {
    Descritor d = base;
    d.unidade = unidade;
    muda(d);
    return d;
}

class LeitorDetalhe400 final : public Leitor {
public:
    explicit constexpr LeitorDetalhe400(const Descritor& d) : Leitor(d.unidade, kIndice400), m_d(d) {}
    [[nodiscard]] std::int64_t bancoArquivo() const override {
        return m_d.bancoNome == kBancoDoRetorno ? 0 : m_d.bancoNome;
    }
    [[nodiscard]] std::int64_t bancoTitulo() const override {
        return m_d.bancoTitulo == kBancoDoRetorno ? 0 : m_d.bancoTitulo;
    }
    [[nodiscard]] const Descritor& descritor() const { return m_d; }

protected:
    void le(Importacao& imp) const override;

private:
    void detalhe(Importacao& imp, const LinhaLida& l, std::int64_t contaHeader) const;
    [[nodiscard]] std::int64_t titulo(Importacao& imp, const LinhaLida& l) const;
    [[nodiscard]] std::string motivos(const LinhaLida& l, std::int64_t ocorrencia) const;
    [[nodiscard]] bool liquida(std::int64_t ocorrencia) const;
    [[nodiscard]] std::int64_t banco(Importacao& imp, std::int64_t codigo) const;

    const Descritor& m_d;
};

}  // namespace quelvora::cnab::retorno::detalhe400
