// The library's session exports and its load-time state: the session object TGlobal_Library is
// created when the library is loaded (a plain object: no connection, no window, no database work),
// and freed by LibExit. Dates the library formats without an explicit format are "dd/mm/yyyy"
// (the library's short date format, fixed in its formatting code rather than in process settings).
#include "library/sessao_exportada.hpp"

#include "library/telas_exportadas.hpp"

#include "quelvora/quelvora.h"
#include "session/global_library.hpp"
#include "text/cp1252.hpp"

namespace quelvora::biblioteca {
namespace {

sessao::TGlobal_Library* g_sessao = nullptr;

__attribute__((constructor)) void aoCarregar() { g_sessao = new sessao::TGlobal_Library; }

// Unloaded without LibExit: the session object made at load goes with the library. One still
// connected is left alone: the process is ending, and Qt's own state may be gone already.
__attribute__((destructor)) void aoDescarregar() {
    if (g_sessao != nullptr && !g_sessao->temConexao()) {
        delete g_sessao;
        g_sessao = nullptr;
    }
}

}  // namespace

sessao::TGlobal_Library& sessaoGlobal() {
    if (g_sessao == nullptr) g_sessao = new sessao::TGlobal_Library;
    return *g_sessao;
}

LocalizadorDl localizadorProprio() { return LocalizadorDl::daBibliotecaDe(reinterpret_cast<const void*>(&LibExit)); }

}  // namespace quelvora::biblioteca

using quelvora::biblioteca::sessaoGlobal;

void DBSyncXE(void*, void*, const char* parametros) {
    quelvora::biblioteca::garanteAplicacao();
    sessaoGlobal().DBSyncXE(quelvora::texto::decodificaWindows1252(parametros ? parametros : ""));
}

void SetEmpresa(double empresa) { sessaoGlobal().SetEmpresa(empresa); }

// Screens first (their queries use the connection), then the session with its statements and
// connection, and only then the application object the library may have created.
void LibExit(void) {
    quelvora::biblioteca::encerraTelas();
    delete quelvora::biblioteca::g_sessao;
    quelvora::biblioteca::g_sessao = nullptr;
    quelvora::biblioteca::encerraAplicacao();
}
