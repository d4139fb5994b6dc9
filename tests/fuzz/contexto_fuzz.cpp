// Fuzzing the context files of "quelvora escrever": any text must give a context or one of the
// library's own errors, never a crash or a sanitizer report.
#include <cstdint>
#include <string>

#include "contexto_json.hpp"
#include "quelvora/erros.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    try {
        auto contexto = quelvora::ferramenta::ContextoJson::deTexto(std::string(reinterpret_cast<const char*>(dados), tamanho));
        contexto->abreSomente("qryRemessaCNAB400");
        if (auto* q = contexto->qryRemessaCNAB400; q != nullptr && q->first()) {
            do {
                for (int i = 0; i < q->columnCount(); ++i) (void)q->value(i);
            } while (q->next());
        }
    } catch (const quelvora::Erro&) {
    }
    return 0;
}
