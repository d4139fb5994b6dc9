// The screen side of the library's exports: the application object the screens need (created when
// the host has none), the remittance list screens opened by Ex_F_ArquivoRemessa, and their
// closing at LibExit.
#pragma once

namespace quelvora::biblioteca {

// Creates the library's QApplication when the process has no application object yet.
void garanteAplicacao();
// Closes and frees every screen the library opened, then the application object it created.
void encerraTelas();

}  // namespace quelvora::biblioteca
