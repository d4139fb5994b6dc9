// Remittance identifiers, by bank.
#include "remittance/identificadores.hpp"

namespace quelvora::remessa {

// Example: number 7 gives "0007" for most banks and "7" for bank 707; a number longer than 4
// digits is not cut.
QString numeroRemessaTexto(int banco, qint64 numero) {
    if (banco == 707) return QString::number(numero);
    return QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
}

// Months index the 12 codes from mes - 1, e.g. 10 gives "O"; a month outside 1 to 12 gives an
// empty string.
QString codigoMes(int mes) {
    static const char* const kMeses[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "O", "N", "D"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(kMeses[mes - 1]) : QString();
}

// The checks run in order, so banks 348 and 623 ignore the numbering flag; e.g. bank 1 on 5 March,
// number 12, gives "05030012" with annual zero and "0012" without.
QString IdentificadorRemessa(const DadosIdentificador& d) {
    const QString ddmm = d.data.toString(QStringLiteral("ddMM"));
    if (d.banco == 348) return ddmm;
    if (d.banco == 623) return ddmm + QStringLiteral(".REM");
    if (d.numeracaoAnualZero && d.banco != 748) return ddmm + numeroRemessaTexto(d.banco, d.numero);
    // Reached only by bank 748 with annual zero, e.g. 5 October gives "O05".
    if (d.numeracaoAnualZero) return codigoMes(d.data.date().month()) + d.data.toString(QStringLiteral("dd"));
    return numeroRemessaTexto(d.banco, d.numero);
}

QString IdentificadorRemessaSemExt(const DadosIdentificador& d) {
    const QString n = numeroRemessaTexto(d.banco, d.numero);
    return d.numeracaoAnualZero ? d.data.toString(QStringLiteral("dd")) + n : n;
}

// Example: bank 1 on 5 March with counter 7 gives "0503007".
QString IdentificadorGravacao(int banco, const QDateTime& data, int contador) {
    if (banco == 748) return codigoMes(data.date().month()) + data.toString(QStringLiteral("dd"));
    const QString dataTexto =
        data.toString(banco == 329 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMM"));
    const QString c = banco == 707 ? QString::number(contador)
                                   : QStringLiteral("%1").arg(contador, 3, 10, QLatin1Char('0'));
    return dataTexto + c;
}

}  // namespace quelvora::remessa
