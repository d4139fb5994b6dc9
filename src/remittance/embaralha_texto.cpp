// The homologation key scrambler.
#include "remittance/embaralha_texto.hpp"

#include <random>

#include "quelvora/erros.hpp"
#include "session/configuracao.hpp"

namespace quelvora::remessa {
namespace {

// A start byte from a generator seeded once per thread by the system's entropy source.
int inicioAleatorio() {
    // One generator per thread, seeded from std::random_device the first time that thread calls
    // here, so threads never share its state.
    thread_local std::mt19937 gerador{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 255)(gerador);
}

QString hex2(int valor) {
    return QStringLiteral("%1").arg(valor, 2, 16, QLatin1Char('0')).toUpper();
}

int leHex(const QString& texto, qsizetype posicao) {
    bool ok = false;
    const int v = texto.mid(posicao, 2).toInt(&ok, 16);
    if (!ok || v < 0) throw Erro("A chave de homologação gravada está corrompida (não é hexadecimal).");
    return v;
}

QString embaralha(const QString& texto, const QString& fluxo, int s) {
    QString r = hex2(s);
    r.reserve(2 * (texto.size() + 1));
    // j starts at -1 so the first code unit takes fluxo[0]; the stream then wraps, so a 3-unit
    // stream keys units 0, 1, 2, 0, 1 and so on.
    qsizetype j = -1;
    for (const QChar c : texto) {
        j = (j + 1) % fluxo.size();
        // Each output byte feeds the next step. With s = 16, c = 'A' (65) and key unit 'x' (120):
        // (16 + 65) % 255 = 81, and 81 xor 120 = 41, written as "29".
        s = ((s + c.unicode()) % 255) ^ fluxo[j].unicode();
        r += hex2(s);
    }
    return r;
}

QString restaura(const QString& texto, const QString& fluxo) {
    QString r;
    // A text shorter than the start byte's two digits restores to empty; a trailing odd digit is
    // left out by the loop bound.
    if (texto.size() < 2) return r;
    int p = leHex(texto, 0);
    qsizetype j = -1;
    for (qsizetype i = 2; i + 1 < texto.size(); i += 2) {
        const int e = leHex(texto, i);
        j = (j + 1) % fluxo.size();
        const int d = e ^ fluxo[j].unicode();
        // e xor the key unit gives back (p + c) mod 255, and p is subtracted, adding 255 when it
        // wraps. With e = 41, key 120 and p = 16: d = 81, and 81 - 16 = 65. When d equals p the
        // result is 255.
        r += QChar(static_cast<char16_t>(p < d ? d - p : d - p + 255));
        p = e;
    }
    return r;
}

int residuo(QChar c) {
    const int r = c.unicode() % 255;
    // 0 is mapped to 255 because restaura gives 255 for both.
    return r == 0 ? 255 : r;
}

}  // namespace

QString embaralhaTextoCom(const QString& modo, const QString& texto, const QString& sal, const QString& chave,
                          int inicio) {
    const QString fluxo = sal + chave;
    // This also keeps the modulo by fluxo.size() from dividing by zero.
    if (fluxo.isEmpty()) throw Erro("A chave de embaralhamento está vazia.");
    if (modo == QLatin1String("E"))
        return embaralha(texto, fluxo, inicio < 0 || inicio > 255 ? inicioAleatorio() : inicio);
    if (modo == QLatin1String("D")) return restaura(texto, fluxo);
    return {};
}

QString EmbaralhaTexto(const QString& modo, const QString& texto, const QString& sal) {
    return embaralhaTextoCom(modo, texto, sal, QString::fromStdString(sessao::chaveEmbaralhamento()));
}

bool equivalentesNaChave(const QString& restaurado, const QString& original) {
    if (restaurado.size() != original.size()) return false;
    for (qsizetype i = 0; i < original.size(); ++i)
        if (residuo(restaurado[i]) != residuo(original[i])) return false;
    return true;
}

}  // namespace quelvora::remessa
