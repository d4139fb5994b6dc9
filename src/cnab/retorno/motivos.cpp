// The readers' motive tables and the motive text rule.
#include "cnab/retorno/motivos.hpp"

#include <cstdint>

#include "text/texto.hpp"

namespace quelvora::cnab::retorno {
namespace {

// Each table's rows come from its include file as occurrence, code and description.
constexpr Motivo kBradesco[] = {
#include "cnab/retorno/motivos/bradesco.inc"
};
constexpr Motivo kFactoringNa[] = {
#include "cnab/retorno/motivos/factoring_na.inc"
};
constexpr Motivo kRendimento[] = {
#include "cnab/retorno/motivos/rendimento.inc"
};

constexpr Motivo kAbc[] = {
#include "cnab/retorno/motivos/abc.inc"
};
constexpr Motivo kDaycoval[] = {
#include "cnab/retorno/motivos/daycoval.inc"
};
constexpr Motivo kFibraV3[] = {
#include "cnab/retorno/motivos/fibrav3.inc"
};
constexpr Motivo kCaixa[] = {
#include "cnab/retorno/motivos/caixa.inc"
};
constexpr Motivo kVotorantim2[] = {
#include "cnab/retorno/motivos/votorantim2.inc"
};
constexpr Motivo kVotorantim4[] = {
#include "cnab/retorno/motivos/votorantim4.inc"
};
constexpr Motivo kCitibank[] = {
#include "cnab/retorno/motivos/citibank.inc"
};
constexpr Motivo kBic[] = {
#include "cnab/retorno/motivos/bic.inc"
};
constexpr Motivo kPine[] = {
#include "cnab/retorno/motivos/pine.inc"
};
constexpr Motivo kUnibanco[] = {
#include "cnab/retorno/motivos/unibanco.inc"
};
constexpr Motivo kHsbc[] = {
#include "cnab/retorno/motivos/hsbc.inc"
};
constexpr Motivo kRural[] = {
#include "cnab/retorno/motivos/rural.inc"
};
constexpr Motivo kSafra[] = {
#include "cnab/retorno/motivos/safra.inc"
};
constexpr Motivo kIndustrial[] = {
#include "cnab/retorno/motivos/industrial.inc"
};
constexpr Motivo kPaulista[] = {
#include "cnab/retorno/motivos/paulista.inc"
};
constexpr Motivo kTrend[] = {
#include "cnab/retorno/motivos/trend.inc"
};
constexpr Motivo kCreditPartners[] = {
#include "cnab/retorno/motivos/creditpartners.inc"
};

// A linear scan that returns the first matching row, so a duplicated pair yields its first
// description. A row with an empty description reads the same as no row.
std::string_view procura(std::span<const Motivo> linhas, int ocorrencia, std::string_view codigo) {
    for (const Motivo& m : linhas)
        if (m.ocorrencia == ocorrencia && m.codigo == codigo) return m.descricao;
    return {};
}

}  // namespace

const TabelaMotivos kMotivosBradesco{kBradesco, {}};
// The chain {39, 3} looks every code up under occurrence 39 first and then under 3, whatever the
// item's occurrence.
const TabelaMotivos kMotivosFactoringNa{kFactoringNa, {39, 3}};
const TabelaMotivos kMotivosRendimento{kRendimento, {}};
const TabelaMotivos kMotivosAbc{kAbc, {}};
const TabelaMotivos kMotivosDaycoval{kDaycoval, {}};
const TabelaMotivos kMotivosFibraV3{kFibraV3, {}};
const TabelaMotivos kMotivosCaixa{kCaixa, {}};
const TabelaMotivos kMotivosVotorantim2{kVotorantim2, {}};
const TabelaMotivos kMotivosVotorantim4{kVotorantim4, {}};
const TabelaMotivos kMotivosCitibank{kCitibank, {}};
const TabelaMotivos kMotivosBic{kBic, {}};
const TabelaMotivos kMotivosPine{kPine, {}};
const TabelaMotivos kMotivosUnibanco{kUnibanco, {}};
const TabelaMotivos kMotivosHsbc{kHsbc, {}};
const TabelaMotivos kMotivosRural{kRural, {}};
const TabelaMotivos kMotivosSafra{kSafra, {}};
const TabelaMotivos kMotivosIndustrial{kIndustrial, {}};
const TabelaMotivos kMotivosPaulista{kPaulista, {}};
const TabelaMotivos kMotivosTrend{kTrend, {}};
const TabelaMotivos kMotivosCreditPartners{kCreditPartners, {}};
// This table has no rows, so every lookup is empty.
const TabelaMotivos kMotivosSemTextos{{}, {}};

std::string_view TabelaMotivos::descricao(int ocorrencia, std::string_view codigo) const {
    // A file repeats a handful of (occurrence, code) pairs on every line: the answers of the last
    // ones asked are kept per thread (they point into the tables, which never change).
    struct Lembrada {
        const TabelaMotivos* tabela = nullptr;
        int ocorrencia = 0;
        std::uint32_t codigo = 0;
        std::string_view descricao;
    };
    // The cache has 256 direct-mapped slots per thread. A colliding pair overwrites the slot, and
    // empty answers are cached too.
    thread_local std::array<Lembrada, 256> lembradas{};
    // A code longer than 3 characters cannot be packed into the key below, so it skips the cache.
    if (codigo.size() > 3) return procuraNaTabela(ocorrencia, codigo);
    // The length goes in the top byte and the characters in the lower bytes, so "1" and "01" get
    // different keys. For example, "01" packs to 0x02003130.
    std::uint32_t c = static_cast<std::uint32_t>(codigo.size()) << 24;
    for (std::size_t i = 0; i < codigo.size(); ++i)
        c |= static_cast<std::uint32_t>(static_cast<unsigned char>(codigo[i])) << (8 * i);
    // This mixes the table's address, the occurrence and the code. Masking with size − 1 works
    // because 256 is a power of two, which keeps h in 0..255.
    const std::size_t h =
        (reinterpret_cast<std::uintptr_t>(this) >> 4 ^ static_cast<std::size_t>(ocorrencia) * 31u ^ c * 2654435761u) &
        (lembradas.size() - 1);
    Lembrada& l = lembradas[h];
    // The slot is reused only when the table, the occurrence and the packed code all match;
    // otherwise it is recomputed.
    if (l.tabela != this || l.ocorrencia != ocorrencia || l.codigo != c)
        l = {this, ocorrencia, c, procuraNaTabela(ocorrencia, codigo)};
    return l.descricao;
}

std::string_view TabelaMotivos::procuraNaTabela(int ocorrencia, std::string_view codigo) const {
    // With no chain, the code is looked up under the item's own occurrence. It falls back to the
    // kOutras rows only when the table has no rows at all for that occurrence; an unknown code
    // under a listed occurrence stays empty.
    if (cadeia[0] == 0) {
        const std::string_view d = procura(linhas, ocorrencia, codigo);
        if (!d.empty() || temOcorrencia(ocorrencia)) return d;
        return procura(linhas, kOutras, codigo);
    }
    // Each chain entry is tried in order, and the first 0 ends the chain.
    for (const int o : cadeia) {
        if (o == 0) break;
        if (const std::string_view d = procura(linhas, o, codigo); !d.empty()) return d;
    }
    return {};
}

bool TabelaMotivos::temOcorrencia(int ocorrencia) const {
    for (const Motivo& m : linhas)
        if (m.ocorrencia == ocorrencia) return true;
    return false;
}

std::string textoMotivos(std::string_view area, const TabelaMotivos& tabela, int ocorrencia,
                         std::size_t largura) {
    std::string texto;
    // The area is stepped by largura, so the last piece may be shorter. For example, "0512 " with
    // width 2 gives "05", "12" and a blank piece that is skipped.
    for (std::size_t i = 0; i < area.size(); i += largura) {
        const std::string_view codigo = texto::Apara(area.substr(i, largura));
        if (codigo.empty()) continue;
        std::string_view descricao = tabela.descricao(ocorrencia, codigo);
        // A zero code is dropped only when the table has no description for it; a zero code the
        // table describes is kept.
        if (descricao.empty() && codigo.find_first_not_of('0') == std::string_view::npos) continue;
        if (!texto.empty()) texto += ", ";
        if (descricao.empty())
            texto.append(codigo).append(" - motivo não cadastrado");
        else
            texto += descricao;
    }
    return texto;
}

}  // namespace quelvora::cnab::retorno
