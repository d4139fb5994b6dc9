// The library's SQL statements, written once in the ERP's Oracle dialect. Where the embedded
// database cannot run a statement through the token-level rewrites (dialeto.hpp), the statement
// carries its SQLite text and the reason; kFormasSqlite lists every such statement.
#pragma once

#include <span>
#include <string_view>

namespace quelvora::sessao {

struct Sql {
    std::string_view oracle;
    std::string_view sqlite{};  // empty: the Oracle text, rewritten
    std::string_view motivo{};  // why the embedded database needs its own text
};

namespace sql {

// Session steps after the connection opens (the role's statement is built with its password).
inline constexpr std::string_view kSetRole = "SET ROLE ZORFA_USER IDENTIFIED BY ";
extern const Sql kNls;
extern const Sql kSetEmpresa;

// Session routines.
extern const Sql kLogotipoEmpresa;
extern const Sql kUsuarioAtual;
extern const Sql kEmpresaAtual;
extern const Sql kDataHoraServidor;
extern const Sql kLimpaClausulaIn;
extern const Sql kPossuiHomologacao;

// The account to credit for a return (first row of the ERP's pipelined function).
extern const Sql kContaCorrenteRetorno;

// Remittance generation: the remittance, its title query and the screen's other queries.
extern const Sql kRemessa;
extern const Sql kQryRemessaCNAB400;
extern const Sql kQArquivoItau;
extern const Sql kQArquivoReal;
extern const Sql kQBanco;
extern const Sql kQParametros;
extern const Sql kQBradescoRegistro7;
extern const Sql kQDigitoKobold;
// The boleto message of the Caixa and Sicredi writers: the bank's template and the title's lookups.
extern const Sql kQObservacaoBoleto;
extern const Sql kQNotaTitulo;
extern const Sql kQPedidoTitulo;
extern const Sql kQClienteAgenteTitulo;
extern const Sql kQMensagemBoleto;
extern const Sql kRegistraGeracao;

// Filling a remittance without the screens (the demo): accounts with a writer, a new remittance,
// the account's pending instructions, the account's latest remittance, an empty new one removed.
extern const Sql kContasComRotina;
extern const Sql kNovaRemessa;
extern const Sql kAdicionaPendentes;
extern const Sql kUltimaRemessa;
extern const Sql kApagaRemessaVazia;
extern const Sql kHomologadasSemChave;
extern const Sql kMarcaHomologado;
extern const Sql kLiberaInstrucoesRemessa;
extern const Sql kTitulosDaRemessa;

}  // namespace sql

// Every statement that needs a text of its own on the embedded database.
[[nodiscard]] std::span<const Sql* const> formasSqlite();

}  // namespace quelvora::sessao
