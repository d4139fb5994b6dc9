// The demo database's homologation cases: two more accounts at Bradesco (keys 720 and 721, set up
// as the main account 1, with a collection kind of their own and no titles, so the demo's own
// remittances never reach them). Account 720's kind is still under homologation; account 721's
// is homologated without a stored key, so a generation on it is refused and shows the divergence
// report until the key is stored while under homologation.
#include <cstdint>

#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {

void insereHomologacaoDemo(sqlite3* db) {
    struct Caso {
        std::int64_t chave;
        const char *numero, *nome, *especie;
        std::int64_t homologado;
    };
    constexpr Caso kCasos[] = {
        {720, "0072001", "Bradesco em homologação", "Cobrança simples em homologação", 0},
        {721, "0072101", "Bradesco homologada", "Cobrança simples homologada", 1},
    };
    executa(db,
            "CREATE TEMP TABLE QV_CONTA AS SELECT * FROM ZORFA_FIN.CONTA_CORRENTE WHERE "
            "SEQUENCIAL_CONTA_CORRENTE = 1");
    {
        Instrucao muda(db,
                       "UPDATE temp.QV_CONTA SET SEQUENCIAL_CONTA_CORRENTE = ?1, NUMERO_CONTA = ?2, "
                       "NOME_CONTA_CORRENTE = ?3");
        Instrucao copia(db, "INSERT INTO ZORFA_FIN.CONTA_CORRENTE SELECT * FROM temp.QV_CONTA");
        Instrucao especie(
            db,
            "INSERT INTO ZORFA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, CODIGO_CARTEIRA, "
            "IMPRESSAO_VENCIMENTO_FAT, CALCULO_MORA, CALCULO_MULTA) SELECT ?1, ?2, CODIGO_CARTEIRA, "
            "IMPRESSAO_VENCIMENTO_FAT, CALCULO_MORA, CALCULO_MULTA FROM ZORFA_FIN.ESPECIE_COBRANCA "
            "WHERE ID_ESPECIE_COBRANCA = 1");
        Instrucao homologacao(
            db,
            "INSERT INTO ZORFA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, "
            "ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH, VERSAO_CHAVE_REMESSA_RET) "
            "VALUES (?1, ?2, ?1, ?1, '2024.11', 1)");
        for (const Caso& c : kCasos) {
            muda.liga(1, c.chave).liga(2, c.numero).liga(3, c.nome).executa();
            copia.executa();
            especie.liga(1, c.chave).liga(2, c.especie).executa();
            homologacao.liga(1, c.chave).liga(2, c.homologado).executa();
        }
    }
    executa(db, "DROP TABLE temp.QV_CONTA");
}

}  // namespace quelvora::erp
