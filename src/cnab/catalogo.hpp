// The writers and readers of the library by export name, generated from the one catalogue list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "cnab/escritor.hpp"
#include "cnab/retorno/leitor.hpp"

namespace quelvora::cnab {

// The writer exported under exactly this name (case counts), or null.
[[nodiscard]] const Escritor* escritorPorNome(std::string_view nome);
struct EntradaEscritor {
    std::string_view nome;  // the export name, as the catalogue spells it
    const Escritor* escritor;
};
// Every writer of the catalogue, in catalogue order.
[[nodiscard]] std::span<const EntradaEscritor> escritores();

// The reader routine exported under exactly this name (case counts), or null.
[[nodiscard]] const retorno::Leitor* leitorPorNome(std::string_view nome);
struct EntradaLeitor {
    std::string_view nome;  // the export name
    const retorno::Leitor* leitor;
};
// Every reader export of the catalogue, in catalogue order (a routine may appear under two names).
[[nodiscard]] std::span<const EntradaLeitor> leitores();

}  // namespace quelvora::cnab
