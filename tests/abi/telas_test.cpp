// The screen exports as a host uses them, through dlopen: DBSyncXE gives a host without an
// application object one, Ex_F_ArquivoRemessa opens independent modeless list screens, and
// LibExit closes them and releases what the library created. Also the modal opening's clock rule.
#include <dlfcn.h>

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "erp/demo.hpp"
#include "remittance/relogio.hpp"
#include "session/configuracao.hpp"

namespace {

int telasAbertas() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_ArquivoRemessa") && w->isVisible()) ++n;
    return n;
}

TEST(TelasExportadas, TwoModelessOpensAndLibExit) {
    QTemporaryDir pasta;
    const std::string banco = pasta.filePath("erp.db").toStdString();
    quelvora::erp::criaDemo(banco, {3, std::string(quelvora::sessao::kSenhaPapelPadrao)});
    void* lib = dlopen(QUELVORA_BIBLIOTECA, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto sync = reinterpret_cast<void (*)(void*, void*, const char*)>(dlsym(lib, "DBSyncXE"));
    auto abre = reinterpret_cast<void (*)(void*, unsigned char)>(dlsym(lib, "Ex_F_ArquivoRemessa"));
    auto sair = reinterpret_cast<void (*)()>(dlsym(lib, "LibExit"));
    ASSERT_TRUE(sync && abre && sair);
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    sync(nullptr, nullptr,
         ("SERVER NAME=" + banco + "\r\nUSER NAME=ZORFA_DEMO\r\nDEFAULT COMPANY=1\r\nDRIVER=SQLITE").c_str());
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    abre(nullptr, 0);
    abre(nullptr, 0);
    QApplication::processEvents();
    EXPECT_EQ(telasAbertas(), 2);
    sair();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    dlclose(lib);
}

TEST(RelogioTest, ThreeHoursEitherWay) {
    using quelvora::remessa::relogiosProximos;
    const QDateTime servidor(QDate(2024, 10, 5), QTime(12, 0));
    EXPECT_TRUE(relogiosProximos(servidor, servidor.addSecs(2 * 3600 + 59 * 60)));
    EXPECT_TRUE(relogiosProximos(servidor, servidor.addSecs(-(2 * 3600 + 59 * 60))));
    EXPECT_FALSE(relogiosProximos(servidor, servidor.addSecs(3 * 3600 + 60)));
    EXPECT_FALSE(relogiosProximos(servidor, servidor.addSecs(-(3 * 3600 + 60))));
}

}  // namespace
