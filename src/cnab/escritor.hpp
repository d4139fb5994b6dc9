// The shape every remittance writer follows: check the layout before any data is read, refuse an
// empty remittance, check the bank's rules over all rows before the file is created, take the
// first row for the header, one or more records per row, the trailer, and put the file in place
// only when it is complete. A family of writers supplies the records and its own checks.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cnab/campo.hpp"
#include "cnab/linha.hpp"
#include "cnab/registro.hpp"
#include "cnab/saida.hpp"
#include "quelvora/remessa.hpp"

namespace quelvora::cnab {

// The query a writer reads its rows from.
enum class FonteDados : std::uint8_t { qryRemessaCNAB400, Q_ArquivoItau, Q_ArquivoReal };
std::string_view nomeFonte(FonteDados f);

// Layout indexes of the account (rgLayout.ItemIndex).
inline constexpr std::uint8_t kCnab240 = 1u << 0;
inline constexpr std::uint8_t kCnab400 = 1u << 1;
inline constexpr std::uint8_t kCnab444 = 1u << 2;

// Which layout indexes a writer takes and how it words its refusal.
struct RegraLayout {
    std::uint8_t aceitos = 0;               // bit i: index i accepted; 0: every index
    std::string_view palavra{};             // bank wording of the two layout messages
    std::string_view palavra240{};          // own wording of the "CNAB240" message, when it differs
    std::string_view mensagemUnica{};       // one message for every refused index
    std::string_view mensagem444{};         // own message for index 2
};

// The refusal message for a layout index, or nothing when the index is accepted.
std::optional<std::string> recusaLayout(const RegraLayout& regra, int itemIndex);

class Escritor;

// What a line of a file is for, so that a reader of the file can check the records' order.
enum class Papel : std::uint8_t {
    Header,       // first line of the file
    HeaderLote,   // CNAB 240: opens a batch
    Detalhe,      // a title's main record
    Complemento,  // a record that follows a title's detail (message, guarantor, fine, invoice ...)
    TrailerLote,  // CNAB 240: closes a batch
    Trailer,      // last line of the file
};

// A kind of line a writer writes: its record table and the stretches that continue it on the same
// line (the CNAB 444 key after a detail, the account part of a type 7 record).
struct FormaLinha {
    Papel papel = Papel::Detalhe;
    std::array<const Registro*, 4> partes{};
};

// The nosso número rules the library knows well enough to check a file with (text/digitos.hpp).
enum class RegraNossoNumero : std::uint8_t {
    Bradesco,  // 11 digits and a modulo 11 base 7 digit ("P" for remainder 1) over wallet and number
    Safra,     // 8 digits and a modulo 11 digit over the number
};

// Where a layout carries its nosso número and which rule checks it, by the names the record tables
// give the fields (no position of its own): `campo` holds the number followed by its check digit;
// `carteira` is the field whose digits are the wallet the rule weighs (Bradesco). A record that has
// the fields is checked; a number of zeros (the bank numbers the title) is not.
struct NossoNumeroDeclarado {
    RegraNossoNumero regra = RegraNossoNumero::Bradesco;
    std::string_view campo{};
    std::string_view carteira{};
};

// The lines of one shape of file a writer writes (per layout index, per bank of a CNAB 240 file).
struct LayoutEscrito {
    std::string variante;  // "CNAB 400", "CNAB 444", "CNAB 240, banco 341, layout 0" ...
    std::vector<FormaLinha> linhas;
    std::vector<NossoNumeroDeclarado> nossoNumero{};
    // Payer-document fields of 14 digits that hold a CPF as its 11 digits followed by "000" (the
    // form Banco Real documents), besides a CNPJ or a CPF zero-filled on the left.
    std::vector<std::string_view> cpfSeguidoDeZeros{};

    LayoutEscrito& linha(Papel papel, const Registro& r, const Registro* r2 = nullptr, const Registro* r3 = nullptr,
                         const Registro* r4 = nullptr) {
        linhas.push_back({papel, {&r, r2, r3, r4}});
        return *this;
    }
};

// One call of a writer: the context, the rows, the first row, the output file and the line counter.
class Geracao {
public:
    Geracao(const Escritor& escritor, TF_ArquivoRemessaDetalhe& contexto, RowSource& dados);

    [[nodiscard]] TF_ArquivoRemessaDetalhe& contexto() { return m_contexto; }
    [[nodiscard]] RowSource& dados() { return m_dados; }
    [[nodiscard]] const Linha& linha() const { return m_linha; }       // the current row
    [[nodiscard]] const Linha& primeira() const { return m_primeira; }  // the first row

    // One part of a line: a record table (or a stretch of one) filled from a row.
    struct Parte {
        const Registro& registro;
        const Linha& linha;
        std::string_view numeroLinha;
    };
    // Writes one line made of the given parts, checked against the length of the last one.
    void grava(std::initializer_list<Parte> partes);
    void grava(const Registro& r, const Linha& linha, std::string_view numeroLinha) { grava({{r, linha, numeroLinha}}); }

    // The running line counter, as six digits after it is increased.
    std::string_view proximaLinha();
    [[nodiscard]] long linhasGravadas() const { return m_linhas; }

private:
    friend class Escritor;
    const Escritor& m_escritor;
    TF_ArquivoRemessaDetalhe& m_contexto;
    RowSource& m_dados;
    MemoryRowSource m_copiaPrimeira;
    Linha m_linha;
    Linha m_primeira;
    Montador m_montador;
    ArquivoSaida m_saida;
    std::string m_registro;
    long m_contador = 0;
    long m_linhas = 0;
    char m_numero[16] = {};
};

class Escritor {
public:
    constexpr Escritor(std::string_view nome, FonteDados fonte, RegraLayout regra)
        : m_nome(nome), m_fonte(fonte), m_regra(regra) {}
    virtual ~Escritor() = default;

    [[nodiscard]] std::string_view nome() const { return m_nome; }
    [[nodiscard]] FonteDados fonte() const { return m_fonte; }
    [[nodiscard]] const RegraLayout& regra() const { return m_regra; }

    // Writes the remittance file of the context. Throws the errors of quelvora/erros.hpp.
    void escreve(TF_ArquivoRemessaDetalhe& contexto) const;

    // The refusal of a remittance of `titulos` titles on layout index `itemIndex` when the layout
    // cannot hold that many (a CNAB 240 batch), or nothing. A host that knows the number of titles
    // before it builds the rows can ask first; the writer asks again over its rows.
    [[nodiscard]] virtual std::optional<std::string> recusaQuantidade(int itemIndex, long titulos) const;

    // The record tables of every line the writer may write, one set per shape of file: the same
    // tables that write the file let it be inspected and validated. Empty: not described yet.
    [[nodiscard]] virtual std::vector<LayoutEscrito> layouts() const { return {}; }

protected:
    // Checks the whole remittance before the file is created; throws ErroLayout with the bank's
    // message to refuse it. The data source is on its first row; it may be walked to its end.
    virtual void valida(const TF_ArquivoRemessaDetalhe& contexto, RowSource& dados) const;
    // Header, records of every row and trailer; the data source is on its first row.
    virtual void geraRegistros(Geracao& g) const = 0;

private:
    std::string_view m_nome;
    FonteDados m_fonte;
    RegraLayout m_regra;
};

}  // namespace quelvora::cnab
