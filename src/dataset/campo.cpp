// Field kinds and the display of values in the ERP's pictures: numbers with thousands
// separators and fixed decimals (comma as the decimal separator), dates as dd/mm/yyyy.
#include "dataset/campo.hpp"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace quelvora::dataset {

// Only integer metatypes count; bool is not among them.
bool Field::isInteger() const {
    switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

bool Field::isNumeric() const {
    return isInteger() || type.id() == QMetaType::Double || type.id() == QMetaType::Float;
}

bool Field::isDate() const {
    return type.id() == QMetaType::QDate || type.id() == QMetaType::QDateTime;
}

QString formataNumero(double valor, const QString& formato) {
    // The negative section of "#,0.00;-#,0.00" differs from the positive one only by its sign.
    const QString secao = formato.section(';', 0, 0);
    // Decimal places are the characters after the dot: "###,###,##0.00" gives 2, "#,0" gives 0.
    // Grouping is on when a comma appears before the dot.
    const qsizetype ponto = secao.indexOf(QLatin1Char('.'));
    const int casas = ponto < 0 ? 0 : static_cast<int>(secao.size() - ponto - 1);
    const bool milhar = secao.left(ponto < 0 ? secao.size() : ponto).contains(',');
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (!milhar) br.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString texto = br.toString(std::abs(valor), 'f', casas);
    // The sign is added only when the rounded text has a nonzero digit. So -0.004 with two
    // decimals shows "0,00" rather than "-0,00", and -1234.5 with "#,0.00" shows "-1.234,50".
    const bool zero = texto.count(QRegularExpression("[1-9]")) == 0;
    return valor < 0 && !zero ? "-" + texto : texto;
}

namespace {

// Converts a Delphi-style picture: month "mm" becomes "MM" first, then minutes "nn" become "mm".
// The reverse order would turn the new minutes into months. "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy
// hh:mm".
QString formatoQt(const QString& formatoDelphi) {
    QString f = formatoDelphi;
    f.replace("mm", "MM");
    f.replace("nn", "mm");
    return f;
}

}  // namespace

QString formataValor(const QVariant& valor, const Field& campo) {
    if (valor.isNull() || !valor.isValid()) return {};
    const int tipo = valor.metaType().id();
    if (tipo == QMetaType::QDateTime) {
        const QDateTime dt = valor.toDateTime();
        if (!campo.displayFormat.isEmpty()) {
            // A date without its time (midnight) is shown as a date, not as "dd/mm/yyyy 00:00".
            QString f = formatoQt(campo.displayFormat);
            if (dt.time() == QTime(0, 0) && f.contains(QLatin1String("hh")))
                f = f.left(f.indexOf(QLatin1String("hh"))).trimmed();
            return dt.toString(f);
        }
        return dt.time() == QTime(0, 0) ? dt.toString("dd/MM/yyyy") : dt.toString("dd/MM/yyyy hh:mm:ss");
    }
    if (tipo == QMetaType::QDate)
        return valor.toDate().toString(campo.displayFormat.isEmpty() ? "dd/MM/yyyy"
                                                                     : formatoQt(campo.displayFormat));
    // Any value that converts to double uses the number picture when a format is set, even in a
    // non-numeric field. A failed conversion falls through to the plain text.
    if (!campo.displayFormat.isEmpty() && (campo.isNumeric() || valor.canConvert<double>())) {
        bool ok = false;
        const double d = valor.toDouble(&ok);
        if (ok) return formataNumero(d, campo.displayFormat);
    }
    if (tipo == QMetaType::Double) {
        const double d = valor.toDouble();
        // Whole doubles below 1e15 print without decimals or grouping, so 3.0 gives "3". Others
        // get up to 15 significant digits with a comma, so 2.5 gives "2,5".
        if (d == std::floor(d) && std::abs(d) < 1e15) return QString::number(static_cast<long long>(d));
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, 'g', 15);
    }
    return valor.toString();
}

}  // namespace quelvora::dataset
