// Writer registry, generated from quelvora/catalogo.def.
#include "cnab/catalogo.hpp"
#include "cnab/exportados.hpp"

#include <array>

namespace quelvora::cnab {

namespace {
constexpr std::size_t kQuantos = 0
#define QV_WRITER(nome) +1
#include "quelvora/catalogo.def"
#undef QV_WRITER
    ;
}  // namespace

std::span<const EntradaEscritor> escritores() {
    static const std::array<EntradaEscritor, kQuantos> todos{{
#define QV_WRITER(nome) {#nome, &exportados::nome},
#include "quelvora/catalogo.def"
#undef QV_WRITER
    }};
    return todos;
}

const Escritor* escritorPorNome(std::string_view nome) {
    for (const EntradaEscritor& e : escritores())
        if (e.nome == nome) return e.escritor;
    return nullptr;
}

}  // namespace quelvora::cnab
