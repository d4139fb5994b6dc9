// The import summary the reading commands print on standard error.
#include <stdexcept>

#include "leitura.hpp"

namespace quelvora::ferramenta {
namespace {

std::string linhas(std::string texto) {
    for (char& c : texto)
        if (c == '\r') c = '\n';
    return texto;
}

void lista(std::ostream& s, const char* titulo, const std::vector<OcorrenciaLinha>& itens) {
    s << titulo << ": " << itens.size() << "\n";
    for (const OcorrenciaLinha& o : itens) s << "  linha " << o.linha << ": " << o.mensagem << "\n";
}

}  // namespace

void imprimeResumo(std::string_view leitor, const TF_ArquivoRetornoDetalhe& contexto, std::ostream& s) {
    const ResumoImportacao& r = contexto.resumo;
    s << "Leitor: " << leitor << "\nArquivo: " << contexto.CaminhoArquivo << "\n";
    if (r.situacao == ResumoImportacao::Situacao::Recusada) {
        s << "Importação recusada: "
          << (r.motivoRecusa.empty()
                  ? "o leitor não lê o layout " + std::to_string(contexto.rgLayout.ItemIndex) + "."
                  : linhas(r.motivoRecusa))
          << "\n";
        return;
    }
    s << "Linhas lidas: " << r.linhasLidas << " de " << r.linhasArquivo << "\n"
      << "Registros de detalhe: " << r.detalhes << "\n"
      << "Itens: " << r.itens << "\n"
      << "Linhas mais curtas que o registro: " << r.linhasCurtas << "\n"
      << "Registros de outros tipos, não lidos: " << r.linhasIgnoradas << "\n";
    lista(s, "Linhas não importadas", r.linhasNaoImportadas);
    lista(s, "Campos com conteúdo inválido", r.camposInvalidos);
    for (const std::string& a : r.avisos) s << "Aviso: " << a << "\n";
    for (const auto& [tipo, texto] : contexto.mensagens)
        if (texto != r.mensagemFinal) s << "Mensagem: " << linhas(texto) << "\n";
}

}  // namespace quelvora::ferramenta
