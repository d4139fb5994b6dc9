// Off (critical messages only) until QT_LOGGING_RULES turns it on.
#include "session/registro.hpp"

namespace quelvora::registro {

Q_LOGGING_CATEGORY(sessao, "quelvora.sessao", QtCriticalMsg)

}  // namespace quelvora::registro
