// What the database commands share: the library's session on an embedded ERP database (the one
// given, or a new empty one in a temporary folder), and for the reading commands the import summary
// printed on standard error.
#pragma once

#include <QSqlDatabase>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
// Exit codes of the reading commands.
inline constexpr int kSaidaLida = 0;           // every detail line became an item
inline constexpr int kSaidaRecusada = 1;       // refused (file name, layout) or not readable
inline constexpr int kSaidaParcial = 3;        // items imported, and some lines were not
inline constexpr int kSaidaNadaImportado = 4;  // the file was read and not one item was imported
[[nodiscard]] int codigoSaida(const ResumoImportacao& resumo);

// A return file given as a pipe or as standard input ("-", /dev/stdin): its bytes are copied once
// into a temporary file of the same name, so that its first line can be looked at for the bank and
// the reader still reads it whole. A regular file is used as it is.
class EntradaLegivel {
public:
    explicit EntradaLegivel(std::string caminho);
    ~EntradaLegivel();
    EntradaLegivel(const EntradaLegivel&) = delete;
    EntradaLegivel& operator=(const EntradaLegivel&) = delete;

    [[nodiscard]] const std::string& caminho() const { return m_copia.empty() ? m_original : m_copia; }
    [[nodiscard]] const std::string& original() const { return m_original; }

private:
    std::string m_original;
    std::string m_copia;
    std::optional<std::filesystem::path> m_pasta;
};

// Long work (more than kLinhasParaProgresso lines) shows its progress on standard error when that is
// a terminal; the callback is empty otherwise.
inline constexpr int kLinhasParaProgresso = 10'000;
[[nodiscard]] std::function<void(const ProgressBar&)> progressoTerminal(const char* rotulo);

// Prints the items (those not already printed as they came, when `saida` printed them) and the
// summary; the command's exit code.
int imprimeLeitura(std::string_view leitor, TF_ArquivoRetornoDetalhe& contexto, FormatoItens formato,
                   const std::vector<std::string>& colunas, SaidaItens* saida);
void imprimeResumo(std::string_view leitor, const TF_ArquivoRetornoDetalhe& contexto, std::ostream& saida);
// importar-retorno: what it did and did not do (titles identified, nothing recorded), and a warning
// when items of the return belong to another account than the one asked for.
void imprimeImportacao(TF_ArquivoRetornoDetalhe& contexto, std::int64_t chaveConta, std::int64_t numeroConta,
                       std::ostream& saida);

}  // namespace quelvora::ferramenta
