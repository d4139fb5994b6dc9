// CNAB 400 return readers of the Itaú shape and its relatives, described as data: Itaú and the
// layouts that follow it (UBS Pactual, Voiter, Kobold), the Santander-style returns (Santander,
// Banespa, Cruzeiro do Sul, Banco do Nordeste), Banco do Brasil (and FIDCS Exodus), and the CNAB 400
// side of the cooperatives (Sicoob, Sicredi). One engine reads a detail record from a description:
// where each value lies, which bank codes the lookups use, how the credit date, the paid value and
// the motive text are formed, and which occurrences settle the title. Readers with a step of their
// own (Sicredi's trailer pass, Sicoob's two layouts) call the engine's pieces.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cnab/retorno/campos.hpp"
#include "cnab/retorno/leitor.hpp"
#include "cnab/retorno/motivos.hpp"

namespace quelvora::cnab::retorno::forma400 {

// Where the credit date comes from.
enum class RegraCredito : std::uint8_t {
    Posicao,         // the credit field; zeros or blank: no date
    Caucionada,      // the credit field, for pledged accounts the movement field instead
    CaucionadaData,  // the credit field; pledged accounts: the movement date, else the header's date
    Movimento678,    // no field: the movement date on occurrences 6, 7 and 8 (Cruzeiro do Sul)
    AnoMesDia,       // the credit field written YYYYMMDD (Sicredi)
    NaLiquidacao,    // the credit field, on settlement occurrences only (the field lies inside the
                     // error flags of the other occurrences: Banco do Nordeste)
};

// How the motive area becomes MOTIVO_REJEICAO.
enum class RegraMotivo : std::uint8_t {
    Nenhuma,        // an empty text
    Pares,          // two-character codes, each described, joined by ", "
    Quatro,         // one four-digit code whose text is the whole motive (Kobold)
    Sinalizadores,  // one character per error: "1" at the i-th position is error i (Banco do Nordeste)
};

// Occurrences that settle the title (EXECUTA_MOV_BANCARIO); a 0 ends the list.
using Ocorrencias = std::array<std::uint8_t, 20>;

// The occurrence a motive is looked up under, for an item's occurrence; -1: the occurrence has no
// motive description.
using GrupoMotivo = int (*)(int ocorrencia);

struct Descritor {
    std::string_view unidade;
    std::int64_t bancoNome = 341;    // file-name check
    std::int64_t bancoTitulo = 341;  // title lookup
    std::int64_t bancoConta = 341;   // account lookup
    std::uint8_t indices = kIndice400;
    std::string_view nomeBanco = "Banco Itaú";    // "Nome do arquivo fora do padrão para o ..."
    std::string_view mensagemNome{};              // a whole message of its own, when the bank has one
    std::string_view fimLayout = "para o Itaú.";  // "Layout \"CNAB240\" não disponível ..."

    char tipoDetalhe = '1';
    Trecho headerData{};  // a date on the "02" header the pledged rule falls back on

    Trecho controle{38, 25};  // the company's control number: account key and title key
    Trecho chaveConta{38, 10};
    Trecho chaveTitulo{48, 15};  // empty: no key is taken from the file
    Trecho identificacao{18, 12};
    Trecho numeroConta{24, 5};        // empty: the account lookup gets 0
    Trecho identificacaoEmpresa{};    // IDENTIFICACAO_EMPRESA, when the bank reports it
    bool limpaCodigoEmpresa = false;  // CODIGO_EMPRESA_BANCO := null
    Trecho seuNumero{117, 10};
    Trecho nossoNumero{63, 8};
    Trecho tipoCobranca1{}, tipoCobranca2{};  // Banco do Brasil's collection-type flags
    Trecho ocorrencia{109, 2};
    std::string_view ocorrenciaIgnorada{};  // details with this occurrence text are not imported
    Trecho movimento{111, 6};
    bool dataOperacao = true;  // DATA_OPERACAO := DATA_MOVIMENTO

    Trecho despesa{176, 13};  // empty: VALOR_DESPESA is not written (or 0 when zeraDespesa)
    Trecho outrasDespesas{};  // added to the expenses
    bool zeraDespesa = false;
    Trecho desconto{241, 13};  // VALOR_DESCONTO; empty: not written
    Trecho outroDesconto{};    // added to the discount
    Trecho pago{254, 13};
    bool tarifaNoPago = true;  // settlements: the bank reports the principal net of its fee

    Trecho credito{296, 6};
    RegraCredito regraCredito = RegraCredito::Posicao;

    RegraMotivo regraMotivo = RegraMotivo::Pares;
    Trecho motivos{378, 8};
    const TabelaMotivos* tabela = nullptr;
    GrupoMotivo grupo = nullptr;  // null: the item's own occurrence

    Trecho linha{395, 6};
    Ocorrencias liquidacao{6, 8};
    bool registraErros = false;  // an instruction rejected because the bank does not know the title
};

// What a detail needs of the rest of the file.
struct Arquivo400 {
    std::string headerData;            // the "02" header's date text
    std::int64_t contaTitulo = 0;      // account the title must belong to (0: the return's own)
    std::int64_t numeroConta = -1;     // the account number for every line (-1: the detail's field)
    std::string_view identificacao{};  // an identification for every line (empty: the detail's field)
    bool temIdentificacaoFixa = false;
    Trecho segundaChance{};  // a shorter nosso número tried when the whole one finds nothing
};

// Reads the file of a descriptor: name check, layout check, then every line.
class LeitorForma400 : public Leitor {
public:
    explicit constexpr LeitorForma400(const Descritor& d) : Leitor(d.unidade, d.indices), m_d(d) {}
    [[nodiscard]] std::int64_t bancoArquivo() const override { return m_d.bancoNome; }
    [[nodiscard]] std::int64_t bancoTitulo() const override { return m_d.bancoTitulo; }

    // The lines of an open file, after the checks.
    void percorre(Importacao& imp, Arquivo400& arquivo) const;
    // The preamble every reader of this shape runs: false when the import stops there.
    bool inicia(Importacao& imp) const;
    [[nodiscard]] const Descritor& descritor() const { return m_d; }

protected:
    void le(Importacao& imp) const override;

private:
    void detalhe(Importacao& imp, const LinhaLida& l, const Arquivo400& arquivo) const;
    [[nodiscard]] std::optional<Data> dataCredito(const LinhaLida& l, std::optional<Data> movimento,
                                                  bool caucionada, bool liquida,
                                                  const Arquivo400& arquivo) const;
    [[nodiscard]] std::string motivo(const LinhaLida& l, int ocorrencia) const;
    [[nodiscard]] bool liquida(std::int64_t ocorrencia) const;
    void registraErro(Importacao& imp, const LinhaLida& l, std::int64_t linha) const;

    const Descritor& m_d;
};

[[nodiscard]] constexpr bool contem(const Ocorrencias& lista, std::int64_t ocorrencia) {
    for (const std::uint8_t o : lista) {
        if (o == 0) break;
        if (o == ocorrencia) return true;
    }
    return false;
}

extern const TabelaMotivos kMotivosItau;
extern const TabelaMotivos kMotivosVoiter;
extern const TabelaMotivos kMotivosKobold;
extern const TabelaMotivos kMotivosSicredi;
extern const TabelaMotivos kMotivosBrasil;
extern const TabelaMotivos kMotivosBancoNordeste;

// Banco do Brasil describes the motive by occurrence group.
[[nodiscard]] int grupoBrasil(int ocorrencia);

}  // namespace quelvora::cnab::retorno::forma400
