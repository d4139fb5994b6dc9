// The tool's help: the version, the general notes, and each command's own page (its options, what it
// reads and writes, its exit codes), printed by "quelvora <comando> --help".
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

namespace quelvora::ferramenta {

// The library's version and soname, as the build gives them (one place: the library's target).
inline constexpr std::string_view kVersao = QUELVORA_VERSAO;
inline constexpr std::string_view kBiblioteca = "libquelvora.so." QUELVORA_SOVERSAO;

extern const std::string_view kAjudaGeral;

// The command's page: its usage line, then its own text when it has one.
void imprimeAjuda(std::ostream& s, std::string_view comando, std::string_view uso);
// The manual page (man(7) format) made of the same texts: the usage lines and every command's page.
struct UsoComando {
    std::string_view nome, uso;
};
void imprimeManual(std::ostream& s, const UsoComando* comandos, std::size_t quantos);

}  // namespace quelvora::ferramenta
