// Fuzzing the context files of "quelvora escrever": any text must give a context or one of the
// library's own errors, never a crash or a sanitizer report; and the reading row by row must give
// what the reading as one document gives.
#include <cstdint>
#include <cstdio>
#include <string>

#include "contexto_descrito.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using quelvora::ferramenta::ContextoJson;
    using quelvora::ferramenta::teste::descreveContexto;
    const std::string json(reinterpret_cast<const char*>(dados), tamanho);
    const std::string porLinhas = descreveContexto(json, ContextoJson::Percurso::porLinhas);
    const std::string inteiro = descreveContexto(json, ContextoJson::Percurso::documentoInteiro);
    if (porLinhas != inteiro) {
        std::fprintf(stderr, "leituras diferentes:\n--- por linhas\n%s\n--- documento inteiro\n%s\n", porLinhas.c_str(), inteiro.c_str());
        __builtin_trap();
    }
    return 0;
}
