// The JSON parser of context files indexes the whole file (four bytes for each of its tokens): for
// a file of 150 MB, some 80 MB touched for the first time. On machines where the kernel uses huge
// pages only where asked (transparent_hugepage=madvise, the default of many distributions), each
// 4 KB page of that memory costs a page fault, and the faults take longer than the parsing itself
// (0.35 s of 0.72 s for 100,000 titles on the benchmark machine). glibc asks for huge pages on its
// large allocations when its tunable glibc.malloc.hugetlb is 1, and tunables are read only when a
// program starts: so the command starts itself once more with it, before doing anything else.
#include "paginas_grandes.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace quelvora::ferramenta {

void paginasGrandesParaContextoGrande(int argc, char** argv) {
    constexpr off_t kGrande = 64L << 20;
    if (argc < 2 || std::strcmp(argv[1], "escrever") != 0) return;
    const char* atuais = std::getenv("GLIBC_TUNABLES");
    if (atuais != nullptr && std::strstr(atuais, "glibc.malloc.hugetlb") != nullptr) return;
    const char* contexto = nullptr;
    for (int i = 2; i < argc; ++i) {  // "--contexto file" or "--contexto=file"
        if (std::strcmp(argv[i], "--contexto") == 0 && i + 1 < argc) contexto = argv[i + 1];
        if (std::strncmp(argv[i], "--contexto=", 11) == 0) contexto = argv[i] + 11;
    }
    struct stat st {};
    if (contexto == nullptr || ::stat(contexto, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kGrande) return;
    std::string ajustes = atuais != nullptr && *atuais != '\0' ? std::string(atuais) + ":" : std::string();
    ajustes += "glibc.malloc.hugetlb=1";
    if (::setenv("GLIBC_TUNABLES", ajustes.c_str(), 1) != 0) return;
    ::execv("/proc/self/exe", argv);
    // Not started again: run here, without the setting.
    if (atuais != nullptr) ::setenv("GLIBC_TUNABLES", atuais, 1);
    else ::unsetenv("GLIBC_TUNABLES");
}

}  // namespace quelvora::ferramenta
