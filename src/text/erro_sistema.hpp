// Operating-system errors in the words the back office reads: a short Portuguese phrase per errno,
// so that no "No such file or directory" reaches a user.
#pragma once

#include <string>

namespace quelvora::texto {

// "diretório inexistente", "permissão negada", ... ; unknown codes give "erro do sistema (código N)".
[[nodiscard]] std::string descreveErroSistema(int codigo);

}  // namespace quelvora::texto
