// Large buffers of the tool on transparent huge pages. A context file of 150 MB and the table of
// where its texts lie are touched once, page by page; with 4 KB pages each first touch is a page
// fault, and on kernels that give huge pages only where asked (transparent_hugepage=madvise, the
// default of many distributions) those faults cost more than the parsing. So buffers of 4 MB or
// more are mapped apart, aligned to 2 MB and marked for huge pages; smaller ones come from the heap.
#pragma once

#include <cstddef>
#include <memory>

namespace quelvora::ferramenta {

inline constexpr std::size_t kBufferGrande = std::size_t{4} << 20;

// `bytes` (at least kBufferGrande) of zeroed memory; throws std::bad_alloc when refused.
void* reservaGrande(std::size_t bytes);
void liberaGrande(void* dados, std::size_t bytes) noexcept;

// An allocator for containers that may grow large: the size decides where a block comes from.
template <class T>
struct AlocadorGrande {
    using value_type = T;
    AlocadorGrande() = default;
    template <class U>
    AlocadorGrande(const AlocadorGrande<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n * sizeof(T) >= kBufferGrande) return static_cast<T*>(reservaGrande(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) >= kBufferGrande) liberaGrande(p, n * sizeof(T));
        else std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const AlocadorGrande<U>&) const noexcept {
        return true;
    }
};

}  // namespace quelvora::ferramenta
