// Finding an export of the library through the dynamic loader.
#include "library/localizador.hpp"

#include <dlfcn.h>

namespace quelvora::biblioteca {
namespace {

// The base address of the module that holds `endereco`, or null.
const void* baseDe(const void* endereco) {
    Dl_info info{};
    return endereco != nullptr && dladdr(endereco, &info) != 0 ? info.dli_fbase : nullptr;
}

}  // namespace

LocalizadorDl LocalizadorDl::daBibliotecaDe(const void* simbolo) {
    Dl_info info{};
    if (simbolo == nullptr || dladdr(simbolo, &info) == 0 || info.dli_fname == nullptr) return LocalizadorDl(nullptr, false);
    return LocalizadorDl(dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD), true);
}

// The library's own module is the one that holds its session export.
LocalizadorDl::LocalizadorDl(void* handle, bool fecha)
    : m_handle(handle), m_fecha(fecha), m_base(handle ? baseDe(dlsym(handle, "LibExit")) : nullptr) {}

LocalizadorDl::LocalizadorDl(LocalizadorDl&& outro) noexcept
    : m_handle(outro.m_handle), m_fecha(outro.m_fecha), m_base(outro.m_base) {
    outro.m_handle = nullptr;
}

LocalizadorDl::~LocalizadorDl() {
    if (m_handle != nullptr && m_fecha) dlclose(m_handle);
}

void* LocalizadorDl::procura(const std::string& nome) const {
    if (m_handle == nullptr || m_base == nullptr || nome.empty()) return nullptr;
    void* rotina = dlsym(m_handle, nome.c_str());
    return rotina != nullptr && baseDe(rotina) == m_base ? rotina : nullptr;
}

}  // namespace quelvora::biblioteca
