// The CobreBemX component on this platform: not installed.
#include "remittance/cobrebemx.hpp"

namespace quelvora::remessa {

FabricaCobreBemX fabricaCobreBemXPadrao() {
    return []() -> std::unique_ptr<ContaCorrenteCobreBemX> {
        throw Erro("O componente CobreBemX (CobreBemX.ContaCorrente) não está instalado.");
    };
}

}  // namespace quelvora::remessa
