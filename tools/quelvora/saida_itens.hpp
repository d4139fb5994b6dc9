// Printing return items: JSON Lines (one object per item, keys the item's column names, dates
// "YYYY-MM-DD", numbers as JSON numbers, nulls as null), CSV with a header row, or an aligned
// table of the main columns for people. Only the columns a reader or CompletaItemRetorno may set
// are printed; the host's own columns are left out.
#pragma once

#include <ostream>
#include <string_view>

#include "quelvora/dataset.hpp"

namespace quelvora::ferramenta {

enum class FormatoItens { Tabela, Json, Csv };

// "tabela", "json" or "csv"; throws std::invalid_argument otherwise.
[[nodiscard]] FormatoItens formatoItens(std::string_view nome);
void escreveItens(ClientDataSet& itens, FormatoItens formato, std::ostream& saida);

}  // namespace quelvora::ferramenta
