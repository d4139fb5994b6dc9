// Ex_F_ArquivoRemessa and the screens' life inside the host's process. A modal opening checks the
// clocks first (the remittance's dates come from the server) and frees the screen when it closes;
// a modeless one lives until the user closes it or the host calls LibExit.
#include "library/telas_exportadas.hpp"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "app/servicos.hpp"
#include "library/localizador.hpp"
#include "library/sessao_exportada.hpp"
#include "quelvora/quelvora.h"
#include "remittance/geracao_fluxo.hpp"
#include "remittance/plugboleto.hpp"
#include "remittance/relogio.hpp"
#include "session/rotinas_sessao.hpp"
#include "ui/aparencia.hpp"
#include "ui/dialogs/interacao_plugboleto.hpp"
#include "ui/mensagens.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa_detalhe.hpp"

namespace quelvora::biblioteca {
namespace {

QApplication* g_aplicacao = nullptr;  // only when the library created it

std::vector<QPointer<ui::TF_ArquivoRemessa>>& telasAbertas() {
    static std::vector<QPointer<ui::TF_ArquivoRemessa>> telas;
    return telas;
}

// "Gerar Arquivo": the generation runs on the session's connection; the writers are the library's
// own exports, found by name.
remessa::ResultadoFluxo geraArquivo(const QString& conexao, double chave, remessa::InteracaoGeracao& tela) {
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    const auto localizador = LocalizadorDl::daBibliotecaDe(reinterpret_cast<const void*>(&Ex_F_ArquivoRemessa));
    remessa::ProdutoresGeracao produtores;
    produtores.localizador = &localizador;
    // PlugBoleto accounts: the service receives the remittance; its boxes and progress are the screen's.
    produtores.plugBoleto = [&db, &tela](qint64 chaveRemessa, int) {
        ui::InteracaoPlugBoletoTela interacao(dynamic_cast<QWidget*>(&tela));
        (void)remessa::EnviaRemessaPlugBoleto(db, chaveRemessa, interacao);
    };
    return remessa::GeraArquivoRemessa(db, static_cast<qint64>(chave), produtores, tela);
}

}  // namespace

void garanteAplicacao() {
    if (QCoreApplication::instance()) return;
    // A host without a display (a service, a command line) still gets an application object; its
    // windows then live off screen.
    const bool semTela = qEnvironmentVariableIsEmpty("DISPLAY") &&
                         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                         qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    static char nome[] = "quelvora", opcao[] = "-platform", plataforma[] = "offscreen";
    static char* argv[] = {nome, opcao, plataforma, nullptr};
    static int argc = semTela ? 3 : 1;
    g_aplicacao = new QApplication(argc, argv);
}

void encerraTelas() {
    for (auto& tela : telasAbertas()) delete tela.data();
    telasAbertas().clear();
}

void encerraAplicacao() {
    delete g_aplicacao;
    g_aplicacao = nullptr;
}

}  // namespace quelvora::biblioteca

void Ex_F_ArquivoRemessa(void*, unsigned char modal) {
    using namespace quelvora;
    biblioteca::garanteAplicacao();
    ui::carregaTraducoesQt();
    const QString conexao = biblioteca::sessaoGlobal().nomeConexao();
    app::defineConexaoPrincipal(conexao);
    ui::TF_ArquivoRemessaDetalhe::defineGerador(biblioteca::geraArquivo);
    auto* tela = new ui::TF_ArquivoRemessa(conexao);
    if (modal == 0) {
        tela->setAttribute(Qt::WA_DeleteOnClose);
        biblioteca::telasAbertas().emplace_back(tela);
        tela->show();
        return;
    }
    const bool ok = ui::executaAcao(nullptr, [&] {
        const QDateTime servidor = sessao::DataHoraServidor(biblioteca::sessaoGlobal().DBXConnection());
        if (!remessa::relogiosProximos(servidor, QDateTime::currentDateTime())) {
            ui::avisa(nullptr,
                      QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            return;
        }
        tela->exec();
    });
    (void)ok;
    delete tela;
}
