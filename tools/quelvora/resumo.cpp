// The import summary the reading commands print on standard error.
#include <stdexcept>

#include "leitura.hpp"
#include "text/texto.hpp"

namespace quelvora::ferramenta {
namespace {

// A message of the library: its CR line breaks as line breaks, any other control byte escaped.
std::string linhas(std::string_view texto) {
    // Each byte is taken alone: CR and LF each become one line break, so CR LF gives two; every
    // other byte goes through EscapaControles by itself.
    std::string s;
    for (const char c : texto) {
        if (c == '\r' || c == '\n') s += '\n';
        else s += texto::EscapaControles(std::string_view(&c, 1));
    }
    return s;
}

// Prints the count even when it is zero, then one indented line per item with its line number and
// escaped message.
void lista(std::ostream& s, const char* titulo, const std::vector<OcorrenciaLinha>& itens) {
    s << titulo << ": " << itens.size() << "\n";
    for (const OcorrenciaLinha& o : itens)
        s << "  linha " << o.linha << ": " << texto::EscapaControles(o.mensagem) << "\n";
}

}  // namespace

void imprimeResumo(std::string_view leitor, const TF_ArquivoRetornoDetalhe& contexto, std::ostream& s) {
    const ResumoImportacao& r = contexto.resumo;
    s << "Leitor: " << leitor << "\nArquivo: " << contexto.CaminhoArquivo << "\n";
    // A refused import prints only the header and the reason; when the library gave none, the
    // reason names the layout index taken from rgLayout.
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
    s << "Resultado: ";
    // The result line follows the exit code the summary maps to.
    switch (codigoSaida(r)) {
        case kSaidaNadaImportado:
            // Nothing imported: the first line not imported is shown as the cause, or, when that
            // list is empty, the file had no detail record.
            s << "nada importado ("
              << (r.linhasNaoImportadas.empty() ? std::string("nenhum registro de detalhe no arquivo")
                                                : "linha " + std::to_string(r.linhasNaoImportadas.front().linha) +
                                                      ": " + texto::EscapaControles(r.linhasNaoImportadas.front().mensagem))
              << ")\n";
            break;
        case kSaidaParcial:
            s << r.itens << " itens importados; " << r.linhasNaoImportadas.size()
              << (r.linhasNaoImportadas.size() == 1 ? " linha não importada\n" : " linhas não importadas\n");
            break;
        // Any other exit code reports every detail record as imported.
        default: s << "todos os registros de detalhe importados\n"; break;
    }
    lista(s, "Linhas não importadas", r.linhasNaoImportadas);
    lista(s, "Campos com conteúdo inválido", r.camposInvalidos);
    for (const std::string& a : r.avisos) s << "Aviso: " << linhas(a) << "\n";
    // Every context message is printed except one identical to the summary's final message.
    for (const auto& [tipo, texto] : contexto.mensagens)
        if (texto != r.mensagemFinal) s << "Mensagem: " << linhas(texto) << "\n";
}

void imprimeImportacao(TF_ArquivoRetornoDetalhe& contexto, std::int64_t chaveConta, std::int64_t numeroConta,
                       std::ostream& s) {
    ClientDataSet& itens = contexto.cdsRetorno;
    const int coluna = itens.indice("SEQUENCIAL_CONTA_CORRENTE");
    long outras = 0;
    std::int64_t outra = 0;
    // Items are walked only when the account column exists and the file was read. An item counts
    // when its key is neither 0 nor the requested account; only the last such key is kept, so with
    // items of two other accounts one key is named.
    if (coluna >= 0 && contexto.resumo.situacao == ResumoImportacao::Situacao::Lida)
        for (bool ok = itens.First(); ok && !itens.Eof(); ok = itens.Next()) {
            const std::int64_t c = itens.inteiro(coluna);
            if (c != 0 && c != chaveConta) {
                ++outras;
                outra = c;
            }
        }
    if (outras > 0)
        s << "Aviso: " << outras << (outras == 1 ? " item do retorno é" : " itens do retorno são")
          << " de outra conta (chave " << outra << ") que a conta " << numeroConta << " pedida em --conta.\n";
    // Printed in every case, also after a refused import.
    s << "Os títulos foram identificados e os itens mostrados são os que o ERP vai processar; nada foi gravado no banco.\n";
}

}  // namespace quelvora::ferramenta
