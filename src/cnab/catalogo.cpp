// Writer and reader registries, generated from quelvora/catalogo.def.
#include "cnab/catalogo.hpp"

#include <array>

#include "cnab/exportados.hpp"

namespace quelvora::cnab {

namespace {
// Each QV_WRITER line of the catalogue expands to +1, giving the array size used below.
constexpr std::size_t kQuantos = 0
#define QV_WRITER(nome) +1
#include "quelvora/catalogo.def"
    ;
constexpr std::size_t kLeitores = 0
#define QV_READER(nome, rotina) +1
#include "quelvora/catalogo.def"
    ;
}  // namespace

std::span<const EntradaEscritor> escritores() {
    // Built once on first call; each entry pairs the stringized export name with that writer's
    // address, and returned spans stay valid.
    static const std::array<EntradaEscritor, kQuantos> todos{{
#define QV_WRITER(nome) {#nome, &exportados::nome},
#include "quelvora/catalogo.def"
    }};
    return todos;
}

const Escritor* escritorPorNome(std::string_view nome) {
    // Linear scan in catalogue order; the first exact match wins.
    for (const EntradaEscritor& e : escritores())
        if (e.nome == nome) return e.escritor;
    return nullptr;
}

std::span<const EntradaLeitor> leitores() {
    // Each QV_READER line pairs an export name with a routine, so two names may point to the same
    // routine.
    static const std::array<EntradaLeitor, kLeitores> todos{{
#define QV_READER(nome, rotina) {#nome, &rotinas::rotina},
#include "quelvora/catalogo.def"
    }};
    return todos;
}

const retorno::Leitor* leitorPorNome(std::string_view nome) {
    for (const EntradaLeitor& e : leitores())
        if (e.nome == nome) return e.leitor;
    return nullptr;
}

}  // namespace quelvora::cnab
