// The homologation key: the 76 configuration values that shape a remittance file, read as text
// from the title query's current row and the bank query, joined by "|". Each value has the label
// a divergence row records for it.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <string_view>

namespace quelvora {
class RowSource;
}

namespace quelvora::remessa {

enum class FonteChave : unsigned char { Titulos, Banco };

struct CampoChave {
    FonteChave fonte;
    std::string_view coluna;
    std::string_view rotulo;
};

inline constexpr std::size_t kCamposChave = 76;
[[nodiscard]] const std::array<CampoChave, kCamposChave>& camposChaveHomologacao();

// The key's values; throws quelvora::Erro naming the query and the column when one is missing.
[[nodiscard]] QStringList valoresChaveHomologacao(const RowSource& titulos, RowSource* banco);
// The values joined by "|" (MontaChaveHomologacao).
[[nodiscard]] QString MontaChaveHomologacao(const RowSource& titulos, RowSource* banco);

}  // namespace quelvora::remessa
