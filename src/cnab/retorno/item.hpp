// The return item a reader is filling: the current row of the host's cdsRetorno, written by
// column. The dataset's columns are looked up once per import; a dataset that lacks a column a
// reader writes is refused before the file is read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quelvora/dataset.hpp"

namespace quelvora::cnab::retorno {

enum class C : std::uint8_t {
#define QV_ITEM(nome, tipo, origem) nome,
#include "quelvora/colunas_retorno.def"
#undef QV_ITEM
};
inline constexpr std::size_t kColunasItem = 0
#define QV_ITEM(nome, tipo, origem) +1
#include "quelvora/colunas_retorno.def"
#undef QV_ITEM
    ;

class ItemRetorno {
public:
    explicit ItemRetorno(ClientDataSet& cds);

    [[nodiscard]] ClientDataSet& cds() { return *m_cds; }

    void define(C c, const Valor& v) { m_cds->define(indice(c), v); }
    void inteiro(C c, std::int64_t v) { m_cds->defineInteiro(indice(c), v); }
    void texto(C c, std::string_view v) { m_cds->defineTexto(indice(c), v); }
    void data(C c, std::optional<Data> d);
    void centavos(C c, std::int64_t v) { m_cds->defineReal(indice(c), static_cast<double>(v) / 100.0); }
    void nulo(C c) { m_cds->defineNulo(indice(c)); }

    [[nodiscard]] Valor valor(C c) const { return m_cds->valor(indice(c)); }
    [[nodiscard]] std::int64_t inteiro(C c) const { return m_cds->inteiro(indice(c)); }
    [[nodiscard]] std::optional<Data> data(C c) const { return m_cds->data(indice(c)); }
    [[nodiscard]] double real(C c) const { return m_cds->real(indice(c)); }
    [[nodiscard]] std::string texto(C c) const { return m_cds->texto(indice(c)); }
    [[nodiscard]] bool isNull(C c) const { return m_cds->IsNull(indice(c)); }

private:
    [[nodiscard]] int indice(C c) const { return m_indices[static_cast<std::size_t>(c)]; }

    ClientDataSet* m_cds;
    std::array<int, kColunasItem> m_indices{};
};

}  // namespace quelvora::cnab::retorno
