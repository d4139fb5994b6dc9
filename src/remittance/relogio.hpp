// The clock check of a modal opening of the remittance screens: the workstation's clock must be
// within 3 hours (0.125 day) of the database server's, either way.
#pragma once

#include <QDateTime>

namespace quelvora::remessa {

[[nodiscard]] inline bool relogiosProximos(const QDateTime& servidor, const QDateTime& local) {
    const qint64 diferenca = servidor.msecsTo(local);
    const qint64 limite = 3LL * 60 * 60 * 1000;
    return diferenca >= -limite && diferenca <= limite;
}

}  // namespace quelvora::remessa
