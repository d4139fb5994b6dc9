// A failure of the database, as the database reports it.
#pragma once

#include <QSqlError>

#include "quelvora/erros.hpp"

namespace quelvora::sessao {

class ErroBanco : public Erro {
public:
    using Erro::Erro;
    // The database's own message (the driver's when the database gave none).
    static ErroBanco de(const QSqlError& e) {
        const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        return ErroBanco(texto.toStdString());
    }
};

}  // namespace quelvora::sessao
