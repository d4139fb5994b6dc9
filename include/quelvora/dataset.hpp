// A client dataset: rows of named, typed columns that may be null, kept in memory, with the
// append / edit / post / cancel states and the insert and post events of the ERP's cached datasets.
// Every row has a handle that stays valid while the row exists, so a routine can come back to the
// row it created (a CNAB 240 "U" segment completes the item of its own "T" segment). Readers fill
// the return items through it; screens and other use cases can grow it with what they need.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quelvora {

// A calendar date (the datasets' DATE columns hold no time of day).
struct Data {
    int ano = 0;
    int mes = 0;
    int dia = 0;

    friend constexpr auto operator<=>(const Data&, const Data&) = default;
    // The date when the three numbers form one (years 1 to 9999), else nothing.
    [[nodiscard]] static std::optional<Data> de(int ano, int mes, int dia);
    [[nodiscard]] std::string iso() const;         // "YYYY-MM-DD"
    [[nodiscard]] std::string brasileira() const;  // "dd/mm/yyyy"
};

enum class TipoCampo : std::uint8_t { Inteiro, Real, Texto, Data };

struct DefinicaoCampo {
    std::string nome;
    TipoCampo tipo = TipoCampo::Texto;
};

// A column's value: null, whole number, floating number, text (UTF-8) or date.
using Valor = std::variant<std::monostate, std::int64_t, double, std::string, Data>;
// A value read in place: its text stays valid until the dataset changes.
using ValorVista = std::variant<std::monostate, std::int64_t, double, std::string_view, Data>;

class ClientDataSet {
public:
    using Handle = std::uint64_t;  // 0 is never a row
    enum class Estado : std::uint8_t { Navegacao, Insercao, Edicao };
    using Evento = std::function<void(ClientDataSet&)>;

    explicit ClientDataSet(std::vector<DefinicaoCampo> campos);
    ~ClientDataSet();
    ClientDataSet(ClientDataSet&&) noexcept;
    ClientDataSet& operator=(ClientDataSet&&) noexcept;

    // The host's events. AfterInsert runs after Append has made the new empty row current;
    // BeforePost may refuse the row by throwing (the row stays in its state); AfterPost runs with
    // the stored row current.
    Evento AfterInsert;
    Evento BeforePost;
    Evento AfterPost;
    Evento AfterCancel;

    // Structure. Column names compare without regard to case.
    [[nodiscard]] int FieldCount() const;
    [[nodiscard]] const DefinicaoCampo& campo(int indice) const;
    [[nodiscard]] int indice(std::string_view nome) const;  // -1 when there is no such column
    // The column's index; throws quelvora::ErroCampoNaoEncontrado when there is none.
    [[nodiscard]] int indiceObrigatorio(std::string_view nome) const;

    // States. Append and Edit need the browse state; Post and Cancel end an insert or an edit.
    [[nodiscard]] Estado State() const;
    Handle Append();
    void Edit();              // the current row
    void Edit(Handle linha);  // the row with that handle; throws when it no longer exists
    void Post();
    void Cancel();
    // Drops every row (browse state only).
    void EmptyDataSet();
    // Drops the current row (browse state only); the next row, else the previous, becomes current.
    void Delete();

    // Navigation over the stored rows, in the order they were appended.
    [[nodiscard]] std::size_t RecordCount() const;
    bool First();
    bool Next();
    [[nodiscard]] bool Eof() const;
    [[nodiscard]] Handle Atual() const;  // the current row's handle, 0 when none
    bool Localiza(Handle linha);         // makes that row current; false when it does not exist

    // The current row's values (the row being inserted or edited, in those states).
    [[nodiscard]] Valor valor(int indice) const;
    [[nodiscard]] ValorVista vista(int indice) const;  // the same, without copying a text
    // The current row read in place, column by column, without a value built for each column: for
    // whoever writes whole rows out. It stays valid until the dataset changes. The column indexes
    // are the caller's to check (0 to FieldCount() - 1); a value is read with the accessor of its
    // column's type, and only when the column is not null.
    class LinhaVista {
    public:
        [[nodiscard]] bool existe() const { return m_palavras != nullptr; }  // false: no current row
        [[nodiscard]] bool nulo(int i) const {
            const auto c = static_cast<std::size_t>(i);
            return ((m_palavras[c / 64] >> (c % 64)) & 1u) != 0;
        }
        [[nodiscard]] TipoCampo tipo(int i) const { return m_tipos[static_cast<std::size_t>(i)]; }
        [[nodiscard]] std::int64_t inteiro(int i) const { return static_cast<std::int64_t>(slot(i)); }
        [[nodiscard]] double real(int i) const { return std::bit_cast<double>(slot(i)); }
        [[nodiscard]] std::string_view texto(int i) const {
            const std::uint64_t s = slot(i);
            return {m_textos + (s >> 32), static_cast<std::size_t>(s & 0xFFFFFFFFu)};
        }
        [[nodiscard]] Data data(int i) const {
            const auto n = static_cast<int>(slot(i));
            return {n / 10000, n / 100 % 100, n % 100};
        }

    private:
        friend class ClientDataSet;
        [[nodiscard]] std::uint64_t slot(int i) const { return m_palavras[m_palavrasNulo + static_cast<std::size_t>(i)]; }
        const std::uint64_t* m_palavras = nullptr;  // null bitmap words, then one slot per column
        const char* m_textos = nullptr;
        const TipoCampo* m_tipos = nullptr;
        std::size_t m_palavrasNulo = 0;
    };
    [[nodiscard]] LinhaVista linhaVista() const;
    [[nodiscard]] bool IsNull(int indice) const;
    [[nodiscard]] std::int64_t inteiro(int indice) const;  // null reads as 0; a Real is rounded
    [[nodiscard]] double real(int indice) const;           // null reads as 0
    [[nodiscard]] std::string texto(int indice) const;     // null reads as ""; numbers as text
    [[nodiscard]] std::optional<Data> data(int indice) const;

    // Setting a value needs the insert or edit state. A value of the wrong kind is converted to
    // the column's type (whole <-> floating); text into a number column or a date into a text
    // column is an error.
    void define(int indice, const Valor& v);
    void defineNulo(int indice) { define(indice, Valor()); }
    // The same for one kind of value, without building a Valor (a text is copied in).
    void defineTexto(int indice, std::string_view texto);
    void defineInteiro(int indice, std::int64_t valor);
    void defineReal(int indice, double valor);

    // -- implementation details below --
private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace quelvora
