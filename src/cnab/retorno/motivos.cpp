// The readers' motive tables and the motive text rule.
#include "cnab/retorno/motivos.hpp"

#include "text/texto.hpp"

namespace quelvora::cnab::retorno {
namespace {

constexpr Motivo kBradesco[] = {
#include "cnab/retorno/motivos/bradesco.inc"
};
constexpr Motivo kFactoringNa[] = {
#include "cnab/retorno/motivos/factoring_na.inc"
};
constexpr Motivo kRendimento[] = {
#include "cnab/retorno/motivos/rendimento.inc"
};

std::string_view procura(std::span<const Motivo> linhas, int ocorrencia, std::string_view codigo) {
    for (const Motivo& m : linhas)
        if (m.ocorrencia == ocorrencia && m.codigo == codigo) return m.descricao;
    return {};
}

}  // namespace

const TabelaMotivos kMotivosBradesco{kBradesco, {}};
const TabelaMotivos kMotivosFactoringNa{kFactoringNa, {39, 3}};
const TabelaMotivos kMotivosRendimento{kRendimento, {}};

std::string_view TabelaMotivos::descricao(int ocorrencia, std::string_view codigo) const {
    if (cadeia[0] == 0) return procura(linhas, ocorrencia, codigo);
    for (const int o : cadeia) {
        if (o == 0) break;
        if (const std::string_view d = procura(linhas, o, codigo); !d.empty()) return d;
    }
    return {};
}

std::string textoMotivos(std::string_view area, const TabelaMotivos& tabela, int ocorrencia) {
    std::string texto;
    for (std::size_t i = 0; i < area.size(); i += 2) {
        const std::string_view codigo = texto::Apara(area.substr(i, 2));
        if (codigo.empty()) continue;
        std::string_view descricao = tabela.descricao(ocorrencia, codigo);
        if (descricao.empty() && codigo == "00") continue;
        if (!texto.empty()) texto += ", ";
        if (descricao.empty())
            texto.append(codigo).append(" - motivo não cadastrado");
        else
            texto += descricao;
    }
    return texto;
}

}  // namespace quelvora::cnab::retorno
