// Fuzzing the return readers: the first byte picks a reader of the catalogue and its layout index,
// the rest is the return file. Any input must end in items or in one of the library's own errors;
// a crash, a sanitizer report or another exception fails the run.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "cnab/catalogo.hpp"
#include "cnab/retorno/consultas_vazias.hpp"
#include "quelvora/erros.hpp"

namespace {

const std::string& arquivoDoProcesso() {
    static const std::string caminho = [] {
        const char* pasta = std::getenv("TMPDIR");
        return std::string(pasta && *pasta ? pasta : "/tmp") + "/qv_fuzz_" + std::to_string(::getpid()) + ".ret";
    }();
    return caminho;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace quelvora;
    const auto leitores = cnab::leitores();
    if (tamanho == 0 || leitores.empty()) return 0;
    const cnab::EntradaLeitor& entrada = leitores[dados[0] % leitores.size()];
    const std::string& caminho = arquivoDoProcesso();
    if (std::FILE* f = std::fopen(caminho.c_str(), "wb")) {
        std::fwrite(dados + 1, 1, tamanho - 1, f);
        std::fclose(f);
    } else {
        return 0;
    }
    TF_ArquivoRetornoDetalhe contexto;
    contexto.CaminhoArquivo = caminho;
    contexto.rgLayout.ItemIndex = (dados[0] / leitores.size()) % 3 == 0 ? entrada.leitor->indicePadrao()
                                                                         : static_cast<int>((dados[0] / leitores.size()) % 3);
    cnab::retorno::ConsultasVazias consultas;
    try {
        entrada.leitor->importa(contexto, consultas);
    } catch (const Erro&) {
        // a refusal in the library's own words is a correct outcome
    }
    return 0;
}
