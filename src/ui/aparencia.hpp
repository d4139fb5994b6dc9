// What every screen shares in its looks and language: Qt's own texts in Portuguese (message-box
// buttons, the print and file dialogs), and read-only boxes that look read-only.
#pragma once

class QLineEdit;

namespace quelvora::ui {

// Installs Qt's Brazilian Portuguese translations (qtbase_pt_BR from Qt's translations folder) on the
// running application, once per application object. False when they are not installed.
bool carregaTraducoesQt();

// Read-only boxes get the window's background, so that nobody tries to type in them.
void marcaSomenteLeitura(QLineEdit* caixa, bool somenteLeitura);

}  // namespace quelvora::ui
