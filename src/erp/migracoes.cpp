// The migrations of the embedded ERP database, oldest first. A database is brought to the newest
// version when it is opened; each migration runs in one transaction across the schema files.
#include <vector>

#include "erp/esquema.hpp"

namespace quelvora::erp {
namespace {

// Keys and lookups the library's statements rely on: the remittance's instructions, a title's
// instructions, the bank's instruction mapping (one per bank and code), the homologation
// of an account and collection kind (one per pair), the guarantor lookup by CPF/CNPJ.
constexpr std::string_view kIndices[] = {
    "CREATE INDEX ZORFA_FIN.IX_INSTRUCAO_TITULO_REMESSA ON INSTRUCAO_TITULO (SEQUENCIAL_REMESSA)",
    "CREATE INDEX ZORFA_FIN.IX_INSTRUCAO_TITULO_TITULO ON INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER)",
    "CREATE UNIQUE INDEX ZORFA_FIN.UK_INSTRUCAO_BANCO ON INSTRUCAO_BANCO (CODIGO_BANCO, CODIGO_INSTRUCAO_COBRANCA)",
    "CREATE INDEX ZORFA_FIN.IX_INSTRUCAO_BANCO_RETORNO ON INSTRUCAO_BANCO (CODIGO_BANCO, CODIGO_INSTRUCAO)",
    "CREATE UNIQUE INDEX ZORFA_FIN.UK_HOMOLOGACAO_BOLETO ON HOMOLOGACAO_BOLETO "
    "(SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA)",
    "CREATE INDEX ZORFA_FIN.IX_TITULO_RECEBER_BANCO ON TITULO_RECEBER (CODIGO_BANCO, NUMERO_TITULO_BANCO)",
    "CREATE INDEX ZORFA_FIN.IX_TITULO_RECEBER_IDENTIFICADOR ON TITULO_RECEBER (IDENTIFICADOR_TITULO_BANCO)",
    "CREATE INDEX ZORFA_FIN.IX_REMESSA_CONTA ON REMESSA (SEQUENCIAL_CONTA_CORRENTE, NUMERO_REMESSA)",
    "CREATE INDEX ZORFA_FIN.IX_RELACIONAMENTO_TITULO ON RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER)",
    "CREATE INDEX ZORFA_FIN.IX_RECEBIMENTO_TITULO ON RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER)",
    "CREATE INDEX ZORFA_FIN.IX_CLIENTE_CPF_CNPJ ON CLIENTE (CPF_CNPJ)",
    "CREATE INDEX ZORFA_FIN.IX_REGRA_CONTA_RETORNO ON REGRA_CONTA_RETORNO (SEQUENCIAL_CONTA_CORRENTE)",
    "CREATE INDEX ZORFA_FIS.IX_FILIAL_FILIAL ON FILIAL (CODIGO_EMPRESA_FILIAL)",
};

// The PlugBoleto operations the ERP knows (the ERP's own view; here, the codes its instructions use).
constexpr std::string_view kVisaoPlugBoleto[] = {
    "CREATE VIEW ZORFA_FIN.V_TIPO_INSTRUCAO_PLUGBOLETO AS SELECT DISTINCT OCORRENCIA_PLUGBOLETO "
    "FROM INSTRUCAO_COBRANCA WHERE OCORRENCIA_PLUGBOLETO IS NOT NULL",
};

// Divergence rows belong to the homologation check that wrote them ("<session>/<n>").
constexpr std::string_view kVerificacaoHomologacao[] = {
    "ALTER TABLE ZORFA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO ADD COLUMN VERIFICACAO TEXT",
    "CREATE INDEX ZORFA_FIN.IX_DIVERGENCIA_VERIFICACAO ON DIVERGENCIA_HOMOLOGACAO_BOLETO (VERIFICACAO)",
};

// The title search of the readers that get only the nosso número compares the digits of the bank's
// number without leading zeros: an index on that same expression (ZORFA.SO_NUMERO is deterministic).
constexpr std::string_view kIndicesV3[] = {
    "CREATE INDEX ZORFA_FIN.IX_TITULO_RECEBER_DIGITOS ON TITULO_RECEBER "
    "(LTRIM(ZORFA__SO_NUMERO(NUMERO_TITULO_BANCO), '0'))",
};

std::vector<std::string_view> juntas(std::span<const std::string_view> a, std::span<const std::string_view> b) {
    std::vector<std::string_view> v(a.begin(), a.end());
    v.insert(v.end(), b.begin(), b.end());
    return v;
}

}  // namespace

std::span<const std::string_view> indicesV2() { return kIndices; }

std::span<const Migracao> migracoes() {
    static const std::vector<std::string_view> v1 = juntas(tabelasV1Zorfa(), tabelasV1Fin());
    static const Migracao kMigracoes[] = {
        {1, "tabelas do ERP usadas pela cobrança", v1},
        {2, "chaves e índices das consultas da cobrança", indicesV2()},
        {3, "operações do PlugBoleto", kVisaoPlugBoleto},
        {4, "divergências de homologação por verificação", kVerificacaoHomologacao},
        {5, "índice dos títulos pelos dígitos do número no banco", kIndicesV3},
    };
    return kMigracoes;
}

}  // namespace quelvora::erp
