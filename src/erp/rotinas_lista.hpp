// The groups of stored routines the embedded database registers on each connection.
#pragma once

#include <sqlite3.h>

#include "erp/conexao.hpp"

namespace quelvora::erp {

void registraRotinasRemessa(sqlite3* db, EstadoConexao* e);   // ZORFA_FIN.PKG_REMESSA
void registraRotinasCobranca(sqlite3* db, EstadoConexao* e);  // instructions, titles, remittances
void registraRotinasSessao(sqlite3* db, EstadoConexao* e);    // ZORFA, PKG_ZORFA, PKG_RPL

}  // namespace quelvora::erp
