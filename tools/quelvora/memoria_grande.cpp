#include "memoria_grande.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace quelvora::ferramenta {

namespace {

constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

std::size_t arredonda(std::size_t bytes) { return (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande; }

}  // namespace

void* reservaGrande(std::size_t bytes) {
    if (bytes > SIZE_MAX - 2 * kPaginaGrande) throw std::bad_alloc();
    const std::size_t tamanho = arredonda(bytes);
    // Mapped with a huge page of slack, then cut to a 2 MB boundary at both ends: a huge page
    // backs only a whole aligned 2 MB of a mapping.
    void* area = ::mmap(nullptr, tamanho + kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t alinhado = (base + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    if (alinhado > base) ::munmap(area, alinhado - base);
    if (const std::uintptr_t sobra = base + kPaginaGrande - alinhado; sobra > 0)
        ::munmap(reinterpret_cast<void*>(alinhado + tamanho), sobra);
    // Only advice: without it (or refused) the memory is the same, on small pages.
    ::madvise(reinterpret_cast<void*>(alinhado), tamanho, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(alinhado);
}

void liberaGrande(void* dados, std::size_t bytes) noexcept {
    if (dados != nullptr) ::munmap(dados, arredonda(bytes));
}

}  // namespace quelvora::ferramenta
