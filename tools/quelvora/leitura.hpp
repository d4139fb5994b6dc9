// What the database commands share: the library's session on an embedded ERP database (the one
// given, or a new empty one in a temporary folder), and for the reading commands the import summary
// printed on standard error.
#pragma once

#include <QSqlDatabase>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "comandos.hpp"
#include "quelvora/retorno.hpp"
#include "saida_itens.hpp"

namespace quelvora::ferramenta {

// The library's session on an embedded ERP database, opened through DBSyncXE (as the given database
// user) and closed by LibExit on every path. Without a database file a new, empty one is created in
// a temporary folder and removed afterwards.
// Whether --db names a PostgreSQL server ("postgresql://user@host:port/database") rather than a file.
[[nodiscard]] bool enderecoPostgresql(std::string_view banco);

class SessaoErp {
public:
    explicit SessaoErp(const std::string& banco, const std::string& usuario = "ZORFA_DEMO");
    ~SessaoErp();
    SessaoErp(const SessaoErp&) = delete;
    SessaoErp& operator=(const SessaoErp&) = delete;

    [[nodiscard]] QSqlDatabase conexao() const;

private:
    std::optional<std::filesystem::path> m_temporaria;
};

[[nodiscard]] std::int64_t inteiroOpcao(const Opcoes& o, const std::string& nome, std::int64_t padrao);
// The bank code a return file declares in its first line (CNAB 240: 1-3; CNAB 400: 77-79); 0 when none.
[[nodiscard]] std::int64_t bancoDoArquivo(const std::string& caminho);
// Prints the items and the summary; the command's exit code.
int imprimeLeitura(std::string_view leitor, TF_ArquivoRetornoDetalhe& contexto, FormatoItens formato);
void imprimeResumo(std::string_view leitor, const TF_ArquivoRetornoDetalhe& contexto, std::ostream& saida);

}  // namespace quelvora::ferramenta
