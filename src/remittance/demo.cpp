// Filling the demo's remittances.
#include "remittance/demo.hpp"

#include <QSqlError>

#include "remittance/geracao.hpp"
#include "remittance/homologacao.hpp"
#include "session/consulta.hpp"
#include "session/rotinas_sessao.hpp"
#include "session/sql.hpp"

namespace quelvora::remessa {
namespace {

using sessao::Consulta;
namespace sql = sessao::sql;

// The demo's record plus the company and bank that the remittance insert needs.
struct Conta {
    RemessaDemo demo;
    qint64 empresa = 0, banco = 0;
};

// Keeps only accounts that name a routine the locator can find. An account with an empty routine,
// or any account when the locator is unavailable, is skipped. No rows gives an empty list.
std::vector<Conta> contasComRotina(const QSqlDatabase& db, const LocalizadorRotinas& localizador) {
    std::vector<Conta> contas;
    Consulta q(db, sql::kContasComRotina);
    if (!q.first()) return contas;
    do {
        Conta c;
        c.demo.conta = q.campo("SEQUENCIAL_CONTA_CORRENTE").toLongLong();
        c.demo.nomeConta = q.campo("NOME_CONTA_CORRENTE").toString().toStdString();
        c.demo.rotina = q.campo("REMESSA_COBRANCA_ELETRONICA").toString().toStdString();
        c.demo.prefixo = q.campo("PREFIXO_REMESSA").toString().toStdString();
        c.demo.extensao = q.campo("EXTENSAO_REMESSA").toString().toStdString();
        c.empresa = q.campo("CODIGO_EMPRESA").toLongLong();
        c.banco = q.campo("CODIGO_BANCO").toLongLong();
        if (!c.demo.rotina.empty() && localizador.disponivel() && localizador.procura(c.demo.rotina) != nullptr)
            contas.push_back(std::move(c));
    } while (q.next());
    return contas;
}

// A new remittance with the account's pending instructions; 0 when none is pending.
qint64 novaRemessa(const QSqlDatabase& db, const Conta& c) {
    // The key comes from the sequence before the insert, so the same number binds the header and
    // the pending instructions added to it.
    const auto chave = static_cast<qint64>(sessao::ProximoSequencial(db, "ZORFA_FIN.SQ_REMESSA"));
    Consulta nova(db, sql::kNovaRemessa);
    nova.param("SEQUENCIAL_REMESSA", chave);
    nova.param("CODIGO_EMPRESA", c.empresa);
    nova.param("CODIGO_BANCO", c.banco);
    nova.param("SEQUENCIAL_CONTA_CORRENTE", c.demo.conta);
    nova.executa();
    Consulta adiciona(db, sql::kAdicionaPendentes);
    adiciona.param("SEQUENCIAL_REMESSA", chave);
    adiciona.param("CODIGO_EMPRESA", c.empresa);
    adiciona.param("CODIGO_BANCO", c.banco);
    adiciona.param("SQ_CONTA_CORRENTE", c.demo.conta);
    adiciona.executa();
    // No rows moved means nothing was pending, so the empty header is deleted and 0 tells the
    // caller that no remittance was created.
    if (adiciona.linhasAfetadas() > 0) return chave;
    Consulta apaga(db, sql::kApagaRemessaVazia);
    apaga.param("SEQUENCIAL_REMESSA", chave);
    apaga.executa();
    return 0;
}

// Discards the check's notices while keys are registered in bulk.
class AvisosCalados final : public Avisos {
public:
    void informacao(const std::string&) override {}
    void erro(const std::string&) override {}
};

// Runs one update per id. An empty QVariant binds NULL, and 1 restores the mark.
void marcaHomologado(const QSqlDatabase& db, const std::vector<qint64>& ids, const QVariant& valor) {
    for (const qint64 id : ids) {
        Consulta q(db, sql::kMarcaHomologado);
        q.param("HOMOLOGADO", valor);
        q.param("ID_HOMOLOGACAO_BOLETO", id);
        q.executa();
    }
}

std::vector<qint64> homologadasSemChave(const QSqlDatabase& db) {
    std::vector<qint64> ids;
    Consulta q(db, sql::kHomologadasSemChave);
    // Reads the id from column 0 of each row.
    if (q.first()) do ids.push_back(q.campo(0).toLongLong()); while (q.next());
    return ids;
}

}  // namespace

std::size_t registraChavesHomologadasDemo(const QSqlDatabase& db, const LocalizadorRotinas& localizador) {
    const std::vector<qint64> ids = homologadasSemChave(db);
    if (ids.empty()) return 0;
    // Under homologation for a moment: the check stores the key of each account and kind it meets.
    marcaHomologado(db, ids, QVariant());
    try {
        AvisosCalados calados;
        for (Conta& c : contasComRotina(db, localizador)) {
            qint64 chave = novaRemessa(db, c);
            // Only a remittance created here is provisional and has to be undone afterwards.
            const bool provisoria = chave != 0;
            if (!provisoria) {
                // Nothing pending: the account's latest remittance shows its configuration.
                Consulta ultima(db, sql::kUltimaRemessa);
                ultima.param("SEQUENCIAL_CONTA_CORRENTE", c.demo.conta);
                if (ultima.first()) chave = ultima.campo(0).toLongLong();
            }
            // An account with no remittance at all has no configuration to read.
            if (chave == 0) continue;
            try {
                ContextoRemessa ctx(db, leRemessa(db, chave));
                (void)VerificaHomologacao(db, ctx, calados);
            } catch (...) {
                // A configuration the key cannot be built from stays without a key.
            }
            // A reused latest remittance is left untouched.
            if (!provisoria) continue;
            // The instructions are released before the header is deleted, so they become pending
            // again and the delete finds an empty remittance.
            Consulta libera(db, sql::kLiberaInstrucoesRemessa);
            libera.param("SEQUENCIAL_REMESSA", chave);
            libera.executa();
            Consulta apaga(db, sql::kApagaRemessaVazia);
            apaga.param("SEQUENCIAL_REMESSA", chave);
            apaga.executa();
        }
    } catch (...) {
        // The homologated mark is restored even when an account fails, then the failure is passed
        // on.
        marcaHomologado(db, ids, 1);
        throw;
    }
    marcaHomologado(db, ids, 1);
    // Counts again, so ids whose key could not be built still count.
    return homologadasSemChave(db).size();
}

std::vector<RemessaDemo> preparaRemessasDemo(const QSqlDatabase& db, const LocalizadorRotinas& localizador) {
    std::vector<RemessaDemo> remessas;
    // A copy of the handle on the same connection, because the transaction calls are not const.
    QSqlDatabase conexao = db;
    for (Conta& c : contasComRotina(db, localizador)) {
        // Each account has its own transaction. A failure rolls back only that account, and
        // accounts already committed stay.
        if (!conexao.transaction()) throw sessao::ErroBanco::de(conexao.lastError());
        try {
            c.demo.remessa = novaRemessa(db, c);
            if (c.demo.remessa == 0) {
                Consulta ultima(db, sql::kUltimaRemessa);
                ultima.param("SEQUENCIAL_CONTA_CORRENTE", c.demo.conta);
                if (ultima.first()) c.demo.remessa = ultima.campo(0).toLongLong();
            }
        } catch (...) {
            conexao.rollback();
            throw;
        }
        if (!conexao.commit()) throw sessao::ErroBanco::de(conexao.lastError());
        // An account with neither a new nor an earlier remittance is left out.
        if (c.demo.remessa > 0) remessas.push_back(c.demo);
    }
    return remessas;
}

}  // namespace quelvora::remessa
