// Printing return items: JSON Lines (one object per item, keys the item's column names, dates
// "YYYY-MM-DD", numbers as JSON numbers; a null column is left out of its object), CSV with a
// header row (a null column is an empty field), or an aligned table of the main columns for people.
// Only the columns a reader or CompletaItemRetorno may set are printed, in the item's column order,
// or those chosen with --colunas, in the order given; the host's own columns are left out.
// JSON Lines and CSV are written item by item as the reader hands them over, through one buffer.
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "quelvora/dataset.hpp"
#include "quelvora/retorno.hpp"

namespace quelvora::ferramenta {

enum class FormatoItens { Tabela, Json, Csv };

// "tabela", "json" or "csv"; throws std::invalid_argument otherwise.
[[nodiscard]] FormatoItens formatoItens(std::string_view nome);
// The column names of --colunas ("A,B,C", spaces allowed); empty: the default columns. Throws
// std::invalid_argument naming a column that is not one of the printed item columns.
[[nodiscard]] std::vector<std::string> colunasEscolhidas(std::string_view lista);

// Writes each item as it is handed over (JSON Lines or CSV), through a buffer of its own, on a
// stdio stream or an ostream. Throws quelvora::ErroArquivo when the output cannot be written.
class SaidaItens final : public DestinoItens {
public:
    SaidaItens(const ClientDataSet& itens, FormatoItens formato, const std::vector<std::string>& colunas,
               std::FILE* saida);
    SaidaItens(const ClientDataSet& itens, FormatoItens formato, const std::vector<std::string>& colunas,
               std::ostream& saida);
    ~SaidaItens() override;
    SaidaItens(const SaidaItens&) = delete;
    SaidaItens& operator=(const SaidaItens&) = delete;

    void item(const ClientDataSet& itens) override;
    // After the last item: the CSV header when no item came, and everything written out.
    void conclui();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Every row of the dataset in one format (the table keeps them all to align its columns).
void escreveItens(ClientDataSet& itens, FormatoItens formato, std::ostream& saida,
                  const std::vector<std::string>& colunas = {});

}  // namespace quelvora::ferramenta
