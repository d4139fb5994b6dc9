// Writer registry, generated from quelvora/catalogo.def.
#include "cnab/catalogo.hpp"

#include <array>

#include "cnab/exportados.hpp"

namespace quelvora::cnab {

namespace {
constexpr std::size_t kQuantos = 0
#define QV_WRITER(nome) +1
#include "quelvora/catalogo.def"
    ;
constexpr std::size_t kPendentes = 0
#define QV_WRITER_PENDENTE(nome, layouts, cabecalho, palavra, palavra240) +1
#include "quelvora/catalogo.def"
    ;

// The layout tokens of the catalogue's pending lines.
constexpr std::uint8_t L400 = kCnab400;
constexpr std::uint8_t L400_444 = kCnab400 | kCnab444;
constexpr std::uint8_t SEM_VERIFICACAO = 0;
}  // namespace

std::span<const EntradaEscritor> escritores() {
    static const std::array<EntradaEscritor, kQuantos> todos{{
#define QV_WRITER(nome) {#nome, &exportados::nome},
#include "quelvora/catalogo.def"
    }};
    return todos;
}

std::span<const EscritorPendente> escritoresPendentes() {
    static constexpr std::array<EscritorPendente, kPendentes> todos{{
#define QV_WRITER_PENDENTE(nome, layouts, cabecalho, palavra, palavra240) \
    {#nome, layouts, cabecalho, palavra, palavra240},
#include "quelvora/catalogo.def"
    }};
    return todos;
}

const Escritor* escritorPorNome(std::string_view nome) {
    for (const EntradaEscritor& e : escritores())
        if (e.nome == nome) return e.escritor;
    return nullptr;
}

}  // namespace quelvora::cnab
