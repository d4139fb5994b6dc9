// Qt's translations and the read-only look of the boxes.
#include "ui/aparencia.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace quelvora::ui {

// Returns false when no application object exists yet. The static guarded pointer remembers the
// installed translator. A second call on the same application returns true without loading again.
// If the application object was replaced, the parent check fails and a new translator is loaded
// and installed.
bool carregaTraducoesQt() {
    static QPointer<QTranslator> instalado;
    if (!QCoreApplication::instance()) return false;
    if (instalado && instalado->parent() == QCoreApplication::instance()) return true;
    // Parenting the translator to the application ties its lifetime to it, and the guarded pointer
    // then reads null once it is gone.
    auto* traducao = new QTranslator(QCoreApplication::instance());
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        pasta)) {
        // A translator that failed to load is never installed, so it is deleted here.
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(traducao);
    instalado = traducao;
    return true;
}

// The colour is taken from the application's default palette for this box, not from its current
// one. Switching back to editable therefore restores the normal Base colour instead of keeping the
// window colour an earlier call set. `caixa` must not be null.
void marcaSomenteLeitura(QLineEdit* caixa, bool somenteLeitura) {
    caixa->setReadOnly(somenteLeitura);
    QPalette p = caixa->palette();
    const QPalette padrao = QApplication::palette(caixa);
    p.setColor(QPalette::Base, somenteLeitura ? padrao.color(QPalette::Window) : padrao.color(QPalette::Base));
    caixa->setPalette(p);
}

}  // namespace quelvora::ui
