/* Quelvora Cobrança: the library's exports. Every writer and reader takes the address of a
 * variable that holds its context object and returns nothing; failures leave as C++ exceptions
 * of the types in quelvora/erros.hpp. This header is valid C and C++. */
#ifndef QUELVORA_H
#define QUELVORA_H

#ifdef __cplusplus
#define QV_API extern "C" __attribute__((visibility("default")))
class TF_ArquivoRemessaDetalhe;
class TF_ArquivoRetornoDetalhe;
#define QV_CONTEXTO_REMESSA TF_ArquivoRemessaDetalhe
#define QV_CONTEXTO_RETORNO TF_ArquivoRetornoDetalhe
#else
#define QV_API extern __attribute__((visibility("default")))
struct TF_ArquivoRemessaDetalhe;
struct TF_ArquivoRetornoDetalhe;
#define QV_CONTEXTO_REMESSA struct TF_ArquivoRemessaDetalhe
#define QV_CONTEXTO_RETORNO struct TF_ArquivoRetornoDetalhe
#endif

#define QV_WRITER(nome) QV_API void nome(QV_CONTEXTO_REMESSA** contexto);
#define QV_READER(nome, rotina) QV_API void nome(QV_CONTEXTO_RETORNO** contexto);
#include "quelvora/catalogo.def"
#undef QV_WRITER
#undef QV_READER

#endif
