// The library's lookup of its own exports by name: the dynamic loader's symbol table of the
// library's module, exact and case-sensitive, and only the library's own symbols (a name that the
// loader would find in another module, such as a C library function, is not a routine).
#pragma once

#include <string>

#include "remittance/rotina.hpp"

namespace quelvora::biblioteca {

class LocalizadorDl final : public remessa::LocalizadorRotinas {
public:
    // The already loaded library that defines `simbolo`.
    [[nodiscard]] static LocalizadorDl daBibliotecaDe(const void* simbolo);
    // A handle from dlopen; closed with the localizer when `fecha`.
    LocalizadorDl(void* handle, bool fecha);
    LocalizadorDl(LocalizadorDl&& outro) noexcept;
    LocalizadorDl(const LocalizadorDl&) = delete;
    LocalizadorDl& operator=(const LocalizadorDl&) = delete;
    LocalizadorDl& operator=(LocalizadorDl&&) = delete;
    ~LocalizadorDl() override;

    [[nodiscard]] bool disponivel() const override { return m_handle != nullptr && m_base != nullptr; }
    [[nodiscard]] void* procura(const std::string& nome) const override;

private:
    void* m_handle;
    bool m_fecha;
    const void* m_base;
};

}  // namespace quelvora::biblioteca
