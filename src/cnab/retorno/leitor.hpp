// A return reader: one export of the catalogue. The base runs the parts every reader shares (a
// fresh summary, the closing checks); each family supplies how its file is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quelvora/retorno.hpp"

namespace quelvora::cnab::retorno {

class Importacao;

// Layout indexes of the return screen (rgLayout.ItemIndex).
inline constexpr std::uint8_t kIndice240 = 1u << 0;
inline constexpr std::uint8_t kIndice400 = 1u << 1;
inline constexpr std::uint8_t kIndice444 = 1u << 2;

class Leitor {
public:
    constexpr Leitor(std::string_view unidade, std::uint8_t indices)
        : m_unidade(unidade), m_indices(indices) {}
    virtual ~Leitor() = default;

    [[nodiscard]] std::string_view unidade() const { return m_unidade; }
    [[nodiscard]] std::uint8_t indices() const { return m_indices; }  // bit i: index i is read
    // The first layout index the reader reads.
    [[nodiscard]] int indicePadrao() const;
    // The layout index for a file when none was chosen: a reader of both CNAB 240 and CNAB 400
    // takes the file's first line (shorter than 400 characters: CNAB 240); others their first.
    [[nodiscard]] int indicePara(const std::string& caminho) const;
    // The bank whose files it reads (0: the return's own bank, as for the CNAB 240 reader).
    [[nodiscard]] virtual std::int64_t bancoArquivo() const = 0;
    // The bank its title lookup uses (most readers: the file's bank).
    [[nodiscard]] virtual std::int64_t bancoTitulo() const { return bancoArquivo(); }
    // The reader of its CNAB 400 files: itself, or the one it hands them to (Sicoob).
    [[nodiscard]] virtual const Leitor& leitor400() const { return *this; }

    // Reads the context's file into its cdsRetorno and leaves the summary in contexto.resumo.
    // Throws quelvora::ErroArquivo when the file cannot be read and ErroCampoNaoEncontrado when
    // the item dataset lacks a column the reader writes.
    void importa(TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas) const;

protected:
    virtual void le(Importacao& importacao) const = 0;

private:
    std::string_view m_unidade;
    std::uint8_t m_indices;
};

// The name-check message of a reader: the bank's name in the ERP's words.
[[nodiscard]] std::string mensagemNome(std::string_view nomeBanco);

}  // namespace quelvora::cnab::retorno
