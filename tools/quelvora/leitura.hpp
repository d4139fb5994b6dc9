// What the reading commands share: the ERP database a reader's lookups run against, running a
// reader and printing its items, and the import summary printed on standard error.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "cnab/retorno/leitor.hpp"
#include "comandos.hpp"
#include "quelvora/retorno.hpp"
#include "saida_itens.hpp"

namespace quelvora::ferramenta {

// An ERP database opened for reading returns, with the lookups over it.
class BaseErp {
public:
    virtual ~BaseErp() = default;
    virtual ConsultasRetorno& consultas() = 0;
};

// The embedded ERP database in that file; throws quelvora::Erro when it cannot be opened.
[[nodiscard]] std::unique_ptr<BaseErp> abreBaseErp(const std::string& caminho);
// An ERP database with nothing in it.
[[nodiscard]] std::unique_ptr<BaseErp> abreBaseErpVazia();

[[nodiscard]] std::int64_t inteiroOpcao(const Opcoes& o, const std::string& nome, std::int64_t padrao);
// Runs the reader, prints the items and the summary; the command's exit code.
int executaLeitura(const cnab::retorno::Leitor& leitor, std::string_view nome,
                   TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas, FormatoItens formato);
void imprimeResumo(std::string_view leitor, const TF_ArquivoRetornoDetalhe& contexto, std::ostream& saida);

}  // namespace quelvora::ferramenta
