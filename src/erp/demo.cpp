// Creating the demo ERP database: the files, then every register and title in one transaction.
#include "erp/demo.hpp"

#include <filesystem>

#include "erp/conexao.hpp"
#include "erp/esquema.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {

// A count below 1 is refused before any file exists. After cria, any failure closes the
// connection, removes every file of the database and rethrows, so no half-filled demo is left
// behind.
ResumoDemo criaDemo(const std::string& arquivo, const OpcoesDemo& opcoes) {
    if (opcoes.titulos < 1) throw ErroErp("O número de títulos da demonstração deve ser positivo.");
    cria(arquivo, opcoes.senhaPapel);
    ResumoDemo resumo;
    sqlite3* db = nullptr;
    try {
        if (sqlite3_open_v2(uri(arquivo, "rw").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
            throw ErroErp(db ? sqlite3_errmsg(db) : "sem memória");
        // The titles' index on the digits of their bank number is computed by ZORFA.SO_NUMERO.
        EstadoConexao& e = instala(db, "ZORFA_DEMO");
        // The guard lets these inserts reach the ERP schemas without the role, until the try block
        // ends.
        const Interno interno(e);
        anexaEsquemas(db, arquivo, false);
        // IMMEDIATE takes the write lock at once; every register and title commits together or not
        // at all.
        executa(db, "BEGIN IMMEDIATE");
        insereCadastros(db);
        insereCadastrosCorrespondentes(db);
        insereLeitoresCorrespondentes(db);
        insereOutrosBancos(db);
        mapeiaLiquidacoes(db);
        insereTitulos(db, opcoes.titulos, resumo);
        numeraTitulosKobold(db);
        registraTitulosDosParceiros(db);
        numeraTitulosCaixa(db);
        insereCasosAdicao(db);
        insereMensagensPaulista(db);
        insereEnvioXml(db);
        insereMensagensBoleto(db);
        inserePlugBoleto(db);
        insereHomologacaoDemo(db);
        executa(db, "COMMIT");
        // Cached statements are finalized first, since SQLite will not fully close a connection
        // that still has unfinalized statements.
        e.finalizaInstrucoes();
    } catch (...) {
        sqlite3_close(db);
        for (const std::string& a : arquivos(arquivo)) std::filesystem::remove(a);
        throw;
    }
    sqlite3_close(db);
    return resumo;
}

}  // namespace quelvora::erp
