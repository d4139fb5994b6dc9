// The screen side of the library's exports: the application object the screens need (created when
// the host has none), the remittance list screens opened by Ex_F_ArquivoRemessa, and their
// closing at LibExit.
#pragma once

namespace quelvora::biblioteca {

// Creates the library's QApplication when the process has no application object yet.
void garanteAplicacao();
// Closes and frees every screen the library opened.
void encerraTelas();
// Frees the application object the library created, if it did; the last step of LibExit, after the
// session's connection is closed.
void encerraAplicacao();

}  // namespace quelvora::biblioteca
