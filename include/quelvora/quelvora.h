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

/* Session exports. Every export keeps the host's own interface for library routines, which on
 * this platform is the C calling convention, with the host's parameters in the host's order:
 *   DBSyncXE(reservado1, reservado2, parametros): the first two are ignored; `parametros` is the
 *     host's zero-terminated 8-bit text (Windows-1252) of lines "KEY=value" separated by CR LF, CR
 *     or LF: SERVER NAME, USER NAME, PASSWORD, DEFAULT COMPANY, and DRIVER (ORACLE, the default,
 *     ODBC, or SQLITE for the embedded database, whose SERVER NAME is its file). Opens the main
 *     connection and prepares the session (role, national settings, company).
 *   SetEmpresa(empresa): makes that company (an 8-byte floating-point code) current.
 *   Ex_F_ArquivoRemessa(reservado, modal): opens a new remittance list screen; modal (non-zero)
 *     only when the workstation's clock is within 3 hours of the database server's, and freed when
 *     it closes; modeless (0) it lives until closed or until LibExit.
 *   LibExit(): closes the screens still open, closes the connection and frees the session; the
 *     host's last call.
 * A database failure leaves DBSyncXE and SetEmpresa as a C++ exception derived from
 * std::runtime_error (quelvora::Erro) whose what() is the database's message; after a failed
 * DBSyncXE the session stays, with its connection closed, ready for another DBSyncXE. */
QV_API void DBSyncXE(void* reservado1, void* reservado2, const char* parametros);
QV_API void SetEmpresa(double empresa);
QV_API void Ex_F_ArquivoRemessa(void* reservado, unsigned char modal);
QV_API void LibExit(void);

/* Errors, and how a host catches them. Every export lets its failures out as C++ exceptions of
 * quelvora/erros.hpp, all derived from quelvora::Erro (itself a std::runtime_error) whose what() is
 * the Portuguese message the back office reads (UTF-8). A C++ host calls an export inside
 *     try { ... } catch (const quelvora::ErroLayout& e) { ... } catch (const quelvora::Erro& e) { ... }
 * and a host in another language wraps each call in such a C++ shim; no exception crosses a C frame.
 *   DBSyncXE, SetEmpresa: quelvora::Erro (the database's message: connection, role, company).
 *   Ex_F_ArquivoRemessa, LibExit: nothing (the screens show their own messages).
 *   Writers (ex_gera_remessa_cobranca_*): quelvora::ErroLayout (layout index not offered, nothing to
 *     send, a bank rule refused), quelvora::ErroCampoNaoEncontrado (a query lacks a column),
 *     quelvora::ErroCampo (a value that does not fit its field: writer, record, field, positions and
 *     the title's SEU_NUMERO), quelvora::ErroArquivo (the file cannot be created, written or put in
 *     place). Nothing is left on disk after any of them.
 *   Readers (ex_importa_retorno_*): quelvora::ErroArquivo (the return cannot be opened or read),
 *     quelvora::ErroCampoNaoEncontrado (the item dataset lacks a column); a refused file name or
 *     layout is no exception: the summary (resumo) says so. Lines that fail are listed there too. */
#define QV_WRITER(nome) QV_API void nome(QV_CONTEXTO_REMESSA** contexto);
#define QV_READER(nome, rotina) QV_API void nome(QV_CONTEXTO_RETORNO** contexto);
#include "quelvora/catalogo.def"
#undef QV_WRITER
#undef QV_READER

#endif
