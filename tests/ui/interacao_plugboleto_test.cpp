// The screens' side of a PlugBoleto sending: the progress box shown while the service is slow,
// which keeps the screen painting and whose "Cancelar" stops the request or the pause; and the
// boxes with the ERP's captions.
#include "ui/dialogs/interacao_plugboleto.hpp"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

#include "servidor_plugboleto.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
namespace pb = quelvora::plugboleto;

namespace {

// Fixture: a local service server that expects the demo credentials, and a configuration pointing
// at it with a 20000 ms limit. A shown window parents the progress box, and a 20 ms timer counts
// ticks to prove the event loop keeps running during blocking calls.
struct PlugBoletoTelaTest : ::testing::Test {
    ferramenta::ServidorPlugBoleto servidor;
    QWidget janela;
    ui::InteracaoPlugBoletoTela interacao{&janela};
    pb::ConfiguracaoPlugBoleto config;
    int pinturas = 0;
    QTimer pulso;

    void SetUp() override {
        ASSERT_TRUE(servidor.inicia());
        servidor.esperaCredenciais(ferramenta::kCnpjPlugBoletoDemo, ferramenta::kTokenPlugBoletoDemo,
                                   ferramenta::kCnpjPlugBoletoDemo);
        config.enderecoBase = servidor.endereco();
        config.tokenSh = QString::fromLatin1(ferramenta::kTokenPlugBoletoDemo);
        config.limiteMs = 20000;
        janela.resize(500, 300);
        janela.show();
        QObject::connect(&pulso, &QTimer::timeout, [this] { ++pinturas; });
        pulso.start(20);
    }
    // Cancels the progress box once it shows, after a screenshot of it.
    void cancelaAoAparecer(const QString& captura) {
        // A 100 ms timer, with no parent, looks for the progress box by name on each tick. Once
        // the box is visible it stops and schedules its own deletion, saves a screenshot and
        // presses Cancel.
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [this, t, captura] {
            auto* p = janela.findChild<QProgressDialog*>(QStringLiteral("PD_PlugBoleto"));
            if (!p || !p->isVisible()) return;
            t->stop();
            t->deleteLater();
            teste::salvaTela(p, captura);
            p->cancel();
        });
        t->start(100);
    }
};

// The server holds this path for 15000 ms. The request must throw a cancellation error well before
// that, the tick count must have grown during the wait, and the box must be hidden afterwards.
TEST_F(PlugBoletoTelaTest, SlowServiceShowsProgressAndCancelStopsTheRequest) {
    servidor.atrasa("GET /api/v1/boletos", 15000);
    cancelaAoAparecer(QStringLiteral("plugboleto_progresso"));
    QElapsedTimer relogio;
    relogio.start();
    try {
        (void)pb::fabricaClientesQt(config, interacao.andamento())()->get(QStringLiteral("/api/v1/boletos?IdIntegracao=A1"));
        ADD_FAILURE() << "não foi cancelado";
    } catch (const pb::ErroHttpPlugBoleto& e) {
        EXPECT_NE(std::string(e.what()).find("cancelada pelo usuário"), std::string::npos) << e.what();
    }
    EXPECT_LT(relogio.elapsed(), 15000);
    EXPECT_GT(pinturas, 0);  // the screen's events ran during the wait
    EXPECT_FALSE(janela.findChild<QProgressDialog*>(QStringLiteral("PD_PlugBoleto"))->isVisible());
}

// A 15000 ms pause through the same progress shows the box as well, and Cancel makes it throw
// early.
TEST_F(PlugBoletoTelaTest, PauseBeforeTheConsultationCanBeCancelled) {
    cancelaAoAparecer(QStringLiteral("plugboleto_espera"));
    pb::EsperaQt espera(interacao.andamento());
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_THROW(espera.espera(15000), pb::ErroHttpPlugBoleto);
    EXPECT_LT(relogio.elapsed(), 15000);
}

// The information box keeps the title it was given and the Informacao type, and the warning is
// shown with the Aviso type.
TEST_F(PlugBoletoTelaTest, BoxesCarryTheirCaptions) {
    teste::CaixasDeMensagem caixas;
    interacao.informacao(QStringLiteral("PlugBoleto Automático"), QStringLiteral("Remessa Automática enviada ao PlugBoleto com sucesso!"));
    interacao.advertencia(QStringLiteral("Esse Tipo de Instrução não esta Cadastrada! Verifique"));
    ASSERT_EQ(caixas.vistas.size(), 2u);
    EXPECT_EQ(caixas.vistas[0].titulo, "PlugBoleto Automático");
    EXPECT_EQ(caixas.vistas[0].tipo, ui::TipoMensagem::Informacao);
    EXPECT_EQ(caixas.vistas[1].tipo, ui::TipoMensagem::Aviso);
}

}  // namespace
