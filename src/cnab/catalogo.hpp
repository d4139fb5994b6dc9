// The writers of the library by export name, generated from the one catalogue list: those built
// and exported, and those the catalogue lists that are not built yet.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "cnab/escritor.hpp"

namespace quelvora::cnab {

// The writer exported under exactly this name (case counts), or null.
[[nodiscard]] const Escritor* escritorPorNome(std::string_view nome);
struct EntradaEscritor {
    std::string_view nome;  // the export name, as the catalogue spells it
    const Escritor* escritor;
};
// Every writer of the catalogue, in catalogue order.
[[nodiscard]] std::span<const EntradaEscritor> escritores();

// A writer of the catalogue that is not built yet: what the catalogue knows of it.
struct EscritorPendente {
    std::string_view nome;
    std::uint8_t aceitos;         // layout indexes, as RegraLayout::aceitos (0: no check)
    std::string_view cabecalho;   // how its header identifies the bank
    std::string_view palavra;     // bank wording of the layout messages
    std::string_view palavra240;  // own wording of the "CNAB240" message, when it differs
};
[[nodiscard]] std::span<const EscritorPendente> escritoresPendentes();

}  // namespace quelvora::cnab
