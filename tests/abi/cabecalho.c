/* The library's public header is valid C: a C host can declare every export from it. */
#include "quelvora/quelvora.h"

void (*const kDBSyncXE)(void*, void*, const char*) = DBSyncXE;
void (*const kSetEmpresa)(double) = SetEmpresa;
void (*const kLibExit)(void) = LibExit;
void (*const kBradesco)(struct TF_ArquivoRemessaDetalhe**) = ex_gera_remessa_cobranca_bradesco;
