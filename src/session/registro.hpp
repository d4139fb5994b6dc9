// The diagnostic log of the database session: a Qt logging category, silent unless switched on with
// QT_LOGGING_RULES ("quelvora.*=true" turns on every layer's: quelvora.sessao, quelvora.telas,
// quelvora.biblioteca, quelvora.ferramenta). Never a password or any other secret.
#pragma once

#include <QLoggingCategory>

namespace quelvora::registro {

Q_DECLARE_LOGGING_CATEGORY(sessao)

}  // namespace quelvora::registro
