// The remittance identifiers that file names use, from the bank, the account's numbering and the
// remittance's number and date: the list's IDENTIFICADOR_REMESSA and IDENTIFICADOR_REMESSA_SEM_EXT,
// and the identifier the save rule gives a record.
#pragma once

#include <QDateTime>
#include <QString>

namespace quelvora::remessa {

// The number as text: bank 707 writes it plainly, the others with leading zeros to 4 digits.
[[nodiscard]] QString numeroRemessaTexto(int banco, qint64 numero);
// Sicredi's month code: "1" to "9", then "O", "N", "D".
[[nodiscard]] QString codigoMes(int mes);

struct DadosIdentificador {
    int banco = 0;
    qint64 numero = 0;
    QDateTime data;
    bool numeracaoAnualZero = false;  // the account's NUMERACAO_REMESSA_ANUAL is 0
};
[[nodiscard]] QString IdentificadorRemessa(const DadosIdentificador& d);
[[nodiscard]] QString IdentificadorRemessaSemExt(const DadosIdentificador& d);
// The save rule's identifier: the day's counter follows the date ("DDMMYYYY" for bank 329,
// "DDMM" otherwise), plain for bank 707, 3 digits otherwise; bank 748 uses month code and day.
[[nodiscard]] QString IdentificadorGravacao(int banco, const QDateTime& data, int contador);

}  // namespace quelvora::remessa
