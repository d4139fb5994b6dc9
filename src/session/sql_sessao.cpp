// The session's statements: the steps after the connection opens and the session routines.
#include "session/sql.hpp"
#include "session/sql_retorno.hpp"

namespace quelvora::sessao {
namespace sql {

const Sql kNls{"BEGIN ZORFA.SET_NLS_PARAMETERS; END;"};
const Sql kSetEmpresa{"BEGIN ZORFA.PKG_ZORFA.SET_EMPRESA(:empresa); END;"};

const Sql kLogotipoEmpresa{"SELECT LOGOTIPO FROM ZORFA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ZORFA.PKG_ZORFA.GET_EMPRESA"};
const Sql kUsuarioAtual{R"(select user "USER" from dual)"};
const Sql kEmpresaAtual{"select ZORFA.PKG_ZORFA.Get_Empresa EMPRESA from dual"};
const Sql kDataHoraServidor{R"(SELECT SYSDATE "Data" FROM DUAL)"};
const Sql kLimpaClausulaIn{"DELETE ZORFA.CLAUSULA_IN WHERE CHAVE = :Chave"};
const Sql kPossuiHomologacao{
    "SELECT versao_patch, NVL(homologado, 0) homologado, chave_remessa_retorno FROM zorfa_fin.homologacao_boleto "
    "WHERE id_especie_cobranca = :id_especie_cobranca AND sequencial_conta_corrente = :sequencial_conta_corrente"};

const Sql kContaCorrenteRetorno{
    "SELECT SEQUENCIAL_CONTA_LIQUIDACAO, CODIGO_HISTORICO, CODIGO_TIPO_BAIXA, CARTEIRA "
    "FROM TABLE(ZORFA_FIN.PKG_CONTA_CORRENTE.PPL_CONTA_CORRENTE_RETORNO(:SEQUENCIAL_CONTA_ORIGINAL, "
    ":SEQUENCIAL_TITULO_RECEBER, :CARTEIRA_BANCO))",
    "SELECT SEQUENCIAL_CONTA_LIQUIDACAO, CODIGO_HISTORICO, CODIGO_TIPO_BAIXA, CARTEIRA "
    "FROM ZORFA_FIN.REGRA_CONTA_RETORNO WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_ORIGINAL "
    "AND (CARTEIRA_BANCO IS NULL OR CARTEIRA_BANCO = :CARTEIRA_BANCO) ORDER BY CARTEIRA_BANCO DESC",
    "the ERP computes these rows in a pipelined table function, which SQLite cannot express; the "
    "embedded database keeps the ERP's rules (account, bank wallet) in a table and reads it directly"};

}  // namespace sql

std::span<const Sql* const> formasSqlite() {
    static constexpr const Sql* kLista[] = {&sql::kContaCorrenteRetorno, &sql::kQryLocalizaTitulo,
                                             &sql::kFaixaLocalizaTitulo, &sql::kContaLiquidacao};
    return kLista;
}

}  // namespace quelvora::sessao
