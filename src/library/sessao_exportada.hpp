// The library's process-wide session and its own routine lookup, for the library's use cases
// (the generation step of the remittance screens finds its writers through localizadorProprio).
#pragma once

#include "library/localizador.hpp"
#include "session/global_library.hpp"

namespace quelvora::biblioteca {

[[nodiscard]] sessao::TGlobal_Library& sessaoGlobal();
[[nodiscard]] LocalizadorDl localizadorProprio();

}  // namespace quelvora::biblioteca
